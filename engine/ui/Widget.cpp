// Widget base: touch claiming and phases, percent placement and the layout pass.
#include "engine/ui/Widget.h"

#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerTouch.h"
#include "engine/scene/Touch.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutParameter.h"

namespace engine {
namespace ui {

// Gives a node its touch handling, its size rules and its layout pass. A claimed touch runs from
// onTouchBegan through moves to an end or a cancel; in each phase the widget ancestors are told
// first and the widget's own callbacks after them. Sizes meet in updateContentSize, which picks
// the set size or the renderer's and requests a layout when it changed. The pass itself runs
// top-down from doLayout, at the next visit or through doLayoutTree. _listenerRegistered must
// match what the dispatcher holds, so registering, removing and cleanup all update it.
bool Widget::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    _touchListener = EventListenerTouchOneByOne::create();
    // This reference lasts until the destructor, so the listener survives removal from the
    // dispatcher and can be registered again.
    _touchListener->retain();
    _touchListener->setSwallowTouches(_swallowTouches);
    // Each handler holds the widget for its whole run: a callback may drop the last reference to it while a
    // subclass still has work to do after the base handler returns.
    bindHoldingTouchHandlers(_touchListener, this, &Widget::onTouchBegan, &Widget::onTouchMoved,
                             &Widget::onTouchEnded, &Widget::onTouchCancelled);
    return true;
}

// Takes the listener out of the dispatcher before giving up the reference from init. Without a
// director there is no dispatcher to take it from.
Widget::~Widget() {
    if (_touchListener) {
        if (_listenerRegistered) {
            if (Director* director = Director::existingInstance()) {
                director->getEventDispatcher()->removeEventListener(_touchListener);
            }
        }
        _touchListener->release();
    }
    clearRetained(_layoutParameter);
}

// --- state ---------------------------------------------------------------------------------------------

void Widget::setEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    if (!enabled) {
        // Set directly rather than through setHighlighted, so that onPressStateChanged runs once
        // for both changes.
        _highlighted = false;
    }
    onPressStateChanged();
}

void Widget::setTouchEnabled(bool enabled) {
    if (_touchEnabled == enabled || !_touchListener) {
        _touchEnabled = enabled;
        return;
    }
    // Stored even when there is no director yet; onEnter then registers the listener from this
    // flag.
    _touchEnabled = enabled;
    Director* director = Director::existingInstance();
    if (!director) {
        return;
    }
    if (enabled && !_listenerRegistered) {
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, this);
        _listenerRegistered = true;
    } else if (!enabled && _listenerRegistered) {
        director->getEventDispatcher()->removeEventListener(_touchListener);
        _listenerRegistered = false;
    }
}

void Widget::setSwallowTouches(bool swallow) {
    _swallowTouches = swallow;
    if (_touchListener) {
        _touchListener->setSwallowTouches(swallow);
    }
}

void Widget::setBright(bool bright) {
    if (_bright == bright) {
        return;
    }
    _bright = bright;
    onPressStateChanged();
}

void Widget::setHighlighted(bool highlighted) {
    if (_highlighted == highlighted) {
        return;
    }
    _highlighted = highlighted;
    onPressStateChanged();
}

void Widget::onEnter() {
    // A clean-up drops the listener for good; a widget added again registers it anew.
    if (_touchEnabled && !_listenerRegistered && _touchListener) {
        if (Director* director = Director::existingInstance()) {
            director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, this);
            _listenerRegistered = true;
        }
    }
    Node::onEnter();
}

void Widget::cleanup() {
    Node::cleanup();
    // Left true, this would stop onEnter from registering the listener, and a widget added again
    // would get no touches.
    _listenerRegistered = false;
    _highlighted = false;
}

// --- touches -------------------------------------------------------------------------------------------

bool Widget::hitTest(const Vec2& worldPoint) const {
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(0, 0, _contentSize.width, _contentSize.height).containsPoint(local);
}

// Climbs through plain nodes as well as widgets. A child scrolled out of a clipping ancestor
// cannot be touched there, even though its own box contains the point.
bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    for (Node* node = _parent; node; node = node->getParent()) {
        auto* widget = dynamic_cast<Widget*>(node);
        if (widget && widget->isClippingEnabled() && !widget->hitTest(worldPoint)) {
            return false;
        }
    }
    return true;
}

Widget* Widget::getWidgetParent() const {
    for (Node* node = _parent; node; node = node->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(node)) {
            return widget;
        }
    }
    return nullptr;
}

void Widget::dispatchTouchEvent(TouchEventType type) {
    if (_touchCallback) {
        TouchCallback callback = _touchCallback;  // the callback may replace itself
        callback(this, type);
    }
    // The touch handlers here send ENDED for a release inside and CANCELED for one outside, so
    // sliding off before letting go makes no click. The click comes after the touch callback.
    if (type == TouchEventType::ENDED && _clickCallback) {
        ClickCallback callback = _clickCallback;
        callback(this);
    }
}

void Widget::propagateTouchEvent(TouchEventType type, Touch* touch) {
    if (_propagateTouchEvents) {
        passToWidgetParent(type, this, touch);
    }
}

void Widget::passToWidgetParent(TouchEventType type, Widget* sender, Touch* touch) {
    if (Widget* parent = getWidgetParent()) {
        RetainGuard hold(parent);  // a scroll event may remove the parent while it still passes the phase on
        parent->interceptTouchEvent(type, sender, touch);
    }
}

// Hands the phase on with the same sender, so a widget further up still learns which one was
// touched.
void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    passToWidgetParent(type, sender, touch);
}

// Returning false leaves the touch unclaimed, and the later phases do not come here. The point
// must lie in the widget's own box and in that of each clipping ancestor.
bool Widget::onTouchBegan(Touch* touch, Event*) {
    Vec2 location = touch->getLocation();
    if (!_touchEnabled || !_enabled || !isVisibleWithAncestors() || !hitTest(location) ||
        !isClippingParentContainsPoint(location)) {
        return false;
    }
    _touchBeganPosition = location;
    setHighlighted(true);
    propagateTouchEvent(TouchEventType::BEGAN, touch);
    dispatchTouchEvent(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    _touchMovePosition = touch->getLocation();
    // Sliding off drops the highlight and sliding back restores it; onTouchEnded reads this state
    // to tell a release inside from one outside.
    setHighlighted(_enabled && hitTest(_touchMovePosition));
    propagateTouchEvent(TouchEventType::MOVED, touch);
    dispatchTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    _touchEndPosition = touch->getLocation();
    propagateTouchEvent(TouchEventType::ENDED, touch);
    // Read after the ancestors have been told, so one that clears the highlight during ENDED turns
    // the release into a cancel, and before the next line clears it anyway.
    bool inside = _highlighted && _enabled;
    setHighlighted(false);
    if (inside) {
        releaseUpEvent();
    } else {
        cancelUpEvent();
    }
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    setHighlighted(false);
    propagateTouchEvent(TouchEventType::CANCELED, touch);
    cancelUpEvent();
}

void Widget::releaseUpEvent() {
    dispatchTouchEvent(TouchEventType::ENDED);
}

void Widget::cancelUpEvent() {
    dispatchTouchEvent(TouchEventType::CANCELED);
}

// --- custom property -----------------------------------------------------------------------------------

void Widget::setCustomProperty(const std::string& text) {
    // The text lives in a component, added the first time and reused afterwards; getCustomProperty
    // gives an empty string while there is none.
    if (auto* data = dynamic_cast<ExtensionData*>(getComponent(ExtensionData::NAME))) {
        data->setCustomProperty(text);
    } else {
        addComponent(ExtensionData::create(text));
    }
}

std::string Widget::getCustomProperty() const {
    auto* data = dynamic_cast<ExtensionData*>(getComponent(ExtensionData::NAME));
    return data ? data->getCustomProperty() : std::string();
}

// --- size and layout -----------------------------------------------------------------------------------

void Widget::setContentSize(const Size& size) {
    // With _ignoreSize on, the size is just remembered here and takes effect once
    // ignoreContentAdaptWithSize(false) is called.
    _customSize = size;
    updateContentSize();
}

void Widget::updateContentSize() {
    Size size = _ignoreSize ? getVirtualRendererSize() : _customSize;
    bool changed = size != _contentSize;
    Node::setContentSize(size);
    // Called even when the size is the same, because the inner child may be new: a replaced label
    // of equal size still has to be centred. The layout request, in contrast, depends on a real
    // change.
    onSizeChanged();
    if (changed) {
        requestDoLayout();
    }
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    if (_ignoreSize == ignore) {
        return;
    }
    if (!ignore && _customSize == Size::ZERO) {
        _customSize = _contentSize;  // keep what is shown now as the fixed size
    }
    _ignoreSize = ignore;
    updateContentSize();
}

void Widget::setSizeType(SizeType type) {
    _sizeType = type;
}

void Widget::setSizePercent(const Vec2& percent) {
    _sizePercent = percent;
    _sizeType = SizeType::PERCENT;
    // Without a parent the percent is just stored, and a later layout pass applies it.
    if (Node* parent = getParent()) {
        updateSizeAndPosition(parent->getContentSize());
    }
}

void Widget::setPositionType(PositionType type) {
    _positionType = type;
}

void Widget::setPositionPercent(const Vec2& percent) {
    _positionPercent = percent;
    _positionType = PositionType::PERCENT;
    if (Node* parent = getParent()) {
        updateSizeAndPosition(parent->getContentSize());
    }
}

// Percents are fractions of the parent's size: (0.5, 1) in a parent of 200 x 100 gives 100 x 100.
// A size or position of another type is left as it is. With _ignoreSize on, the percent size is
// stored but the renderer's size stays in use.
void Widget::updateSizeAndPosition(const Size& parentSize) {
    if (_sizeType == SizeType::PERCENT) {
        setContentSize(Size(parentSize.width * _sizePercent.x, parentSize.height * _sizePercent.y));
    }
    if (_positionType == PositionType::PERCENT) {
        setPosition(Vec2(parentSize.width * _positionPercent.x, parentSize.height * _positionPercent.y));
    }
}

void Widget::setLayoutParameter(LayoutParameter* parameter) {
    if (parameter == _layoutParameter) {
        return;
    }
    setRetained(_layoutParameter, parameter);
    // The parameter affects the place within the parent, so it is the parent that must lay out
    // again, not this widget.
    if (auto* parent = dynamic_cast<Widget*>(getParent())) {
        parent->requestDoLayout();
    }
}

namespace {
// One top-down pass: a widget takes its place in its parent (by its margins inside a panel), then lays out
// its own subtree, which also settles the layout its new size asked for (so it does not run again at its
// visit).
void layoutChildren(Node* parent) {
    const bool panel = dynamic_cast<Layout*>(parent) != nullptr;
    for (Node* child : parent->getChildren()) {
        if (auto* widget = dynamic_cast<Widget*>(child)) {
            widget->updateSizeAndPosition(parent->getContentSize());
            if (panel) {
                placeByMargin(widget, parent->getContentSize());
            }
            // Goes down only after this widget's size is settled, since its children take their
            // percents from it: in a root 400 wide, a child at 0.5 becomes 200 and its own child
            // at 0.5 becomes 100.
            widget->doLayout();
        } else {
            // A plain node is not placed or sized here, but widgets below it take their percents
            // from its content size.
            layoutChildren(child);
        }
    }
}
}  // namespace

void Widget::doLayout() {
    // Cleared before the pass, so a request made to this widget while its children are laid out is
    // kept for the next visit.
    _layoutDirty = false;
    layoutChildren(this);
}

void doLayoutTree(Node* root) {
    if (!root) {
        return;
    }
    // A widget goes through doLayout so that its dirty flag is cleared too and the pass is not
    // repeated at its visit.
    if (auto* widget = dynamic_cast<Widget*>(root)) {
        widget->doLayout();
    } else {
        layoutChildren(root);
    }
}

void Widget::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    // Waiting for the visit lets several changes between frames share one pass, which runs before
    // the children are visited so they draw in their new places. A hidden widget keeps the flag
    // until it is visible again.
    if (_layoutDirty && _visible) {
        doLayout();
    }
    Node::visit(renderer, parentTransform, parentFlags);
}

}  // namespace ui
}  // namespace engine
