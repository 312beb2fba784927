// Parallax placement at visit time. The entries list mirrors the children added through the parallax
// addChild; removing a child (by any path through this node) drops its entry.
#include "engine/nodes/ParallaxNode.h"

#include <algorithm>

#include "engine/base/Check.h"
#include "engine/base/Log.h"

namespace engine {

// Keeps a ratio and an offset for each child added with them, and turns the node's summed position
// into child positions. Adding a child places it at once; later, visit places all entries again
// when that sum has changed, before it hands over to Node::visit. Entries hold bare pointers, so
// both removal methods drop them before the base class lets go of the child.
void ParallaxNode::addChild(Node* child, int localZOrder, const Vec2& ratio, const Vec2& offset) {
    ENGINE_CHECK(child, "ParallaxNode: a null child cannot be added.");
    ENGINE_CHECK(child->getParent() == nullptr, "ParallaxNode: the child already has a parent; not added.");
    Node::addChild(child, localZOrder);
    _entries.push_back(Entry{child, ratio, offset});
    place(_entries.back(), absolutePosition());
}

void ParallaxNode::addChild(Node* /*child*/) {
    ENGINE_ASSERT(false, "ParallaxNode: use addChild(child, z, ratio, offset)");
}

void ParallaxNode::addChild(Node* child, int /*localZOrder*/) {
    addChild(child);
}

void ParallaxNode::addChild(Node* child, int /*localZOrder*/, int /*tag*/) {
    addChild(child);
}

void ParallaxNode::addChild(Node* child, int /*localZOrder*/, const std::string& /*name*/) {
    addChild(child);
}

void ParallaxNode::removeChild(Node* child, bool cleanup) {
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(),
                                  [child](const Entry& entry) { return entry.child == child; }),
                   _entries.end());
    Node::removeChild(child, cleanup);
}

void ParallaxNode::removeAllChildrenWithCleanup(bool cleanup) {
    _entries.clear();
    Node::removeAllChildrenWithCleanup(cleanup);
}

bool ParallaxNode::getParallaxOf(const Node* child, Vec2* ratio, Vec2* offset) const {
    for (const Entry& entry : _entries) {
        if (entry.child == child) {
            if (ratio) {
                *ratio = entry.ratio;
            }
            if (offset) {
                *offset = entry.offset;
            }
            return true;
        }
    }
    return false;
}

// Adds up plain positions along the parent chain, so an ancestor's scale or rotation has no effect
// on the result.
Vec2 ParallaxNode::absolutePosition() const {
    Vec2 position = _position;
    for (const Node* node = _parent; node; node = node->getParent()) {
        position += node->getPosition();
    }
    return position;
}

// Subtracts the absolute position because the child already inherits it from its parents. With
// absolute x 100, ratio 0.5 and offset 10, the child is set to 50 + 10 - 100 = -40, which shows at
// 60.
void ParallaxNode::place(const Entry& entry, const Vec2& absolute) const {
    entry.child->setPosition(absolute.x * entry.ratio.x + entry.offset.x - absolute.x,
                             absolute.y * entry.ratio.y + entry.offset.y - absolute.y);
}

void ParallaxNode::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    if (_enabled) {
        const Vec2 absolute = absolutePosition();
        // _placed forces the first placement, even when the node stands at the initial value of
        // _lastPosition.
        if (!_placed || absolute != _lastPosition) {
            for (const Entry& entry : _entries) {
                place(entry, absolute);
            }
            _lastPosition = absolute;
            _placed = true;
        }
    }
    Node::visit(renderer, parentTransform, parentFlags);
}

}  // namespace engine
