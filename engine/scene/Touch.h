// One finger on the screen, as listeners see it: an id and its locations in world coordinates (origin at
// the bottom left, y up). The view owns the touch objects and keeps one per finger while it is down.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Touch : public Ref {
  public:
    Touch() = default;

    int getId() const { return _id; }
    // Where the finger is now, where it was at the previous report, and where it went down.
    const Vec2& getLocation() const { return _location; }
    const Vec2& getPreviousLocation() const { return _previousLocation; }
    const Vec2& getStartLocation() const { return _startLocation; }
    // Location less previous location.
    Vec2 getDelta() const { return _location - _previousLocation; }

    // Starts the touch: location, previous and start location all become `location`.
    void setTouchInfo(int id, const Vec2& location);
    // Moves the touch: the current location becomes the previous one.
    void moveTo(const Vec2& location);

  private:
    int _id = 0;
    Vec2 _location;
    Vec2 _previousLocation;
    Vec2 _startLocation;
};

}  // namespace engine
