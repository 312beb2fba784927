// Named broadcasts. A post walks a retained snapshot of the name's list, so callbacks may register, post
// again or destroy targets while it runs.
#include "depends/component/broadcast/BroadcastCenter.h"

#include <algorithm>
#include <typeinfo>

#include "engine/base/Log.h"

// Each registration in the table carries one reference, taken in registerBroadcast and given back
// either by the post that finds its target gone or by this destructor. A post calls the
// registrations it found at its start, then sweeps the dead ones out of the live list, and last
// gives up the references that protected its snapshot.
BroadcastCenter::~BroadcastCenter() {
    for (auto& entry : _table) {
        for (BroadcastSelector* selector : entry.second) {
            selector->release();
        }
    }
}

void BroadcastCenter::registerBroadcast(const std::string& name, SEL_Broadcast selector,
                                        engine::Ref* target) {
    if (target == nullptr || selector == nullptr) {
        engine::log("BroadcastCenter could not register \"%s\": a target and a function are both needed.",
                    name.c_str());
        return;
    }
    // Looked up only after the arguments are accepted, so a refused registration leaves no empty
    // list behind.
    std::vector<BroadcastSelector*>& list = _table[name];
    BroadcastSelector* registration = BroadcastSelector::create();
    registration->retain();
    registration->setName(name);
    registration->setSelector(selector);
    registration->setTarget(target);
    registration->setTypeName(typeid(*target).name());
    list.push_back(registration);
}

void BroadcastCenter::postBroadcast(const std::string& name, engine::Ref* data) {
    auto entry = _table.find(name);
    if (entry == _table.end()) {
        return;
    }
    std::vector<BroadcastSelector*> snapshot = entry->second;
    // A callback may post the same name again, and that inner post releases dead registrations;
    // this extra reference keeps those still waiting in the snapshot valid.
    for (BroadcastSelector* selector : snapshot) {
        selector->retain();
    }
    for (BroadcastSelector* selector : snapshot) {
        // Asked just before each call, because an earlier callback may have destroyed this target.
        if (!selector->isTargetReleased()) {
            selector->postBroadcast(data);
        }
    }
    // The entry outlives the walk: entries are never erased, and the map does not move its values.
    std::vector<BroadcastSelector*>& list = entry->second;
    // The partition keeps the live ones in calling order and the dead ones intact at the tail: A,
    // dead B, C becomes A, C, B. std::remove_if would leave the tail unspecified, and its pointers
    // are still needed for the release below.
    auto dead = std::stable_partition(list.begin(), list.end(),
                                      [](BroadcastSelector* s) { return !s->isTargetReleased(); });
    for (auto it = dead; it != list.end(); ++it) {
        (*it)->release();
    }
    list.erase(dead, list.end());
    for (BroadcastSelector* selector : snapshot) {
        selector->release();
    }
}

size_t BroadcastCenter::getRegistrationCount(const std::string& name) const {
    auto entry = _table.find(name);
    return entry == _table.end() ? 0 : entry->second.size();
}
