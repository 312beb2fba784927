// One bone of an armature: rest data from the file, the pose the animation gives it, a display list, and
// appearance (opacity, colour, blend function, z order among bones) passed on to its displays. A bone is not
// a scene-graph node; the armature owns it (retained) and the bone does not retain its armature.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/skeleton/ArmatureData.h"
#include "engine/skeleton/DisplayManager.h"

namespace engine {

class Armature;
class Node;

class Bone : public Ref {
  public:
    Bone(Armature* armature, const BoneData* data, int order);
    ~Bone() override;

    const std::string& getName() const { return _data->name; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    Armature* getArmature() const { return _armature; }
    Bone* getParentBone() const { return _parent; }
    const std::vector<Bone*>& getChildBones() const { return _children; }
    // The rest data the armature file gives this bone.
    const BoneData* getBoneData() const { return _data; }

    // --- displays ---------------------------------------------------------------------------------------
    void addDisplay(Node* display, int index);
    void addDisplay(const DisplayData& data, int index);
    void removeDisplay(int index);
    void changeDisplayWithIndex(int index, bool force);
    Node* getDisplayRenderNode() const { return _displays.getDisplayRenderNode(); }
    DisplayManager* getDisplayManager() { return &_displays; }
    const DisplayManager* getDisplayManager() const { return &_displays; }

    // --- appearance -------------------------------------------------------------------------------------
    // Multiplies into every display's displayed opacity / colour (with the armature's and the animation's).
    void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _opacity; }
    void setColor(const Color3B& color);
    const Color3B& getColor() const { return _color; }
    // Given to every sprite display, now and when displays are added later.
    void setBlendFunc(const BlendFunc& blend);
    const BlendFunc& getBlendFunc() const { return _blend; }
    // Draw order among the armature's bones (then file order); starts at the bone data's z.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return _zOrder; }
    int getOrderInFile() const { return _order; }

    // --- transforms ---------------------------------------------------------------------------------------
    // The bone's space to the armature's, with the current pose.
    AffineTransform getNodeToArmatureTransform() const;
    // The bone's space to the world (the armature's world transform times the above).
    AffineTransform getNodeToWorldTransform() const;
    // The shown display's space to the world; identity when nothing is shown. (A display has no parent, so
    // its own getNodeToWorldTransform stops at the armature's space.)
    AffineTransform getDisplayNodeToWorldTransform() const;
    // The current pose in the armature's space: position, scale and rotation taken from the transform above.
    BaseData getWorldInfo() const;

    // --- used by the armature and its animation -------------------------------------------------------
    struct Pose {
        float x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, opacity = 255;
    };
    void setPose(const Pose& pose);
    const Pose& getPose() const { return _pose; }
    void setParentBone(Bone* parent);
    // Recomputes the node-to-armature transform from the parent's (parents are updated first).
    void updateTransform();
    // Hands the transform and the combined opacity / colour to the shown display.
    void applyToDisplay(uint8_t armatureOpacity, const Color3B& armatureColor);
    // Called by the display list when a display joins.
    void displayAdded(Node* display);
    // Called by a dying armature: the bone may outlive it (someone retained it) but must not reach it.
    void detachFromArmature() { _armature = nullptr; }

  private:
    Armature* _armature;
    const BoneData* _data;
    int _order;
    int _tag = -1;
    Bone* _parent = nullptr;
    std::vector<Bone*> _children;
    DisplayManager _displays{this};
    uint8_t _opacity = 255;
    Color3B _color = Color3B::WHITE;
    BlendFunc _blend = BlendFunc::ALPHA_PREMULTIPLIED;
    bool _blendSet = false;
    int _zOrder = 0;
    Pose _pose;
    AffineTransform _toArmature;
};

}  // namespace engine
