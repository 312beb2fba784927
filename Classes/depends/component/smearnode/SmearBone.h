// A smear canvas shown as display 0 of a bone of an editor armature: the canvas the painting and erasing
// logics draw on. Like every bone display it has no parent: the armature draws it with the bone's transform
// (handed over as the canvas's additional transform) under the armature's world transform, so the canvas's
// own "world" is the armature's space. Touch points arrive in world space and are mapped into the armature
// first. Strokes stamp every quarter of a brush width.
// The bone's display list owns the canvas; the canvas keeps the bone as a weak reference. Engine thread only.
#pragma once

#include <string>
#include <vector>

#include "depends/component/smearnode/SmearNode.h"
#include "engine/base/WeakPtr.h"
#include "engine/skeleton/ArmatureData.h"

namespace engine {
class Bone;
}

class SmearBone : public SmearNode {
  public:
    // A canvas installed on `bone` (display 0, shown); null when the canvas cannot be made.
    static SmearBone* createWithBone(engine::Bone* bone, engine::Sprite* target, engine::Sprite* paint);
    static SmearBone* createWithBone(engine::Bone* bone, const std::string& targetPath,
                                     const std::string& paintPath);
    // A new sprite of what the bone shows now: the frame of a picture display or the target of a canvas;
    // null otherwise.
    static engine::Sprite* getTargetByBone(engine::Bone* bone);

    virtual bool initWithBone(engine::Bone* bone, engine::Sprite* target, engine::Sprite* paint);
    // Installs the canvas as the bone's display 0 and shows it, in the place of the picture display 0 held
    // (its placement is copied). A null bone is reported and installs nothing.
    virtual void setBone(engine::Bone* bone);
    virtual engine::Bone* getBone() const { return _bone.get(); }
    // The display's placement in the bone's space: position, scale and the skews (radians) as rotation skews.
    virtual void setSkinData(const engine::BaseData& data);
    virtual const engine::BaseData& getSkinData() const { return _skinData; }

    using SmearNode::draw;
    void draw(const engine::Vec2& point) override;
    void draw(const engine::Vec2& from, const engine::Vec2& to) override;
    void draw(std::vector<engine::Vec2> points) override;

    // A world point in the armature's own space.
    engine::Vec2 positionInArmature(const engine::Vec2& worldPoint) const;
    // Takes the bone's current transform to the armature as the canvas's placement.
    void updateArmatureTransform();

  protected:
    SmearBone() = default;

  private:
    engine::WeakPtr<engine::Bone> _bone;
    engine::BaseData _skinData;
};
