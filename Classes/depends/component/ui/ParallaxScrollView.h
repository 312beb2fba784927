// A scroll view whose scrolled container is a parallax node. Content goes in through it: background nodes
// laid end to end along the scroll direction (the content size grows with them), rebound nodes just before
// the start or after the end, and nodes whose parallax ratio comes from a shot type. The ratio is fixed when
// a node is added. Engine thread only.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/nodes/ScrollView.h"

namespace engine {
class Node;
class ParallaxNode;
}  // namespace engine

class ParallaxScrollView : public engine::ScrollView {
  public:
    // Carried as an integer: shot n moves at 1 + 0.25 n of the content's movement while parallax is on.
    enum ShotType { SHOT_BACKGROUND = 0, SHOT_MIDDLE = 1, SHOT_NEAR = 2, SHOT_FRONT = 3 };

    // Null (and a log line) when the scroll view cannot be initialised.
    static ParallaxScrollView* create(const engine::Size& viewSize);
    // The container is always the parallax node: a container given here is not used.
    bool initWithViewSize(const engine::Size& viewSize, engine::Node* container = nullptr) override;
    // Makes the parallax node at (0, 0) the scrolled container.
    void initParallaxLayers();

    // Adds `node` to the parallax node at its own local z-order, offset by its position, with the ratio of
    // `shotType` (1, 1 while parallax is off). With `adjustDesignOffset`, a horizontal view moves the offset
    // up by the design offset's y and a vertical view right by its x.
    void addChildToParallax(engine::Node* node, int shotType, bool adjustDesignOffset);
    // Off: nodes added from now on get ratio (1, 1), and the parallax node stops moving its children.
    void setParallaxEnable(bool enable);
    // Appends a background node after the previous ones and grows the content size to hold it. The first
    // one (or the first after setCurrentPos(0, 0)) starts at the start of the content: (0, h/2)
    // horizontally, (w/2, 0) vertically, the centre for any other direction (where neither the anchor nor
    // the running position changes).
    void addChildToBg(engine::Node* node);
    // A node ending where the content begins (left, or bottom when not horizontal) / beginning where it ends.
    void addChildToLeftOrBottomRebound(engine::Node* node);
    void addChildToRightOrTopRebound(engine::Node* node);

    // Plain accessors; the setter does not change the container.
    virtual engine::ParallaxNode* getParallaxNode() const { return _parallaxNode; }
    virtual void setParallaxNode(engine::ParallaxNode* node) { _parallaxNode = node; }
    // Where the next background node goes.
    virtual engine::Vec2 getCurrentPos() const { return _currentPos; }
    virtual void setCurrentPos(engine::Vec2 position) { _currentPos = position; }

  protected:
    ParallaxScrollView() = default;

  private:
    engine::ParallaxNode* _parallaxNode = nullptr;  // the container, held as the scroll view's child
    engine::Vec2 _currentPos;
    bool _parallaxEnable = true;
};
