// Progress timer geometry: a triangle fan for the radial sector, one rectangle for the bar, both mapped
// from the sprite's unit square onto its quad (so regions, flips and rotated atlas frames carry over).
#include "engine/nodes/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Action.h"

namespace engine {

namespace {
// Turns a percentage into a few triangles over the sprite's quad and queues them as one command.
// The setters only store state; draw() rebuilds the geometry each time from what is current. It
// resets the two counters, lets buildRadial() or buildBar() append through addVertex() and write
// the indices, and submits only if indices came out. Both builders work in the sprite's unit
// square and leave the mapping to the quad and to world space to addVertex().
constexpr float TWO_PI = 6.28318530717958647692f;

float clamp01(float v) {
    return std::min(1.0f, std::max(0.0f, v));
}
}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    if (!sprite) {
        log("Cannot create a progress timer without a sprite.");
        return nullptr;
    }
    auto* timer = new ProgressTimer();
    return finishCreate(timer, timer->initWithSprite(sprite));
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setSprite(sprite);
    return true;
}

ProgressTimer::~ProgressTimer() {
    clearRetained(_sprite);
}

void ProgressTimer::setSprite(Sprite* sprite) {
    // A null sprite is accepted: the content size stays as it was and draw() then returns early.
    setRetained(_sprite, sprite);
    if (_sprite) {
        setContentSize(_sprite->getContentSize());
    }
}

void ProgressTimer::setPercentage(float percentage) {
    // The constant comes first in std::max, so a NaN compares false and ends up as 0.
    _percentage = std::min(100.0f, std::max(0.0f, percentage));
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    _midpoint = Vec2(clamp01(midpoint.x), clamp01(midpoint.y));
}

void ProgressTimer::setColor(const Color3B& color) {
    Node::setColor(color);
    if (_sprite) {
        _sprite->setColor(color);
    }
}

void ProgressTimer::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    if (_sprite) {
        _sprite->setOpacity(opacity);
    }
}

// Maps `p` with three corners only: bottom left plus p.x along the bottom edge plus p.y along the
// left edge. With bl.x = 10, br.x = 110 and tl.x = 10, p = (0.25, 0.5) gives x = 35. The texture
// coordinates use the same weights, so picture and shape stay aligned. The top right corner is not
// read, and every vertex takes the bottom left colour.
void ProgressTimer::addVertex(const Vec2& p, const AffineTransform& transform) {
    if (_vertexCount >= MAX_VERTICES) {
        return;
    }
    const Quad& q = _sprite->getLocalQuad();
    Vertex& v = _vertices[_vertexCount++];
    const float x = q.bl.x + (q.br.x - q.bl.x) * p.x + (q.tl.x - q.bl.x) * p.y;
    const float y = q.bl.y + (q.br.y - q.bl.y) * p.x + (q.tl.y - q.bl.y) * p.y;
    const Vec2 world = transform.apply(Vec2(x, y));
    v.x = world.x;
    v.y = world.y;
    v.z = 0;
    v.u = q.bl.u + (q.br.u - q.bl.u) * p.x + (q.tl.u - q.bl.u) * p.y;
    v.v = q.bl.v + (q.br.v - q.bl.v) * p.x + (q.tl.v - q.bl.v) * p.y;
    v.color = q.bl.color;
}

// Builds a fan: midpoint, the point straight above it, each corner already passed, then the point
// where the sweep's edge leaves the square. At 25% around (0.5, 0.5) the sweep is a quarter turn,
// so the outline is (0.5, 1), (1, 1), (1, 0.5): four vertices, two triangles. The largest case has
// seven vertices, within MAX_VERTICES.
void ProgressTimer::buildRadial(const AffineTransform& transform) {
    const float sweep = _percentage / 100.0f * TWO_PI;
    const Vec2 m = _midpoint;
    // Clockwise angle from straight up around the midpoint (counter-clockwise when reversed).
    auto angleOf = [this, &m](const Vec2& p) {
        const float dx = _reverse ? m.x - p.x : p.x - m.x;
        // The arguments are swapped from the usual atan2(y, x), so zero points up and angles grow
        // towards positive dx.
        float a = std::atan2(dx, p.y - m.y);
        return a < 0 ? a + TWO_PI : a;
    };
    struct Corner {
        Vec2 p;
        float angle;
    };
    Corner corners[4] = {{Vec2(1, 1), 0}, {Vec2(1, 0), 0}, {Vec2(0, 0), 0}, {Vec2(0, 1), 0}};
    for (Corner& c : corners) {
        c.angle = angleOf(c.p);
    }
    // The fan needs the corners in sweep order, and that order changes with the direction:
    // reversed around the centre, (0, 1) comes first instead of (1, 1).
    std::sort(std::begin(corners), std::end(corners),
              [](const Corner& a, const Corner& b) { return a.angle < b.angle; });

    addVertex(m, transform);
    addVertex(Vec2(m.x, 1.0f), transform);
    for (const Corner& c : corners) {
        if (c.angle < sweep) {
            addVertex(c.p, transform);
        }
    }
    // Where the sweep's edge leaves the square.
    const float dx = (_reverse ? -1.0f : 1.0f) * std::sin(sweep);
    const float dy = std::cos(sweep);
    // Takes the nearest edge hit along the unit direction. Sine and cosine are never both near
    // zero, so at least one branch replaces this start value; the thresholds avoid dividing by
    // almost nothing. At 100% only the upward branch applies and the point falls back on the top,
    // closing the fan.
    float t = 1e9f;
    if (dx > 1e-6f) {
        t = std::min(t, (1.0f - m.x) / dx);
    } else if (dx < -1e-6f) {
        t = std::min(t, -m.x / dx);
    }
    if (dy > 1e-6f) {
        t = std::min(t, (1.0f - m.y) / dy);
    } else if (dy < -1e-6f) {
        t = std::min(t, -m.y / dy);
    }
    addVertex(Vec2(clamp01(m.x + dx * t), clamp01(m.y + dy * t)), transform);

    _indexCount = 0;
    for (size_t i = 1; i + 1 < _vertexCount; ++i) {
        _indices[_indexCount++] = 0;
        _indices[_indexCount++] = static_cast<uint16_t>(i);
        _indices[_indexCount++] = static_cast<uint16_t>(i + 1);
    }
}

void ProgressTimer::buildBar(const AffineTransform& transform) {
    const float alpha = _percentage / 100.0f;
    const Vec2 rate(clamp01(_barChangeRate.x), clamp01(_barChangeRate.y));
    const Vec2 shown((1.0f - rate.x) + rate.x * alpha, (1.0f - rate.y) + rate.y * alpha);
    if (shown.x <= 0 || shown.y <= 0) {
        return;
    }
    // The midpoint is the point that stays fixed while the bar grows. At 40% with rate (1, 0) and
    // midpoint (0, 0.5) the bar spans x from 0 to 0.4; mirrored, it spans 0.6 to 1.
    const Vec2 mid = _reverse ? Vec2(1.0f - _midpoint.x, 1.0f - _midpoint.y) : _midpoint;
    const Vec2 lo(mid.x - mid.x * shown.x, mid.y - mid.y * shown.y);
    const Vec2 hi(mid.x + (1.0f - mid.x) * shown.x, mid.y + (1.0f - mid.y) * shown.y);
    addVertex(lo, transform);
    addVertex(Vec2(hi.x, lo.y), transform);
    addVertex(hi, transform);
    addVertex(Vec2(lo.x, hi.y), transform);
    const uint16_t fan[6] = {0, 1, 2, 0, 2, 3};
    std::copy(std::begin(fan), std::end(fan), _indices);
    _indexCount = 6;
}

void ProgressTimer::draw(Renderer* renderer, const AffineTransform& transform, uint32_t /*flags*/) {
    if (!renderer || !_sprite || _percentage <= 0.0f) {
        return;
    }
    const Rect& rect = _sprite->getTextureRect();
    if (rect.size.width <= 0 || rect.size.height <= 0) {
        return;
    }
    // The builders append, so both counters must be back at zero first.
    _vertexCount = 0;
    _indexCount = 0;
    if (_type == Type::RADIAL) {
        buildRadial(transform);
    } else {
        buildBar(transform);
    }
    if (_indexCount == 0) {
        return;
    }
    _command.init(_globalZOrder, _sprite->getTexture(), inheritedProgramState(this), _sprite->getBlendFunc(),
                  _vertices, _vertexCount, _indices, _indexCount);
    renderer->addCommand(&_command);
}

}  // namespace engine
