// The eye-mask logic: the carried mask put on an eye, and taken off again with a tap on it.
#include "component/effect/LogicEyeMask_1.h"

#include <vector>

#include "depends/component/runtimetool/tool_core/LogicData.h"
#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_core/ToolBean.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/znlibrary/utils/StringHelper.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventCustom.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerCustom.h"
#include "engine/scene/EventListenerTouch.h"
#include "engine/scene/Touch.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/Skin.h"

// Puts the carried mask on the eye a move passes over, and takes it off when that eye is tapped.
// dataRefresh finds the two bones, gives each an area and a tap node, and subscribes to the mask
// click event. touchMove then dresses an eye; a tap sends the event, and maskClicked hands the
// mask back to its tool. The two Eye records are static, so eyes found by one logic serve the
// others until resetState.
LogicEyeMask_1::Eye LogicEyeMask_1::_leftEye;
LogicEyeMask_1::Eye LogicEyeMask_1::_rightEye;

namespace {

// Null when there is no director; callers then skip their listener work, which the destructor
// relies on through stopListening.
engine::EventDispatcher* dispatcher() {
    engine::Director* director = engine::Director::existingInstance();
    return director ? director->getEventDispatcher() : nullptr;
}

// The skin a bone of the armature shows, or null.
engine::Skin* skinOf(engine::Armature* armature, const std::string& boneName) {
    engine::Bone* bone = armature && !boneName.empty() ? armature->getBone(boneName) : nullptr;
    return bone ? dynamic_cast<engine::Skin*>(bone->getDisplayRenderNode()) : nullptr;
}

// The world position of the middle of what the bone shows.
engine::Vec2 displayCentre(engine::Bone* bone) {
    // The bone and its display must both exist; the callers check this first.
    return bone->getDisplayNodeToWorldTransform().apply(bone->getDisplayRenderNode()->getContentCentre());
}

}  // namespace

LogicEyeMask_1::Eye& LogicEyeMask_1::eye(bool isLeft) {
    return isLeft ? _leftEye : _rightEye;
}

std::string LogicEyeMask_1::getEyeBoneName(bool isLeft) {
    return eye(isLeft).isSet() ? eye(isLeft).boneName : std::string();
}

engine::Rect LogicEyeMask_1::getEyeBoundingBox(bool isLeft) {
    return eye(isLeft).isSet() ? eye(isLeft).boundingBox : engine::Rect();
}

void LogicEyeMask_1::resetState() {
    // A fresh record counts as not set, so the next dataRefresh measures the bone again.
    _leftEye = Eye();
    _rightEye = Eye();
}

Tool* LogicEyeMask_1::getEyeTool(bool isLeft) {
    return eye(isLeft).tool.get();
}

LogicEyeMask_1::~LogicEyeMask_1() {
    stopListening();
    // The records outlive this logic, so its own tool is let go here; an eye dressed by another
    // tool keeps that reference.
    for (Eye* each : {&_leftEye, &_rightEye}) {
        if (each->tool.get() && each->tool.get() == getTool()) {
            each->tool.reset();
        }
    }
}

void LogicEyeMask_1::dataRefresh() {
    OperateLogic::dataRefresh();
    const ToolBean* bean = getData();
    auto* armature = bean ? dynamic_cast<engine::Armature*>(bean->model.get()) : nullptr;
    _armature.reset(armature);
    if (armature) {
        std::vector<std::string> names;
        StringHelper::splitWithForm(bean->boneName, &names);
        for (bool isLeft : {true, false}) {
            // Names count by position: the first is the left eye, the second the right. A single
            // name leaves the right eye unset.
            const size_t item = isLeft ? 0 : 1;
            Eye& side = eye(isLeft);
            engine::Bone* bone = names.size() > item ? armature->getBone(names[item]) : nullptr;
            if (!side.isSet() && bone && bone->getDisplayRenderNode()) {
                side.boneName = names[item];
                // This call does more than measure: it also adds the tap node and its listener, so
                // it runs only for an eye not yet set.
                side.boundingBox = getBoundingBox(bone, isLeft);
            }
        }
    }
    // Clearing the router between activities cleans its children up, tap listeners included.
    for (bool isLeft : {true, false}) {
        Eye& side = eye(isLeft);
        // An eye measured just now has its listener already; one kept from before may have lost it
        // and would no longer answer taps.
        if (side.isSet() && !side.tapListener.get()) {
            registerEvent(side.tapNode.get(), side.boundingBox, isLeft);
        }
    }
    listenToMaskClicks();
}

engine::Rect LogicEyeMask_1::getBoundingBox(engine::Bone* bone, bool isLeft) {
    ToolManager* router = ToolManager::getInstance();
    const engine::BoneData* data = bone->getBoneData();
    engine::Node* display = bone->getDisplayRenderNode();
    engine::Node* tapNode = engine::Node::create();
    // With the anchor in the middle, the display's centre can serve as the position and scaling
    // spreads evenly around it.
    tapNode->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    // The router stays at the origin of the activity's content layer, so its space is the world's; the
    // conversion keeps the area right should it ever stand elsewhere.
    tapNode->setPosition(router->convertToNodeSpace(displayCentre(bone)));
    tapNode->setContentSize(display->getContentSize());
    if (data) {
        // The content size is unscaled: a display of 80 by 40 with scale 0.5 needs a box of 40 by
        // 20.
        tapNode->setScale(data->scaleX, data->scaleY);
    }
    router->addChild(tapNode, TAP_NODE_Z_ORDER);
    eye(isLeft).tapNode.reset(tapNode);
    // Read after placing and scaling, since the box depends on both; it is in the router's space,
    // the one isInRect tests in.
    const engine::Rect box = tapNode->getBoundingBox();
    registerEvent(tapNode, box, isLeft);
    return box;
}

void LogicEyeMask_1::registerEvent(engine::Node* node, engine::Rect rect, bool isLeft) {
    engine::EventDispatcher* events = dispatcher();
    if (!events) {
        return;
    }
    // The listener lives with `node`, so the node it holds is alive whenever it is called.
    auto inside = [node, rect](const engine::Touch* touch) {
        engine::Node* parent = node->getParent();
        return parent && rect.containsPoint(parent->convertToNodeSpace(touch->getLocation()));
    };
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [inside](engine::Touch* touch, engine::Event*) { return inside(touch); };
    listener->onTouchEnded = [inside, isLeft](engine::Touch* touch, engine::Event*) {
        // The finger must also lift inside the area; a touch that slid off the eye is no click.
        if (!inside(touch)) {
            return;
        }
        LogicData data;
        // Looked up at the tap, not captured, so the event carries the tool that last dressed this
        // eye; if there is none, maskClicked ignores it.
        data.tool = eye(isLeft).tool.get();
        data.text = eye(isLeft).boneName;
        if (engine::EventDispatcher* sender = dispatcher()) {
            sender->dispatchCustomEvent(MASK_CLICK_EVENT, &data);
        }
    };
    events->addEventListenerWithSceneGraphPriority(listener, node);
    eye(isLeft).tapListener.reset(listener);
}

std::string LogicEyeMask_1::isInRect(const engine::Vec2& point) const {
    const engine::Vec2 inRouter = ToolManager::getInstance()->convertToNodeSpace(point);
    // Where the two areas overlap, the left eye wins.
    for (bool isLeft : {true, false}) {
        const Eye& side = eye(isLeft);
        if (side.isSet() && side.boundingBox.containsPoint(inRouter)) {
            return side.boneName;
        }
    }
    return NO_RECT;
}

void LogicEyeMask_1::touchMove(const engine::Vec2& previous, const engine::Vec2& current) {
    OperateLogic::touchMove(previous, current);
    Tool* tool = getTool();
    const std::string name = isInRect(previous);
    if (!tool || name == NO_RECT || tool->getUseSprite()->getOpacity() == 0) {
        return;  // on no eye, or carrying no mask
    }
    engine::Skin* skin = skinOf(_armature.get(), name);
    if (!skin || skin->getOpacity() != 0) {
        return;  // the eye wears a mask already
    }
    engine::Sprite* use = tool->getUseSprite();
    // The skin keeps the name of the mask it wears, so that maskClicked can give the same one
    // back.
    skin->setName(tool->getName());
    skin->setSpriteFrame(use->getSpriteFrame());
    skin->setOpacity(255);
    // Hiding the use picture ends the carrying: further moves cannot dress the other eye with this
    // mask, and AfterEyeMask_1 brings nothing back at release.
    use->setOpacity(0);
    for (bool isLeft : {true, false}) {
        if (name == eye(isLeft).boneName) {
            eye(isLeft).tool.reset(tool);
            break;
        }
    }
    sendLogicEvent(LOGIC_DONE, name);
}

void LogicEyeMask_1::maskClicked(engine::EventCustom* event) {
    const auto* data = static_cast<const LogicData*>(event->getUserData());
    Tool* tool = getTool();
    engine::Armature* armature = _armature.get();
    // Every listening logic hears every mask click; comparing tools leaves the reaction to the one
    // whose tool dressed the eye.
    if (!data || data->text == NO_RECT || !data->tool || data->tool != tool || !armature) {
        return;
    }
    engine::Skin* skin = skinOf(armature, data->text);
    if (!skin || skin->getOpacity() != 255) {
        return;  // no mask on that eye
    }
    const std::string boneName = data->text;  // the event's record lives only for the dispatch
    const engine::Vec2 atEye = tool->convertToNodeSpace(displayCentre(armature->getBone(boneName)));
    skin->setOpacity(0);
    // The tool may have been renamed by a later pick-up, so the worn mask's name is restored
    // before the after effect looks for it.
    tool->setName(skin->getName());
    engine::Sprite* use = tool->getUseSprite();
    use->setPosition(atEye);
    // Must be opaque before the effect runs: AfterEyeMask_1 returns at once when the use picture's
    // opacity is 0.
    use->setOpacity(255);
    ToolManager* router = ToolManager::getInstance();
    router->executeEffect(tool, tool->getAfterState(), router->getAfterNames(), router->isActive(tool));
    sendLogicEvent(LOGIC_DONE, boneName);
}

void LogicEyeMask_1::listenToMaskClicks() {
    // Without this, a second dataRefresh would subscribe twice and one tap would call maskClicked
    // twice.
    stopListening();
    if (engine::EventDispatcher* events = dispatcher()) {
        // The callback holds a bare this, so the destructor has to unsubscribe before the logic is
        // gone.
        engine::setRetained(_maskListener,
                            events->addCustomEventListener(
                                MASK_CLICK_EVENT, [this](engine::EventCustom* e) { maskClicked(e); }));
    }
}

void LogicEyeMask_1::stopListening() {
    if (!_maskListener) {
        return;
    }
    if (engine::EventDispatcher* events = dispatcher()) {
        events->removeEventListener(_maskListener);
    }
    // The reference is released even when no dispatcher is left to unsubscribe from.
    engine::clearRetained(_maskListener);
}
