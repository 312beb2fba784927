// Named notifications: one registration per observer and name, registration order, sender filters, and
// safety against observers added, removed or destroyed around a post.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/ReleasePool.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/testing/LogCapture.h"

namespace engine {
namespace {

// Derives from Ref so that tests can end its life with release(), and carries a name so that the
// recorded calls can be compared as text.
class Observer : public Ref {
  public:
    explicit Observer(std::string observerName) : name(std::move(observerName)) {}
    std::string name;
};

class Notifications : public ::testing::Test {
  protected:
    // The centre goes first, while the observers it has registered are still alive. After that the
    // fixture gives back the one reference it holds to each observer.
    void TearDown() override {
        NotificationCenter::destroyInstance();
        for (Observer* observer : _observers) {
            observer->release();
        }
    }
    NotificationCenter* centre() const { return NotificationCenter::getInstance(); }
    // The fixture owns what this returns. A test that destroys an observer itself must build it
    // with `new` instead, or TearDown would release it a second time.
    Observer* observer(const std::string& name) {
        _observers.push_back(new Observer(name));
        return _observers.back();
    }
    // Registers `who` for `notification`, recording its name when called.
    void observe(Observer* who, const std::string& notification, Ref* sender = nullptr) {
        // The callback holds `who` as a raw pointer, so calling it after the observer's death
        // would read freed memory. The tests on destruction depend on the centre dropping such
        // entries. A null sender accepts posts from anyone.
        centre()->addObserver(
            who, [this, who](Ref*) { _seen.push_back(who->name); }, notification, sender);
    }
    std::vector<Observer*> _observers;
    std::vector<std::string> _seen;
};

TEST_F(Notifications, OneRegistrationPerObserverAndNameInRegistrationOrder) {
    Observer* a = observer("a");
    Observer* b = observer("b");
    observe(b, "noti_task_finish");
    observe(a, "noti_task_finish");
    observe(b, "noti_task_finish");  // no-op: b is already registered for this name
    observe(a, "other");
    centre()->postNotification("noti_task_finish");
    EXPECT_EQ(_seen, (std::vector<std::string>{"b", "a"}));

    _seen.clear();
    centre()->removeObserver(b, "noti_task_finish");
    centre()->postNotification("noti_task_finish");
    centre()->postNotification("other");
    // Both entries are from `a`, one for each name: its registrations under different names are
    // independent, and `b` is gone.
    EXPECT_EQ(_seen, (std::vector<std::string>{"a", "a"}));
    // The return value is the number of registrations removed, here one under each of the two
    // names.
    EXPECT_EQ(centre()->removeAllObservers(a), 2);
    EXPECT_EQ(centre()->getObserverCount("noti_task_finish"), 0u);
}

TEST_F(Notifications, PostIsSafeAgainstObserversChangedDuringIt) {
    Observer* remover = observer("remover");
    Observer* removed = observer("removed");
    Observer* added = observer("added");
    // Registered first, so its callback runs while `removed` is still waiting for its turn in the
    // same post.
    centre()->addObserver(
        remover,
        [&](Ref*) {
            _seen.push_back("remover");
            centre()->removeObserver(removed, "IntegralWallRewardNotificationKey");
            observe(added, "IntegralWallRewardNotificationKey");
            // Comes last because it drops the registration whose callback is still running.
            centre()->removeAllObservers(remover);
        },
        "IntegralWallRewardNotificationKey");
    observe(removed, "IntegralWallRewardNotificationKey");
    centre()->postNotification("IntegralWallRewardNotificationKey");
    // `removed` was taken out before its turn, and `added` joined too late for a post already
    // under way.
    EXPECT_EQ(_seen, (std::vector<std::string>{"remover"}));

    _seen.clear();
    // The changes hold for the next post: the remover and `removed` are gone, which leaves `added`
    // alone.
    centre()->postNotification("IntegralWallRewardNotificationKey");
    EXPECT_EQ(_seen, (std::vector<std::string>{"added"}));
}

TEST_F(Notifications, SenderFilterAndTheSenderPassedToTheCallback) {
    Observer* filtered = observer("filtered");
    Observer* open = observer("open");
    Observer* sender = observer("sender");
    Observer* stranger = observer("stranger");
    // With a sender given, this registration answers to posts from that one object and ignores
    // others.
    observe(filtered, "n", sender);
    Ref* received = nullptr;
    centre()->addObserver(
        open, [&received](Ref* from) { received = from; }, "n");

    centre()->postNotification("n", stranger);
    // The stranger's post fails the filter but still reaches `open`, which was registered without
    // one.
    EXPECT_TRUE(_seen.empty());
    EXPECT_EQ(received, stranger);
    centre()->postNotification("n", sender);
    EXPECT_EQ(_seen, (std::vector<std::string>{"filtered"}));
    // A post without a sender hands null to the open observer. `received` held `sender` before, so
    // its change to null proves that the callback ran. The filtered one is skipped, since null
    // isn't its sender.
    centre()->postNotification("n");
    EXPECT_EQ(received, nullptr);
    EXPECT_EQ(_seen.size(), 1u);
}

TEST_F(Notifications, DestroyedObserverIsDroppedWithoutBeingCalled) {
    // Built directly instead of through observer(), because the test itself releases it.
    auto* doomed = new Observer("doomed");
    observe(doomed, "n");
    observe(observer("survivor"), "n");
    doomed->release();  // destroyed without removing itself
    centre()->postNotification("n");
    EXPECT_EQ(_seen, (std::vector<std::string>{"survivor"}));
    // The dead observer's registration no longer counts, although nobody removed it by hand.
    EXPECT_EQ(centre()->getObserverCount("n"), 1u);

    // An observer destroyed by an earlier one during the post, before its turn.
    _seen.clear();
    auto* dying = new Observer("dying");
    Observer* destroyer = observer("destroyer");
    // Has to register ahead of `dying`, since calls follow registration order and the destruction
    // must happen before that observer's turn.
    centre()->addObserver(
        destroyer,
        [&](Ref*) {
            _seen.push_back("destroyer");
            dying->release();
        },
        "m");
    observe(dying, "m");
    centre()->postNotification("m");
    EXPECT_EQ(_seen, (std::vector<std::string>{"destroyer"}));
}

// An observer whose destructor lets go of the last reference to a sender that posts as it dies.
class DyingObserver : public Observer {
  public:
    // Takes over the caller's reference to the herald without retaining it; the destructor gives
    // it back.
    DyingObserver(std::string observerName, Ref* herald)
        : Observer(std::move(observerName)), _herald(herald) {}
    // This body runs before the destructors of Observer and Ref, so the herald's post arrives when
    // the observer is already being destroyed but its base parts still exist.
    ~DyingObserver() override { _herald->release(); }

  private:
    Ref* _herald;
};

class Herald : public Ref {
  public:
    // Posts itself as the sender in the middle of its own destruction, so a callback must not keep
    // the pointer.
    ~Herald() override { NotificationCenter::getInstance()->postNotification("herald-gone", this); }
};

TEST_F(Notifications, AnObserverIsNotCalledOnceItsDestructionHasBegun) {
    // `dying` holds the herald's sole reference. One release therefore sets off the chain:
    // observer's destructor, herald's release, herald's destructor, post.
    auto* dying = new DyingObserver("dying", new Herald());
    observe(dying, "herald-gone");
    observe(observer("survivor"), "herald-gone");
    dying->release();
    // The survivor's entry proves that the post went out, so the missing "dying" means that it was
    // skipped, not that nothing was sent.
    EXPECT_EQ(_seen, (std::vector<std::string>{"survivor"}));
}

TEST_F(Notifications, NullTargetIsRefused) {
    // Must exist before the refused call, so that it captures the message.
    testing::LogCapture log;
    centre()->addObserver(
        nullptr, [this](Ref*) { _seen.push_back("null"); }, "n");
    centre()->postNotification("n");
    EXPECT_TRUE(_seen.empty());
    EXPECT_TRUE(log.contains("Cannot add an observer of the notification \"n\" without a target."));
}

}  // namespace
}  // namespace engine
