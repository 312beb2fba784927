// The scene helper: touch binding, the screen lock, delayed calls, lookups, layouts and timelines, widget
// margins, bone switches and the hint sprite. The listeners it registers keep their node as a plain pointer:
// the dispatcher removes them with the node's clean-up, so a listener never outlives its node. Capture and
// debug aids are in NodeHelperCapture.cpp; chance, the clock, stored flags and text in NodeHelperChance.cpp.
#include "component/helper/NodeHelper.h"
#include "component/helper/NodeHelperInternal.h"

#include <array>
#include <deque>
#include <memory>
#include <utility>

#include "engine/base/Check.h"
#include "engine/nodes/LayerColor.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Actions.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerTouch.h"
#include "engine/scene/Touch.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/Skin.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/LayoutReader.h"

using engine::Chance;
using engine::Color4B;
using engine::Director;
using engine::EventListenerTouchOneByOne;
using engine::LayerColor;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::Vec2;
using engine::ui::Timeline;
using engine::ui::Widget;
using node_helper_detail::targetOrRunningScene;

NodeHelper* NodeHelper::_pHelper = nullptr;

namespace {

template <class Predicate>
void setEventOnOutermost(Node* root, const NodeHelper::WidgetCallback& callback, Predicate isTarget) {
    // A copy: a callback set here cannot change the tree, but the walk should not depend on that.
    const engine::Vector<Node*> children = root->getChildren();
    for (Node* child : children) {
        if (isTarget(child)) {
            static_cast<Widget*>(child)->addTouchEventListener(callback);
        } else {
            setEventOnOutermost(child, callback, isTarget);
        }
    }
}

// The margin with each given side (left, top, right, bottom) set, or added when `add`; a side given as
// MARGIN_UNCHANGED is left as it is.
engine::ui::Margin changedMargin(engine::ui::Margin margin, const std::array<float, 4>& given, bool add) {
    float* sides[4] = {&margin.left, &margin.top, &margin.right, &margin.bottom};
    for (size_t i = 0; i < given.size(); ++i) {
        if (given[i] != NodeHelper::MARGIN_UNCHANGED) {
            *sides[i] = add ? *sides[i] + given[i] : given[i];
        }
    }
    return margin;
}

// The bone of that name, or null; a null armature is logged.
engine::Bone* namedBone(engine::Armature* armature, const std::string& boneName) {
    if (armature == nullptr) {
        engine::log("Armature can not be nullptr!");
        return nullptr;
    }
    return armature->getBone(boneName);
}

}  // namespace

NodeHelper* NodeHelper::getInstance() {
    if (_pHelper == nullptr) {
        _pHelper = new NodeHelper();
    }
    return _pHelper;
}

void NodeHelper::destroyInstance() {
    delete _pHelper;
    _pHelper = nullptr;
}

// --- touch binding ------------------------------------------------------------------------------------

bool NodeHelper::_EventParams::isTouchInSide() const {
    auto* node = dynamic_cast<Node*>(target);
    if (node == nullptr || node->getParent() == nullptr || touch == nullptr) {
        return false;
    }
    const Vec2 point = node->getParent()->convertToNodeSpace(touch->getLocation());
    return node->getBoundingBox().containsPoint(point);
}

EventListenerTouchOneByOne* NodeHelper::setNodeEvent(Node* node, bool movable, NodeCallback callback,
                                                     bool swallow) {
    if (node == nullptr) {
        engine::log("A touch callback cannot be bound to a null node.");
        return nullptr;
    }
    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    listener->onTouchBegan = [this, node, callback](engine::Touch* touch, engine::Event* event) {
        if (!isAncestorsVisible(node)) {
            return false;
        }
        // A node without a parent (a scene) has no space to test the touch in: refused.
        const _EventParams params{node, 0, touch, event};
        if (!params.isTouchInSide()) {
            return false;
        }
        if (callback) {
            callback(params);
        }
        return true;
    };
    listener->onTouchMoved = [node, movable, callback](engine::Touch* touch, engine::Event* event) {
        if (movable) {
            node->setPosition(node->getPosition() + touch->getDelta());
        }
        if (callback) {
            callback(_EventParams{node, 1, touch, event});
        }
    };
    listener->onTouchEnded = [node, callback](engine::Touch* touch, engine::Event* event) {
        if (callback) {
            callback(_EventParams{node, 2, touch, event});
        }
    };
    listener->onTouchCancelled = [node, callback](engine::Touch* touch, engine::Event* event) {
        if (callback) {
            callback(_EventParams{node, 3, touch, event});
        }
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
}

EventListenerTouchOneByOne* NodeHelper::addNodeEvent(Node* node, NodeCallback callback, bool swallow) {
    return setNodeEvent(node, false, std::move(callback), swallow);
}

void NodeHelper::addNodeMoveEvent(Node* node, NodeCallback callback) {
    setNodeEvent(node, true, std::move(callback), true);
}

EventListenerTouchOneByOne* NodeHelper::addCSBEvent(Node* root, const std::string& name,
                                                    NodeCallback callback) {
    Widget* widget = findViewByName(root, name);
    if (widget == nullptr) {
        engine::log("No widget named \"%s\" was found to bind a touch callback to.", name.c_str());
        return nullptr;
    }
    return setNodeEvent(widget, false, std::move(callback), true);
}

void NodeHelper::addWidgetEvent(Widget* root, const std::string& name, WidgetCallback callback) {
    Widget* widget = findViewByName(root, name);
    if (widget == nullptr) {
        engine::log("No widget named \"%s\" was found to take a touch callback.", name.c_str());
        return;
    }
    widget->addTouchEventListener(std::move(callback));
}

void NodeHelper::setWidgetsEvent(Node* root, WidgetCallback callback) {
    if (root == nullptr) {
        return;
    }
    setEventOnOutermost(root, callback, [](Node* node) { return dynamic_cast<Widget*>(node) != nullptr; });
}

void NodeHelper::setButtonsEvent(Node* root, WidgetCallback callback) {
    if (root == nullptr) {
        return;
    }
    setEventOnOutermost(root, callback,
                        [](Node* node) { return dynamic_cast<engine::ui::Button*>(node) != nullptr; });
}

void NodeHelper::addBoneEvent(Node* parent, engine::Armature* armature, const std::string& boneName,
                              NodeCallback callback) {
    ENGINE_CHECK(armature != nullptr, "No touch area can be laid over bone %s of a null armature.",
                 boneName.c_str());
    engine::Bone* bone = armature->getBone(boneName);
    if (bone == nullptr) {
        ENGINE_ASSERT(false, "The Bone is nullptr");
        return;
    }
    ENGINE_CHECK(parent != nullptr, "The touch area of bone %s needs a parent node.", boneName.c_str());
    Node* display = bone->getDisplayRenderNode();
    ENGINE_CHECK(display != nullptr, "Bone %s shows no display, so it has no area to touch.",
                 boneName.c_str());
    const Vec2 centre = bone->getDisplayNodeToWorldTransform().apply(display->getContentCentre());
    const engine::BoneData* data = bone->getBoneData();

    Node* area = Node::create();
    area->setName(boneName);
    area->setAnchorPoint(Vec2(0.5f, 0.5f));
    area->setContentSize(display->getContentSize());
    area->setPosition(centre);
    if (data != nullptr) {
        area->setScale(data->scaleX, data->scaleY);
    }
    parent->addChild(area);
    setNodeEvent(area, false, std::move(callback), true);
}

// --- screen lock --------------------------------------------------------------------------------------

void NodeHelper::lockScreen(Node* node) {
    Node* target = targetOrRunningScene(node);
    if (target == nullptr || target->getChildByTag(LOCK_TAG) != nullptr) {
        return;
    }
    const Size visible = Director::getInstance()->getVisibleSize();
    LayerColor* layer = createLayerColor(Rect(0, 0, visible.width, visible.height), Color4B(255, 0, 0, 0));
    if (layer == nullptr) {
        engine::log("The screen lock layer could not be created.");
        return;
    }
    layer->setAnchorPoint(Vec2(0, 0));
    target->addChild(layer, LOCK_Z_ORDER, LOCK_TAG);
    addNodeEvent(layer, nullptr, true);
}

void NodeHelper::unlockScreen(Node* node) {
    Node* target = targetOrRunningScene(node);
    if (target == nullptr) {
        return;
    }
    if (Node* layer = target->getChildByTag(LOCK_TAG)) {
        layer->removeFromParentAndCleanup(true);
    }
}

// --- delayed calls ------------------------------------------------------------------------------------

std::string NodeHelper::delayInvoked(float seconds, std::function<void()> function, Node* node) {
    const std::string identifier = randomUUID(false);
    Node* parent = targetOrRunningScene(node);
    if (parent == nullptr) {
        engine::log("A delayed call was dropped: there is no node and no running scene to bind it to.");
        return identifier;
    }
    Node* timer = Node::create();
    parent->addChild(timer);
    engine::Vector<engine::FiniteTimeAction*> steps;
    steps.pushBack(engine::DelayTime::create(seconds > 0.0f ? seconds : 0.0f));
    if (function) {
        steps.pushBack(engine::CallFunc::create(std::move(function)));
    }
    steps.pushBack(engine::RemoveSelf::create(true));
    timer->runAction(engine::Sequence::create(steps));
    return identifier;
}

std::string NodeHelper::randomUUID(bool lowerCase) {
    const char base = lowerCase ? 'a' : 'A';
    std::string identifier(36, '-');
    for (size_t i = 0; i < identifier.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            continue;
        }
        identifier[i] = static_cast<char>(base + Chance::rand() % 26);
    }
    return identifier;
}

// --- lookups and node utilities -----------------------------------------------------------------------

Node* NodeHelper::findNode(Node* root, const std::string& name) {
    return root != nullptr ? root->findByName(name) : nullptr;
}

void NodeHelper::attachWidgetCallback(Node* node, const WidgetCallback& callback) {
    auto* widget = dynamic_cast<Widget*>(node);
    if (widget != nullptr && callback) {
        widget->addTouchEventListener(callback);
    }
}

Widget* NodeHelper::findViewByName(Node* root, const std::string& name, WidgetCallback callback) const {
    auto* widget = dynamic_cast<Widget*>(findNode(root, name));
    attachWidgetCallback(widget, callback);
    return widget;
}

LayerColor* NodeHelper::createLayerColor(const Rect& rect, const Color4B& color) {
    LayerColor* layer = LayerColor::create(color, rect.size.width, rect.size.height);
    if (layer == nullptr) {
        return nullptr;
    }
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setAnchorPoint(Vec2(0.5f, 0.5f));
    layer->setPosition(rect.origin);
    return layer;
}

bool NodeHelper::isAncestorsVisible(Node* node) const {
    return node == nullptr || node->isVisibleWithAncestors();
}

Rect NodeHelper::getNodeRect(Node* node) const {
    if (node == nullptr) {
        engine::log("The rectangle of a null node is empty.");
        return Rect();
    }
    return Rect(node->convertToWorldSpace(Vec2(0, 0)), node->getContentSize());
}

bool NodeHelper::isPointInNode(const Vec2& point, Node* node) const {
    return node != nullptr && getNodeRect(node).containsPoint(point);
}

void NodeHelper::setPositionBy(Node* node, float dx, float dy) {
    if (node == nullptr) {
        engine::log("A null node cannot be moved.");
        return;
    }
    node->setPosition(node->getPosition() + Vec2(dx, dy));
}

// --- layouts and timelines ----------------------------------------------------------------------------

Node* NodeHelper::loadCSB(const std::string& file, const std::string& childName) {
    Node* root = engine::ui::LayoutReader::createNode(file);
    if (root == nullptr) {
        engine::log("The layout %s could not be loaded.", file.c_str());
        return nullptr;
    }
    if (!childName.empty()) {
        if (Node* child = root->findByName(childName)) {
            root->setContentSize(child->getContentSize());
            engine::ui::doLayoutTree(root);
        }
    }
    return root;
}

Timeline* NodeHelper::getActionTimeLine(const std::string& file, Node* node) {
    Timeline* timeline = engine::ui::LayoutReader::createTimeline(file);
    if (timeline != nullptr && node != nullptr) {
        node->runAction(timeline);
    }
    return timeline;
}

void NodeHelper::callOnceAtLastFrame(Timeline* timeline, std::function<void()> then) {
    // The timeline calls a copy of its callback, so clearing it first leaves these captures alive.
    timeline->setLastFrameCallFunc([timeline, then = std::move(then)] {
        timeline->clearLastFrameCallFunc();
        if (then) {
            then();
        }
    });
}

Node* NodeHelper::loadRunCSBAction(const std::string& file, const std::string& animationName, bool loop,
                                   TimelineCallback callback) {
    Node* node = loadCSB(file);
    if (node == nullptr) {
        return nullptr;
    }
    Timeline* timeline = getActionTimeLine(file, node);
    if (timeline == nullptr) {
        return node;
    }
    // The pool still holds the timeline, so stopping it here does not free it.
    node->stopAllActions();
    node->runAction(timeline);
    callOnceAtLastFrame(timeline, [node, timeline, callback] {
        if (callback) {
            callback(node, timeline);
        }
    });
    timeline->play(animationName, loop);
    return node;
}

Widget* NodeHelper::loadWidgetFromJson(const std::string& file) {
    Node* root = engine::ui::LayoutReader::createNode(file);
    auto* widget = dynamic_cast<Widget*>(root);
    if (root != nullptr && widget == nullptr) {
        engine::log("The root of the layout %s is not a widget.", file.c_str());
    }
    return widget;
}

// --- widget margins -----------------------------------------------------------------------------------

void NodeHelper::widgetMarginTo(Widget* widget, float left, float top, float right, float bottom) {
    engine::ui::LayoutParameter* parameter = marginsOf(widget);
    if (parameter == nullptr) {
        return;
    }
    setMargin(widget, changedMargin(parameter->getMargin(), {left, top, right, bottom}, false));
}

void NodeHelper::widgetMarginBy(Widget* widget, float left, float top, float right, float bottom) {
    engine::ui::LayoutParameter* parameter = marginsOf(widget);
    if (parameter == nullptr) {
        return;
    }
    setMargin(widget, changedMargin(parameter->getMargin(), {left, top, right, bottom}, true));
}

engine::FiniteTimeAction* NodeHelper::widgetMoveBy(Widget* widget, float duration, Vec2 delta) {
    engine::ui::LayoutParameter* parameter = marginsOf(widget);
    if (parameter == nullptr) {
        return nullptr;
    }
    engine::ui::Margin margin = parameter->getMargin();
    margin.left += delta.x;
    margin.right -= delta.x;
    margin.top -= delta.y;
    margin.bottom += delta.y;
    // A duration below 0 (or not a number) moves at once too, rather than at the first frame.
    if (!(duration > 0.0f)) {
        duration = 0.0f;
        setMargin(widget, margin);
        widget->setPosition(widget->getPosition() + delta);
        delta = Vec2::ZERO;
    }
    // The caller may run the action on another node, or the widget may go first: it is not held here.
    const engine::WeakPtr<Widget> target(widget);
    auto giveMargins = [target, margin] {
        Widget* moved = target.get();
        if (moved != nullptr && moved->getLayoutParameter() != nullptr) {
            setMargin(moved, margin);
        }
    };
    return engine::Sequence::create(
        {engine::MoveBy::create(duration, delta), engine::CallFunc::create(giveMargins)});
}

engine::ui::LayoutParameter* NodeHelper::marginsOf(Widget* widget) {
    if (widget == nullptr) {
        engine::log("The margins of a null widget cannot be changed.");
        return nullptr;
    }
    engine::ui::LayoutParameter* parameter = widget->getLayoutParameter();
    if (parameter == nullptr) {
        engine::log("Widget \"%s\" has no layout parameter, so its margins cannot be changed.",
                    widget->getName().c_str());
    }
    return parameter;
}

void NodeHelper::setMargin(Widget* widget, const engine::ui::Margin& margin) {
    widget->getLayoutParameter()->setMargin(margin);
    if (auto* parent = dynamic_cast<Widget*>(widget->getParent())) {
        parent->requestDoLayout();
    }
}

// --- bones of editor armatures ------------------------------------------------------------------------

void NodeHelper::hideBone(engine::Armature* armature, const std::string& boneName) {
    engine::Bone* bone = namedBone(armature, boneName);
    if (bone == nullptr) {
        return;
    }
    if (Node* display = bone->getDisplayRenderNode()) {
        display->setOpacity(0);
    }
    bone->changeDisplayWithIndex(-1, true);
}

void NodeHelper::showBone(engine::Armature* armature, const std::string& boneName) {
    engine::Bone* bone = namedBone(armature, boneName);
    if (bone == nullptr) {
        return;
    }
    if (bone->getDisplayManager()->getCurrentDisplayIndex() < 0) {
        bone->changeDisplayWithIndex(0, true);
    }
    if (Node* display = bone->getDisplayRenderNode()) {
        display->setOpacity(255);
    }
}

void NodeHelper::changeBoneSkin(engine::Armature* armature, const std::string& boneName, Sprite* sprite) {
    if (armature == nullptr) {
        ENGINE_ASSERT(false, "The Armature is nullptr");
        return;
    }
    engine::Bone* bone = armature->getBone(boneName);
    if (bone == nullptr) {
        return;
    }
    bone->changeDisplayWithIndex(0, true);
    if (auto* skin = dynamic_cast<engine::Skin*>(bone->getDisplayRenderNode())) {
        if (sprite != nullptr) {
            skin->setSpriteFrame(sprite->getSpriteFrame());
        }
        return;
    }
    ENGINE_CHECK(sprite != nullptr, "Bone %s has no skin and no sprite was given to show instead.",
                 boneName.c_str());
    bone->addDisplay(sprite, 0);
    bone->changeDisplayWithIndex(0, true);
}

void NodeHelper::changeBoneSkin(engine::Armature* armature, const std::string& boneName,
                                const std::string& pictureFile) {
    changeBoneSkin(armature, boneName, Sprite::create(pictureFile));
}

void NodeHelper::changeSkinWithScale(engine::Armature* armature, const std::string& boneName, Node* display,
                                     float scale) {
    if (armature == nullptr || display == nullptr) {
        engine::log("A bone display cannot be changed with a null armature or display.");
        return;
    }
    const engine::ArmatureData* data = armature->getArmatureData();
    const engine::BoneData* boneData = data != nullptr ? data->getBoneData(boneName) : nullptr;
    engine::Bone* bone = armature->getBone(boneName);
    if (boneData == nullptr || bone == nullptr) {
        return;
    }
    display->setPosition(Vec2(boneData->x * (1 - scale), boneData->y * (1 - scale)));
    bone->addDisplay(display, 0);
    bone->changeDisplayWithIndex(0, true);
}

bool NodeHelper::isTouchInBone(engine::Bone* /*bone*/, const Vec2& /*point*/) const {
    return false;
}

void NodeHelper::setBonesBlendFuncAlpha(engine::Armature* armature) {
    ENGINE_CHECK(armature != nullptr, "The bones of a null armature cannot take a blend function.");
    for (engine::Bone* bone : armature->getBones()) {
        bone->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    }
}

void NodeHelper::sequenceAniamtions(engine::Armature* armature, const std::vector<std::string>& names) {
    ENGINE_CHECK(armature != nullptr, "A sequence of animations cannot play on a null armature.");
    // The state lives in the armature's event callback, so every armature has its own sequence.
    struct Sequence {
        std::deque<std::string> queue;
        std::string current;
    };
    auto sequence = std::make_shared<Sequence>();
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0 && names[i] == SEQUENCE_END) {
            break;
        }
        sequence->queue.push_back(names[i]);
    }
    if (sequence->queue.empty()) {
        return;
    }
    sequence->current = sequence->queue.front();
    sequence->queue.pop_front();
    engine::ArmatureAnimation* animation = armature->getAnimation();
    animation->setMovementEventCallFunc(
        [sequence](engine::Armature* target, engine::MovementEventType type, const std::string& movement) {
            engine::log("%s = %s, t = %d, size = %d", movement.c_str(), sequence->current.c_str(),
                        static_cast<int>(type), static_cast<int>(sequence->queue.size()));
            if (movement == sequence->current && type == engine::MovementEventType::COMPLETE &&
                !sequence->queue.empty()) {
                sequence->current = sequence->queue.front();
                sequence->queue.pop_front();
                target->getAnimation()->play(sequence->current, -1, -1);
            } else if (sequence->queue.empty()) {
                // The animation calls a copy of this callback, so `sequence` outlives the removal.
                target->getAnimation()->setMovementEventCallFunc(nullptr);
                sequence->current.clear();
            }
        });
    animation->play(sequence->current, -1, -1);
}

// --- screen and hint ----------------------------------------------------------------------------------

void NodeHelper::setLayerColorCenterOfScreen(LayerColor* layer) {
    ENGINE_CHECK(layer != nullptr, "A null colour layer cannot be centred on the screen.");
    const Size visible = Director::getInstance()->getVisibleSize();
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setAnchorPoint(Vec2(0.5f, 0.5f));
    layer->setContentSize(visible);
    layer->setPosition(Vec2(visible.width / 2, visible.height / 2));
}

void NodeHelper::addGuidanceToNode(Node* node) {
    ENGINE_CHECK(node != nullptr, "A hint sprite cannot be added to a null node.");
    Sprite* hint = Sprite::create(GUIDANCE_PICTURE);
    ENGINE_CHECK(hint != nullptr, "The hint picture %s could not be loaded.", GUIDANCE_PICTURE);
    const Size area = node->getContentSize();
    const Size own = hint->getContentSize();
    hint->setPosition(Vec2(area.width - own.width / 2, area.height - own.height / 2));
    hint->setTag(GUIDANCE_TAG);
    hint->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(1.0f, 1.2f), engine::ScaleTo::create(1.0f, 1.0f)})));
    node->addChild(hint, GUIDANCE_Z_ORDER);
}

void NodeHelper::removeGuidance(Node* node) {
    if (node == nullptr) {
        return;
    }
    if (Node* hint = node->getChildByTag(GUIDANCE_TAG)) {
        node->removeChild(hint, true);
    }
}
