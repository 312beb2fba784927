// Decoration ownership on real stored settings: a launch grants the defaults whatever was stored, a grant is
// stored at once, and a later launch (a new manager on the settings read back from their file, as after a
// killed process) rebuilds the lists in id order.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

#include "engine/platform/UserDefault.h"
#include "engine/testing/EngineTest.h"
#include "scene/HomeDecoManager.h"

namespace {

// Runs the decoration manager through launches and random grants, then compares its owned and
// not-owned lists, its placed ids and the stored flags for ids 1 to 61. Settings pass from one
// launch to the next only through the file, because launch() drops the in-memory settings before
// it builds a manager; a test that seeds flags therefore has to flush them first. This list is
// ascending because the manager's owned list is compared with it element by element.
const std::vector<int> DEFAULTS_ASCENDING = {1, 2, 3, 4, 5, 38, 46};

// The result is ascending whatever the order of `owned`, so it also serves for a list with fresh
// grants at its tail. For the seven defaults it gives 54 ids, starting 6, 7, 8.
std::vector<int> allIdsBut(const std::vector<int>& owned) {
    std::vector<int> rest;
    for (int id = 1; id <= 61; ++id) {
        if (std::find(owned.begin(), owned.end(), id) == owned.end()) {
            rest.push_back(id);
        }
    }
    return rest;
}

class HomeDecoManagerTest : public engine::testing::EngineTest {
  protected:
    // A launch: the settings as the last run left them in their file, and a new manager on them.
    std::unique_ptr<HomeDecoManager> launch() {
        // Has to come before the manager is built: values still in memory would otherwise be read
        // back, and a grant that was never written would look saved.
        engine::UserDefault::destroyInstance();
        auto manager = std::make_unique<HomeDecoManager>();
        manager->initData();
        return manager;
    }

    // Reads whichever settings instance is current, so it tells what reached the file only when
    // destroyInstance() has just run.
    static bool stored(int id) {
        return engine::UserDefault::getInstance()->getBoolForKey(HomeDecoManager::keyOf(id));
    }
};

TEST_F(HomeDecoManagerTest, TheFirstLaunchOwnsTheSevenDefaultsPlacedOnTheirParts) {
    auto manager = launch();
    EXPECT_EQ(manager->getExistHomeDecoIdx(), DEFAULTS_ASCENDING);
    EXPECT_EQ(manager->getNotExistHomeDecoIdx(), allIdsBut(DEFAULTS_ASCENDING));
    const int* placed = manager->getDecorationedIdx();
    EXPECT_EQ(std::vector<int>(placed, placed + 7), (std::vector<int>{2, 1, 38, 3, 4, 46, 5}));
    engine::UserDefault::destroyInstance();  // what reached the file
    for (int id = 1; id <= 61; ++id) {
        bool isDefault =
            std::find(DEFAULTS_ASCENDING.begin(), DEFAULTS_ASCENDING.end(), id) != DEFAULTS_ASCENDING.end();
        EXPECT_EQ(stored(id), isDefault) << "key_deco_" << id;
    }
}

TEST_F(HomeDecoManagerTest, ADefaultStoredAsNotOwnedIsOwnedAgainAfterTheLaunch) {
    engine::UserDefault::getInstance()->setBoolForKey("key_deco_38", false);
    engine::UserDefault::getInstance()->setBoolForKey("key_deco_7", true);
    engine::UserDefault::getInstance()->flush();
    auto manager = launch();
    EXPECT_EQ(manager->getExistHomeDecoIdx(), (std::vector<int>{1, 2, 3, 4, 5, 7, 38, 46}));
    EXPECT_TRUE(stored(38));
}

TEST_F(HomeDecoManagerTest, AGrantIsStoredAtOnceAndComesBackInItsPlaceAfterARestart) {
    auto manager = launch();
    manager->pkWinRandomIcon();
    manager->pkWinRandomIcon();
    std::vector<int> owned = manager->getExistHomeDecoIdx();
    ASSERT_EQ(owned.size(), 9u);
    EXPECT_TRUE(std::equal(DEFAULTS_ASCENDING.begin(), DEFAULTS_ASCENDING.end(), owned.begin()));
    // The picks are random, so their ids are read from the tail: a grant is appended behind the
    // seven defaults, not sorted in.
    int first = owned[7], second = owned[8];
    EXPECT_EQ(manager->getNotExistHomeDecoIdx().size(), 52u);
    EXPECT_EQ(manager->getNotExistHomeDecoIdx(), allIdsBut(owned));
    EXPECT_EQ(engine.logCount("-----------------debug-------------send present " + std::to_string(first)),
              1u);
    EXPECT_EQ(engine.logCount("-----------------debug-------------send present " + std::to_string(second)),
              1u);

    auto next = launch();  // the grants were flushed: nothing else wrote the file
    std::vector<int> expected = DEFAULTS_ASCENDING;
    expected.push_back(first);
    expected.push_back(second);
    // Had the grants been 50 and 8, the running list would end 46, 50, 8, while the next launch
    // has 8 between 5 and 38.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(next->getExistHomeDecoIdx(), expected);
}

TEST_F(HomeDecoManagerTest, TheLastDecorationIsAlwaysTheOneGrantedAndThenNothingIs) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    for (int id = 1; id <= 61; ++id) {
        // Id 17 is not a default, so the launch leaves it as the single id to draw and the random
        // pick has one outcome.
        store->setBoolForKey(HomeDecoManager::keyOf(id), id != 17);
    }
    store->flush();
    auto manager = launch();
    ASSERT_EQ(manager->getNotExistHomeDecoIdx(), std::vector<int>{17});
    manager->pkWinRandomIcon();
    EXPECT_EQ(manager->getExistHomeDecoIdx().back(), 17);
    EXPECT_TRUE(manager->getNotExistHomeDecoIdx().empty());

    // Drops the line logged for 17, so the last check sees only the call made with nothing left to
    // grant.
    engine.clearLog();
    manager->pkWinRandomIcon();
    EXPECT_EQ(manager->getExistHomeDecoIdx().size(), 61u);
    EXPECT_FALSE(engine.logContains("send present"));
}

TEST_F(HomeDecoManagerTest, ListsAndPlacedIdsChangedInARunAreRebuiltByTheNextLaunch) {
    auto manager = launch();
    std::vector<int> copy = manager->getExistHomeDecoIdx();
    copy.push_back(60);
    EXPECT_EQ(manager->getExistHomeDecoIdx(), DEFAULTS_ASCENDING);

    manager->setExistHomeDecoIdx({9});
    manager->setNotExistHomeDecoIdx({});
    // The getter hands out the manager's own array, so this write changes its state; index 2 holds
    // 38 after a launch.
    manager->getDecorationedIdx()[2] = 40;
    EXPECT_EQ(manager->getExistHomeDecoIdx(), std::vector<int>{9});
    EXPECT_EQ(manager->getDecorationedIdx()[2], 40);
    EXPECT_FALSE(stored(9));

    auto next = launch();
    EXPECT_EQ(next->getExistHomeDecoIdx(), DEFAULTS_ASCENDING);
    EXPECT_EQ(next->getDecorationedIdx()[2], 38);
}

}  // namespace
