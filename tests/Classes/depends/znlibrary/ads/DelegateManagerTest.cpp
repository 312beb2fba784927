// The listener registry: identity, address order, dispatch while listeners remove, destroy or add one
// another, and lists saved from it that never give back a listener destroyed meanwhile, over the real ads
// listener interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "depends/znlibrary/ads/DelegateManager.h"
#include "depends/znlibrary/ads/QVAdsDelegate.h"

namespace {

using Registry = DelegateManager<QVAdsDelegate>;

// The listeners of a saved list that still exist.
std::vector<QVAdsDelegate*> living(const Registry::StoredDelegates& saved) {
    std::vector<QVAdsDelegate*> listeners;
    for (const StoredDelegate<QVAdsDelegate>& listener : saved) {
        if (QVAdsDelegate* alive = listener.get()) {
            listeners.push_back(alive);
        }
    }
    return listeners;
}

// Records every call in a shared journal as "<name>:<event>"; `onCall` runs inside the handler.
struct Listener : QVAdsDelegate {
    Listener() = default;
    Listener(std::string n, std::vector<std::string>* j) : name(std::move(n)), journal(j) {}
    virtual ~Listener() = default;
    Listener(const Listener&) = default;
    Listener& operator=(const Listener&) = default;
    void onAdsLoaded(int type) override {
        journal->push_back(name + ":loaded " + std::to_string(type));
        if (onCall) {
            onCall();
        }
    }
    void onAdsLoadFailed(int, std::string message) override {
        journal->push_back(name + ":" + message);
        message += " changed by " + name;
    }
    std::string name;
    std::vector<std::string>* journal = nullptr;
    std::function<void()> onCall;
};

class DelegateManagerTest : public ::testing::Test {
  protected:
    // Listeners in one array, so their addresses ascend with their index.
    void SetUp() override {
        for (size_t i = 0; i < listeners.size(); ++i) {
            listeners[i].name = std::string(1, static_cast<char>('a' + i));
            listeners[i].journal = &journal;
        }
    }

    Registry registry;
    std::vector<std::string> journal;
    std::array<Listener, 4> listeners;
};

TEST_F(DelegateManagerTest, AListenerIsHeldOnceAndCalledInAddressOrder) {
    registry.addDelegate(&listeners[2]);
    registry.addDelegate(&listeners[0]);
    registry.addDelegate(&listeners[2]);
    registry.addDelegate(nullptr);
    registry.addDelegate(&listeners[1]);
    registry.dispatchDelegateEvent(&QVAdsDelegate::onAdsLoaded, 3571);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:loaded 3571", "b:loaded 3571", "c:loaded 3571"}));

    registry.removeDelegate(&listeners[2]);
    registry.removeDelegate(&listeners[3]);  // never added: nothing changes
    EXPECT_EQ(living(registry.getStoredDelegates()),
              (std::vector<QVAdsDelegate*>{&listeners[0], &listeners[1]}));
    EXPECT_TRUE(registry.hasDelegate(&listeners[1]));
    EXPECT_FALSE(registry.hasDelegate(&listeners[2]));
}

TEST_F(DelegateManagerTest, ADispatchOnAnEmptyRegistryCallsNothing) {
    registry.dispatchDelegateEvent(&QVAdsDelegate::onAdsLoaded, 3568);
    EXPECT_TRUE(journal.empty());
}

TEST_F(DelegateManagerTest, AListenerThatRemovesItselfIsNotCalledAgainAndTheRestStillAre) {
    for (auto& listener : listeners) {
        registry.addDelegate(&listener);
    }
    listeners[1].onCall = [this] { registry.removeDelegate(&listeners[1]); };
    registry.dispatchDelegateEvent(&QVAdsDelegate::onAdsLoaded, 1);
    registry.dispatchDelegateEvent(&QVAdsDelegate::onAdsLoaded, 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:loaded 1", "b:loaded 1", "c:loaded 1", "d:loaded 1",
                                                 "a:loaded 2", "c:loaded 2", "d:loaded 2"}));
}

// A listener that removes itself in its destructor, as every listener of the game does.
struct SelfRemoving : Listener {
    SelfRemoving(std::string n, std::vector<std::string>* j, Registry* r)
        : Listener(std::move(n), j), registry(r) {
        registry->addDelegate(this);
    }
    ~SelfRemoving() override { registry->removeDelegate(this); }
    SelfRemoving(const SelfRemoving&) = delete;
    SelfRemoving& operator=(const SelfRemoving&) = delete;
    Registry* registry;
};

TEST_F(DelegateManagerTest, AListenerDestroyedByAnotherDuringTheDispatchIsNotCalled) {
    std::array<std::optional<SelfRemoving>, 2> slots;  // slots[0] has the lower address
    slots[0].emplace("killer", &journal, &registry);
    slots[1].emplace("victim", &journal, &registry);
    slots[0]->onCall = [&slots] { slots[1].reset(); };
    registry.dispatchDelegateEvent(&QVAdsDelegate::onAdsLoaded, 5);
    EXPECT_EQ(journal, (std::vector<std::string>{"killer:loaded 5"}));
}

TEST_F(DelegateManagerTest, AListenerAddedDuringTheDispatchFirstHearsTheNextOne) {
    registry.addDelegate(&listeners[1]);
    listeners[1].onCall = [this] {
        registry.addDelegate(&listeners[0]);
        registry.addDelegate(&listeners[3]);
    };
    registry.dispatchDelegateEvent(&QVAdsDelegate::onAdsLoaded, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"b:loaded 1"}));
    listeners[1].onCall = nullptr;
    journal.clear();
    registry.dispatchDelegateEvent(&QVAdsDelegate::onAdsLoaded, 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:loaded 2", "b:loaded 2", "d:loaded 2"}));
}

TEST_F(DelegateManagerTest, ANewListenerAtTheAddressOfOneDestroyedDuringTheDispatchWaitsForTheNext) {
    std::array<std::optional<SelfRemoving>, 2> slots;
    slots[0].emplace("replacer", &journal, &registry);
    slots[1].emplace("old", &journal, &registry);
    slots[0]->onCall = [&] {
        slots[1].reset();
        slots[1].emplace("new", &journal, &registry);  // same storage, so the same address and key
    };
    registry.dispatchDelegateEvent(&QVAdsDelegate::onAdsLoaded, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"replacer:loaded 1"}));
}

TEST_F(DelegateManagerTest, EachListenerGetsItsOwnCopyOfATextArgument) {
    registry.addDelegate(&listeners[0]);
    registry.addDelegate(&listeners[1]);
    // A temporary, which a forwarding dispatch would move into the first listener and leave empty.
    registry.dispatchDelegateEvent(&QVAdsDelegate::onAdsLoadFailed, 3569, std::string("no fill"));
    EXPECT_EQ(journal, (std::vector<std::string>{"a:no fill", "b:no fill"}));
}

TEST_F(DelegateManagerTest, TakingTheListOverAndGivingItBackRestoresExactlyTheSavedListeners) {
    registry.addDelegate(&listeners[0]);
    registry.addDelegate(&listeners[2]);
    const Registry::StoredDelegates saved = registry.getStoredDelegates();
    registry.clearDelegates();
    registry.addDelegate(&listeners[3]);
    registry.dispatchDelegateEvent(&QVAdsDelegate::onAdsLoaded, 3571);
    registry.removeDelegate(&listeners[3]);
    registry.addDelegates(saved);
    EXPECT_EQ(journal, (std::vector<std::string>{"d:loaded 3571"}));
    EXPECT_EQ(registry.getStoredDelegates(), saved);
}

// The free store's takeover: a listener destroyed while the list is set aside removes itself from the live
// list only, where it no longer is.
TEST_F(DelegateManagerTest, AListenerDestroyedWhileTheListIsSavedIsNotGivenBackNorIsANewOneAtItsAddress) {
    std::array<std::optional<SelfRemoving>, 2> slots;
    slots[0].emplace("kept", &journal, &registry);
    slots[1].emplace("gone", &journal, &registry);
    QVAdsDelegate* goneAddress = &*slots[1];
    const Registry::StoredDelegates saved = registry.getStoredDelegates();
    registry.clearDelegates();
    slots[1].reset();  // removes itself from the live list, where it no longer is
    EXPECT_EQ(saved[1].get(), nullptr) << "the saved list knows it has gone";
    slots[1].emplace("newcomer", &journal, &registry);  // the same storage, so the same address
    registry.removeDelegate(&*slots[1]);                // it leaves before the list comes back

    registry.addDelegates(saved);
    EXPECT_EQ(living(registry.getStoredDelegates()), std::vector<QVAdsDelegate*>{&*slots[0]});
    EXPECT_FALSE(registry.hasDelegate(goneAddress)) << "the newcomer was never given the old one's place";
    registry.dispatchDelegateEvent(&QVAdsDelegate::onAdsLoaded, 3571);
    EXPECT_EQ(journal, (std::vector<std::string>{"kept:loaded 3571"}));
}

TEST_F(DelegateManagerTest, AListenerDestroyedWithoutRemovingItselfIsNeverCalledAndFreesItsPlace) {
    std::optional<Listener> careless(std::in_place, "careless", &journal);
    registry.addDelegate(&listeners[0]);
    registry.addDelegate(&*careless);
    QVAdsDelegate* address = &*careless;
    careless.reset();
    EXPECT_FALSE(registry.hasDelegate(address));
    EXPECT_EQ(living(registry.getStoredDelegates()), std::vector<QVAdsDelegate*>{&listeners[0]});
    registry.dispatchDelegateEvent(&QVAdsDelegate::onAdsLoaded, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:loaded 1"}));

    careless.emplace("successor", &journal);  // the same storage: it may register in its own right
    registry.addDelegate(&*careless);
    journal.clear();
    registry.dispatchDelegateEvent(&QVAdsDelegate::onAdsLoaded, 2);
    std::sort(journal.begin(), journal.end());
    EXPECT_EQ(journal, (std::vector<std::string>{"a:loaded 2", "successor:loaded 2"}));
}

}  // namespace
