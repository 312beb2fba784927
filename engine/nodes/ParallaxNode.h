// A container whose children move at their own ratio of the container's movement: at every visit, when the
// container's absolute position (its position plus those of all its ancestors) has changed, each child is
// placed at absolute * ratio + offset - absolute, so on screen it sits at absolute * ratio + offset.
// Children must be added with a ratio and an offset; a plain addChild is refused with an assertion. While the
// parallax switch is off, visits leave the children where they are (adding a child still places it).
#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {

class ParallaxNode : public Node {
  public:
    ENGINE_CREATE_FUNC(ParallaxNode)

    void addChild(Node* child, int localZOrder, const Vec2& ratio, const Vec2& offset);
    // Refused: a parallax child needs its ratio and offset.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // The ratio and offset of a child; false when it is not a parallax child of this node.
    bool getParallaxOf(const Node* child, Vec2* ratio, Vec2* offset) const;

    // On by default. Off: visits neither move the children nor record the position, so switching it on
    // again places them from the position at that time.
    void setParallaxEnable(bool enable) { _enabled = enable; }
    bool getParallaxEnable() const { return _enabled; }

    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;

  protected:
    ParallaxNode() = default;

  private:
    struct Entry {
        Node* child = nullptr;  // held by the children list, not here
        Vec2 ratio;
        Vec2 offset;
    };

    Vec2 absolutePosition() const;
    void place(const Entry& entry, const Vec2& absolute) const;

    std::vector<Entry> _entries;
    Vec2 _lastPosition;
    bool _placed = false;
    bool _enabled = true;
};

}  // namespace engine
