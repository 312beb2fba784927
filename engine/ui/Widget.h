// The widget base: enabled / touch-enabled / swallowing / bright / highlighted state, one touch callback
// (0 began, 1 moved, 2 ended, 3 canceled), a click callback, the editor's custom-property text, and percent
// placement with a layout pass. A widget claims a touch that begins inside its content rectangle (tested in
// world space through its transform) only while it is touch-enabled, enabled and visible with all its
// ancestors, and inside every clipping ancestor. Ended comes only when the touch is released while the
// widget is highlighted (the finger is over it and no scroll view took the drag); otherwise canceled.
// Engine thread only. Callbacks may remove the widget: the touch listener holds it until the handler returns,
// so overrides of the handlers need no guard of their own (a handler called by other code is not held).
#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Component.h"

namespace engine {
class EventListenerTouchOneByOne;
class Touch;
class Event;
namespace ui {

class LayoutParameter;

enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };
// Where a widget's pictures come from: files through the texture cache, or sprite frames by name.
enum class TextureResType { LOCAL = 0, PLIST = 1 };

class Widget : public Node, public ComponentOwner {
  public:
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;
    enum class SizeType { ABSOLUTE, PERCENT };
    enum class PositionType { ABSOLUTE, PERCENT };

    ENGINE_CREATE_FUNC(Widget)
    bool init() override;
    ~Widget() override;

    // --- state ----------------------------------------------------------------------------------------
    void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // Registers or removes the widget's touch listener (scene-graph priority: front-most first).
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    // Swallowing (the default) hides a claimed touch from the listeners behind.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }
    void setBright(bool bright);
    bool isBright() const { return _bright; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return _highlighted; }
    // Whether touch phases are also handed to the widget's ancestors (so a scroll view can take a drag
    // that began on a button inside it). On by default.
    void setPropagateTouchEvents(bool propagate) { _propagateTouchEvents = propagate; }
    bool isPropagateTouchEvents() const { return _propagateTouchEvents; }

    // --- callbacks ------------------------------------------------------------------------------------
    // One touch callback; setting a new one replaces the old (an empty function removes it).
    void addTouchEventListener(TouchCallback callback) { _touchCallback = std::move(callback); }
    // Called after the ended event of a tap.
    void addClickEventListener(ClickCallback callback) { _clickCallback = std::move(callback); }

    // --- hit testing ----------------------------------------------------------------------------------
    // True when `worldPoint` lies inside the content rectangle (edges included).
    virtual bool hitTest(const Vec2& worldPoint) const;
    // True when every clipping ancestor contains `worldPoint`.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }

    // --- custom property (the "ComExtensionData" component) -------------------------------------------
    void setCustomProperty(const std::string& text);
    std::string getCustomProperty() const;

    // --- size and percent placement -------------------------------------------------------------------
    // Sets the size the widget keeps when it does not adapt to its content.
    void setContentSize(const Size& size) override;
    // True (the default for pictures and texts): the size follows the picture or the text. False: the size
    // set by setContentSize is kept and the picture is stretched over it.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }
    const Size& getCustomSize() const { return _customSize; }
    void setSizeType(SizeType type);
    SizeType getSizeType() const { return _sizeType; }
    // Fractions of the parent's content size (0.5 is half).
    void setSizePercent(const Vec2& percent);
    const Vec2& getSizePercent() const { return _sizePercent; }
    void setPositionType(PositionType type);
    PositionType getPositionType() const { return _positionType; }
    void setPositionPercent(const Vec2& percent);
    const Vec2& getPositionPercent() const { return _positionPercent; }
    // Applies percent size and position against `parentSize`.
    void updateSizeAndPosition(const Size& parentSize);
    // The layout pass: every widget below this one takes its percent size and position from its parent,
    // top down. Runs at once.
    virtual void doLayout();
    // Marks the layout dirty; the pass runs before the widget is next visited.
    void requestDoLayout() { _layoutDirty = true; }
    bool isLayoutDirty() const { return _layoutDirty; }

    // Margins inside a layout panel (retained; none by default). A different parameter asks the parent
    // widget for a layout pass before its next visit.
    void setLayoutParameter(LayoutParameter* parameter);
    LayoutParameter* getLayoutParameter() const { return _layoutParameter; }

    // Touch phases of a descendant, handed up when the descendant propagates them; the base passes them
    // on to the next widget above.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    // Clipping layouts answer true; touches outside them do not reach their children.
    virtual bool isClippingEnabled() const { return false; }

    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;
    void onEnter() override;
    void cleanup() override;

    // The touch handlers (public so that composite widgets can forward to them).
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

  protected:
    Widget() = default;
    // The size of what the widget shows (picture, text); the custom size for widgets that show nothing.
    virtual Size getVirtualRendererSize() const { return _customSize; }
    // Applies the content size rule (adapt or custom); subclasses call it after their content changed.
    void updateContentSize();
    // Subclasses lay out their pictures over the new content size.
    virtual void onSizeChanged() {}
    // Highlight, bright or enabled changed: subclasses switch pictures.
    virtual void onPressStateChanged() {}
    void dispatchTouchEvent(TouchEventType type);
    // A touch released over the widget (ended, then the click callback) or elsewhere (canceled).
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();
    void propagateTouchEvent(TouchEventType type, Touch* touch);
    // Hands a phase to the nearest widget above, held for the call.
    void passToWidgetParent(TouchEventType type, Widget* sender, Touch* touch);
    Widget* getWidgetParent() const;

    EventListenerTouchOneByOne* _touchListener = nullptr;
    bool _listenerRegistered = false;
    bool _enabled = true;
    bool _touchEnabled = false;
    bool _swallowTouches = true;
    bool _bright = true;
    bool _highlighted = false;
    bool _propagateTouchEvents = true;
    bool _ignoreSize = false;
    bool _layoutDirty = false;
    Size _customSize;
    SizeType _sizeType = SizeType::ABSOLUTE;
    PositionType _positionType = PositionType::ABSOLUTE;
    Vec2 _sizePercent;
    Vec2 _positionPercent;
    Vec2 _touchBeganPosition;
    Vec2 _touchMovePosition;
    Vec2 _touchEndPosition;
    TouchCallback _touchCallback;
    ClickCallback _clickCallback;
    LayoutParameter* _layoutParameter = nullptr;
};

// Runs the layout pass on every widget of the tree under `root` (root included when it is a widget),
// sizing and placing percent widgets against their parents.
void doLayoutTree(Node* root);

}  // namespace ui
}  // namespace engine
