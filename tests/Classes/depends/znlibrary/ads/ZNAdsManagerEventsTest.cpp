// The six ads events from the bridge's entries (called from threads of their own, as the Java side does) to
// the facade's listeners and then its slots, on the engine thread.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "depends/znlibrary/ads/android/ZNAdsManagerJNI.h"
#include "engine/testing/EngineTest.h"

namespace {

// Records each event as "listener <event> <arguments>".
struct Recorder : QVAdsDelegate {
    // The journal is borrowed, so it must outlive the recorder.
    explicit Recorder(std::vector<std::string>* j) : journal(j) {}
    virtual ~Recorder() = default;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    void onAdsLoaded(int type) override { note("loaded " + std::to_string(type)); }
    void onAdsLoadFailed(int type, std::string message) override {
        note("failed " + std::to_string(type) + " " + message);
    }
    void onAdsClicked(int type) override { note("clicked " + std::to_string(type)); }
    void onAdsExpanded(int type) override { note("expanded " + std::to_string(type)); }
    void onAdsCollapsed(int type) override { note("collapsed " + std::to_string(type)); }
    void onAdsRewarded(int type, std::string placement, int amount, bool skipped) override {
        note("rewarded " + std::to_string(type) + " " + placement + " " + std::to_string(amount) +
             (skipped ? " skipped" : " watched"));
    }
    void note(const std::string& text) {
        journal->push_back("listener " + text);
        if (onEvent) {
            onEvent();
        }
    }
    std::vector<std::string>* journal;
    std::function<void()> onEvent;
};

class ZNAdsManagerEvents : public engine::testing::EngineTest {
  protected:
    // The facade is a process-wide singleton, so each test sets its state afresh. Events reported
    // while the engine is not marked as prepared are dropped, not kept for later, so the flag has
    // to be up before a test reports anything.
    void SetUp() override {
        ads->setEnginePrepared(true);
        ads->addDelegate(&recorder);
    }
    // The singleton outlives the fixture, while the recorder and the slot functions point into the
    // fixture. Both are taken out here so that a later test cannot call into a destroyed object.
    void TearDown() override {
        ads->setEnginePrepared(false);
        ads->clearDelegates();
        emptySlots();
    }

    // Every slot notes its call in the journal as "slot <event> <arguments>".
    void fillSlots() {
        // The helper captures the fixture pointer and is copied into the six slots, so the slots
        // may be called only while this fixture exists.
        auto note = [this](const std::string& text) { journal.push_back("slot " + text); };
        ads->loadedCallback = [note](int type) { note("loaded " + std::to_string(type)); };
        ads->loadFailedCallback = [note](int type, std::string message) {
            note("failed " + std::to_string(type) + " " + message);
        };
        ads->clickedCallback = [note](int type) { note("clicked " + std::to_string(type)); };
        ads->expandedCallback = [note](int type) { note("expanded " + std::to_string(type)); };
        ads->collapsedCallback = [note](int type) { note("collapsed " + std::to_string(type)); };
        // The reward slot receives no ad type, unlike the listener's handler, so its journal line
        // starts with the placement: "slot rewarded freeShop 5 watched".
        ads->rewardedCallback = [note](std::string placement, int amount, bool skipped) {
            note("rewarded " + placement + " " + std::to_string(amount) +
                 (skipped ? " skipped" : " watched"));
        };
    }
    void emptySlots() {
        ads->loadedCallback = nullptr;
        ads->loadFailedCallback = nullptr;
        ads->clickedCallback = nullptr;
        ads->expandedCallback = nullptr;
        ads->collapsedCallback = nullptr;
        ads->rewardedCallback = nullptr;
    }

    // Runs `report` on a thread of its own, as the Java side reports its events.
    static void fromJavaThread(const std::function<void(ZNAdsManagerJNI*)>& report) {
        // Joining before the return keeps whatever `report` captured by reference alive, and means
        // the events have been handed over before the test steps a frame.
        std::thread java([&] { report(ZNAdsManagerJNI::getInstance()); });
        java.join();
    }

    ZNAdsManager* ads = ZNAdsManager::getInstance();
    std::vector<std::string> journal;
    // Declared after the journal whose address it takes, so it is also destroyed before it.
    Recorder recorder{&journal};
};

TEST_F(ZNAdsManagerEvents, EachEventReachesTheListenersThenItsSlotOnTheNextFrame) {
    fillSlots();
    fromJavaThread([](ZNAdsManagerJNI* bridge) {
        bridge->onAdsLoaded(3568);
        bridge->onAdsLoadFailed(3569, "no fill");
        bridge->onAdsClicked(3570);
        bridge->onAdsExpanded(3571);
        bridge->onAdsCollapsed(3569);
        // The bridge's reward entry takes no ad type, yet the listener is told 3571: the type is
        // added on the native side.
        bridge->onAdsRewarded("freeShop", 5, false);
    });
    // The reporting thread has already ended here, so an empty journal proves that the events wait
    // for a frame and are not delivered from the caller's thread.
    EXPECT_TRUE(journal.empty());
    engine.step();
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "listener loaded 3568", "slot loaded 3568", "listener failed 3569 no fill",
                           "slot failed 3569 no fill", "listener clicked 3570", "slot clicked 3570",
                           "listener expanded 3571", "slot expanded 3571", "listener collapsed 3569",
                           "slot collapsed 3569", "listener rewarded 3571 freeShop 5 watched",
                           "slot rewarded freeShop 5 watched"}));
}

TEST_F(ZNAdsManagerEvents, AListenerRegisteringWhileTheSlotRunsHearsOnlyLaterEvents) {
    std::vector<std::string> lateJournal;
    Recorder late(&lateJournal);
    // The slot runs after the listeners have been called, so a listener added here has missed the
    // current event: only "listener loaded 3571" and "slot" are recorded, and the late journal
    // stays empty.
    ads->loadedCallback = [this, &late](int) {
        journal.push_back("slot");
        ads->addDelegate(&late);
    };
    fromJavaThread([](ZNAdsManagerJNI* bridge) { bridge->onAdsLoaded(3571); });
    engine.step();
    EXPECT_EQ(journal, (std::vector<std::string>{"listener loaded 3571", "slot"}));
    EXPECT_TRUE(lateJournal.empty());
    // Emptied so that the second event reaches the listeners alone and the slot does not try to
    // add the late listener again.
    ads->loadedCallback = nullptr;
    fromJavaThread([](ZNAdsManagerJNI* bridge) { bridge->onAdsLoaded(3568); });
    engine.step();
    EXPECT_EQ(lateJournal, (std::vector<std::string>{"listener loaded 3568"}));
    // The late listener is a local of this test and goes before TearDown runs, so it leaves the
    // registry here.
    ads->removeDelegate(&late);
}

TEST_F(ZNAdsManagerEvents, ASlotThatEmptiesAllSixWhileItRunsCompletesNormally) {
    fillSlots();
    std::string afterEmptying;
    // The label is held inside the slot's function (on the heap), so a slot called in place would read it
    // after emptySlots() destroyed it.
    const std::string label(64, 'x');
    // Replaces just one of the filled slots. Both events go out in the same frame: the collapsed
    // one empties the slots, so the loaded one that follows finds its slot empty and only the
    // listener notes it. The captured label must still be readable after the emptying, which gives
    // "x" + " 3569".
    ads->collapsedCallback = [this, &afterEmptying, label](int type) {
        emptySlots();
        afterEmptying = label.substr(0, 1) + " " + std::to_string(type);
    };
    fromJavaThread([](ZNAdsManagerJNI* bridge) {
        bridge->onAdsCollapsed(3569);
        bridge->onAdsLoaded(3568);
    });
    engine.step();
    EXPECT_EQ(afterEmptying, "x 3569");
    EXPECT_EQ(journal, (std::vector<std::string>{"listener collapsed 3569", "listener loaded 3568"}));
}

TEST_F(ZNAdsManagerEvents, EventsFromManyThreadsAtOnceAllArrive) {
    // 8 threads with 50 clicks each make 400 events. No slot is filled, so the journal gets one
    // line per event, and a lost or doubled event changes its size.
    constexpr int THREADS = 8;
    constexpr int EVENTS = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < EVENTS; ++i) {
                ZNAdsManagerJNI::getInstance()->onAdsClicked(3568);
            }
        });
    }
    // The threads must have finished before the frame is stepped, or some clicks could miss the
    // single step below.
    for (auto& thread : threads) {
        thread.join();
    }
    engine.step();
    EXPECT_EQ(journal.size(), static_cast<size_t>(THREADS * EVENTS));
}

}  // namespace
