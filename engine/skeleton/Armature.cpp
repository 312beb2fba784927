// Editor armatures (see Armature.h).
#include "engine/skeleton/Armature.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/skeleton/ArmatureDataManager.h"

namespace engine {

// Builds a node's bones from shared armature data and draws their displays in z order. Creation
// walks the data in file order, gives each bone its parent and displays, then measures the result.
// Pose changes just raise a flag; transforms are recomputed when the armature is next measured or
// drawn, and the draw order is sorted again in the same lazy way. The per-frame update is handed
// to the animation, which poses the bones.
Armature::Armature() = default;

// Bones are detached before the armature's reference is dropped, because a bone retained elsewhere
// can outlive the armature.
Armature::~Armature() {
    _boneDic.clear();
    for (Bone* bone : _bones) {
        bone->detachFromArmature();
        bone->release();
    }
}

Armature* Armature::create(const std::string& name) {
    Armature* armature = new Armature();
    if (armature->initWithName(name)) {
        armature->autorelease();
        return armature;
    }
    delete armature;
    return nullptr;
}

bool Armature::initWithName(const std::string& name) {
    _data = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!_data) {
        log("Cannot create the armature %s: no added armature file holds it.", name.c_str());
        return false;
    }
    if (!Node::init()) {
        return false;
    }
    setName(name);
    _bones.reserve(_data->bones.size());
    for (const BoneData& boneData : _data->bones) {
        Bone* bone = new Bone(this, &boneData, static_cast<int>(_bones.size()));
        // The lookup works because the reader accepts a parent only when it is listed before its
        // child, so it is already in the dictionary.
        bone->setParentBone(boneData.parentName.empty() ? nullptr : getBone(boneData.parentName));
        _bones.push_back(bone);
        _boneDic.insert(boneData.name, bone);
        for (size_t i = 0; i < boneData.displays.size(); ++i) {
            bone->addDisplay(boneData.displays[i], static_cast<int>(i));
        }
        // An index of -1 passes this test too and is handed on as it is.
        if (boneData.displayIndex < bone->getDisplayManager()->getDisplayCount()) {
            bone->changeDisplayWithIndex(boneData.displayIndex, true);
        }
    }
    _drawOrder = _bones;
    refreshBones();
    setContentSize(displaysRect().size);
    scheduleUpdate();
    return true;
}

Bone* Armature::getBone(const std::string& name) const {
    return _boneDic.at(name);
}

void Armature::refreshBones() const {
    if (!_bonesDirty) {
        return;
    }
    // Cleared before the loop, so a change reported during the refresh leaves the flag raised for
    // the next one. File order puts parents first, so a child is updated after its parent.
    _bonesDirty = false;
    for (Bone* bone : _bones) {
        bone->updateTransform();
    }
}

Rect Armature::displaysRect() const {
    refreshBones();
    bool any = false;
    Rect rect;
    for (const Bone* bone : _bones) {
        const Node* display = bone->getDisplayRenderNode();
        if (!display) {
            continue;
        }
        const Rect box = display->getBoundingBox();
        // The first box replaces the default rectangle instead of being joined to it, so the
        // default adds nothing to the area.
        rect = any ? rect.unionWithRect(box) : box;
        any = true;
    }
    return rect;
}

Rect Armature::getBoundingBox() const {
    return getNodeToParentTransform().apply(displaysRect());
}

void Armature::onEnter() {
    Node::onEnter();
    for (Bone* bone : _bones) {
        bone->getDisplayManager()->enterDisplays();
    }
}

void Armature::onExit() {
    for (Bone* bone : _bones) {
        bone->getDisplayManager()->exitDisplays();
    }
    Node::onExit();
}

void Armature::cleanup() {
    Node::cleanup();
    for (Bone* bone : _bones) {
        bone->getDisplayManager()->cleanupDisplays();
    }
}

void Armature::update(float dt) {
    RetainGuard hold(this);  // a movement event may remove the armature
    _animation.update(dt);
}

void Armature::draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) {
    refreshBones();
    if (_orderDirty) {
        _orderDirty = false;
        _drawOrder = _bones;
        // Equal z orders fall back to file order: bones 0, 1, 2 with z 1, 0, 0 are drawn as 1, 2,
        // 0.
        std::stable_sort(_drawOrder.begin(), _drawOrder.end(), [](const Bone* a, const Bone* b) {
            return a->getLocalZOrder() != b->getLocalZOrder() ? a->getLocalZOrder() < b->getLocalZOrder()
                                                              : a->getOrderInFile() < b->getOrderInFile();
        });
    }
    for (Bone* bone : _drawOrder) {
        Node* display = bone->getDisplayRenderNode();
        if (!display) {
            continue;
        }
        bone->applyToDisplay(getDisplayedOpacity(), getDisplayedColor());
        // The dirty flag is added on every visit because the flags passed down say nothing about
        // bones that moved.
        display->visit(renderer, transform, flags | FLAGS_TRANSFORM_DIRTY);
    }
}

}  // namespace engine
