// Reference counting, the release pool, retaining containers and weak references.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Map.h"
#include "engine/base/ReleasePool.h"
#include "engine/base/Vector.h"
#include "engine/base/WeakPtr.h"

namespace engine {
namespace {

class Probe : public Ref {
  public:
    ENGINE_CREATE_FUNC(Probe)
    bool init() { return true; }
    LiveCounter<Probe> live;
};

class Failing : public Ref {
  public:
    ENGINE_CREATE_FUNC(Failing)
    bool init() { return false; }
    LiveCounter<Failing> live;
};

TEST(Ref, CreateHandsToPoolAndDrainFrees) {
    long before = liveCount<Probe>();
    Probe* p = Probe::create();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getReferenceCount(), 1u);
    EXPECT_TRUE(ReleasePool::getInstance()->contains(p));
    p->retain();
    ReleasePool::getInstance()->drain();
    EXPECT_EQ(p->getReferenceCount(), 1u);
    EXPECT_EQ(liveCount<Probe>(), before + 1);
    p->release();
    EXPECT_EQ(liveCount<Probe>(), before);
}

// Destroyed while the process exits, after every function-local static made after it: it hands an object to
// the pool and drains it, as the clean-up of a singleton made before the pool's first use may, and ends the
// process with 0 when everything made was freed.
class ExitOwner {
  public:
    ~ExitOwner() {
        Probe::create();
        ReleasePool::getInstance()->drain();
        std::_Exit(liveCount<Probe>() == 0 ? 0 : 2);
    }
};

TEST(RefDeathTest, PoolStillServesCleanUpAtExit) {
    // A fresh process for the statement, so that the owner below is made before the pool's first use.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static ExitOwner owner;
            Probe::create();  // still in the pool when the process exits
            std::exit(1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(Ref, FailedInitialiserAnswersNullAndFrees) {
    long before = liveCount<Failing>();
    EXPECT_EQ(Failing::create(), nullptr);
    EXPECT_EQ(liveCount<Failing>(), before);
}

TEST(Ref, ContainersRetainWhileHolding) {
    Probe* p = Probe::create();
    {
        Vector<Probe*> list;
        list.pushBack(p);
        list.pushBack(p);
        Map<std::string, Probe*> map;
        map.insert("a", p);
        map.insert("a", p);
        EXPECT_EQ(p->getReferenceCount(), 4u);
        Vector<Probe*> copy = list;
        EXPECT_EQ(p->getReferenceCount(), 6u);
        list.eraseObject(p);
        EXPECT_EQ(list.size(), 1u);
    }
    EXPECT_EQ(p->getReferenceCount(), 1u);
    ReleasePool::getInstance()->drain();
}

TEST(Ref, SetRetainedSamePointerChangesNothing) {
    Probe* p = Probe::create();
    Probe* slot = nullptr;
    setRetained(slot, p);
    setRetained(slot, p);
    EXPECT_EQ(p->getReferenceCount(), 2u);
    clearRetained(slot);
    EXPECT_EQ(p->getReferenceCount(), 1u);
    ReleasePool::getInstance()->drain();
}

TEST(Ref, WeakPtrAnswersNullOnceDestroyed) {
    Probe* p = Probe::create();
    WeakPtr<Probe> weak(p);
    EXPECT_EQ(weak.get(), p);
    ReleasePool::getInstance()->drain();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(weak.get(), nullptr);
}

}  // namespace
}  // namespace engine
