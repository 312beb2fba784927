// The live parts of a skeleton node: bones with their current placement and transform to the skeleton's
// space, and slots with their colour and the attachment they show. Owned by the skeleton node.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

class SkeletonBone {
  public:
    SkeletonBone(const SkeletonBoneData* data, SkeletonBone* parent) : _data(data), _parent(parent) {
        setToSetupPose();
    }
    const SkeletonBoneData& getData() const { return *_data; }
    const std::string& getName() const { return _data->name; }
    SkeletonBone* getParent() const { return _parent; }
    void setToSetupPose();
    // Recomputes the transform from the parent's (parents are updated first).
    void updateWorldTransform();
    // The bone's space to the skeleton node's space.
    const AffineTransform& getTransform() const { return _transform; }

    // The current placement (rotation in degrees, clockwise).
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;

  private:
    const SkeletonBoneData* _data;
    SkeletonBone* _parent;
    AffineTransform _transform;
};

class Slot {
  public:
    Slot(const SlotData* data, SkeletonBone* bone) : _data(data), _bone(bone), _color(data->color) {}
    const SlotData& getData() const { return *_data; }
    const std::string& getName() const { return _data->name; }
    SkeletonBone* getBone() const { return _bone; }
    // Red, green, blue and alpha in 0..1; multiplies into what the slot draws (alpha 0 hides it).
    Color4F& getColor() { return _color; }
    const Color4F& getColor() const { return _color; }
    void setColor(const Color4F& color) { _color = color; }
    // Null when the slot shows nothing. Not owned: attachments belong to the skins.
    Attachment* getAttachment() const { return _attachment; }
    void setAttachment(Attachment* attachment) { _attachment = attachment; }

  private:
    const SlotData* _data;
    SkeletonBone* _bone;
    Color4F _color;
    Attachment* _attachment = nullptr;
};

}  // namespace engine
