// The scene helper: touch binding, the screen lock, delayed calls, lookups, layouts and timelines, bone
// switches, the hint sprite, screen capture, debug boxes, chance, the clock, stored flags and text. The
// listeners it registers keep their node as a plain pointer: the dispatcher removes them with the node's
// clean-up, so a listener never outlives its node. Captures change the nodes they draw and put them back
// before returning.
#include "component/helper/NodeHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <memory>

#include "engine/base/Check.h"
#include "engine/base/Log.h"
#include "engine/base/WeakPtr.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Event.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerTouch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/Skin.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Timeline.h"

using engine::Chance;
using engine::Clock;
using engine::Color4B;
using engine::Director;
using engine::EventListenerTouchOneByOne;
using engine::LayerColor;
using engine::Node;
using engine::Rect;
using engine::RenderTexture;
using engine::Size;
using engine::Sprite;
using engine::Vec2;
using engine::ui::Timeline;
using engine::ui::Widget;

NodeHelper* NodeHelper::_pHelper = nullptr;

namespace {

constexpr const char* kBoundsAssert = "最小值大于最大值错误";

// The node to act on: the given one, or the running scene.
Node* targetOrRunningScene(Node* node) {
    if (node != nullptr) {
        return node;
    }
    Director* director = Director::existingInstance();
    return director != nullptr ? director->getRunningScene() : nullptr;
}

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

bool isLeapYear(int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days from 1 January 1970 to 1 January of `year` (year >= 1970).
int64_t daysBeforeYear(int64_t year) {
    return (year - 1970) * 365 + ((year - 1) / 4 - 1969 / 4) - ((year - 1) / 100 - 1969 / 100) +
           ((year - 1) / 400 - 1969 / 400);
}

// True when `format` holds only integer conversions without length modifiers (at most `maxArgs`) and "%%",
// so that printing it with `maxArgs` ints is well defined.
bool isIntegerFormat(const char* format, int maxArgs) {
    int conversions = 0;
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') {
            continue;
        }
        ++p;
        if (*p == '%') {
            continue;
        }
        while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0') {
            ++p;
        }
        while (*p >= '0' && *p <= '9') {
            ++p;
        }
        if (*p == '.') {
            ++p;
            while (*p >= '0' && *p <= '9') {
                ++p;
            }
        }
        if (*p == '\0' || std::string("diouxX").find(*p) == std::string::npos) {
            return false;
        }
        if (++conversions > maxArgs) {
            return false;
        }
    }
    return true;
}

// What a capture changes on a node, kept to put back.
struct NodePlacement {
    Node* node;
    float scaleX;
    float scaleY;
    bool ignoreAnchor;
    Vec2 position;
    Vec2 anchor;
};

std::vector<NodePlacement> rememberPlacements(const std::vector<Node*>& nodes) {
    std::vector<NodePlacement> placements;
    for (Node* node : nodes) {
        if (node != nullptr) {
            placements.push_back({node, node->getScaleX(), node->getScaleY(),
                                  node->isIgnoreAnchorPointForPosition(), node->getPosition(),
                                  node->getAnchorPoint()});
        }
    }
    return placements;
}

void restorePlacements(const std::vector<NodePlacement>& placements) {
    for (const NodePlacement& p : placements) {
        p.node->setIgnoreAnchorPointForPosition(p.ignoreAnchor);
        p.node->setAnchorPoint(p.anchor);
        p.node->setScale(p.scaleX, p.scaleY);
        p.node->setPosition(p.position);
    }
}

// The larger of the two side ratios of size to the visible size.
float coverScale(const Size& size) {
    const Size visible = Director::getInstance()->getVisibleSize();
    if (visible.width <= 0 || visible.height <= 0) {
        return 1.0f;
    }
    return std::max(size.width / visible.width, size.height / visible.height);
}

// A render texture of the whole pixels of width x height, in the capture format when `capture`, else the
// default one; null (logged) when a side is below one pixel or above the largest picture (which also keeps
// the conversion to int defined), when there is no renderer, or when it cannot be made.
RenderTexture* drawingTexture(float width, float height, bool capture) {
    const float largest = static_cast<float>(engine::Image::MAX_SIDE);
    if (!(width >= 1.0f && height >= 1.0f && width <= largest && height <= largest)) {
        engine::log("A render texture of %.1f x %.1f pixels cannot be drawn; nothing was drawn.",
                    static_cast<double>(width), static_cast<double>(height));
        return nullptr;
    }
    if (Director::getInstance()->getRenderer() == nullptr) {
        engine::log("Drawing into a render texture needs the director's renderer; nothing was drawn.");
        return nullptr;
    }
    RenderTexture* texture = RenderTexture::create(static_cast<int>(width), static_cast<int>(height),
                                                   engine::Texture2D::PixelFormat::RGBA8888,
                                                   capture ? RenderTexture::DEPTH24_STENCIL8 : 0);
    if (texture == nullptr) {
        engine::log("The render texture of %.1f x %.1f pixels could not be made.", static_cast<double>(width),
                    static_cast<double>(height));
    }
    return texture;
}

// Draws the placed nodes, in order, into the cleared texture; end() renders at once.
void drawNodes(RenderTexture* texture, const std::vector<NodePlacement>& placements) {
    texture->beginWithClear(0, 0, 0, 0, 1.0f, 0);
    for (const NodePlacement& p : placements) {
        texture->visitAsRoot(p.node);
    }
    texture->end();
    if (Sprite* sprite = texture->getSprite()) {
        if (engine::Texture2D* picture = sprite->getTexture()) {
            picture->setAntiAliasTexParameters();
        }
    }
}

const Color4B kDebugColor(255, 255, 0, 160);

}  // namespace

NodeHelper* NodeHelper::getInstance() {
    if (_pHelper == nullptr) {
        _pHelper = new NodeHelper();
    }
    return _pHelper;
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
    const Size size = display->getContentSize();
    const Vec2 centre = bone->getDisplayNodeToWorldTransform().apply(Vec2(size.width / 2, size.height / 2));
    const engine::BoneData* data = bone->getBoneData();

    Node* area = Node::create();
    area->setName(boneName);
    area->setAnchorPoint(Vec2(0.5f, 0.5f));
    area->setContentSize(size);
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
    if (target == nullptr || target->getChildByTag(kLockTag) != nullptr) {
        return;
    }
    const Size visible = Director::getInstance()->getVisibleSize();
    LayerColor* layer = createLayerColor(Rect(0, 0, visible.width, visible.height), Color4B(255, 0, 0, 0));
    if (layer == nullptr) {
        engine::log("The screen lock layer could not be created.");
        return;
    }
    layer->setAnchorPoint(Vec2(0, 0));
    target->addChild(layer, kLockZOrder, kLockTag);
    addNodeEvent(layer, nullptr, true);
}

void NodeHelper::unlockScreen(Node* node) {
    Node* target = targetOrRunningScene(node);
    if (target == nullptr) {
        return;
    }
    if (Node* layer = target->getChildByTag(kLockTag)) {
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
    // The timeline calls a copy of its callback, so clearing it first leaves these captures alive.
    timeline->setLastFrameCallFunc([node, timeline, callback]() {
        timeline->clearLastFrameCallFunc();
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
    engine::ui::Margin margin = parameter->getMargin();
    const float given[4] = {left, top, right, bottom};
    float* sides[4] = {&margin.left, &margin.top, &margin.right, &margin.bottom};
    for (int i = 0; i < 4; ++i) {
        if (given[i] != kMarginUnchanged) {
            *sides[i] = given[i];
        }
    }
    setMargin(widget, margin);
}

void NodeHelper::widgetMarginBy(Widget* widget, float left, float top, float right, float bottom) {
    engine::ui::LayoutParameter* parameter = marginsOf(widget);
    if (parameter == nullptr) {
        return;
    }
    engine::ui::Margin margin = parameter->getMargin();
    const float given[4] = {left, top, right, bottom};
    float* sides[4] = {&margin.left, &margin.top, &margin.right, &margin.bottom};
    for (int i = 0; i < 4; ++i) {
        if (given[i] != kMarginUnchanged) {
            *sides[i] += given[i];
        }
    }
    setMargin(widget, margin);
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
    if (armature == nullptr) {
        engine::log("Armature can not be nullptr!");
        return;
    }
    engine::Bone* bone = armature->getBone(boneName);
    if (bone == nullptr) {
        return;
    }
    if (Node* display = bone->getDisplayRenderNode()) {
        display->setOpacity(0);
    }
    bone->changeDisplayWithIndex(-1, true);
}

void NodeHelper::showBone(engine::Armature* armature, const std::string& boneName) {
    if (armature == nullptr) {
        engine::log("Armature can not be nullptr!");
        return;
    }
    engine::Bone* bone = armature->getBone(boneName);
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
        if (i > 0 && names[i] == kSequenceEnd) {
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
    Sprite* hint = Sprite::create(kGuidancePicture);
    ENGINE_CHECK(hint != nullptr, "The hint picture %s could not be loaded.", kGuidancePicture);
    const Size area = node->getContentSize();
    const Size own = hint->getContentSize();
    hint->setPosition(Vec2(area.width - own.width / 2, area.height - own.height / 2));
    hint->setTag(kGuidanceTag);
    hint->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(1.0f, 1.2f), engine::ScaleTo::create(1.0f, 1.0f)})));
    node->addChild(hint, kGuidanceZOrder);
}

void NodeHelper::removeGuidance(Node* node) {
    if (node == nullptr) {
        return;
    }
    if (Node* hint = node->getChildByTag(kGuidanceTag)) {
        node->removeChild(hint, true);
    }
}

// --- screen capture -----------------------------------------------------------------------------------

RenderTexture* NodeHelper::captureScreen(const std::vector<Node*>& nodes, const Size& size, bool unscaled) {
    const float scale = unscaled ? 1.0f : coverScale(size);
    RenderTexture* texture = drawingTexture(size.width, size.height, true);
    if (texture == nullptr) {
        return nullptr;
    }
    const std::vector<NodePlacement> placements = rememberPlacements(nodes);
    for (const NodePlacement& p : placements) {
        p.node->setIgnoreAnchorPointForPosition(false);
        p.node->setScale(scale);
        p.node->setAnchorPoint(Vec2(0.5f, 0.5f));
        p.node->setPosition(Vec2(size.width / 2, size.height / 2));
    }
    drawNodes(texture, placements);
    restorePlacements(placements);
    return texture;
}

RenderTexture* NodeHelper::captureScreenWithSize(const std::vector<Node*>& nodes, const Size& size) {
    const float scale = coverScale(size);
    if (!(scale > 0.0f)) {
        engine::log("A screen capture of %.1f x %.1f cannot be fitted to the screen.",
                    static_cast<double>(size.width), static_cast<double>(size.height));
        return nullptr;
    }
    const Size render(size.width / scale, size.height / scale);
    const Size visible = Director::getInstance()->getVisibleSize();
    const Vec2 offset((render.width - visible.width) * 0.5f, (render.height - visible.height) * 0.5f);
    RenderTexture* texture = drawingTexture(render.width, render.height, true);
    if (texture == nullptr) {
        return nullptr;
    }
    const std::vector<NodePlacement> placements = rememberPlacements(nodes);
    for (const NodePlacement& p : placements) {
        p.node->setIgnoreAnchorPointForPosition(false);
        p.node->setAnchorPoint(Vec2(0, 0));
        p.node->setPosition(offset);
    }
    drawNodes(texture, placements);
    restorePlacements(placements);
    return texture;
}

Sprite* NodeHelper::getScaleSprite(Sprite* sprite, float scale) {
    if (sprite == nullptr) {
        ENGINE_ASSERT(false, "");
        return nullptr;
    }
    const Size content = sprite->getContentSize();
    RenderTexture* texture = drawingTexture(content.width * scale, content.height * scale, false);
    ENGINE_CHECK_RETURN(texture != nullptr, nullptr, "A sprite of %.1f x %.1f cannot be drawn at scale %.2f.",
                        static_cast<double>(content.width), static_cast<double>(content.height),
                        static_cast<double>(scale));
    const Vec2 anchor = sprite->getAnchorPoint();
    const Vec2 position = sprite->getPosition();
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(Vec2(0, 0));
    sprite->setScale(scale);
    texture->begin();
    texture->visitAsRoot(sprite);
    texture->end();
    sprite->setPosition(position);
    sprite->setAnchorPoint(anchor);

    Sprite* shown = texture->getSprite();
    shown->getTexture()->setAntiAliasTexParameters();
    // The texture holds the picture bottom row first; the render texture's own sprite flips it upright, and
    // the new sprite keeps that flip so that it too shows the picture upright.
    Sprite* result = Sprite::createWithSpriteFrame(shown->getSpriteFrame());
    if (result != nullptr) {
        result->setFlippedY(shown->isFlippedY());
        result->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    }
    return result;
}

// --- debug aids ---------------------------------------------------------------------------------------

void NodeHelper::debugRect(const Rect& rect, Node* node) {
    if (!_debugEnable) {
        return;
    }
    Node* target = targetOrRunningScene(node);
    if (target == nullptr) {
        return;
    }
    LayerColor* box = createLayerColor(rect, kDebugColor);
    if (box == nullptr) {
        return;
    }
    box->setAnchorPoint(Vec2(0, 0));
    target->addChild(box, kDebugZOrder);
    addNodeMoveEvent(box, [](_EventParams params) {
        if (!params.isTouchEnded()) {
            return;
        }
        const Rect bounds = params.getRef<Node*>()->getBoundingBox();
        engine::log("Rect(%.01f, %.01f, %.01f, %.01f);", static_cast<double>(bounds.origin.x),
                    static_cast<double>(bounds.origin.y), static_cast<double>(bounds.size.width),
                    static_cast<double>(bounds.size.height));
    });
}

void NodeHelper::debugEnter(const Vec2& position, Node* node, std::function<void()> function) {
    if (!_debugEnable || node == nullptr) {
        return;
    }
    LayerColor* box = createLayerColor(Rect(position, Size(100, 100)), kDebugColor);
    if (box == nullptr) {
        return;
    }
    addNodeEvent(
        box,
        [function](_EventParams params) {
            if (params.isTouchEnded() && function) {
                function();
            }
        },
        true);
    node->addChild(box, kDebugZOrder);
}

void NodeHelper::debugPosition(Node* node, const Vec2& base) {
    if (!_debugEnable || node == nullptr) {
        return;
    }
    addNodeMoveEvent(node, [base](_EventParams params) {
        if (!params.isTouchEnded()) {
            return;
        }
        const Vec2 offset = params.getRef<Node*>()->getPosition() - base;
        engine::log("Vec2(%.2ff, %.2ff)", static_cast<double>(offset.x), static_cast<double>(offset.y));
    });
}

void NodeHelper::debugScale(Node* node, float step) {
    if (!_debugEnable || node == nullptr) {
        return;
    }
    const Size size = node->getContentSize();
    const float offsets[2] = {-35.0f, 35.0f};
    for (float offset : offsets) {
        LayerColor* box =
            createLayerColor(Rect(Vec2(size.width / 2 + offset, size.height / 2), Size(50, 50)), kDebugColor);
        if (box == nullptr) {
            return;
        }
        const float change = offset < 0 ? -step : step;
        addNodeEvent(
            box,
            [node, change](_EventParams params) {
                if (!params.isTouchEnded()) {
                    return;
                }
                // Both scales move by the step; an unevenly scaled node keeps the gap between them.
                node->setScale(node->getScaleX() + change, node->getScaleY() + change);
                engine::log("scaleX:%f, scaleY:%f", static_cast<double>(node->getScaleX()),
                            static_cast<double>(node->getScaleY()));
            },
            true);
        node->addChild(box);
    }
}

// --- random numbers -----------------------------------------------------------------------------------

int NodeHelper::randomI(int min, int max) {
    if (max < min) {
        ENGINE_ASSERT(false, kBoundsAssert);
        return min;
    }
    // In 64 bits, so that the widest range neither overflows nor divides by zero.
    const int64_t range = static_cast<int64_t>(max) - min + 1;
    return static_cast<int>(min + Chance::rand() % range);
}

float NodeHelper::randomF(float min, float max, float digits) {
    if (min > max) {
        ENGINE_ASSERT(false, kBoundsAssert);
        return min;
    }
    const float c = std::pow(10.0f, digits);
    const float steps = max * c - min * c + c;
    // No step (a vanishing 10^digits) or not a number: nothing to draw from.
    if (!(steps >= 1.0f)) {
        engine::log(
            "A random decimal between %f and %f with %f digits has no step to draw; answering the lower "
            "bound.",
            static_cast<double>(min), static_cast<double>(max), static_cast<double>(digits));
        return min;
    }
    const int64_t n = steps >= 2147483648.0f ? 2147483648LL : static_cast<int64_t>(steps);
    return (static_cast<float>(Chance::rand() % n) + min * c) / c;
}

bool NodeHelper::percentToDo(float p) {
    return static_cast<float>(Chance::rand() % 100 + 1) <= p * 100.0f;
}

// --- clock and dates ----------------------------------------------------------------------------------

int64_t NodeHelper::currentTimeMillis() {
    int64_t seconds = 0;
    int64_t microseconds = 0;
    Clock::timeOfDay(&seconds, &microseconds);
    return seconds * 1000 + microseconds / 1000;
}

std::string NodeHelper::currentTimeMillisString() {
    return atos(currentTimeMillis());
}

NodeHelper::kDate NodeHelper::currentTimeDate() {
    return convertToDate(currentTimeMillis(), 8);
}

NodeHelper::kDate NodeHelper::convertToDate(int64_t millis, int zoneHours) {
    static const int kCommon[13] = {-1, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    static const int kLeap[13] = {-1, 0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};

    int64_t seconds = millis / 1000 + static_cast<int64_t>(zoneHours) * 3600;
    if (seconds < 0) {
        engine::log("The time %lld ms with zone %d falls before 1970 and is read as 1 January 1970.",
                    static_cast<long long>(millis), zoneHours);
        seconds = 0;
    }
    kDate date;
    date.timeMillis = millis;
    date.second = static_cast<int>(seconds % 60);
    const int64_t minutes = seconds / 60;
    date.minute = static_cast<int>(minutes % 60);
    const int64_t hours = minutes / 60;
    date.hour = static_cast<int>(hours % 24);
    const int64_t days = hours / 24;

    // Start a year below the mean estimate (never past the answer), then walk forward: a few steps for any
    // timestamp, where walking from days / 366 would take millions of steps for far ones.
    int64_t year = std::max<int64_t>(1970, 1970 + days * 400 / 146097 - 1);
    int64_t rest = days - daysBeforeYear(year);
    while (rest >= (isLeapYear(year) ? 366 : 365)) {
        ++year;
        rest = days - daysBeforeYear(year);
    }
    const int* table = (rest > 58 && isLeapYear(year)) ? kLeap : kCommon;
    int month = 12;
    while (month > 1 && rest < table[month]) {
        --month;
    }
    date.year = static_cast<int>(year);
    date.month = month;
    date.day = static_cast<int>(rest - table[month] + 1);
    return date;
}

std::string NodeHelper::convertToDateFormat(kDate date, const char* format) {
    if (format == nullptr || !isIntegerFormat(format, 6)) {
        engine::log("A date format must hold only integer conversions for the six date fields: \"%s\".",
                    format != nullptr ? format : "(null)");
        return std::string();
    }
    char buffer[64] = {0};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::snprintf(buffer, sizeof(buffer), format, date.year, date.month, date.day, date.hour, date.minute,
                  date.second);
#pragma GCC diagnostic pop
    return std::string(buffer);
}

std::string NodeHelper::getCurrentTimeFormat(const char* format) {
    return convertToDateFormat(currentTimeDate(), format);
}

int NodeHelper::absDay(kDate date) {
    static const int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int month = date.month;
    if (month < 1 || month > 12) {
        engine::log("Month %d is not a month of the year; counted as %d.", month, month < 1 ? 1 : 12);
        month = month < 1 ? 1 : 12;
    }
    const int y = date.year - 1;
    int result = y * 365 + y / 4 + y / 400 - y / 100;
    for (int m = 1; m < month; ++m) {
        result += (m == 2 && isLeapYear(date.year)) ? 29 : kMonthDays[m - 1];
    }
    return result + date.day - 1;
}

bool NodeHelper::isNewDay() {
    const std::tm local = Clock::localTime(Clock::time());
    const int year = local.tm_year + 1900;
    const int day = local.tm_yday;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const int storedYear = store->getIntegerForKey("Year", year);
    const int storedDay = store->getIntegerForKey("Day", day);
    store->setIntegerForKey("Year", year);
    store->setIntegerForKey("Day", day);
    store->flush();
    if (day != storedDay) {
        engine::log("==== New Day !!! ====");
        return true;
    }
    if (year != storedYear) {
        engine::log("==== Same day, New Year, Also a New Day !!! ====");
        return true;
    }
    engine::log("==== Same day, Same year ====");
    return false;
}

// --- stored flags -------------------------------------------------------------------------------------

bool NodeHelper::isFirstTimeToDo(const std::string& key) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const bool first = store->getBoolForKey(key, true);
    if (first) {
        store->setBoolForKey(key, false);
        store->flush();
    }
    return first;
}

// --- text ---------------------------------------------------------------------------------------------

std::vector<std::string> NodeHelper::split(std::string text, std::string separator) {
    if (separator.empty()) {
        engine::log("A text cannot be split at an empty separator; it is kept whole.");
        return {text};
    }
    // Searched in the text itself, not in the text with a separator appended, so a separator that would
    // overlap the end of the text ("xa" at "aa") cannot swallow the last part.
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t found = text.find(separator, start);
        if (found == std::string::npos) {
            parts.push_back(text.substr(start));
            break;
        }
        parts.push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    return parts;
}

std::string NodeHelper::splitEdges(const std::string& text, const std::string& open,
                                   const std::string& close) {
    const size_t first = text.find_first_of(open);
    if (first == std::string::npos) {
        return std::string();
    }
    const size_t last = text.find(close, first + 1);
    if (last == std::string::npos || last <= first) {
        return std::string();
    }
    // Everything up to the close, whatever its length: taking the close's length off as well would cut a
    // longer close's text short, and below zero would run on to the end of the text.
    return text.substr(first + 1, last - first - 1);
}
