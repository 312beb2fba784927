// The sprite an armature bone shows: a Sprite placed in the bone's space by its skin data (offset, scale,
// rotation). Like every bone display it has no parent in the scene graph: the armature draws it with the
// bone's node-to-armature transform as its additional transform, under the armature's world transform.
#pragma once

#include <string>

#include "engine/nodes/Sprite.h"
#include "engine/skeleton/ArmatureData.h"

namespace engine {

class Bone;

class Skin : public Sprite {
  public:
    // An empty skin (no picture).
    static Skin* create();
    // The whole picture through the texture cache; null (logged) when it cannot be loaded.
    static Skin* create(const std::string& picture);
    // The frame of that name in the sprite-frame cache; null (logged) when there is none.
    static Skin* createWithSpriteFrameName(const std::string& frameName);
    // A display of the file's data: `image` as a sprite frame name, else a picture in `folder`, else a
    // picture path as given. When none exists the skin is empty (logged), so the display list keeps its
    // shape.
    static Skin* createWithDisplayData(const DisplayData& data, const std::string& folder);

    // The skin's placement in the bone's space: its position, scale, rotation plus the skews as rotation
    // skews (x: rotation + deg(skewX), y: rotation - deg(skewY)), and its colour and opacity when the data
    // uses colour.
    void setSkinData(const BaseData& data);
    const BaseData& getSkinData() const { return _skinData; }

    // The bone that shows it (not retained; set when the skin is added to a bone).
    void setBone(Bone* bone) { _bone = bone; }
    Bone* getBone() const { return _bone; }

  protected:
    Skin() = default;

  private:
    static Skin* finish(Skin* skin, bool initialised);

    BaseData _skinData;
    Bone* _bone = nullptr;
};

}  // namespace engine
