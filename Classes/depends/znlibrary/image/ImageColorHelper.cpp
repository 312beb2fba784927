// The hue-and-saturation step works on the pixel's max, mid and min channels: a hue shift rebuilds the middle
// channel from the rotated angle (keeping max and min), a saturation shift pushes every channel away from or
// towards the pixel's lightness L. Brightness then blends toward white (weighted by alpha) or black.
#include "depends/znlibrary/image/ImageColorHelper.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Image.h"

namespace {

int clampChannel(int value) {
    if (value < 0) {
        return 0;
    }
    return value >= 256 ? 255 : value;
}

// Hue is in degrees; s, the channels, lightness and saturation use a scale of 255. The steps trace
// (200, 100, 50) as an example: max 200, min 50, delta 150.
void hueAndSaturation(int& r, int& g, int& b, int hue, int s) {
    const int max = std::max({r, g, b});
    const int min = std::min({r, g, b});
    const int delta = max - min;
    // This return also protects the divisions by delta below.
    if (delta == 0) {
        return;  // a grey has no hue and no saturation
    }
    const int sum = max + min;
    const int lightness = sum / 2;
    int saturation = 0;
    // Saturation is the spread relative to the largest one possible at this lightness, hence the
    // two formulas. The example has sum 250 and lightness 125, so 150 * 255 / 250 gives 153.
    if (lightness < 128) {
        saturation = sum == 0 ? 0 : delta * 255 / sum;
    } else {
        saturation = (510 - sum) == 0 ? 0 : delta * 255 / (510 - sum);
    }

    if (hue != 0) {
        int angle = 0;
        // The largest channel picks the base angle (red 0, green 120, blue 240) and the other two
        // shift it by up to 60 either way. The example gives (100 - 50) * 60 / 150 = 20 degrees.
        if (r == max) {
            angle = (g - b) * 60 / delta;
        } else if (g == max) {
            angle = (b - r) * 60 / delta + 120;
        } else {
            angle = (r - g) * 60 / delta + 240;
        }
        angle += hue;
        // Only one turn is corrected, which is enough for a hue from -180 to 180, since the angle
        // before the shift lies between -60 and 300. Exactly 360 stays and becomes sector 6,
        // handled by the default case.
        if (angle < 0) {
            angle += 360;
        } else if (angle > 360) {
            angle -= 360;
        }
        const int sector = angle / 60;
        int fraction = angle % 60;
        // In odd sectors the middle channel falls as the angle grows, so the fraction is mirrored.
        // With a hue of 60 the example reaches 80 degrees: sector 1, fraction 20, mirrored to 40.
        if (sector % 2 != 0) {
            fraction = 60 - fraction;
        }
        // First the middle channel of a fully saturated colour, rounded: 40 gives 170. The next
        // line pulls it towards 128 as saturation drops, here to 154.
        int mid = (fraction * 255 + 30) / 60;
        mid = mid - (mid - 128) * (255 - saturation) / 255;
        // Then the value moves towards white or black with the lightness: an offset of -3 takes
        // 154 to 151, and the example ends as (151, 200, 50).
        const int offset = lightness - 128;
        if (offset > 0) {
            mid = ((255 - mid) * offset + 64) / 128 + mid;
        } else if (offset < 0) {
            mid = (mid * offset) / 128 + mid;
        }
        mid = clampChannel(mid);
        // The sector decides which channel takes which role. Max and min are reused unchanged, so
        // the lightness and saturation computed above still hold for the saturation step.
        switch (sector) {
            case 1:
                r = mid, g = max, b = min;
                break;
            case 2:
                r = min, g = max, b = mid;
                break;
            case 3:
                r = min, g = mid, b = max;
                break;
            case 4:
                r = mid, g = min, b = max;
                break;
            case 5:
                r = max, g = min, b = mid;
                break;
            default:
                r = max, g = mid, b = min;
                break;
        }
    }

    if (s != 0) {
        // A negative s is used directly and shrinks each channel's distance to the lightness: at
        // -255 the example becomes (125, 125, 125).
        int factor = s;
        if (s > 0) {
            // The cap keeps a strong increase from passing full saturation. At saturation 153, s =
            // 51 gives k = 204 and factor 63, so red 200 becomes 218; from s = 102 on, k stays 153
            // and factor 170, which turns (200, 100, 50) into (250, 84, 0).
            const int k = s + saturation >= 255 ? saturation : 255 - s;
            if (k <= 0) {
                return;
            }
            factor = 65025 / k - 255;
        }
        r = clampChannel((r - lightness) * factor / 255 + r);
        g = clampChannel((g - lightness) * factor / 255 + g);
        b = clampChannel((b - lightness) * factor / 255 + b);
    }
}

// Raising blends towards white and then scales by alpha: 100 with l = 127 gives 177, and 88 at
// alpha 128. Lowering ignores alpha: 100 with l = -127 gives 51, and -255 gives black.
void brightness(int& r, int& g, int& b, int a, int l) {
    if (l > 0) {
        r = ((255 - r) * l / 255 + r) * a / 255;
        g = ((255 - g) * l / 255 + g) * a / 255;
        b = ((255 - b) * l / 255 + b) * a / 255;
    } else if (l < 0) {
        r = r * l / 255 + r;
        g = g * l / 255 + g;
        b = b * l / 255 + b;
    }
    r = clampChannel(r);
    g = clampChannel(g);
    b = clampChannel(b);
}

}  // namespace

engine::Image* ImageColorHelper::imageWithHSB(engine::Image* image, int hue, int saturation,
                                              int brightnessPercent) {
    // This comes before the data check, so with all three values at 0 a null or empty image is
    // handed back without a log line.
    if (hue == 0 && saturation == 0 && brightnessPercent == 0) {
        return image;
    }
    if (image == nullptr || !image->hasData()) {
        engine::log("Create PixelData error!");
        return nullptr;
    }
    // Percentages become the 255 scale, cut towards zero: 50 gives 127 and -100 gives -255.
    const int s = saturation * 255 / 100;
    const int l = brightnessPercent * 255 / 100;
    uint8_t* pixel = image->getData();
    // The smaller of the two counts keeps the loop inside the buffer when the data is shorter than
    // width times height. Four bytes per pixel, in the order red, green, blue, alpha, are assumed.
    const size_t count = std::min(image->getDataLen() / 4, static_cast<size_t>(image->getWidth()) *
                                                               static_cast<size_t>(image->getHeight()));
    for (size_t i = 0; i < count; ++i, pixel += 4) {
        int r = pixel[0], g = pixel[1], b = pixel[2];
        const int a = pixel[3];
        // Pure black pixels are left as they are, whatever their alpha, so raising the brightness
        // does not lighten them.
        if (r == 0 && g == 0 && b == 0) {
            continue;
        }
        hueAndSaturation(r, g, b, hue, s);
        brightness(r, g, b, a, l);
        pixel[0] = static_cast<uint8_t>(r);
        pixel[1] = static_cast<uint8_t>(g);
        pixel[2] = static_cast<uint8_t>(b);
    }
    // The pixels were changed in place and this is the pointer passed in; a caller that still
    // needs the original must copy it first.
    return image;
}

engine::Color4B ImageColorHelper::readImageRGBA(const engine::Image* image, const engine::Vec2& point) {
    if (image == nullptr || !image->hasData()) {
        engine::log("Cannot read a pixel of an image that holds no pixel data.");
        return engine::Color4B(0, 0, 0, 0);
    }
    const float width = static_cast<float>(image->getWidth());
    const float height = static_cast<float>(image->getHeight());
    // Written so that NaN coordinates fail too.
    if (!(point.x >= 0 && point.x < width && point.y >= 0 && point.y < height)) {
        engine::log("Cannot read the pixel at (%g, %g) of an image of %d by %d pixels: it lies outside.",
                    static_cast<double>(point.x), static_cast<double>(point.y), image->getWidth(),
                    image->getHeight());
        return engine::Color4B(0, 0, 0, 0);
    }
    // Rows lie one after another from y = 0, and fractions are cut off: (2.9, 1.2) in an image 10
    // wide is pixel 12. The range check above keeps the casts from seeing a negative value.
    const size_t index =
        static_cast<size_t>(point.y) * static_cast<size_t>(image->getWidth()) + static_cast<size_t>(point.x);
    // The last byte needed is tested too, so a buffer that ends in the middle of the pixel is
    // refused.
    if (index * 4 + 4 > image->getDataLen()) {
        engine::log("Cannot read the pixel at (%g, %g): the image's data is shorter than its size.",
                    static_cast<double>(point.x), static_cast<double>(point.y));
        return engine::Color4B(0, 0, 0, 0);
    }
    const uint8_t* pixel = image->getData() + index * 4;
    // A fully transparent black pixel gives the same answer as the failures above; only the log
    // tells them apart.
    return engine::Color4B(pixel[0], pixel[1], pixel[2], pixel[3]);
}
