// Instant actions: call a function, show, hide, toggle, place and remove the target.
#include "engine/scene/ActionsInstant.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc();
    return finishCreate(action, action->initWithFunction(std::move(function)));
}

bool CallFunc::initWithFunction(std::function<void()> function) {
    if (!function) {
        log("CallFunc was given an empty function; no action was made.");
        return false;
    }
    _function = std::move(function);
    return true;
}

CallFunc* CallFunc::clone() const {
    return CallFunc::create(_function);
}

CallFunc* CallFunc::reverse() const {
    return clone();
}

void CallFunc::update(float /*t*/) {
    // The function may drop the last outside reference to this action (stopping it, say); the caller
    // (manager or composite) holds its own, so the function object stays valid while it runs.
    _function();
}

Show* Show::create() {
    return finishCreate(new Show(), true);
}

Show* Show::clone() const {
    return Show::create();
}

ActionInstant* Show::reverse() const {
    return Hide::create();
}

void Show::update(float /*t*/) {
    if (_target) {
        _target->setVisible(true);
    }
}

Hide* Hide::create() {
    return finishCreate(new Hide(), true);
}

Hide* Hide::clone() const {
    return Hide::create();
}

ActionInstant* Hide::reverse() const {
    return Show::create();
}

void Hide::update(float /*t*/) {
    if (_target) {
        _target->setVisible(false);
    }
}

ToggleVisibility* ToggleVisibility::create() {
    return finishCreate(new ToggleVisibility(), true);
}

ToggleVisibility* ToggleVisibility::clone() const {
    return ToggleVisibility::create();
}

ToggleVisibility* ToggleVisibility::reverse() const {
    return ToggleVisibility::create();
}

void ToggleVisibility::update(float /*t*/) {
    if (_target) {
        _target->setVisible(!_target->isVisible());
    }
}

Place* Place::create(const Vec2& position) {
    auto* action = new Place();
    action->_position = position;
    return finishCreate(action, true);
}

Place* Place::clone() const {
    return Place::create(_position);
}

Place* Place::reverse() const {
    return clone();
}

void Place::update(float /*t*/) {
    if (_target) {
        _target->setPosition(_position);
    }
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf();
    action->_cleanup = cleanup;
    return finishCreate(action, true);
}

RemoveSelf* RemoveSelf::clone() const {
    return RemoveSelf::create(_cleanup);
}

RemoveSelf* RemoveSelf::reverse() const {
    return clone();
}

void RemoveSelf::update(float /*t*/) {
    if (_target) {
        _target->removeFromParentAndCleanup(_cleanup);
    }
}

}  // namespace engine
