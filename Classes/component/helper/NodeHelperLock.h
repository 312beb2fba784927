// The scene helper's screen lock (part of NodeHelper): a transparent layer over a node, or over the running
// scene, that swallows every touch beginning on it until it is taken away. Engine thread only.
#pragma once

namespace engine {
class Node;
}  // namespace engine

class NodeHelperLock {
  public:
    // The lock layer's tag and z-order in its target.
    static constexpr int LOCK_TAG = 34817;
    static constexpr int LOCK_Z_ORDER = 65534;

    // Covers the node (the running scene when null) with a transparent layer, tag LOCK_TAG at z LOCK_Z_ORDER,
    // that claims and swallows every touch beginning on it. A second lock of the same target adds nothing,
    // so one unlock undoes any number of locks.
    void lockScreen(engine::Node* node = nullptr);
    void unlockScreen(engine::Node* node = nullptr);

  protected:
    NodeHelperLock() = default;
    ~NodeHelperLock() = default;
};
