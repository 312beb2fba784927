// Runs the actions of every target node, one step per frame, in the order the targets first got an action
// and, per target, in the order the actions were added. Engine thread only.
// Ownership: the manager retains each action it runs and each target that has actions. Removing actions,
// cleaning up or releasing a target from inside a step is safe: releases are deferred to the end of update.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager : public Ref {
  public:
    ActionManager();
    ~ActionManager() override;

    // Starts `action` on `target` (calls startWithTarget; no step happens here). `paused` applies when the
    // target has no running actions yet; otherwise the target keeps its paused state. An action added
    // during update starts stepping from the next update. An action already running is refused.
    void addAction(Action* action, Node* target, bool paused);

    // Removal never calls the action's stop(); a removed action gets no further steps.
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    // The first action of `target` with `tag`.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);

    // The first running action of `target` with `tag`, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Steps every action of every unpaused target by `dt` seconds; finished actions are stopped and dropped.
    void update(float dt);

  private:
    struct Slot {
        Action* action = nullptr;  // retained; null once removed during an update
        uint64_t addedInUpdate = 0;
    };
    struct Entry {
        Node* target = nullptr;  // retained
        std::vector<Slot> slots;
        bool paused = false;
    };

    // Valid until the next entry is added.
    Entry* findEntry(const Node* target);
    const Entry* findEntry(const Node* target) const;
    // Drops the first action of `target` with `tag`, or every one when `all`.
    void removeTagged(int tag, Node* target, bool all);
    // Drops the slot's action (deferred while updating).
    void dropSlot(Entry& entry, size_t index);
    // Removes emptied slots and entries and releases what they held.
    void compact();
    void releaseLater(Ref* object);
    void flushReleases();
    // compact() then flushReleases(): what every removal ends with, at once outside update and after the
    // walk inside it.
    void settle();
    void settleUnlessUpdating();

    // By value, so that a frame's walk reads the entries in one run of memory; an index in _byTarget.
    std::vector<Entry> _entries;
    std::unordered_map<const Node*, size_t> _byTarget;
    std::vector<Ref*> _pendingReleases;
    std::vector<Ref*> _releasing;  // the releases of the flush in progress
    bool _flushing = false;
    uint64_t _updateCount = 0;
    bool _updating = false;
    bool _dirty = false;
};

}  // namespace engine
