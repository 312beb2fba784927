// The storage of the game's process-wide instances: one instance however many threads ask first, a new one
// after a drop, and a destructor that asks for its own class again while it is being dropped.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "depends/component/data/InstanceSlot.h"
#include "depends/component/data/SingleTon.h"

namespace {

// Counts its builds; its destructor may ask for the instance again, as a game object's destructor may reach
// another singleton that reaches back.
struct Counted {
    static inline std::atomic<int> built{0};
    static inline bool askAgainWhenDestroyed = false;
    Counted() { ++built; }
    ~Counted();
    int value = 0;
};

using Slot = InstanceSlot<Counted, AtExit::KEEP>;

Counted::~Counted() {
    if (askAgainWhenDestroyed) {
        askAgainWhenDestroyed = false;
        Slot::get([] { return new Counted(); })->value = 7;
    }
}

Counted* instance() {
    return Slot::get([] { return new Counted(); });
}

TEST(InstanceSlot, ThreadsAskingFirstAtOnceShareOneInstance) {
    Slot::drop();
    const int before = Counted::built;
    std::vector<std::thread> threads;
    std::vector<Counted*> seen(8, nullptr);
    std::atomic<bool> go{false};
    for (size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&, i] {
            while (!go) {
                std::this_thread::yield();
            }
            seen[i] = instance();
        });
    }
    go = true;
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(std::set<Counted*>(seen.begin(), seen.end()).size(), 1u);
    EXPECT_EQ(Counted::built - before, 1);
    Slot::drop();
}

TEST(InstanceSlot, ADroppedInstanceIsBuiltAnewOnTheNextAsk) {
    instance()->value = 3;
    Slot::drop();
    Slot::drop();  // nothing to drop
    const int before = Counted::built;
    EXPECT_EQ(instance()->value, 0);
    EXPECT_EQ(Counted::built - before, 1);
    Slot::drop();
}

TEST(InstanceSlot, ADestructorThatAsksAgainGetsAFreshInstanceThatStays) {
    instance()->value = 3;
    Counted::askAgainWhenDestroyed = true;
    Slot::drop();
    EXPECT_EQ(instance()->value, 7) << "the one its destructor built";
    Slot::drop();
}

class Shared : public SingleTon<Shared> {
  public:
    int value = 0;

  private:
    friend class SingleTon<Shared>;
    Shared() = default;
};

TEST(InstanceSlot, ASingleTonIsTheSameUntilDestroyedThenFresh) {
    Shared::getInstance()->value = 5;
    EXPECT_EQ(SingleTon<Shared>::getInstance()->value, 5);
    Shared::destroyInstance();
    EXPECT_EQ(Shared::getInstance()->value, 0);
}

}  // namespace
