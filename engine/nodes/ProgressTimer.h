// A node that shows part of a sprite by a percentage: radial (a sector swept clockwise from twelve o'clock
// around the midpoint; counter-clockwise when reversed) or bar (a rectangle growing from the midpoint along
// the axes whose change rate is 1). Implements PercentageNode, so ProgressTo / ProgressFromTo drive it.
// The sprite is retained, not a child; its texture, region, flips, colour and opacity are what is drawn.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/RenderCommand.h"
#include "engine/scene/Node.h"
#include "engine/scene/PercentageNode.h"

namespace engine {

class Sprite;

class ProgressTimer : public Node, public PercentageNode {
  public:
    enum class Type { RADIAL, BAR };

    // Null (logged) without a sprite.
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);
    ~ProgressTimer() override;

    Sprite* getSprite() const { return _sprite; }
    void setSprite(Sprite* sprite);
    Type getType() const { return _type; }
    void setType(Type type) { _type = type; }
    // Clamped to 0..100.
    void setPercentage(float percentage) override;
    float getPercentage() const override { return _percentage; }
    // In the sprite's unit square (0,0 bottom left); clamped to it. Default (0.5, 0.5).
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return _midpoint; }
    // Bar only: per axis, 1 grows with the percentage, 0 stays whole. Default (1, 1).
    void setBarChangeRate(const Vec2& rate) { _barChangeRate = rate; }
    const Vec2& getBarChangeRate() const { return _barChangeRate; }
    // Radial: counter-clockwise. Bar: grows from the mirrored midpoint.
    void setReverseDirection(bool reverse) { _reverse = reverse; }
    bool isReverseDirection() const { return _reverse; }

    // Forwarded to the sprite, which is what is drawn.
    void setColor(const Color3B& color) override;
    void setOpacity(uint8_t opacity) override;

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

  protected:
    ProgressTimer() = default;
    // Appends the vertex at `p` of the sprite's unit square, interpolated over its quad.
    void addVertex(const Vec2& p, const AffineTransform& transform);
    void buildRadial(const AffineTransform& transform);
    void buildBar(const AffineTransform& transform);

    static constexpr size_t MAX_VERTICES = 8;
    Sprite* _sprite = nullptr;
    Type _type = Type::RADIAL;
    float _percentage = 0.0f;
    Vec2 _midpoint{0.5f, 0.5f};
    Vec2 _barChangeRate{1.0f, 1.0f};
    bool _reverse = false;

    Vertex _vertices[MAX_VERTICES];
    uint16_t _indices[3 * (MAX_VERTICES - 2)] = {};
    size_t _vertexCount = 0;
    size_t _indexCount = 0;
    TrianglesCommand _command;
};

}  // namespace engine
