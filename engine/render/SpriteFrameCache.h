// Sprite frames by name, added one by one or from a plist atlas (the texture-packer plist, formats 0 to 3).
// Singleton on the engine thread; destroyInstance() for a fresh engine in tests.
#pragma once

#include <string>

#include "engine/base/Map.h"
#include "engine/base/Value.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class SpriteFrameCache {
  public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // Adds the atlas's frames over the texture named in its metadata (relative to the plist's folder), or
    // over the picture of the plist's name ending in ".png". False (and a log line) when either cannot be
    // read.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // The frames of an atlas dictionary already read.
    bool addSpriteFramesWithDictionary(const ValueMap& dictionary, Texture2D* texture);

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null and a log line when there is no such frame.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return _frames.contains(name); }
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromTexture(Texture2D* texture);
    void removeSpriteFrames();
    size_t getSpriteFrameCount() const { return _frames.size(); }

  private:
    SpriteFrameCache() = default;

    Map<std::string, SpriteFrame*> _frames;
};

}  // namespace engine
