// A broadcast registration: calls its target's function while the target lives.
#include "depends/component/broadcast/BroadcastSelector.h"

BroadcastSelector::~BroadcastSelector() = default;

void BroadcastSelector::postBroadcast(engine::Ref* data) {
    engine::Ref* target = _target.get();
    if (target == nullptr || _selector == nullptr) {
        return;
    }
    (target->*_selector)(data != nullptr ? data : target);
}

bool BroadcastSelector::isTargetReleased() const {
    return _target.expired();
}
