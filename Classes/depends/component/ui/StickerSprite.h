// What the two sticker sprites share: a sprite moved with one finger, pinched and turned with two, showing a
// translucent highlight of its own picture while held, and handed to its owner's delete function when
// released with its box outside the active rectangle. Each kind keeps its own process-wide "a sticker is
// held" flag and its own selecting step. A sticker that goes (touch switched off, off the stage, destroyed)
// while held lets go of its touches and of the flag. Its touch listener is registered while it is on the
// stage, so a sticker removed and added again still answers touches. Engine thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Vector.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Touch.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Ref;
}  // namespace engine

class StickerSprite : public engine::Sprite {
  public:
    using StickerFunction = std::function<void(engine::Ref*)>;

    ~StickerSprite() override;

    // The picture through the texture cache, then initData; false when the picture cannot be loaded.
    virtual bool initWithFile(std::string path);
    // Keeps the path and adds the hidden highlight (same picture, centred, global z 1, opacity 60).
    void initData(const std::string& path);

    virtual float getMinScale() const { return _minScale; }
    virtual void setMinScale(float scale) { _minScale = scale; }
    virtual float getMaxScale() const { return _maxScale; }
    virtual void setMaxScale(float scale) { _maxScale = scale; }

    virtual bool touchBegan(engine::Touch* touch, engine::Event* event);
    virtual void touchMoved(engine::Touch* touch, engine::Event* event);
    virtual void touchEnded(engine::Touch* touch, engine::Event* event);
    virtual void touchcancel(engine::Touch* touch, engine::Event* event);
    // Off by default. On: a swallowing one-by-one listener at this sprite's scene-graph priority, registered
    // now when the sprite is on the stage, else when it enters; it goes when the sprite leaves and comes
    // back when it enters again. Every listener of this sprite (not of its children) is removed first.
    virtual void setTouchEnable(bool enable);
    bool isTouchEnable() const { return _touchWanted; }

    // World coordinates; a release whose box does not meet it calls the delete function.
    void setactiveRect(const engine::Rect& rect) { _activeRect = rect; }
    const engine::Rect& getActiveRect() const { return _activeRect; }
    // The screen rectangle of the unrotated sprite, positive even when mirrored.
    engine::Rect getViewRect();
    // Moves the pivot under `worldPoint` without moving the sprite on the screen.
    void achorMagic(const engine::Vec2& worldPoint);

    void onEnter() override;
    void onExit() override;

    StickerFunction deleteFunction;   // called with the sprite when it is released outside the active rect
    StickerFunction reorderFunction;  // called with the sprite when a touch selects it
    std::string imagePath;            // the picture it was made from; copies read it

  protected:
    // `selectionFlag`: the kind's process-wide flag, true while some sticker of that kind holds a selecting
    // touch.
    explicit StickerSprite(bool* selectionFlag) : _selectionFlag(selectionFlag) {}

    // The selecting touch of touchBegan (no touch held, the touch on the sprite, no sticker of this kind
    // held): sets the flag, holds the touch, calls the reorder function, shows the highlight and stops the
    // event, in the kind's own order.
    virtual void selectTouch(engine::Touch* touch, engine::Event* event) = 0;

    void holdTouch(engine::Touch* touch) { _touches.pushBack(touch); }
    void setSelected(bool selected) { *_selectionFlag = selected; }
    void showHighlight(bool shown);

  private:
    // The sprite's box in world coordinates: its bounding box taken through its parent's world transform.
    engine::Rect worldBox() const;
    void takePinchBaseline();
    void pinch();
    // Forgets every held touch; when the sprite held the selection, the flag and the highlight go too.
    void letGo();
    // The listener of a sprite whose touch is on, registered with the dispatcher; and its removal.
    void registerTouch();
    void unregisterTouch();

    bool* _selectionFlag;
    float _minScale = 0.3f;
    float _maxScale = 1.2f;
    bool _touchWanted = false;                                     // setTouchEnable(true) was asked for
    engine::EventListenerTouchOneByOne* _touchListener = nullptr;  // held by the dispatcher while registered
    engine::Vector<engine::Touch*> _touches;                       // held touches, at most two claimed
    float _baselineDistance = 0.0f;
    float _baselineScale = 1.0f;
    float _baselineAngle = 0.0f;           // radians
    float _baselineRotation = 0.0f;        // degrees
    engine::Sprite* _highlight = nullptr;  // a child
    engine::Rect _activeRect;
};
