// GIF decoding and frame composition over giflib. Composition is incremental: from the frame after the last
// one drawn up to the current one, skipping the drawing of intermediate frames that will be cleared anyway.
#include "component/extend/gif/GIFMovie.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/base/Data.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

// Milliseconds. Files may store a delay of 0; the floor gives each frame a real share of the
// timeline, so the sum in onSetTime grows with every frame.
constexpr uint32_t MINIMUM_DELAY = 50;
// The byte that closes every GIF file.
constexpr uint8_t TRAILER = 0x3B;

// The bytes giflib reads from, with the position reached.
struct Cursor {
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    size_t position = 0;
};

// Copies at most what remains; giflib treats a short count as the end of the file.
int readFromMemory(GifFileType* gif, GifByteType* buffer, int wanted) {
    // Set by slurp through DGifOpen and cleared once the read is over, hence the null check.
    Cursor* cursor = static_cast<Cursor*>(gif->UserData);
    if (wanted <= 0 || cursor == nullptr) {
        return 0;
    }
    // The count is capped by what remains, so position never passes size and the subtraction
    // cannot wrap: size 10, position 8, wanted 5 copies 2.
    size_t count = std::min(static_cast<size_t>(wanted), cursor->size - cursor->position);
    std::memcpy(buffer, cursor->bytes + cursor->position, count);
    cursor->position += count;
    return static_cast<int>(count);
}

// giflib answers null for codes it does not know.
const char* errorText(int code) {
    const char* text = GifErrorString(code);
    return text != nullptr ? text : "unknown error";
}

// Shared edges count as inside: an outer area of left 0 and width 10 contains an inner one of left
// 4 and width 6, but not of width 7.
bool contains(const GifImageDesc& outer, const GifImageDesc& inner) {
    return outer.Left <= inner.Left && inner.Left + inner.Width <= outer.Left + outer.Width &&
           outer.Top <= inner.Top && inner.Top + inner.Height <= outer.Top + outer.Height;
}

}  // namespace

// The caller owns the result and must delete it.
GIFMovie* GIFMovie::create(const std::string& path) {
    GIFMovie* movie = new GIFMovie();
    if (!movie->init(path)) {
        delete movie;
        return nullptr;
    }
    return movie;
}

GIFMovie::~GIFMovie() {
    if (_gif != nullptr) {
        DGifCloseFile(_gif, nullptr);
    }
}

GIFMovie* GIFMovie::createWithData(const uint8_t* bytes, size_t size, const std::string& name) {
    GIFMovie* movie = new GIFMovie();
    if (!movie->initWithData(bytes, size, name)) {
        delete movie;
        return nullptr;
    }
    return movie;
}

bool GIFMovie::init(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    engine::Data data = files->getDataFromFile(path);
    if (data.isNull()) {
        // Null data fails either way; this test only adds a log line for a file that exists with 0
        // bytes.
        if (files->isFileExist(path) && files->getFileSize(path) == 0) {
            engine::log("The GIF %s could not be read: the file is empty.", path.c_str());
        }
        return false;
    }
    // The local data outlives the call, which is enough because slurp leaves no pointer into it.
    return initWithData(data.getBytes(), data.getSize(), path);
}

GifFileType* GIFMovie::slurp(const uint8_t* bytes, size_t size, const std::string& name, bool quiet) {
    Cursor cursor{bytes, size, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&cursor, readFromMemory, &error);
    if (gif == nullptr) {
        if (!quiet) {
            engine::log("The GIF %s could not be opened: %s.", name.c_str(), errorText(error));
        }
        return nullptr;
    }
    if (DGifSlurp(gif) != GIF_OK) {
        if (!quiet) {
            // The error code lives in the giflib object, so it is logged before the close frees
            // it.
            engine::log("The GIF %s could not be read: %s.", name.c_str(), errorText(gif->Error));
        }
        DGifCloseFile(gif, nullptr);
        return nullptr;
    }
    // Every frame is in memory now; the cursor and the bytes may go.
    gif->UserData = nullptr;
    return gif;
}

// Makes one read of a file that ends in the closing byte and up to two of one that does not. A
// decoder that already holds a file refuses another, which would otherwise leak the first.
bool GIFMovie::initWithData(const uint8_t* bytes, size_t size, const std::string& name) {
    if (bytes == nullptr || size == 0 || _gif != nullptr) {
        return false;
    }
    const bool closed = bytes[size - 1] == TRAILER;
    // Quiet only when a second read can follow; for a closed file this failure is final and has to
    // be logged.
    _gif = slurp(bytes, size, name, !closed);
    if (_gif != nullptr || closed) {
        return _gif != nullptr;
    }
    // No closing byte: read again with one. Frames whose data is whole then read; a frame cut short still
    // fails, as the closing byte cannot complete its data.
    std::vector<uint8_t> closedCopy(bytes, bytes + size);
    closedCopy.push_back(TRAILER);
    _gif = slurp(closedCopy.data(), closedCopy.size(), name, false);
    if (_gif != nullptr && _gif->ImageCount == 0) {
        engine::log("The GIF %s could not be read: it ends before its first frame is whole.", name.c_str());
        DGifCloseFile(_gif, nullptr);
        _gif = nullptr;
    }
    if (_gif == nullptr) {
        return false;
    }
    engine::log("The GIF %s lacks its closing byte; its %d whole frames are read.", name.c_str(),
                _gif->ImageCount);
    return true;
}

int GIFMovie::getGifCount() const {
    return _gif != nullptr ? _gif->ImageCount : 0;
}

// Bytes 1 and 2 of the block hold the delay in hundredths of a second, low byte first. Bytes 10
// and 0 give 10 * 10 = 100 ms; a stored 3 gives 30 ms, raised to 50. A frame without the block
// gets 50 as well.
uint32_t GIFMovie::frameDelay(const SavedImage& frame) {
    uint32_t delay = 0;
    for (int i = 0; i < frame.ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = frame.ExtensionBlocks[i];
        if (block.Function == GRAPHICS_EXT_FUNC_CODE) {
            if (block.ByteCount > 3) {
                delay = (static_cast<uint32_t>(block.Bytes[2]) * 256u + block.Bytes[1]) * 10u;
            }
            break;
        }
    }
    return std::max(delay, MINIMUM_DELAY);
}

// Unpacks the block's first byte: bit 0 is the transparency flag, bits 2 to 4 the disposal. For
// example 0x09 gives transparent and disposal 2. transparentIndex is filled in even when the flag
// is off, so callers test the flag first. Without a block the defaults stand: opaque, disposal 0.
GIFMovie::Control GIFMovie::frameControl(const SavedImage& frame) {
    Control control;
    for (int i = 0; i < frame.ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = frame.ExtensionBlocks[i];
        if (block.Function == GRAPHICS_EXT_FUNC_CODE && block.ByteCount == 4) {
            control.transparent = (block.Bytes[0] & 1) != 0;
            control.transparentIndex = block.Bytes[3];
            control.disposal = (block.Bytes[0] >> 2) & 7;
        }
    }
    return control;
}

// Disposal 2 (clear the area) and 3 (restore what was there) both remove the frame's pixels before
// the next one, so onGetBitmap need not draw such a frame on the way to a later one.
bool GIFMovie::willBeCleared(const SavedImage& frame) {
    for (int i = 0; i < frame.ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = frame.ExtensionBlocks[i];
        if (block.Function == GRAPHICS_EXT_FUNC_CODE && block.ByteCount == 4) {
            int disposal = (block.Bytes[0] >> 2) & 7;
            if (disposal == 2 || disposal == 3) {
                return true;
            }
        }
    }
    return false;
}

// Movie keeps this answer and wraps times by the duration, so the total must use the same
// frameDelay as onSetTime.
bool GIFMovie::onGetInfo(Info* info) {
    if (_gif == nullptr) {
        return false;
    }
    uint32_t total = 0;
    for (int i = 0; i < _gif->ImageCount; ++i) {
        total += frameDelay(_gif->SavedImages[i]);
    }
    info->duration = total;
    info->width = _gif->SWidth;
    info->height = _gif->SHeight;
    info->isOpaque = false;
    return true;
}

bool GIFMovie::onSetTime(uint32_t ms) {
    if (_gif == nullptr || _gif->ImageCount <= 0) {
        return false;
    }
    // 64 bits, so the running sum cannot wrap below ms.
    uint64_t sum = 0;
    for (int i = 0; i < _gif->ImageCount; ++i) {
        sum += frameDelay(_gif->SavedImages[i]);
        // A time on a boundary belongs to the earlier frame: with delays 100 and 50, ms 100 picks
        // frame 0 and 101 picks frame 1.
        if (sum >= ms) {
            _currentIndex = i;
            // Compared with the last frame drawn, not the last one picked, so a frame picked but
            // never composed still counts as a change.
            return i != _lastDrawIndex;
        }
    }
    _currentIndex = _gif->ImageCount - 1;
    return true;
}

bool GIFMovie::onGetBitmap(Bitmap* bitmap) {
    if (_gif == nullptr || _gif->ImageCount <= 0 || bitmap == nullptr) {
        return false;
    }
    if (_gif->SWidth <= 0 || _gif->SHeight <= 0) {
        return false;
    }
    uint32_t width = static_cast<uint32_t>(_gif->SWidth);
    uint32_t height = static_cast<uint32_t>(_gif->SHeight);
    // The pixels on a canvas of another size are no use as a starting point; -1 forces composition
    // from frame 0.
    if (bitmap->hasData() && (bitmap->m_width != width || bitmap->m_hight != height)) {
        bitmap->resetBitmap();
        _lastDrawIndex = -1;
    }
    bitmap->m_width = width;
    bitmap->m_hight = height;
    if (_lastDrawIndex >= 0 && _lastDrawIndex == _currentIndex) {
        return true;
    }
    // Each frame builds on the one before. With frame 2 drawn last and 4 wanted, only 3 and 4 are
    // composed; with 1 wanted, the index is below the start of 3 and composition restarts at 0.
    int start = _lastDrawIndex + 1;
    if (_lastDrawIndex < 0 || !bitmap->isValid()) {
        bitmap->resetBitmap();
        _backup.resetBitmap();
        _backup.m_width = width;
        _backup.m_hight = height;
        // Canvas and backup are allocated together at one size; if either fails both are dropped,
        // so the next call starts afresh.
        if (!bitmap->allocateBitmap() || !_backup.allocateBitmap()) {
            bitmap->resetBitmap();
            _backup.resetBitmap();
            _lastDrawIndex = -1;
            return false;
        }
        start = 0;
    } else if (_currentIndex < start) {
        start = 0;  // the animation wrapped
    }
    // _currentIndex is -1 until a frame is picked; the clamp turns that into frame 0.
    int last = std::clamp(_currentIndex, 0, _gif->ImageCount - 1);

    Rgba background;
    const ColorMapObject* global = _gif->SColorMap;
    if (global != nullptr && global->ColorCount > 0) {
        // A background index outside the palette falls back to colour 0.
        int index = _gif->SBackGroundColor < global->ColorCount ? _gif->SBackGroundColor : 0;
        const GifColorType& c = global->Colors[index];
        background = Rgba(255, c.Red, c.Green, c.Blue);
    }

    for (int i = start; i <= last; ++i) {
        const SavedImage& frame = _gif->SavedImages[i];
        if (i == 0) {
            // The starting colour is kept in a member because disposeFrame clears areas with it in
            // later calls too.
            _paintingColor = !frameControl(frame).transparent && global != nullptr ? background : Rgba();
            bitmap->eraseColor(_paintingColor);
            // Frame 0 never passes through disposeFrame, so this serves as its snapshot: if its
            // disposal is 3, the blank canvas is what comes back.
            _backup.eraseColor(_paintingColor);
        } else {
            disposeFrame(bitmap, _gif->SavedImages[i - 1], frame);
        }
        // The wanted frame is drawn whatever its disposal, since that applies only when the next
        // frame arrives.
        if (i == last || !willBeCleared(frame)) {
            drawFrame(bitmap, frame);
        }
    }
    _lastDrawIndex = last;
    return true;
}

// Prepares the canvas for `next` in two steps: undo `previous` as its disposal asks, then save the
// canvas if `next` must itself be undone later. The save has to come second, or it would miss the
// undo.
void GIFMovie::disposeFrame(Bitmap* bitmap, const SavedImage& previous, const SavedImage& next) {
    Control before = frameControl(previous);
    Control after = frameControl(next);
    // An opaque next frame that covers the previous area paints over it, so the undo is skipped; a
    // transparent or smaller one would let old pixels show.
    if ((before.disposal == 2 || before.disposal == 3) &&
        (after.transparent || !contains(next.ImageDesc, previous.ImageDesc))) {
        if (before.disposal == 2) {
            const GifImageDesc& area = previous.ImageDesc;
            // The area is cut to the canvas, in 64 bits so that Left + Width cannot overflow. An
            // area wholly outside leaves the loops empty.
            int64_t left = std::max(0, area.Left);
            int64_t top = std::max(0, area.Top);
            int64_t right = std::min<int64_t>(static_cast<int64_t>(area.Left) + area.Width, bitmap->m_width);
            int64_t bottom = std::min<int64_t>(static_cast<int64_t>(area.Top) + area.Height, bitmap->m_hight);
            for (int64_t y = top; y < bottom; ++y) {
                for (int64_t x = left; x < right; ++x) {
                    *bitmap->getAddr(static_cast<uint32_t>(x), static_cast<uint32_t>(y)) = _paintingColor;
                }
            }
        } else {
            // Brings back the snapshot taken before the previous frame was drawn, without copying
            // pixels.
            bitmap->swap(&_backup);
        }
    }
    // Taken anew for each frame of disposal 3, since the swap above leaves the discarded picture
    // in _backup. The size test keeps the copy within both buffers.
    if (after.disposal == 3 && _backup.isValid() && _backup.m_width == bitmap->m_width &&
        _backup.m_hight == bitmap->m_hight) {
        std::memcpy(_backup.m_data, bitmap->m_data,
                    static_cast<size_t>(bitmap->m_width) * bitmap->m_hight * sizeof(Rgba));
    }
}

void GIFMovie::drawFrame(Bitmap* bitmap, const SavedImage& frame) const {
    Control control = frameControl(frame);
    // Colour indices run from 0 to 255, so -1 matches none and every pixel is drawn.
    int transparentIndex = control.transparent ? control.transparentIndex : -1;
    // A frame's own palette wins over the file's.
    const ColorMapObject* map =
        frame.ImageDesc.ColorMap != nullptr ? frame.ImageDesc.ColorMap : _gif->SColorMap;
    if (map == nullptr || map->ColorCount <= 0 || map->ColorCount != (1 << map->BitsPerPixel) ||
        frame.RasterBits == nullptr) {
        return;
    }
    const GifImageDesc& area = frame.ImageDesc;
    if (area.Left < 0 || area.Top < 0 || area.Width <= 0 || area.Height <= 0) {
        return;
    }
    // Cuts off what overhangs the canvas: width 100, Left 90 and a frame width of 20 leave 10
    // columns.
    int64_t width = std::min<int64_t>(area.Width, static_cast<int64_t>(bitmap->m_width) - area.Left);
    int64_t height = std::min<int64_t>(area.Height, static_cast<int64_t>(bitmap->m_hight) - area.Top);
    if (width <= 0 || height <= 0) {
        return;
    }
    for (int64_t y = 0; y < height; ++y) {
        // Rows are stored at the frame's full width, so the step is area.Width even when fewer
        // columns are drawn.
        const GifByteType* source = frame.RasterBits + y * area.Width;
        Rgba* target = bitmap->getAddr(static_cast<uint32_t>(area.Left), static_cast<uint32_t>(area.Top + y));
        for (int64_t x = 0; x < width; ++x) {
            int index = source[x];
            // Skipping leaves what earlier frames put there.
            if (index == transparentIndex) {
                continue;
            }
            // An index past the palette takes colour 0 instead of reading outside it.
            const GifColorType& c = map->Colors[index < map->ColorCount ? index : 0];
            target[x] = Rgba(255, c.Red, c.Green, c.Blue);
        }
    }
}

// Picks the frame directly, without touching Movie's time, and composes into the same canvas
// bitmap() uses. The next call overwrites the pixels behind an earlier result, and the pointer
// lasts only as long as the decoder. Ascending indices are cheapest, as going back replays from
// frame 0.
GifFrame GIFMovie::getGifFrameByIndex(uint32_t index) {
    GifFrame frame;
    if (_gif == nullptr || index >= static_cast<uint32_t>(std::max(_gif->ImageCount, 0))) {
        return frame;
    }
    _currentIndex = static_cast<int>(index);
    if (!onGetBitmap(&_bitmap)) {
        return frame;
    }
    frame.bitmap = &_bitmap;
    frame.frameData = gif::FrameData(frameDelay(_gif->SavedImages[index]), index);
    return frame;
}
