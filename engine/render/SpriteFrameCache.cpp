// The sprite frame cache and the atlas plist reader. Geometry values in the plist are texts such as
// "{{2,4},{30,20}}"; their numbers are read in order.
#include "engine/render/SpriteFrameCache.h"

#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// Turns atlas dictionaries into named sprite frames and keeps them in one shared map. The file
// loaders settle on a texture first, either given by the caller or found through the atlas, and
// then end in addSpriteFramesWithDictionary(), which checks the format, reads each entry through
// the helpers below and inserts the frames. An entry with unreadable geometry is skipped, while a
// missing file, texture or frames dictionary fails the call before any frame is added.
SpriteFrameCache* instance = nullptr;

// Tries strtof at each character that can start a number and steps over the rest, so braces,
// commas and spaces need no parsing of their own: "{-3, 1.5}" gives -3 and 1.5.
std::vector<float> numbersIn(const std::string& text) {
    std::vector<float> numbers;
    const char* p = text.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            const float value = std::strtof(p, &end);
            // A lone sign or dot is no number and leaves end at p; the ++p below then moves past
            // it, without which the loop would never finish.
            if (end != p) {
                numbers.push_back(value);
                p = end;
                continue;
            }
        }
        ++p;
    }
    return numbers;
}

bool readRect(const Value& value, Rect& rect) {
    const std::vector<float> n = numbersIn(value.asString());
    // Needs exactly four numbers with width and height not negative; on failure rect keeps its old
    // value.
    if (n.size() != 4 || n[2] < 0 || n[3] < 0) {
        return false;
    }
    rect = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

// Unlike readRect(), accepts negative values, which offsets need. Both outputs stay untouched
// unless exactly two numbers are found.
bool readPair(const Value& value, float& a, float& b) {
    const std::vector<float> n = numbersIn(value.asString());
    if (n.size() != 2) {
        return false;
    }
    a = n[0];
    b = n[1];
    return true;
}

// The result refers into the map or to the shared null value, so callers can convert it without a
// lookup check but must not keep it longer than the map.
const Value& field(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? Value::Null : it->second;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!instance) {
        instance = new SpriteFrameCache();
    }
    return instance;
}

// Resetting the pointer lets the next getInstance() start with a new, empty cache; pointers to the
// old one are dead after this.
void SpriteFrameCache::destroyInstance() {
    delete instance;
    instance = nullptr;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    FileUtils* files = FileUtils::getInstance();
    // The resolved path is kept because the texture is looked for relative to where the atlas was
    // really found.
    const std::string fullPath = files->isFileExist(plist) ? files->fullPathForFilename(plist) : "";
    if (fullPath.empty()) {
        log("Cannot add the sprite frames of %s: the file is missing.", plist.c_str());
        return false;
    }
    const ValueMap dictionary = files->getValueMapFromFile(fullPath);
    std::string textureFile;
    auto metadata = dictionary.find("metadata");
    if (metadata != dictionary.end()) {
        const ValueMap& meta = metadata->second.asValueMap();
        std::string name = field(meta, "textureFileName").asString();
        if (name.empty()) {
            name = field(meta, "realTextureFileName").asString();
        }
        if (!name.empty()) {
            // A relative name is taken from the atlas's own folder, an absolute one as it is.
            textureFile = FileUtils::isAbsolutePath(name) ? name : FileUtils::getFolderOf(fullPath) + name;
        }
    }
    if (textureFile.empty()) {
        // With no texture named, the atlas's path with its extension swapped is used:
        // /res/ui.plist leads to /res/ui.png.
        const size_t dot = fullPath.find_last_of('.');
        textureFile = (dot == std::string::npos ? fullPath : fullPath.substr(0, dot)) + ".png";
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) {
        log("Cannot add the sprite frames of %s: its texture %s cannot be loaded.", plist.c_str(),
            textureFile.c_str());
        return false;
    }
    return addSpriteFramesWithDictionary(dictionary, texture);
}

// The caller's texture is used whatever the atlas metadata names.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) {
        log("Cannot add the sprite frames of %s: the texture %s cannot be loaded.", plist.c_str(),
            textureFile.c_str());
        return false;
    }
    return addSpriteFramesWithFile(plist, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(plist)) {
        log("Cannot add the sprite frames of %s: the file is missing.", plist.c_str());
        return false;
    }
    return addSpriteFramesWithDictionary(files->getValueMapFromFile(plist), texture);
}

bool SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& dictionary, Texture2D* texture) {
    if (!texture) {
        log("Cannot add sprite frames without a texture.");
        return false;
    }
    auto framesEntry = dictionary.find("frames");
    if (framesEntry == dictionary.end() || framesEntry->second.getType() != Value::Type::MAP) {
        log("Cannot add sprite frames: the atlas has no frames dictionary.");
        return false;
    }
    // Stays 0 when the atlas has no metadata, so such an atlas is read as separate number fields.
    int format = 0;
    auto metadata = dictionary.find("metadata");
    if (metadata != dictionary.end()) {
        format = field(metadata->second.asValueMap(), "format").asInt();
    }
    if (format < 0 || format > 3) {
        log("Cannot add sprite frames: atlas format %d is not supported (0 to 3 are).", format);
        return false;
    }
    for (const auto& entry : framesEntry->second.asValueMap()) {
        const ValueMap& f = entry.second.asValueMap();
        Rect rect;
        bool rotated = false;
        Vec2 offset;
        Size original;
        bool ok = true;
        if (format == 0) {
            rect = Rect(field(f, "x").asFloat(), field(f, "y").asFloat(), field(f, "width").asFloat(),
                        field(f, "height").asFloat());
            offset = Vec2(field(f, "offsetX").asFloat(), field(f, "offsetY").asFloat());
            original = Size(field(f, "originalWidth").asFloat(), field(f, "originalHeight").asFloat());
            // These fields are plain numbers with no text to reject, so a negative size is the
            // only failure here.
            ok = rect.size.width >= 0 && rect.size.height >= 0;
        } else if (format == 1 || format == 2) {
            ok = readRect(field(f, "frame"), rect) && readPair(field(f, "offset"), offset.x, offset.y) &&
                 readPair(field(f, "sourceSize"), original.width, original.height);
            // Only format 2 looks at the flag; a format 1 frame is never marked as rotated.
            rotated = format == 2 && field(f, "rotated").asBool();
        } else {
            ok = readRect(field(f, "textureRect"), rect) &&
                 readPair(field(f, "spriteOffset"), offset.x, offset.y) &&
                 readPair(field(f, "spriteSourceSize"), original.width, original.height);
            rotated = field(f, "textureRotated").asBool();
        }
        if (!ok) {
            log("Skipping the sprite frame %s: its geometry cannot be read.", entry.first.c_str());
            continue;
        }
        // If either side is not positive, both are replaced, and the frame counts as untrimmed: a
        // 30 x 20 rect with an original of 0 x 50 gets 30 x 20.
        if (original.width <= 0 || original.height <= 0) {
            original = rect.size;
        }
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, rect, rotated, offset, original);
        _frames.insert(entry.first, frame);
        if (format == 3) {
            // Aliases share the one frame object, so a change made to it through one name shows
            // under the others.
            for (const Value& alias : field(f, "aliases").asValueVector()) {
                _frames.insert(alias.asString(), frame);
            }
        }
    }
    // Skipped entries do not change the result: true means the dictionary was usable, not that
    // every frame was added.
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) {
        log("Cannot add a null sprite frame under %s.", name.c_str());
        return;
    }
    _frames.insert(name, frame);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    SpriteFrame* frame = _frames.at(name);
    if (!frame) {
        log("The sprite frame %s is not in the sprite frame cache.", name.c_str());
    }
    return frame;
}

// Drops this name alone; aliases of the same frame are entries of their own and stay.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    _frames.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture) {
    for (const std::string& name : _frames.keys()) {
        SpriteFrame* frame = _frames.at(name);
        // Compares the texture each frame holds now, so one moved to another texture by
        // setTexture() is kept, and aliases go along with their main name.
        if (frame && frame->getTexture() == texture) {
            _frames.erase(name);
        }
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    _frames.clear();
}

}  // namespace engine
