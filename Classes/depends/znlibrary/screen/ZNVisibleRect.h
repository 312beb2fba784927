// Screen adaptation to the fixed 640 by 960 design area, and placement of nodes relative to the visible
// edges. Static operations over process-wide state that setupVisibleRect fills once at launch, after the
// engine's view exists and before anything is placed; until then the offset is zero and the scale 1. Engine
// thread.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

// Bit flags of one axis of a placement. Each operation tests only its axis's flags, in a fixed order, and
// acts on the first that is set (see the operations).
enum BorderType : int {
    BORDER_NONE = 0,
    // The coordinate is in the centred design area: the design offset is added.
    BORDER_CENTER = 1,
    BORDER_LEFT = 2,
    BORDER_RIGHT = 4,
    BORDER_TOP = 8,
    BORDER_BOTTOM = 0x10,
};

class ZNVisibleRect {
  public:
    // Makes the engine's design resolution the smallest size with the frame's aspect that contains the whole
    // design area (so nothing is cut off and the visible origin is (0,0)), and centres the design area in it.
    // Refused (logged) without a view or with a design side that is not positive.
    static void setupVisibleRect(float designWidth, float designHeight);
    // Back to the state before any setup: no design area, offset zero, scale 1. The game never calls it; the
    // test support does before each test.
    static void resetState();

    // Places the node so that x / y are gaps to the chosen visible edges, counting the node's size and
    // anchor: horizontal flags in the order centre, left, right; vertical flags centre, bottom, top.
    static void setPosition(engine::Node* node, float x, float y, int horizontal, int vertical);
    static void setPosition(engine::Node* node, const engine::Vec2& point, int horizontal, int vertical);
    // The same without a node: centre adds the offset, right gives width - x, top gives height - y; left and
    // bottom change nothing.
    static engine::Vec2 getPosition(float x, float y, int horizontal, int vertical);
    static void getPosition(std::vector<engine::Vec2>& points, int horizontal, int vertical);

    // Moves a point of the 640 by 960 design area into the centred design area; with an edge flag it keeps
    // its distance from that edge of the screen instead.
    static engine::Vec2 getPositionAdapted(const engine::Vec2& point, int horizontal, int vertical);
    static void getPositionAdapted(std::vector<engine::Vec2>& points, int horizontal, int vertical);
    static void setPositionAdapted(engine::Node* node, float x, float y, int horizontal, int vertical);
    static void setPositionAdapted(engine::Node* node, const engine::Vec2& point, int horizontal,
                                   int vertical);
    // A rectangle whose origin is adapted as above; its size is kept.
    static engine::Rect getRectAdapted(float x, float y, float width, float height, int horizontal,
                                       int vertical);
    static engine::Rect getRectAdapted(const engine::Rect& rect, int horizontal, int vertical);
    static void getRectAdapted(std::vector<engine::Rect>& rects, int horizontal, int vertical);

    static engine::Size getDesignSize();
    static engine::Size getRealDesignSize();
    // The frame size in pixels that the last setupVisibleRect read (0 by 0 before it).
    static engine::Size getFrameSize();
    // Design points per screen pixel.
    static float getRealDesignScale();
    static engine::Vec2 getDesignOffset();
    // Half the design size, without the offset.
    static engine::Vec2 getDesignCenter();
    // Half the engine's current visible size.
    static engine::Vec2 getCenterOfScene();
    // The positions at which the node stays wholly on the screen: the origin holds the lowest position and
    // the size field the highest one (an upper corner, not a width and height).
    static engine::Rect getMoveRect(engine::Node* node);
};
