// The headless view: design-resolution arithmetic and the conversion of platform touches into world-space
// touch events. Touch objects are retained here from begin to end, so listeners can compare pointers.
#include "engine/scene/GLView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Touch.h"

namespace engine {

// Fits a design space into a pixel frame and feeds platform input through that mapping. Each
// change of frame, design size or policy ends in updateDesignResolution(), which derives the
// scales and viewport that the conversions read. Touch handlers look fingers up in one map by
// platform id, update the Touch objects and then send one event per report. A finger must begin
// before its moves and its end are passed on.
GLView* GLView::create(const Size& frameSize) {
    auto* view = new GLView();
    if (!view->init(frameSize)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

// A failed creation passes through as null, so the name is set only on a real view.
GLView* GLView::create(const std::string& viewName, const Size& frameSize) {
    GLView* view = create(frameSize);
    if (view) {
        view->_viewName = viewName;
    }
    return view;
}

namespace {

GLContextAttrs& contextAttrs() {
    // Built on the first call, so the attributes can be set before any view exists.
    static GLContextAttrs attrs;
    return attrs;
}

}  // namespace

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) {
    contextAttrs() = attrs;
}

GLContextAttrs GLView::getGLContextAttrs() {
    return contextAttrs();
}

GLView::~GLView() {
    // Fingers still down are released without an ended or cancelled event.
    for (auto& entry : _touches) {
        entry.second->release();
    }
}

bool GLView::init(const Size& frameSize) {
    // Written as a negated test so that NaN sides are refused too: each comparison with NaN is
    // false.
    if (!(frameSize.width > 0.0f && frameSize.height > 0.0f)) {
        log("Cannot create a view with a frame of %.1f x %.1f pixels; both sides must be positive.",
            static_cast<double>(frameSize.width), static_cast<double>(frameSize.height));
        return false;
    }
    _frameSize = frameSize;
    // Kept apart from `_designSize`, which the fixed policies overwrite.
    _requestedDesignSize = frameSize;
    updateDesignResolution();
    return true;
}

void GLView::setFrameSize(const Size& frameSize) {
    if (!(frameSize.width > 0.0f && frameSize.height > 0.0f)) {
        log("Ignoring a frame size of %.1f x %.1f pixels; both sides must be positive.",
            static_cast<double>(frameSize.width), static_cast<double>(frameSize.height));
        return;
    }
    // Touches already down keep their old world points until their next move or end.
    _frameSize = frameSize;
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!(width > 0.0f && height > 0.0f)) {
        log("Ignoring a design resolution of %.1f x %.1f; both sides must be positive.",
            static_cast<double>(width), static_cast<double>(height));
        return;
    }
    _requestedDesignSize = Size(width, height);
    _policy = policy;
    updateDesignResolution();
}

void GLView::updateDesignResolution() {
    // Starts again from the requested size, so repeated frame changes do not build on an already
    // adapted side.
    _designSize = _requestedDesignSize;
    _scaleX = _frameSize.width / _designSize.width;
    _scaleY = _frameSize.height / _designSize.height;
    switch (_policy) {
        case ResolutionPolicy::EXACT_FIT:
            break;
        case ResolutionPolicy::NO_BORDER:
            // A 400 x 400 design in an 800 x 600 frame has scales 2 and 1.5. This takes 2, giving
            // an 800 x 800 viewport at (0, -100).
            _scaleX = _scaleY = std::max(_scaleX, _scaleY);
            break;
        case ResolutionPolicy::SHOW_ALL:
            // The same sizes give scale 1.5 and a 600 x 600 viewport at (100, 0), with a bar of
            // 100 pixels on either side.
            _scaleX = _scaleY = std::min(_scaleX, _scaleY);
            break;
        case ResolutionPolicy::FIXED_HEIGHT:
            _scaleX = _scaleY;
            // Rounded up so the design size covers the whole frame. Here 800 / 1.5 = 533.3 becomes
            // 534, so the viewport is 801 pixels wide and starts at -0.5.
            _designSize.width = std::ceil(_frameSize.width / _scaleX);
            break;
        case ResolutionPolicy::FIXED_WIDTH:
            _scaleY = _scaleX;
            _designSize.height = std::ceil(_frameSize.height / _scaleY);
            break;
    }
    const float viewWidth = _designSize.width * _scaleX;
    const float viewHeight = _designSize.height * _scaleY;
    _viewPort = Rect((_frameSize.width - viewWidth) / 2.0f, (_frameSize.height - viewHeight) / 2.0f,
                     viewWidth, viewHeight);
}

Size GLView::getVisibleSize() const {
    if (_policy == ResolutionPolicy::NO_BORDER) {
        // With the 400 x 400 design in an 800 x 600 frame at scale 2, 400 x 300 points are
        // visible.
        return Size(_frameSize.width / _scaleX, _frameSize.height / _scaleY);
    }
    return _designSize;
}

Vec2 GLView::getVisibleOrigin() const {
    if (_policy == ResolutionPolicy::NO_BORDER) {
        Size visible = getVisibleSize();
        // The cut is shared equally by opposite sides: (400 - 300) / 2 puts the visible origin at
        // (0, 50) in that example.
        return Vec2((_designSize.width - visible.width) / 2.0f, (_designSize.height - visible.height) / 2.0f);
    }
    return Vec2::ZERO;
}

Vec2 GLView::convertScreenToWorld(const Vec2& screen) const {
    // The viewport is centred, so its offset is the same measured from the top or the bottom.
    const float x = (screen.x - _viewPort.origin.x) / _scaleX;
    const float yDown = (screen.y - _viewPort.origin.y) / _scaleY;
    // Flips y against the design height. In the example above, screen (0, 0) gives yDown = 50 and
    // world y = 350, the top of the visible part (50 + 300).
    return Vec2(x, _designSize.height - yDown);
}

Vec2 GLView::convertWorldToScreen(const Vec2& world) const {
    return Vec2(world.x * _scaleX + _viewPort.origin.x,
                (_designSize.height - world.y) * _scaleY + _viewPort.origin.y);
}

// --- input --------------------------------------------------------------------------------------------

namespace {

void dispatchTouches(EventTouch::EventCode code, const std::vector<Touch*>& touches) {
    // Reached when each finger of a report was ignored; listeners then get no event.
    if (touches.empty()) {
        return;
    }
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (dispatcher == nullptr) {
        return;
    }
    // Keep the touches alive through the dispatch even if a listener ends them through the view.
    const RetainListGuard<Touch> held(touches);
    // The event lives on the stack, so listeners must not keep its pointer after the dispatch.
    EventTouch event;
    event.setEventCode(code);
    event.setTouches(touches);
    dispatcher->dispatchEvent(&event);
}

// Whether a platform report can be read at all.
bool readable(int num, const intptr_t* ids, const float* xs, const float* ys) {
    return num > 0 && ids != nullptr && xs != nullptr && ys != nullptr;
}

}  // namespace

void GLView::handleTouchesBegin(int num, intptr_t ids[], float xs[], float ys[]) {
    if (!readable(num, ids, xs, ys)) {
        return;
    }
    std::vector<Touch*> began;
    for (int i = 0; i < num; ++i) {
        // Fingers are added to the map inside this loop, so an id listed twice in one report is
        // also taken once.
        if (_touches.count(ids[i]) != 0) {
            continue;
        }
        // Counts fingers added earlier in the same report. With ids 5 and 9 and nothing down, 5 is
        // tracked and 9 dropped; later moves of 9 find no entry and are ignored.
        if (!_multipleTouch && !_touches.empty()) {
            continue;
        }
        auto* touch = new Touch();
        // Touch ids come from a running counter, so a platform id that is used again gets a new
        // touch id.
        touch->setTouchInfo(_nextTouchId++, convertScreenToWorld(Vec2(xs[i], ys[i])));
        _touches.emplace(ids[i], touch);
        began.push_back(touch);
    }
    // Sent after the loop, so listeners already see all new fingers in getTouchCount().
    dispatchTouches(EventTouch::EventCode::BEGAN, began);
}

void GLView::handleTouchesMove(int num, intptr_t ids[], float xs[], float ys[]) {
    if (!readable(num, ids, xs, ys)) {
        return;
    }
    std::vector<Touch*> moved;
    for (int i = 0; i < num; ++i) {
        auto found = _touches.find(ids[i]);
        if (found == _touches.end()) {
            continue;
        }
        found->second->moveTo(convertScreenToWorld(Vec2(xs[i], ys[i])));
        moved.push_back(found->second);
    }
    dispatchTouches(EventTouch::EventCode::MOVED, moved);
}

void GLView::handleTouchesEnd(int num, intptr_t ids[], float xs[], float ys[]) {
    handleTouchesEndOrCancel(EventTouch::EventCode::ENDED, num, ids, xs, ys);
}

void GLView::handleTouchesCancel(int num, intptr_t ids[], float xs[], float ys[]) {
    handleTouchesEndOrCancel(EventTouch::EventCode::CANCELLED, num, ids, xs, ys);
}

void GLView::handleTouchesEndOrCancel(EventTouch::EventCode code, int num, intptr_t ids[], float xs[],
                                      float ys[]) {
    if (!readable(num, ids, xs, ys)) {
        return;
    }
    // The fingers leave the view before the dispatch, so a listener that starts a new touch sees a clean
    // state; the touch objects are released after it.
    std::vector<Touch*> ended;
    for (int i = 0; i < num; ++i) {
        auto found = _touches.find(ids[i]);
        if (found == _touches.end()) {
            continue;
        }
        Touch* touch = found->second;
        // Erasing at once means an id listed twice is not found again, so its touch is released
        // once. The pointer was copied first because erasing invalidates `found`.
        _touches.erase(found);
        touch->moveTo(convertScreenToWorld(Vec2(xs[i], ys[i])));
        ended.push_back(touch);
    }
    dispatchTouches(code, ended);
    // Gives up the reference the map held. This also runs when there was no dispatcher to send the
    // event to.
    for (Touch* touch : ended) {
        touch->release();
    }
}

void GLView::handleKey(EventKeyboard::KeyCode keyCode, bool pressed) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (dispatcher == nullptr) {
        return;
    }
    // Keys are not tracked as fingers are: repeated presses and releases without a press are
    // passed on as they come.
    EventKeyboard event(keyCode, pressed);
    dispatcher->dispatchEvent(&event);
}

}  // namespace engine
