// One registration of a named broadcast: a member function of a reference-counted target and the name it
// answers to. The target is not retained; a weak reference tells whether it still exists, so a registration
// whose target is gone is recognised without touching freed memory. Engine thread only.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/WeakPtr.h"

// A member function of a reference-counted object taking one such object.
using SEL_Broadcast = void (engine::Ref::*)(engine::Ref*);

// Casts a member function of a class derived from engine::Ref to SEL_Broadcast.
#define broadcast_selector(SELECTOR) static_cast<SEL_Broadcast>(&SELECTOR)

class BroadcastSelector : public engine::Ref {
  public:
    ENGINE_CREATE_FUNC(BroadcastSelector)
    bool init() { return true; }
    ~BroadcastSelector() override;

    virtual std::string getName() const { return _name; }
    virtual void setName(std::string name) { _name = std::move(name); }
    // The target's dynamic class name at registration, as the run-time type information spells it.
    virtual std::string getTypeName() const { return _typeName; }
    virtual void setTypeName(std::string typeName) { _typeName = std::move(typeName); }
    virtual SEL_Broadcast getSelector() const { return _selector; }
    virtual void setSelector(SEL_Broadcast selector) { _selector = selector; }
    // The target, or null once it has been destroyed.
    virtual engine::Ref* getTarget() const { return _target.get(); }
    virtual void setTarget(engine::Ref* target) { _target.reset(target); }

    // The target as a T, or null when it is gone or of another kind.
    template <class T>
    T* getTarget() const {
        return dynamic_cast<T*>(_target.get());
    }

    // Calls the target's function with `data`, or with the target itself when `data` is null.
    void postBroadcast(engine::Ref* data);
    // True when the target has been destroyed (or was never given), so the registration must be dropped.
    bool isTargetReleased() const;

  protected:
    BroadcastSelector() = default;

  private:
    std::string _name;
    std::string _typeName;
    SEL_Broadcast _selector = nullptr;
    engine::WeakPtr<engine::Ref> _target;
};
