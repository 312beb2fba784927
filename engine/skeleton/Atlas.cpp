// Reading text atlases (see Atlas.h). The format is line based: "key: value"; a "page:" line starts a page,
// a "region:" line starts a region of the current page; blank lines and lines starting with '#' are skipped.
#include "engine/skeleton/Atlas.h"

#include <cstdlib>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// Turns atlas text into pages with loaded textures and regions with texture coordinates. The text
// goes through a reader that holds a current page and region, so the meaning of a line depends on
// those before it. Pictures load only once the whole text has parsed, because a page applies its
// filters and wraps when it takes its texture. Regions are finished last, because their
// coordinates need the page sizes. The first failure logs a line and discards the atlas, so
// callers get a complete one or null.
unsigned glFilter(AtlasFilter filter) {
    switch (filter) {
        case AtlasFilter::NEAREST:
            return Texture2D::NEAREST;
        case AtlasFilter::LINEAR:
            return Texture2D::LINEAR;
        case AtlasFilter::MIPMAP:
        case AtlasFilter::MIPMAP_LINEAR_NEAREST:
            return Texture2D::LINEAR_MIPMAP_NEAREST;
        case AtlasFilter::MIPMAP_NEAREST_NEAREST:
            return Texture2D::NEAREST_MIPMAP_NEAREST;
        case AtlasFilter::MIPMAP_NEAREST_LINEAR:
            return Texture2D::NEAREST_MIPMAP_LINEAR;
        case AtlasFilter::MIPMAP_LINEAR_LINEAR:
            return Texture2D::LINEAR_MIPMAP_LINEAR;
    }
    return Texture2D::LINEAR;
}

// Dropping the carriage return lets files with CRLF line ends read the same, as std::getline
// leaves it on the line.
std::string trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return std::string();
    }
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// "a, b" as two whole numbers in [0, MAX_SIDE]; false when malformed.
bool readPair(const std::string& value, int& a, int& b) {
    const size_t comma = value.find(',');
    if (comma == std::string::npos) {
        return false;
    }
    auto one = [](const std::string& text, int& out) {
        const std::string t = trim(text);
        // Six characters hold the longest value allowed, "-16384", and keep strtol far from
        // overflow.
        if (t.empty() || t.size() > 6) {
            return false;
        }
        char* end = nullptr;
        const long n = std::strtol(t.c_str(), &end, 10);
        // The end test rejects trailing text such as "12px". Negative numbers down to -16384 pass;
        // the readers of xy and of both sizes check the sign themselves.
        if (*end != '\0' || n < -Atlas::MAX_SIDE || n > Atlas::MAX_SIDE) {
            return false;
        }
        out = static_cast<int>(n);
        return true;
    };
    return one(value.substr(0, comma), a) && one(value.substr(comma + 1), b);
}

bool readFilter(const std::string& name, AtlasFilter& out) {
    static const std::pair<const char*, AtlasFilter> names[] = {
        {"Nearest", AtlasFilter::NEAREST},
        {"Linear", AtlasFilter::LINEAR},
        {"MipMap", AtlasFilter::MIPMAP},
        {"MipMapNearestNearest", AtlasFilter::MIPMAP_NEAREST_NEAREST},
        {"MipMapLinearNearest", AtlasFilter::MIPMAP_LINEAR_NEAREST},
        {"MipMapNearestLinear", AtlasFilter::MIPMAP_NEAREST_LINEAR},
        {"MipMapLinearLinear", AtlasFilter::MIPMAP_LINEAR_LINEAR},
    };
    for (const auto& [text, filter] : names) {
        if (name == text) {
            out = filter;
            return true;
        }
    }
    return false;
}

bool readFormat(const std::string& name, AtlasFormat& out) {
    static const std::pair<const char*, AtlasFormat> names[] = {
        {"Alpha", AtlasFormat::ALPHA},
        {"Intensity", AtlasFormat::INTENSITY},
        {"LuminanceAlpha", AtlasFormat::LUMINANCE_ALPHA},
        {"RGB565", AtlasFormat::RGB565},
        {"RGBA4444", AtlasFormat::RGBA4444},
        {"RGB888", AtlasFormat::RGB888},
        {"RGBA8888", AtlasFormat::RGBA8888},
    };
    for (const auto& [text, format] : names) {
        if (name == text) {
            out = format;
            return true;
        }
    }
    return false;
}

}  // namespace

AtlasPage::~AtlasPage() {
    clearRetained(_texture);
}

// Reads the filter and wrap fields as they stand now, so they must be set first; later changes to
// them do not reach the texture until this runs again. The parameters land on the texture object
// itself, so pages that share one share its last settings.
void AtlasPage::setTexture(Texture2D* texture) {
    setRetained(_texture, texture);
    if (_texture) {
        Texture2D::TexParams params{
            glFilter(minFilter), glFilter(magFilter),
            uWrap == AtlasWrap::REPEAT ? Texture2D::REPEAT : Texture2D::CLAMP_TO_EDGE,
            vWrap == AtlasWrap::REPEAT ? Texture2D::REPEAT : Texture2D::CLAMP_TO_EDGE};
        if (params.magFilter != Texture2D::NEAREST) {
            params.magFilter = Texture2D::LINEAR;  // magnification has no mipmap forms
        }
        // A mipmap filter on a texture without its smaller levels makes it incomplete in OpenGL,
        // so the levels are made before the filter is set.
        if (params.minFilter != Texture2D::NEAREST && params.minFilter != Texture2D::LINEAR &&
            !_texture->hasMipmaps()) {
            _texture->generateMipmap();
        }
        _texture->setTexParameters(params);
    }
}

AtlasRegion* Atlas::findRegion(const std::string& name) const {
    for (const auto& region : _regions) {
        if (region->name == name) {
            return region.get();
        }
    }
    return nullptr;
}

std::unique_ptr<Atlas> Atlas::createFromFile(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(path)) {
        log("Cannot read the atlas %s: it does not exist.", path.c_str());
        return nullptr;
    }
    // Checked before the file is read, so an oversized one is not pulled into memory;
    // createFromText repeats the check for text that comes from elsewhere.
    if (files->getFileSize(path) > int64_t(MAX_BYTES)) {
        log("Cannot read the atlas %s: it is larger than %zu bytes.", path.c_str(), MAX_BYTES);
        return nullptr;
    }
    const std::string folder = FileUtils::getFolderOf(path);
    return createFromText(files->getStringFromFile(path), folder, "the atlas " + path);
}

// Reads an atlas in three steps: the lines into pages and regions, each page's picture, then every region's
// place on its page. Each step logs what stopped it, naming the atlas by `what`.
class AtlasReader {
  public:
    AtlasReader(Atlas& atlas, const std::string& what) : _atlas(atlas), _what(what) {}

    bool parse(const std::string& text) {
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            // Counts blank and comment lines too, so the number in a log line matches the one a
            // text editor shows.
            ++_lineNumber;
            const std::string t = trim(line);
            if (t.empty() || t[0] == '#') {
                continue;
            }
            const size_t colon = t.find(':');
            if (colon == std::string::npos) {
                return fail("is not a \"key: value\" line");
            }
            // Only the first colon splits, so a value may hold more of them: "region: arm:left"
            // names the region arm:left.
            if (!readLine(trim(t.substr(0, colon)), trim(t.substr(colon + 1)))) {
                return false;
            }
        }
        if (_atlas._pages.empty()) {
            log("Cannot read %s: it has no pages.", _what.c_str());
            return false;
        }
        return true;
    }

    bool loadPages(const std::string& folder) {
        for (size_t i = 0; i < _atlas._pages.size(); ++i) {
            AtlasPage& page = *_atlas._pages[i];
            Texture2D* texture = TextureCache::getInstance()->addImage(folder + page.name);
            if (!texture) {
                log("Cannot read %s: the page picture %s cannot be loaded.", _what.c_str(),
                    page.name.c_str());
                return false;
            }
            // A size given in the text wins over the picture's own, and coordinates are then
            // fractions of the given size: with "size: 512, 512" and a picture 256 pixels wide, x
            // = 128 still gives u = 0.25.
            if (!_sizeGiven[i]) {
                page.width = texture->getPixelsWide();
                page.height = texture->getPixelsHigh();
            }
            page.setTexture(texture);
        }
        return true;
    }

    // Runs after loadPages, since page sizes left out of the text are known only then. Example: on
    // a 100 x 200 page, a rotated region at 10, 20 of size 30 x 50 covers 50 x 30 pixels, giving u
    // = 0.1, v = 0.1, u2 = 0.6 and v2 = 0.25.
    bool finishRegions() {
        for (const auto& r : _atlas._regions) {
            const int coveredW = r->rotate ? r->height : r->width;
            const int coveredH = r->rotate ? r->width : r->height;
            // The sums cannot overflow: a region's numbers are at most MAX_SIDE, so each sum is at
            // most 32768. The left and top edges need no test because readRegionKey refuses a
            // negative xy.
            if (r->x + coveredW > r->page->width || r->y + coveredH > r->page->height) {
                log("Cannot read %s: region %s lies outside its page.", _what.c_str(), r->name.c_str());
                return false;
            }
            // Both are zero when there was no orig line (or one of 0, 0); the region then counts
            // as untrimmed.
            if (r->originalWidth == 0 && r->originalHeight == 0) {
                r->originalWidth = r->width;
                r->originalHeight = r->height;
            }
            const float w = float(r->page->width);
            const float h = float(r->page->height);
            r->u = float(r->x) / w;
            r->v = float(r->y) / h;
            r->u2 = float(r->x + coveredW) / w;
            r->v2 = float(r->y + coveredH) / h;
        }
        return true;
    }

  private:
    bool fail(const char* problem) const {
        log("Cannot read %s: line %d %s.", _what.c_str(), _lineNumber, problem);
        return false;
    }

    bool readLine(const std::string& key, const std::string& value) {
        if (key == "page") {
            return startPage(value);
        }
        if (key == "region") {
            return startRegion(value);
        }
        if (!_page) {
            return fail("comes before any page");
        }
        // The same key differs by position: size sets the page before its first region and the
        // region after that. Page keys must therefore come before the regions of their page.
        return _region ? readRegionKey(key, value) : readPageKey(key, value);
    }

    bool startPage(const std::string& picture) {
        if (_atlas._pages.size() >= Atlas::MAX_PAGES) {
            return fail("adds more pages than allowed");
        }
        if (picture.empty()) {
            return fail("names no picture");
        }
        if (picture.find('\0') != std::string::npos) {
            // The system would load the picture named by the part before the NUL, under a new key each time.
            return fail("names a picture with a NUL byte in it");
        }
        // Each page is its own heap object, so _page and the regions' page pointers stay valid
        // while the vector grows.
        _atlas._pages.push_back(std::make_unique<AtlasPage>());
        _page = _atlas._pages.back().get();
        _page->name = picture;
        // Sends the keys that follow to the new page instead of the last region of the page
        // before.
        _region = nullptr;
        // Kept in step with _pages, as loadPages reads both by the same index.
        _sizeGiven.push_back(false);
        return true;
    }

    bool startRegion(const std::string& name) {
        if (!_page) {
            return fail("starts a region before any page");
        }
        if (_atlas._regions.size() >= Atlas::MAX_REGIONS) {
            return fail("adds more regions than allowed");
        }
        // Names must be unique across the whole atlas, not just within a page, because findRegion
        // looks through the regions of all pages and returns the first match.
        if (name.empty() || _atlas.findRegion(name)) {
            return fail("names no region or a region named before");
        }
        _atlas._regions.push_back(std::make_unique<AtlasRegion>());
        _region = _atlas._regions.back().get();
        _region->name = name;
        _region->page = _page;
        return true;
    }

    bool readPageKey(const std::string& key, const std::string& value) {
        if (key == "size") {
            // A failed read may leave these fields half set; that does not show, because parse
            // stops and the atlas is dropped.
            if (!readPair(value, _page->width, _page->height) || _page->width <= 0 || _page->height <= 0) {
                return fail("gives a page size that is not two positive whole numbers");
            }
            _sizeGiven.back() = true;
        } else if (key == "format") {
            if (!readFormat(value, _page->format)) {
                return fail("names an unknown format");
            }
        } else if (key == "filter") {
            const size_t comma = value.find(',');
            if (comma == std::string::npos || !readFilter(trim(value.substr(0, comma)), _page->minFilter) ||
                !readFilter(trim(value.substr(comma + 1)), _page->magFilter)) {
                return fail("names unknown filters");
            }
        } else if (key == "repeat") {
            // With the value held to these four, looking for one letter below is enough: "xy"
            // turns both wraps on, and "none" holds neither letter.
            if (value != "none" && value != "x" && value != "y" && value != "xy") {
                return fail("gives a repeat other than none, x, y or xy");
            }
            _page->uWrap =
                value.find('x') != std::string::npos ? AtlasWrap::REPEAT : AtlasWrap::CLAMP_TO_EDGE;
            _page->vWrap =
                value.find('y') != std::string::npos ? AtlasWrap::REPEAT : AtlasWrap::CLAMP_TO_EDGE;
        } else {
            return fail("has an unknown page key");
        }
        return true;
    }

    bool readRegionKey(const std::string& key, const std::string& value) {
        bool ok = true;
        if (key == "xy") {
            ok = readPair(value, _region->x, _region->y) && _region->x >= 0 && _region->y >= 0;
        } else if (key == "size") {
            // Zero is allowed here, unlike for a page, whose size finishRegions divides by.
            ok = readPair(value, _region->width, _region->height) && _region->width >= 0 &&
                 _region->height >= 0;
        } else if (key == "orig") {
            ok = readPair(value, _region->originalWidth, _region->originalHeight);
        } else if (key == "offset") {
            ok = readPair(value, _region->offsetX, _region->offsetY);
        } else if (key == "rotate") {
            ok = value == "true" || value == "false";
            _region->rotate = value == "true";
        } else {
            return fail("has an unknown region key");
        }
        return ok || fail("has a value that is not usable");
    }

    // References, not copies: the atlas and the text behind _what must outlive the reader, as they
    // do in createFromText.
    Atlas& _atlas;
    const std::string& _what;
    int _lineNumber = 0;
    AtlasPage* _page = nullptr;
    AtlasRegion* _region = nullptr;
    // Per page: whether the file gave its size (else the picture's is used).
    std::vector<bool> _sizeGiven;
};

std::unique_ptr<Atlas> Atlas::createFromText(const std::string& text, const std::string& folder,
                                             const std::string& what) {
    if (text.size() > MAX_BYTES) {
        log("Cannot read %s: it is larger than %zu bytes.", what.c_str(), MAX_BYTES);
        return nullptr;
    }
    auto atlas = std::unique_ptr<Atlas>(new Atlas());
    AtlasReader reader(*atlas, what);
    // The || chain keeps the order and stops at the first step that fails. Returning null then
    // frees the atlas, and its pages release the textures they had taken.
    if (!reader.parse(text) || !reader.loadPages(folder) || !reader.finishRegions()) {
        return nullptr;
    }
    return atlas;
}

}  // namespace engine
