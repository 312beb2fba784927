// A registry of named broadcasts: objects register a member function under a name, and posting the name calls
// every registration in registration order. The center holds its registrations but not their targets; a
// registration whose target has been destroyed is dropped at the next post of its name. Engine thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "depends/component/broadcast/BroadcastSelector.h"

class BroadcastCenter {
  public:
    BroadcastCenter() = default;
    BroadcastCenter(const BroadcastCenter&) = delete;
    BroadcastCenter& operator=(const BroadcastCenter&) = delete;
    virtual ~BroadcastCenter();

    // Adds a registration at the end of the name's list; the same target and function may be registered
    // several times and are then called once per registration. A null target or function is refused (logged).
    void registerBroadcast(const std::string& name, SEL_Broadcast selector, engine::Ref* target);
    // Calls the name's live registrations in order with `data` (null: each target gets itself) and drops
    // those whose target is gone. Registrations added during the post are called from the next post on.
    void postBroadcast(const std::string& name, engine::Ref* data = nullptr);

    // Number of registrations kept under the name (dead ones included until the next post).
    size_t getRegistrationCount(const std::string& name) const;

  private:
    std::map<std::string, std::vector<BroadcastSelector*>> _table;
};
