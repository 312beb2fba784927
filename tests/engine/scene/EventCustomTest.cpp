// Custom events: synchronous delivery in registration order with the caller's data pointer, and removal
// or addition of listeners from inside a dispatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/ReleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventCustom.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerCustom.h"
#include "engine/testing/LogCapture.h"

namespace engine {
namespace {

// Exercises named events sent through the director's dispatcher: who hears them, with which data,
// and what a callback may do to the listener list while the event is under way. The tests register
// callbacks that append to _seen, dispatch by name and compare the list right after the call,
// which works because a dispatch has run its callbacks before it returns. TearDown destroys the
// director first and drains the pool second, so listeners of one test do not reach the next.
class CustomEvents : public ::testing::Test {
  protected:
    void TearDown() override {
        Director::destroyInstance();
        ReleasePool::getInstance()->drain();
    }
    EventDispatcher* dispatcher() const { return Director::getInstance()->getEventDispatcher(); }
    EventListenerCustom* record(const std::string& eventName, const std::string& who) {
        return dispatcher()->addCustomEventListener(eventName, [this, who](EventCustom* event) {
            _seen.push_back(who + " " + event->getEventName());
        });
    }
    std::vector<std::string> _seen;
};

TEST_F(CustomEvents, ReachListenersOfTheirNameInRegistrationOrderWithTheData) {
    record("logic_done", "first");
    record("logic_move", "other name");
    record("logic_done", "second");
    struct Payload {
        int tool;
        std::string name;
    };
    // The dispatcher is handed just the address of this local, which is enough because delivery
    // ends before the test does.
    Payload payload{3, "brush"};
    std::string received;
    dispatcher()->addCustomEventListener("logic_done", [&received](EventCustom* event) {
        auto* data = static_cast<Payload*>(event->getUserData());
        received = data->name + " " + std::to_string(data->tool);
    });
    record("logic_done", "fourth");

    dispatcher()->dispatchCustomEvent("logic_done", &payload);
    EXPECT_EQ(_seen,
              (std::vector<std::string>{"first logic_done", "second logic_done", "fourth logic_done"}));
    EXPECT_EQ(received, "brush 3");

    _seen.clear();
    dispatcher()->dispatchCustomEvent("nobody listens");
    EXPECT_TRUE(_seen.empty());
}

TEST_F(CustomEvents, RemovalAndAdditionDuringADispatchTakeEffectAtOnceAndNextTime) {
    // Captured by reference, because the remover has to be registered ahead of the listener it
    // removes and so exists before this pointer is set.
    EventListenerCustom* second = nullptr;
    dispatcher()->addCustomEventListener("test", [&](EventCustom*) {
        _seen.push_back("remover");
        dispatcher()->removeEventListener(second);
        record("test", "added");
    });
    second = record("test", "second");
    // A listener removing every listener of the name, itself included, mid-dispatch.
    dispatcher()->addCustomEventListener("test", [&](EventCustom*) {
        _seen.push_back("clearer");
        dispatcher()->removeCustomEventListeners("test");
    });
    record("test", "after clearer");

    dispatcher()->dispatchCustomEvent("test");
    // "second" is gone before its turn, "clearer" takes "after clearer" with it, and "added" waits
    // for a next dispatch it never sees. The zero count shows that the clearing also caught
    // "added", registered earlier in the same dispatch.
    EXPECT_EQ(_seen, (std::vector<std::string>{"remover", "clearer"}));
    EXPECT_EQ(dispatcher()->getCustomEventListenerCount("test"), 0u);

    _seen.clear();
    record("test", "fresh");
    dispatcher()->dispatchCustomEvent("test");
    EXPECT_EQ(_seen, (std::vector<std::string>{"fresh test"}));
}

TEST_F(CustomEvents, StopPropagationAndAnEmptyCallback) {
    testing::LogCapture log;
    dispatcher()->addCustomEventListener("MaskClickListener", [this](EventCustom* event) {
        _seen.push_back("stopper");
        event->stopPropagation();
    });
    record("MaskClickListener", "later");
    dispatcher()->dispatchCustomEvent("MaskClickListener");
    EXPECT_EQ(_seen, (std::vector<std::string>{"stopper"}));
    // A null callback yields a null listener and one log line; the exact comparison below also
    // shows that stopping the event logged nothing.
    EXPECT_EQ(dispatcher()->addCustomEventListener("MaskClickListener", nullptr), nullptr);
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{
                  "Cannot create a listener for the custom event \"MaskClickListener\" without a callback."});
}

}  // namespace
}  // namespace engine
