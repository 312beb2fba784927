// An editor armature on stage: a node that draws its bones' displays (which live outside the scene graph)
// with world transform = armature world x display-to-armature transform, in bone z order, between its
// negative-z children and the others. Displays are entered and exited with the armature. The armature keeps
// the data it was made from alive even when the data cache forgets the file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Map.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/ArmatureAnimation.h"
#include "engine/skeleton/ArmatureData.h"
#include "engine/skeleton/Bone.h"

namespace engine {

class Armature : public Node {
  public:
    // The armature of that name from the data cache (ArmatureDataManager); null and a log line when no
    // added file holds it.
    static Armature* create(const std::string& name);
    bool initWithName(const std::string& name);
    ~Armature() override;

    // Null when there is no such bone.
    Bone* getBone(const std::string& name) const;
    const Map<std::string, Bone*>& getBoneDic() const { return _boneDic; }
    // Bones in file order (parents before children).
    const std::vector<Bone*>& getBones() const { return _bones; }
    ArmatureAnimation* getAnimation() { return &_animation; }
    const ArmatureData* getArmatureData() const { return _data.get(); }

    // The union of the shown displays' rectangles, in the parent's space.
    Rect getBoundingBox() const override;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

    // Used by bones and displays: a pose or a display changed / the bone order changed.
    void boneChanged() { _bonesDirty = true; }
    void boneOrderChanged() { _orderDirty = true; }
    // Brings every bone's transform (and its displays' additional transforms) up to date.
    void refreshBones() const;

  protected:
    Armature();

  private:
    Rect displaysRect() const;

    std::shared_ptr<const ArmatureData> _data;
    std::vector<Bone*> _bones;  // owned (one reference each)
    Map<std::string, Bone*> _boneDic;
    mutable std::vector<Bone*> _drawOrder;
    mutable bool _bonesDirty = true;
    mutable bool _orderDirty = true;
    ArmatureAnimation _animation{this};
};

}  // namespace engine
