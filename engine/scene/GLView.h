// The headless view: the frame size in pixels, the design resolution and its policy (scale, viewport,
// visible size and origin), and the platform's input. Touches arrive in screen pixels (origin at the top
// left, y down, as Android sends them), are converted to world points and dispatched through the
// director's dispatcher. The view owns one Touch per finger that is down. No GL here.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/platform/GLContext.h"
#include "engine/scene/EventKeyboard.h"
#include "engine/scene/EventTouch.h"

namespace engine {

class Touch;

enum class ResolutionPolicy {
    // Stretches the design size over the frame; the axes scale independently.
    EXACT_FIT,
    // Fills the frame with one scale (the larger); parts of the design size fall outside the frame.
    NO_BORDER,
    // Shows the whole design size with one scale (the smaller); bars fill the rest of the frame.
    SHOW_ALL,
    // Keeps the design height; the design width follows the frame's aspect.
    FIXED_HEIGHT,
    // Keeps the design width; the design height follows the frame's aspect.
    FIXED_WIDTH,
};

class GLView : public Ref {
  public:
    // The frame size of a view made by name alone.
    static constexpr float DEFAULT_FRAME_WIDTH = 640.0f;
    static constexpr float DEFAULT_FRAME_HEIGHT = 960.0f;

    // Null when either side of `frameSize` is not positive. Until a design resolution is set, the design
    // size is the frame size (scale 1).
    static GLView* create(const Size& frameSize);
    // A view with a name (the window's title on a desktop; kept and answered here) and the default frame
    // size, or the one given.
    static GLView* create(const std::string& viewName,
                          const Size& frameSize = Size(DEFAULT_FRAME_WIDTH, DEFAULT_FRAME_HEIGHT));
    ~GLView() override;

    const std::string& getViewName() const { return _viewName; }

    // The drawing surface the application asks for: its delegate sets it in initGLContextAttrs(), and the
    // host makes the surface with it (GLContext::create). Process-wide; the engine's default until set.
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    const Size& getFrameSize() const { return _frameSize; }
    // Applies the current design resolution policy again.
    void setFrameSize(const Size& frameSize);

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // With FIXED_HEIGHT / FIXED_WIDTH the free side is adapted to the frame.
    const Size& getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }

    // The part of the design space that is on screen (smaller than the design size with NO_BORDER).
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Rect getVisibleRect() const { return Rect(getVisibleOrigin(), getVisibleSize()); }
    // Pixels per design point.
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Where the design size lands in the frame, in pixels (may extend past the frame with NO_BORDER).
    const Rect& getViewPortRect() const { return _viewPort; }

    // When off, only one finger is tracked at a time; other fingers are ignored until it lifts.
    void setMultipleTouchEnabled(bool enabled) { _multipleTouch = enabled; }
    bool isMultipleTouchEnabled() const { return _multipleTouch; }

    // Platform input in screen pixels. Ids name fingers; a begin for a finger already down, or a move or
    // end for one that is not, is ignored.
    void handleTouchesBegin(int num, intptr_t ids[], float xs[], float ys[]);
    void handleTouchesMove(int num, intptr_t ids[], float xs[], float ys[]);
    void handleTouchesEnd(int num, intptr_t ids[], float xs[], float ys[]);
    void handleTouchesCancel(int num, intptr_t ids[], float xs[], float ys[]);
    void handleKey(EventKeyboard::KeyCode keyCode, bool pressed);

    // Screen pixels (top left, y down) to world points (bottom left, y up), and back.
    Vec2 convertScreenToWorld(const Vec2& screen) const;
    Vec2 convertWorldToScreen(const Vec2& world) const;

    // Fingers currently down.
    size_t getTouchCount() const { return _touches.size(); }

  private:
    GLView() = default;
    bool init(const Size& frameSize);
    void updateDesignResolution();
    void handleTouchesEndOrCancel(EventTouch::EventCode code, int num, intptr_t ids[], float xs[],
                                  float ys[]);

    std::string _viewName;
    Size _frameSize;
    Size _requestedDesignSize;
    Size _designSize;
    ResolutionPolicy _policy = ResolutionPolicy::EXACT_FIT;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    Rect _viewPort;
    bool _multipleTouch = true;
    int _nextTouchId = 0;
    // Fingers that are down, by platform id; each Touch retained.
    std::map<intptr_t, Touch*> _touches;
};

}  // namespace engine
