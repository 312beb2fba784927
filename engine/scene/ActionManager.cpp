// The action manager: per-target action lists stepped once per frame.
// While update runs, nothing is erased or released: removed slots are nulled, and the references they held
// (actions, targets) are released after the walk, so a step may remove anything, including its own target.
#include "engine/scene/ActionManager.h"

#include <algorithm>
#include <cstddef>

#include "engine/base/Check.h"
#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    _updating = false;
    removeAllActions();
}

ActionManager::Entry* ActionManager::findEntry(const Node* target) {
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : &_entries[it->second];
}

const ActionManager::Entry* ActionManager::findEntry(const Node* target) const {
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : &_entries[it->second];
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    ENGINE_CHECK(action != nullptr, "ActionManager::addAction was given no action; nothing was started.");
    ENGINE_CHECK(target != nullptr,
                 "ActionManager::addAction was given no target; the action was not started.");
    ENGINE_CHECK(
        !action->_scheduled,
        "ActionManager::addAction was given an action that is already running; it was not added again.");

    Entry* entry = findEntry(target);
    if (!entry) {
        target->retain();
        _byTarget.emplace(target, _entries.size());
        entry = &_entries.emplace_back();
        entry->target = target;
        entry->paused = paused;
    } else if (std::none_of(entry->slots.begin(), entry->slots.end(),
                            [](const Slot& slot) { return slot.action != nullptr; })) {
        entry->paused = paused;
    }
    action->retain();
    action->_scheduled = true;
    entry->slots.push_back(Slot{action, _updating ? _updateCount : 0});
    action->startWithTarget(target);
}

void ActionManager::dropSlot(Entry& entry, size_t index) {
    Action* action = entry.slots[index].action;
    if (!action) {
        return;
    }
    action->_scheduled = false;
    entry.slots[index].action = nullptr;
    _dirty = true;
    releaseLater(action);
}

void ActionManager::releaseLater(Ref* object) {
    _pendingReleases.push_back(object);
}

void ActionManager::flushReleases() {
    // Releasing may destroy nodes whose destructors call back into the manager; those calls see a
    // consistent manager and queue their own releases, which this loop picks up (a nested flush returns at
    // once). The two buffers trade places and the grown one is kept for the next frame's releases, so a
    // flush allocates nothing once it has grown.
    if (_flushing) {
        return;
    }
    _flushing = true;
    while (!_pendingReleases.empty()) {
        _releasing.swap(_pendingReleases);
        for (Ref* object : _releasing) {
            object->release();
        }
        _releasing.clear();
    }
    if (_releasing.capacity() > _pendingReleases.capacity()) {
        _pendingReleases.swap(_releasing);
    }
    _flushing = false;
}

void ActionManager::compact() {
    if (!_dirty) {
        return;
    }
    _dirty = false;
    size_t kept = 0;
    for (size_t i = 0; i < _entries.size(); ++i) {
        Entry& entry = _entries[i];
        entry.slots.erase(std::remove_if(entry.slots.begin(), entry.slots.end(),
                                         [](const Slot& slot) { return slot.action == nullptr; }),
                          entry.slots.end());
        if (entry.slots.empty()) {
            _byTarget.erase(entry.target);
            releaseLater(entry.target);
            continue;
        }
        if (kept != i) {
            _entries[kept] = std::move(entry);
            _byTarget[_entries[kept].target] = kept;
        }
        ++kept;
    }
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(kept), _entries.end());
}

void ActionManager::settle() {
    compact();
    flushReleases();
}

void ActionManager::settleUnlessUpdating() {
    if (!_updating) {
        settle();
    }
}

void ActionManager::removeAllActions() {
    for (Entry& entry : _entries) {
        for (size_t i = 0; i < entry.slots.size(); ++i) {
            dropSlot(entry, i);
        }
    }
    settleUnlessUpdating();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = findEntry(target);
    if (!entry) {
        return;
    }
    for (size_t i = 0; i < entry->slots.size(); ++i) {
        dropSlot(*entry, i);
    }
    settleUnlessUpdating();
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->_scheduled) {
        return;
    }
    Entry* entry = findEntry(action->getOriginalTarget());
    if (!entry) {
        return;
    }
    for (size_t i = 0; i < entry->slots.size(); ++i) {
        if (entry->slots[i].action == action) {
            dropSlot(*entry, i);
            break;
        }
    }
    settleUnlessUpdating();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    ENGINE_CHECK(tag != Action::INVALID_TAG,
                 "ActionManager::removeActionByTag needs a valid tag; nothing was removed.");
    removeTagged(tag, target, false);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    ENGINE_CHECK(tag != Action::INVALID_TAG,
                 "ActionManager::removeAllActionsByTag needs a valid tag; nothing was removed.");
    removeTagged(tag, target, true);
}

void ActionManager::removeTagged(int tag, Node* target, bool all) {
    Entry* entry = findEntry(target);
    if (!entry) {
        return;
    }
    for (size_t i = 0; i < entry->slots.size(); ++i) {
        Action* action = entry->slots[i].action;
        if (action && action->getTag() == tag) {
            dropSlot(*entry, i);
            if (!all) {
                break;
            }
        }
    }
    settleUnlessUpdating();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    ENGINE_CHECK_RETURN(tag != Action::INVALID_TAG, nullptr,
                        "ActionManager::getActionByTag needs a valid tag; no action was looked up.");
    const Entry* entry = findEntry(target);
    if (!entry) {
        return nullptr;
    }
    for (const Slot& slot : entry->slots) {
        if (slot.action && slot.action->getTag() == tag) {
            return slot.action;
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = findEntry(target);
    if (!entry) {
        return 0;
    }
    return static_cast<size_t>(std::count_if(entry->slots.begin(), entry->slots.end(),
                                             [](const Slot& slot) { return slot.action != nullptr; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* entry = findEntry(target)) {
        entry->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = findEntry(target)) {
        entry->paused = false;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Entry* entry = findEntry(target);
    return entry && entry->paused;
}

void ActionManager::update(float dt) {
    ENGINE_CHECK(!_updating,
                 "ActionManager::update was called from inside an update; the nested call was ignored.");
    _updating = true;
    ++_updateCount;
    // Entries and slots are only appended during the walk, so indices stay valid (an entry is reached by
    // its index again after each step, whose code may add entries); what is added now carries this
    // update's number and waits for the next update.
    for (size_t i = 0; i < _entries.size(); ++i) {
        // A step chases pointers through memory; ask early for what the next targets' steps read first:
        // their slot lists, then their first action.
        if (i + 2 < _entries.size()) {
            __builtin_prefetch(_entries[i + 2].slots.data());
        }
        if (i + 1 < _entries.size() && !_entries[i + 1].slots.empty()) {
            __builtin_prefetch(_entries[i + 1].slots[0].action);
        }
        for (size_t j = 0; j < _entries[i].slots.size() && !_entries[i].paused; ++j) {
            const Slot slot = _entries[i].slots[j];
            if (!slot.action || slot.addedInUpdate == _updateCount) {
                continue;
            }
            Action* action = slot.action;
            // The slot's reference is not released before the walk ends, so the action outlives its step.
            action->step(dt);
            if (_entries[i].slots[j].action == action && action->isDone()) {
                action->stop();
                if (_entries[i].slots[j].action == action) {
                    dropSlot(_entries[i], j);
                }
            }
        }
    }
    _updating = false;
    settle();
}

}  // namespace engine
