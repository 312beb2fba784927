// Screen adaptation: the design resolution with the frame's aspect, the design offset and edge placement.
// The state below is written only by setupVisibleRect and read by every placement.
#include "depends/znlibrary/screen/ZNVisibleRect.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Node.h"

using engine::Director;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

// Fits a fixed design area into a frame of another shape and turns design coordinates into screen
// coordinates. setupVisibleRect has to run first: it sets these five values together, and of them
// the placements read only the offset, while edges come from the engine's current visible size.
// The setPosition and getPosition functions measure gaps from the edges; the Adapted ones work
// with the offset alone, so before a setup they return points unchanged.
Size s_designSize;
Size s_realDesignSize;
Size s_frameSize;
float s_realDesignScale = 1.0f;
Vec2 s_designOffset;

Size visibleSize() {
    return Director::getInstance()->getVisibleSize();
}

}  // namespace

void ZNVisibleRect::resetState() {
    s_designSize = Size();
    s_realDesignSize = Size();
    s_frameSize = Size();
    s_realDesignScale = 1.0f;
    s_designOffset = Vec2();
}

void ZNVisibleRect::setupVisibleRect(float designWidth, float designHeight) {
    // The negated comparison also refuses NaN, for which "greater than" is false, as well as zero
    // and negative sides.
    if (!(designWidth > 0.0f) || !(designHeight > 0.0f)) {
        engine::log(
            "The screen cannot be adapted to a design size of %.2f by %.2f; both sides must be positive.",
            static_cast<double>(designWidth), static_cast<double>(designHeight));
        return;
    }
    engine::GLView* view = Director::getInstance()->getOpenGLView();
    if (view == nullptr) {
        engine::log("The screen cannot be adapted before the engine has a view.");
        return;
    }
    const Size frame = view->getFrameSize();
    // The smaller ratio is the largest scale at which the whole design area still fits. A 640 by
    // 960 design on a 1280 by 2400 frame has the ratios 2 and 2.5, so the scale is 2, the real
    // design size 640 by 1200 and the offset (0, 120).
    const float scale = std::min(frame.width / designWidth, frame.height / designHeight);

    s_designSize = Size(designWidth, designHeight);
    s_frameSize = frame;
    // Kept as the inverse, design points per pixel: a scale of 2 is stored as 0.5.
    s_realDesignScale = 1.0f / scale;
    s_realDesignSize = Size(frame.width / scale, frame.height / scale);
    s_designOffset =
        Vec2((s_realDesignSize.width - designWidth) * 0.5f, (s_realDesignSize.height - designHeight) * 0.5f);
    // The design resolution has the frame's aspect, so filling without borders crops nothing.
    view->setDesignResolutionSize(s_realDesignSize.width, s_realDesignSize.height,
                                  engine::ResolutionPolicy::NO_BORDER);
}

void ZNVisibleRect::setPosition(Node* node, float x, float y, int horizontal, int vertical) {
    if (node == nullptr) {
        engine::log("A null node cannot be placed relative to the screen's edges.");
        return;
    }
    const Size visible = visibleSize();
    const Size& size = node->getContentSize();
    const Vec2& anchor = node->getAnchorPoint();
    // The first flag that matches wins, so centre together with left acts as centre. Centre
    // ignores the node's size, and with no horizontal flag x is used as it stands.
    if (horizontal & BORDER_CENTER) {
        x += s_designOffset.x;
    } else if (horizontal & BORDER_LEFT) {
        x += size.width * anchor.x;
    } else if (horizontal & BORDER_RIGHT) {
        // The node's right side lies width * (1 - anchor) beyond its position. On a visible width
        // of 640, a gap of 10 for a node 100 wide with anchor 0.5 gives 640 - 10 - 50 = 580.
        x = visible.width - x - size.width * (1.0f - anchor.x);
    }
    // Bottom is tested before top.
    if (vertical & BORDER_CENTER) {
        y += s_designOffset.y;
    } else if (vertical & BORDER_BOTTOM) {
        y += size.height * anchor.y;
    } else if (vertical & BORDER_TOP) {
        y = visible.height - y - size.height * (1.0f - anchor.y);
    }
    node->setPosition(x, y);
}

void ZNVisibleRect::setPosition(Node* node, const Vec2& point, int horizontal, int vertical) {
    setPosition(node, point.x, point.y, horizontal, vertical);
}

Vec2 ZNVisibleRect::getPosition(float x, float y, int horizontal, int vertical) {
    const Size visible = visibleSize();
    if (horizontal & BORDER_CENTER) {
        x += s_designOffset.x;
    } else if (horizontal & BORDER_RIGHT) {
        x = visible.width - x;
    }
    if (vertical & BORDER_CENTER) {
        y += s_designOffset.y;
    } else if (vertical & BORDER_TOP) {
        y = visible.height - y;
    }
    return Vec2(x, y);
}

void ZNVisibleRect::getPosition(std::vector<Vec2>& points, int horizontal, int vertical) {
    for (Vec2& point : points) {
        // Overwrites the points, so a second pass over the same list would convert them again.
        point = getPosition(point.x, point.y, horizontal, vertical);
    }
}

Vec2 ZNVisibleRect::getPositionAdapted(const Vec2& point, int horizontal, int vertical) {
    // The offset is first added as for a centred point; an edge flag then takes it back (left,
    // bottom) or adds it once more (right, top). With a design height of 960 and an offset of 120,
    // y = 100 becomes 220 without a flag, 100 with bottom and 340 with top, which is 860 below the
    // top of the 1200 high screen, as it was in the design.
    float x = point.x + s_designOffset.x;
    if (horizontal & BORDER_LEFT) {
        x -= s_designOffset.x;
    } else if (horizontal & BORDER_RIGHT) {
        x += s_designOffset.x;
    }
    float y = point.y + s_designOffset.y;
    // Top is tested before bottom here, the reverse of setPosition, so a value with both flags
    // follows a different edge in each.
    if (vertical & BORDER_TOP) {
        y += s_designOffset.y;
    } else if (vertical & BORDER_BOTTOM) {
        y -= s_designOffset.y;
    }
    return Vec2(x, y);
}

void ZNVisibleRect::getPositionAdapted(std::vector<Vec2>& points, int horizontal, int vertical) {
    for (Vec2& point : points) {
        point = getPositionAdapted(point, horizontal, vertical);
    }
}

void ZNVisibleRect::setPositionAdapted(Node* node, float x, float y, int horizontal, int vertical) {
    setPositionAdapted(node, Vec2(x, y), horizontal, vertical);
}

void ZNVisibleRect::setPositionAdapted(Node* node, const Vec2& point, int horizontal, int vertical) {
    if (node == nullptr) {
        engine::log("A null node cannot be placed in the adapted design area.");
        return;
    }
    node->setPosition(getPositionAdapted(point, horizontal, vertical));
}

Rect ZNVisibleRect::getRectAdapted(float x, float y, float width, float height, int horizontal,
                                   int vertical) {
    return Rect(getPositionAdapted(Vec2(x, y), horizontal, vertical), Size(width, height));
}

Rect ZNVisibleRect::getRectAdapted(const Rect& rect, int horizontal, int vertical) {
    // Only the origin moves: the adaptation shifts points and does not scale them.
    return Rect(getPositionAdapted(rect.origin, horizontal, vertical), rect.size);
}

void ZNVisibleRect::getRectAdapted(std::vector<Rect>& rects, int horizontal, int vertical) {
    for (Rect& rect : rects) {
        rect = getRectAdapted(rect, horizontal, vertical);
    }
}

Size ZNVisibleRect::getDesignSize() {
    return s_designSize;
}

Size ZNVisibleRect::getRealDesignSize() {
    return s_realDesignSize;
}

Size ZNVisibleRect::getFrameSize() {
    return s_frameSize;
}

float ZNVisibleRect::getRealDesignScale() {
    return s_realDesignScale;
}

Vec2 ZNVisibleRect::getDesignOffset() {
    return s_designOffset;
}

// For a 640 by 960 design this is (320, 480). On a 640 by 1200 screen getCenterOfScene gives (320,
// 600), which is this point plus the offset (0, 120).
Vec2 ZNVisibleRect::getDesignCenter() {
    return Vec2(s_designSize.width * 0.5f, s_designSize.height * 0.5f);
}

Vec2 ZNVisibleRect::getCenterOfScene() {
    const Size visible = visibleSize();
    return Vec2(visible.width * 0.5f, visible.height * 0.5f);
}

Rect ZNVisibleRect::getMoveRect(Node* node) {
    if (node == nullptr) {
        engine::log("The move range of a null node is empty.");
        return Rect();
    }
    const Size visible = visibleSize();
    const Size& size = node->getContentSize();
    const Vec2& anchor = node->getAnchorPoint();
    // For a node 100 wide with anchor 0.5 on a width of 640, x may run from 50 to 590. Compare
    // positions with the two corners directly; adding the origin to the size would overshoot. A
    // node wider than the screen gets a lowest value above the highest: 800 wide gives 400 and
    // 240.
    return Rect(size.width * anchor.x, size.height * anchor.y, visible.width - size.width * (1.0f - anchor.x),
                visible.height - size.height * (1.0f - anchor.y));
}
