// Named notifications. A post walks a snapshot of the registrations; removal only marks a registration, so
// a post in progress skips it, and registrations whose target died are dropped without being called.
#include "engine/scene/NotificationCenter.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {
// Keeps a list of shared registration records and matches posts to them by name, on one lazily
// created centre. Adding, removing and posting each sweep out records with dead targets first, so
// the address comparisons that follow see live targets only. Each record pairs a raw pointer, used
// for identity, with a weak reference that tells whether the object still exists. Records are
// shared so that a running post can still read one that a callback has just erased from the list.
NotificationCenter* g_instance = nullptr;
}

NotificationCenter* NotificationCenter::getInstance() {
    if (g_instance == nullptr) {
        g_instance = new NotificationCenter();
    }
    return g_instance;
}

// Pointers obtained earlier from getInstance() dangle after this; the next getInstance() call
// builds an empty centre.
void NotificationCenter::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

void NotificationCenter::addObserver(Ref* target, std::function<void(Ref*)> callback, const std::string& name,
                                     Ref* sender) {
    if (target == nullptr) {
        log("Cannot add an observer of the notification \"%s\" without a target.", name.c_str());
        return;
    }
    dropDeadObservers();
    // The sender is not part of the key: adding (t, "x", a) and then (t, "x", b) keeps only the
    // first, still filtered on a.
    for (const auto& observer : _observers) {
        if (!observer->removed && observer->target == target && observer->name == name) {
            return;
        }
    }
    auto observer = std::make_shared<Observer>();
    observer->target = target;
    observer->liveTarget.reset(target);
    observer->callback = std::move(callback);
    observer->name = name;
    if (sender != nullptr) {
        observer->hasSender = true;
        observer->sender = sender;
        observer->liveSender.reset(sender);
    }
    _observers.push_back(std::move(observer));
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    // Dead registrations go first: a new object at a dead target's address must not match them.
    dropDeadObservers();
    // Stopping at the first match is enough, since addObserver keeps each (target, name) pair
    // unique.
    for (auto it = _observers.begin(); it != _observers.end(); ++it) {
        if ((*it)->target == target && (*it)->name == name && !(*it)->removed) {
            (*it)->removed = true;
            _observers.erase(it);
            return;
        }
    }
}

int NotificationCenter::removeAllObservers(Ref* target) {
    dropDeadObservers();
    int removed = 0;
    for (auto& observer : _observers) {
        if (observer->target == target && !observer->removed) {
            observer->removed = true;
            ++removed;
        }
    }
    _observers.erase(
        std::remove_if(_observers.begin(), _observers.end(),
                       [](const std::shared_ptr<Observer>& observer) { return observer->removed; }),
        _observers.end());
    return removed;
}

void NotificationCenter::postNotification(const std::string& name, Ref* sender) {
    dropDeadObservers();
    // Callbacks may add or remove observers, which would invalidate iterators into _observers.
    std::vector<std::shared_ptr<Observer>> snapshot;
    for (const auto& observer : _observers) {
        if (observer->name == name) {
            snapshot.push_back(observer);
        }
    }
    for (const auto& observer : snapshot) {
        // Tested again before each call, because an earlier callback may have removed this
        // observer or destroyed its target.
        if (observer->removed || observer->liveTarget.expired()) {
            continue;
        }
        // A registration filtered on a sender that has died can never match again.
        if (observer->hasSender && (observer->liveSender.get() == nullptr || observer->sender != sender)) {
            continue;
        }
        if (observer->callback) {
            auto callback = observer->callback;
            callback(sender);
        }
    }
}

// Being const, this skips dead targets instead of sweeping them. Sender filters are ignored, so a
// registration whose sender has died still counts.
size_t NotificationCenter::getObserverCount(const std::string& name) const {
    return static_cast<size_t>(
        std::count_if(_observers.begin(), _observers.end(), [&name](const auto& observer) {
            return !observer->removed && observer->name == name && !observer->liveTarget.expired();
        }));
}

void NotificationCenter::dropDeadObservers() {
    for (auto& observer : _observers) {
        if (observer->liveTarget.expired()) {
            observer->removed = true;
        }
    }
    _observers.erase(
        std::remove_if(_observers.begin(), _observers.end(),
                       [](const std::shared_ptr<Observer>& observer) { return observer->removed; }),
        _observers.end());
}

}  // namespace engine
