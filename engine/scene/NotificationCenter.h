// Named notifications: observers register a function under a name, and a post calls the observers of that
// name synchronously, in registration order. Engine thread only. The centre never keeps its observers
// alive and never calls one whose target has been destroyed (it holds weak references).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/WeakPtr.h"

namespace engine {

class NotificationCenter {
  public:
    static NotificationCenter* getInstance();
    // Drops the singleton and every registration (tests start from a fresh centre).
    static void destroyInstance();

    // At most one registration per (target, name): a second add is a no-op. With a `sender`, only posts
    // from that sender reach the observer. A null target is refused.
    void addObserver(Ref* target, std::function<void(Ref* sender)> callback, const std::string& name,
                     Ref* sender = nullptr);
    void removeObserver(Ref* target, const std::string& name);
    // Answers how many registrations were removed.
    int removeAllObservers(Ref* target);
    // Observers removed during the post are not called; observers added during it wait for the next post.
    void postNotification(const std::string& name, Ref* sender = nullptr);

    size_t getObserverCount(const std::string& name) const;

  private:
    struct Observer {
        Ref* target = nullptr;  // identity only; never dereferenced
        WeakPtr<Ref> liveTarget;
        std::function<void(Ref*)> callback;
        std::string name;
        bool hasSender = false;
        Ref* sender = nullptr;  // identity only
        WeakPtr<Ref> liveSender;
        bool removed = false;
    };

    NotificationCenter() = default;
    void dropDeadObservers();

    std::vector<std::shared_ptr<Observer>> _observers;
};

}  // namespace engine
