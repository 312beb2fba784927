// Named broadcasts: order of calls, the argument a target receives, and registrations whose target is gone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "depends/component/broadcast/BroadcastCenter.h"
#include "engine/base/ReleasePool.h"
#include "engine/testing/LogCapture.h"

namespace {

// The list is a function-local static shared by every listener, so it records calls across targets
// in order. It outlives each test, which is why SetUp clears it.
std::vector<std::string>& calls() {
    static std::vector<std::string> list;
    return list;
}

class Listener : public engine::Ref {
  public:
    explicit Listener(std::string tag) : _tag(std::move(tag)) {}
    void onBroadcast(engine::Ref* data) {
        // A post without data hands each target itself as the argument, so comparing with this
        // tells the two kinds apart: tag "a" logs "a:self" then, and "a:data" when a payload is
        // posted.
        calls().push_back(_tag + (data == this ? ":self" : ":data"));
        if (action) {
            action();
        }
    }
    std::function<void()> action;

  private:
    std::string _tag;
};

class Payload : public engine::Ref {
  public:
    Payload() = default;
};

class BroadcastCenterTest : public testing::Test {
  protected:
    void SetUp() override { calls().clear(); }
    void TearDown() override { engine::ReleasePool::getInstance()->drain(); }
    BroadcastCenter center;
};

TEST_F(BroadcastCenterTest, CallsRegistrationsInOrderWithDataOrTheTargetItself) {
    auto* a = new Listener("a");
    auto* b = new Listener("b");
    center.registerBroadcast("noti", broadcast_selector(Listener::onBroadcast), a);
    center.registerBroadcast("noti", broadcast_selector(Listener::onBroadcast), b);
    // The same target and function are registered a second time. Duplicates are kept, so "a" runs
    // twice in each post of "noti".
    center.registerBroadcast("noti", broadcast_selector(Listener::onBroadcast), a);
    center.registerBroadcast("other", broadcast_selector(Listener::onBroadcast), b);
    center.postBroadcast("noti");
    auto* payload = new Payload();
    center.postBroadcast("noti", payload);
    center.postBroadcast("never registered");
    // Two posts over the order a, b, a give six entries. A fourth call in either post would mean
    // that the "other" registration had leaked into "noti".
    EXPECT_EQ(calls(),
              (std::vector<std::string>{"a:self", "b:self", "a:self", "a:data", "b:data", "a:data"}));
    EXPECT_EQ(center.getRegistrationCount("never registered"), 0u);
    payload->release();
    a->release();
    b->release();
}

TEST_F(BroadcastCenterTest, DropsRegistrationsOfDestroyedTargetsWithoutCallingThem) {
    auto* gone = new Listener("gone");
    auto* kept = new Listener("kept");
    center.registerBroadcast("noti", broadcast_selector(Listener::onBroadcast), gone);
    center.registerBroadcast("noti", broadcast_selector(Listener::onBroadcast), kept);
    // The test holds the sole reference, so this destroys a target that is still registered:
    // registering does not retain it.
    gone->release();
    center.postBroadcast("noti");
    EXPECT_EQ(calls(), std::vector<std::string>{"kept:self"});
    // After the post the dead entry is gone from the list, not merely skipped: the count was 2 and
    // is now 1.
    EXPECT_EQ(center.getRegistrationCount("noti"), 1u);
    kept->release();
    center.postBroadcast("noti");
    EXPECT_EQ(center.getRegistrationCount("noti"), 0u);
}

TEST_F(BroadcastCenterTest, CallbacksMayDestroyLaterTargetsAndRegisterMore) {
    auto* first = new Listener("first");
    auto* second = new Listener("second");
    auto* late = new Listener("late");
    center.registerBroadcast("noti", broadcast_selector(Listener::onBroadcast), first);
    center.registerBroadcast("noti", broadcast_selector(Listener::onBroadcast), second);
    first->action = [&] {
        second->release();
        second = nullptr;
        center.registerBroadcast("noti", broadcast_selector(Listener::onBroadcast), late);
        first->action = nullptr;
    };
    center.postBroadcast("noti");
    // The post began with two registrations. The second target died before its turn and is not
    // called, and the one registered during the post waits for the next.
    EXPECT_EQ(calls(), std::vector<std::string>{"first:self"});
    calls().clear();
    center.postBroadcast("noti");
    EXPECT_EQ(calls(), (std::vector<std::string>{"first:self", "late:self"}));
    first->release();
    late->release();
}

TEST_F(BroadcastCenterTest, RefusesAMissingTarget) {
    engine::testing::LogCapture log;
    auto* a = new Listener("a");
    center.registerBroadcast("noti", broadcast_selector(Listener::onBroadcast), a);
    center.registerBroadcast("noti", broadcast_selector(Listener::onBroadcast), nullptr);
    EXPECT_EQ(center.getRegistrationCount("noti"), 1u);
    // Comparing the whole log also shows that the valid registration wrote nothing.
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{
                  "BroadcastCenter could not register \"noti\": a target and a function are both needed."});
    a->release();
}

TEST(BroadcastSelector, KnowsWhenItsTargetIsGone) {
    BroadcastSelector* selector = BroadcastSelector::create();
    auto* target = new Listener("t");
    selector->setTarget(target);
    // The text of a typeid name is up to the compiler and often mangled, so the check below
    // searches for the class name inside it.
    selector->setTypeName(typeid(*target).name());
    EXPECT_EQ(selector->getTarget<Listener>(), target);
    // Asking for a class the target does not have gives null while the target is alive, so a null
    // here does not mean it is gone; isTargetReleased answers that.
    EXPECT_EQ(selector->getTarget<Payload>(), nullptr);
    EXPECT_NE(selector->getTypeName().find("Listener"), std::string::npos);
    EXPECT_FALSE(selector->isTargetReleased());
    target->release();
    EXPECT_TRUE(selector->isTargetReleased());
    EXPECT_EQ(selector->getTarget(), nullptr);
    // There is no fixture here, so the test drains the pool itself.
    engine::ReleasePool::getInstance()->drain();
}

}  // namespace
