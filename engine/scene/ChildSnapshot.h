// A retained copy of a list of nodes, for walks that run callbacks which may change the list or drop the
// last other reference to a node in it. The copies are reused per nesting depth, so a steady frame
// allocates nothing. Engine thread only.
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class ChildSnapshot {
  public:
    // Any list of nodes: a node's children, a display list, a list put together for one walk.
    template <class Nodes>
    explicit ChildSnapshot(const Nodes& nodes) : _depth(depth()++) {
        if (buffers().size() <= _depth) {
            buffers().resize(_depth + 1);
        }
        std::vector<Node*>& items = buffers()[_depth];
        items.assign(nodes.begin(), nodes.end());
        for (Node* node : items) {
            node->retain();
        }
    }
    ~ChildSnapshot() {
        // Releasing may run destructors that take snapshots of their own at this depth.
        std::vector<Node*> held;
        held.swap(buffers()[_depth]);
        --depth();
        for (Node* node : held) {
            node->release();
        }
        held.clear();
        std::vector<Node*>& slot = buffers()[_depth];
        if (slot.capacity() < held.capacity()) {
            slot.swap(held);
        }
    }
    ChildSnapshot(const ChildSnapshot&) = delete;
    ChildSnapshot& operator=(const ChildSnapshot&) = delete;

    const std::vector<Node*>& items() const { return buffers()[_depth]; }

  private:
    static size_t& depth() {
        static size_t value = 0;
        return value;
    }
    // A deque: growing it keeps references to the buffers of outer snapshots valid. Never destroyed, so that
    // nodes cleaned up while the process exits can still take snapshots.
    static std::deque<std::vector<Node*>>& buffers() {
        static auto* const value = new std::deque<std::vector<Node*>>();
        return *value;
    }
    size_t _depth;
};

}  // namespace engine
