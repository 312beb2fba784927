// The item-grid adapters over a real catalogue file, with the ads service and the system functions answered
// by our real Java side: selection marks and remembered choices, lock badges by kind, availability and
// network, refreshes after unlocks, press dimming through real touches, positions of items, the last selected
// index forgotten by another category, and the place a watched video's item is chosen at.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "component/progress/KVRManager.h"
#include "depends/component/gridview/GridView.h"
#include "depends/component/gridview/IAPAdapter.h"
#include "depends/component/gridview/KVRAdapter.h"
#include "depends/component/gridview/RewardedItem.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/LayerColor.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/testing/CaseName.h"
#include "engine/testing/EngineTest.h"
#include "tests/Classes/depends/znlibrary/GameNatives.h"

using engine::Color4B;
using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

namespace script = javatest::script;

// The names under which a test sets the answers of the Java side's methods and counts the calls
// made to them.
constexpr const char* ADS = "QVAdsManager";
constexpr const char* SYSTEM = "ZNSystemFunction";

// "items": 1 free, 2 video, 3 stars at -30, 4 a star reward of 5 (no price), 5 video. "others": two free.
const char* const CATALOGUE =
    "id,mode,sort,type,coin,icon_url,res\n"
    "92001,2,items,0,,,\n"
    "92002,2,items,1,,,\n"
    "92003,2,items,2,-30,,\n"
    "92004,2,items,2,5,,\n"
    "92005,2,items,1,,,\n"
    "92101,2,others,0,,,\n"
    "92102,2,others,0,,,\n";

// Badges need pictures, so the engine draws; the ads service and the system functions are registered with
// the game's exports as on a phone.
class ItemAdapter : public engine::testing::RenderingTest {
  protected:
    // The order matters: the Java objects are registered before anything can ask them, and the
    // catalogue is written and loaded before an adapter looks up the kind of its items.
    void SetUp() override {
        ASSERT_NE(javatest::vm(), nullptr) << "the test needs a Java virtual machine";
        phone = std::make_unique<gamenatives::AdsAndSystem>();
        adsObject = phone->ads;
        // Drops answers and counts that an earlier test set, so each test starts from the default
        // answers.
        script::reset();

        engine::FileUtils* files = engine::FileUtils::getInstance();
        // Puts the writable folder on the search path, so the relative name given to initConfig
        // below finds the file written here.
        files->addSearchPath(engine.writablePath(), true);
        // The folder has to exist before the file can be written into it.
        files->createDirectory(engine.writablePath() + "configs");
        files->writeStringToFile(CATALOGUE, engine.writablePath() + "configs/grid_items.csv");
        KVRManager::getInstance()->initConfig("configs/grid_items.csv");

        scene = engine.runScene();
        // The grid spans x 220 to 420 and y 180 to 780 in the world, high enough for five items of
        // 100 with gaps of 10 (540) without scrolling.
        grid = GridView::create(Size(200, 600));
        grid->setDirection(GridView::VERTICAL, 1);
        grid->setVSpace(10);
        grid->setPosition(320, 480);
        scene->addChild(grid);
    }
    void TearDown() override { phone.reset(); }

    // The pictures stand for the plain lock, the video badge, the star price and the selection
    // mark. An empty mark turns marking off, and with it the memory of choices.
    KVRAdapter* makeAdapter(const std::string& mark = "ui/public/icon_select.png") {
        return KVRAdapter::createWithFiles(grid, "ui/public/lock.png", "ui/public/lock_getfree.png",
                                           "ui/public/lock_star.png", mark);
    }

    // Plain coloured squares in place of icons. Their number is the number of places in the grid
    // and need not match the catalogue's rows.
    static engine::Vector<Node*> itemsOf(int count, float width = 100) {
        engine::Vector<Node*> items;
        for (int i = 0; i < count; ++i) {
            items.pushBack(engine::LayerColor::create(Color4B(90, 160, 220, 255), width, 100));
        }
        return items;
    }

    // The tags of the item's badges, in ascending order.
    static std::vector<int> badgesOf(Node* item) {
        // Hidden children count too, so a markable item lists its mark (10) even when not
        // selected. The others are 20 for the lock, 30 for the video and 40 for the star price.
        // Sorting makes the result independent of the order in which badges were added.
        std::vector<int> tags;
        for (Node* child : item->getChildren()) {
            tags.push_back(child->getTag());
        }
        std::sort(tags.begin(), tags.end());
        return tags;
    }

    static std::vector<bool> marksShown(KVRAdapter* adapter) {
        std::vector<bool> shown;
        for (Node* item : adapter->getItems()) {
            Node* mark = item->getChildByTag(IAPAdapter::MARK_TAG);
            // An item without a mark node and one with a hidden mark both read as not marked.
            shown.push_back(mark && mark->isVisible());
        }
        return shown;
    }

    std::unique_ptr<gamenatives::AdsAndSystem> phone;
    jobject adsObject = nullptr;
    engine::Scene* scene = nullptr;
    GridView* grid = nullptr;
};

using Tags = std::vector<int>;
using Shown = std::vector<bool>;

TEST_F(ItemAdapter, ACategoryShownTheFirstTimeChoosesItsFirstItemAndEachCategoryKeepsItsChoice) {
    KVRAdapter* adapter = makeAdapter();
    adapter->setData(itemsOf(5), "items");
    // Filling the grid marks nothing by itself; the mark comes with defaultChoose or setChoose.
    EXPECT_EQ(marksShown(adapter), Shown(5, false));
    adapter->defaultChoose();
    EXPECT_EQ(marksShown(adapter), (Shown{true, false, false, false, false}));
    adapter->setChoose(3);
    EXPECT_EQ(marksShown(adapter), (Shown{false, false, true, false, false}));

    adapter->setData(itemsOf(2), "others");
    adapter->defaultChoose();
    EXPECT_EQ(marksShown(adapter), (Shown{true, false}));
    EXPECT_EQ(adapter->getType(), "others");

    // The choice is stored by category, so picking item 1 of "others" in between leaves item 3 of
    // "items" in place, and defaultChoose brings that back instead of the first item.
    adapter->setData(itemsOf(5), "items");
    adapter->defaultChoose();
    EXPECT_EQ(marksShown(adapter), (Shown{false, false, true, false, false}));
    EXPECT_EQ(adapter->getChooseIndex(), 3);
}

// Both items of "others" are free, so an empty badge list shows that not even a hidden mark node
// was added. The -1 means that nothing is chosen, although setChoose(2) was called.
TEST_F(ItemAdapter, WithoutAMarkPictureNothingIsMarkedOrRemembered) {
    KVRAdapter* adapter = makeAdapter("");
    adapter->setData(itemsOf(2), "others");
    adapter->setChoose(2);
    adapter->defaultChoose();
    EXPECT_EQ(adapter->getChooseIndex(), -1);
    EXPECT_EQ(badgesOf(adapter->getItem(0)), Tags{});
    EXPECT_EQ(badgesOf(adapter->getItem(1)), Tags{});
}

// getItem counts from 0, while setChoose, purchase and getItemNode count from 1: getItem(2) is
// item 3 of the catalogue. The sign of the coin column decides the star badge: -30 is a price, 5
// is not.
TEST_F(ItemAdapter, EachItemIsBadgedByItsLockKind) {
    KVRAdapter* adapter = makeAdapter();
    adapter->setData(itemsOf(5), "items");
    EXPECT_EQ(badgesOf(adapter->getItem(0)), Tags{10});
    EXPECT_EQ(badgesOf(adapter->getItem(1)), (Tags{10, 30}));
    EXPECT_EQ(badgesOf(adapter->getItem(2)), (Tags{10, 40}));
    EXPECT_EQ(badgesOf(adapter->getItem(3)), Tags{10}) << "a star reward is no price";

    Node* video = adapter->getItem(1)->getChildByTag(KVRAdapter::VIDEO_TAG);
    EXPECT_EQ(video->getPosition(), Vec2(75, 25));
    EXPECT_EQ(video->getLocalZOrder(), 10);
    Node* coin = adapter->getItem(2)->getChildByTag(KVRAdapter::COIN_TAG);
    EXPECT_EQ(coin->getPosition(), Vec2(75, 20));
    // Stops the test here if the digits are not there, since the next line reads the first child.
    ASSERT_EQ(coin->getChildrenCount(), 1u);
    auto* digits = dynamic_cast<engine::LabelAtlas*>(coin->getChildren().at(0));
    ASSERT_NE(digits, nullptr);
    // The price is stored as -30 and shown without its sign. Two digits in a width of 28 make 14
    // each.
    EXPECT_EQ(digits->getString(), "30");
    EXPECT_EQ(digits->getContentSize(), Size(28, 18));
    Node* mark = adapter->getItem(0)->getChildByTag(IAPAdapter::MARK_TAG);
    EXPECT_EQ(mark->getPosition(), Vec2(50, 50));
    // Higher than the video badge's 10, so the mark is drawn over it.
    EXPECT_EQ(mark->getLocalZOrder(), 15);
    EXPECT_FALSE(mark->isVisible());
}

TEST_F(ItemAdapter, BadgesGrowOnItemsWiderThan105) {
    // The limit itself still counts as small: 105 keeps scale 1 and 106 gets 1.5. The mark keeps
    // its own size at both widths.
    for (float width : {105.0f, 106.0f}) {
        KVRAdapter* adapter = makeAdapter();
        adapter->setData(itemsOf(3, width), "items");
        const float expected = width > 105 ? 1.5f : 1.0f;
        EXPECT_FLOAT_EQ(adapter->getItem(1)->getChildByTag(KVRAdapter::VIDEO_TAG)->getScale(), expected)
            << width;
        EXPECT_FLOAT_EQ(adapter->getItem(2)->getChildByTag(KVRAdapter::COIN_TAG)->getScale(), expected)
            << width;
        EXPECT_FLOAT_EQ(adapter->getItem(0)->getChildByTag(IAPAdapter::MARK_TAG)->getScale(), 1.0f) << width;
    }
}

TEST_F(ItemAdapter, AVideoItemShowsTheLockUntilAVideoCanBeWatchedAndARefreshSkipsTheNetwork) {
    KVRAdapter* adapter = makeAdapter();
    // The video badge needs both a video and the network when the grid is filled. Each step below
    // takes away one of the two, so the lock that appears can be put down to that one.
    script::answer(ADS, "isRewardAdsAvailable", false);
    adapter->setData(itemsOf(2), "items");
    EXPECT_EQ(badgesOf(adapter->getItem(1)), (Tags{10, 20}));

    script::answer(ADS, "isRewardAdsAvailable", true);
    script::answer(SYSTEM, "checkNetworkAvailable", false);
    adapter->setData(itemsOf(2), "items");
    EXPECT_EQ(badgesOf(adapter->getItem(1)), (Tags{10, 20})) << "shown first, the item asks for the network";

    // Read before the refresh, so the comparison below shows that the refresh asked the network
    // question not once more.
    const int asked = script::count(SYSTEM, "checkNetworkAvailable");
    grid->refresh();
    EXPECT_EQ(badgesOf(adapter->getItem(1)), (Tags{10, 30}));
    EXPECT_EQ(script::count(SYSTEM, "checkNetworkAvailable"), asked);

    // A refresh does ask again whether a video is there, so a badge can turn back into a lock
    // without the grid being filled anew.
    script::answer(ADS, "isRewardAdsAvailable", false);
    grid->refresh();
    EXPECT_EQ(badgesOf(adapter->getItem(1)), (Tags{10, 20}));
}

TEST_F(ItemAdapter, ARefreshAfterAnUnlockTakesTheBadgeOff) {
    KVRAdapter* adapter = makeAdapter();
    adapter->setData(itemsOf(5), "items");
    // Unlocks the video item and the star item by their numbers in the catalogue. The grid learns
    // of it only through the refresh that follows.
    KVRManager::getInstance()->purchase("items", 2);
    KVRManager::getInstance()->purchase("items", 3);
    grid->refresh();
    EXPECT_EQ(badgesOf(adapter->getItem(1)), Tags{10});
    EXPECT_EQ(badgesOf(adapter->getItem(2)), Tags{10});
    EXPECT_EQ(badgesOf(adapter->getItem(4)), (Tags{10, 30})) << "a refresh renews the badge of a locked item";
}

// A grid whose icons for items 2 and 4 did not load shows items 1, 3 and 5 in places 1 to 3.
TEST_F(ItemAdapter, PlacesGivenTheirItemNumbersAreBadgedAndRefreshedByThoseItems) {
    KVRAdapter* adapter = makeAdapter();
    // The list gives the item shown at each place. Badges and refreshes must go by these numbers:
    // going by place, the second place would show item 2's video badge instead of item 3's star
    // price.
    adapter->setData(itemsOf(3), "items", {1, 3, 5});
    EXPECT_EQ(adapter->getItemNumber(2), 3);
    EXPECT_EQ(adapter->getItemNumber(4), 4) << "a place past the list is its own item";
    EXPECT_EQ(badgesOf(adapter->getItem(0)), Tags{10});
    EXPECT_EQ(badgesOf(adapter->getItem(1)), (Tags{10, 40})) << "item 3 costs stars";
    EXPECT_EQ(badgesOf(adapter->getItem(2)), (Tags{10, 30})) << "item 5 needs a video";
    // The 3 is the item's number, not its place; the badge comes off the second place, where item
    // 3 is shown.
    KVRManager::getInstance()->purchase("items", 3);
    grid->refresh();
    EXPECT_EQ(badgesOf(adapter->getItem(1)), Tags{10});

    adapter->setData(itemsOf(3), "items");
    EXPECT_EQ(adapter->getItemNumber(2), 2) << "a new list without numbers shows items 1, 2, 3";
    EXPECT_EQ(badgesOf(adapter->getItem(1)), (Tags{10, 30}));
}

// The confirming tap of a star price compares the tapped index with the last one: a grid filled with another
// category (another tool, type or step) forgets it, so index 3 of one category and then index 3 of another
// is a first tap; the same category filled again (a refill, a second look) keeps it.
TEST_F(ItemAdapter, AGridFilledWithAnotherCategoryForgetsTheLastSelectedIndex) {
    KVRAdapter* adapter = makeAdapter();
    adapter->setData(itemsOf(5), "items");
    // 0 means that no index has been selected yet, as places count from 1.
    EXPECT_EQ(adapter->getLastSelected(), 0);
    adapter->setLastSelected(3);
    adapter->setData(itemsOf(5), "items");
    EXPECT_EQ(adapter->getLastSelected(), 3) << "the same category again";
    adapter->setData(itemsOf(2), "others");
    EXPECT_EQ(adapter->getLastSelected(), 0) << "another category";
    adapter->setLastSelected(2);
    // The item numbers are spelled out but are the same as the default, so it is the change of
    // category alone that clears the index.
    adapter->setData(itemsOf(5), "items", {1, 2, 3, 4, 5});
    EXPECT_EQ(adapter->getLastSelected(), 0) << "back to the first";
}

// A watched item video comes back with its category and item: it is chosen only while the grid shows that
// category, at the place that shows the item.
struct FallbackCase {
    const char* name;
    const char* shown;              // the category the grid shows when the result comes
    std::vector<long> itemNumbers;  // the items of its places (empty: place n shows item n)
    long item;                      // the rewarded item of "items"
    long place;                     // where it is chosen; 0 for nowhere
    friend void PrintTo(const FallbackCase& c, std::ostream* out) { *out << c.name; }
};

// Adds the table of results to the adapter fixture, so each case gets a fresh catalogue, grid and
// Java side.
class RewardedFallback : public ItemAdapter, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(RewardedFallback, TheUnlockedItemIsChosenOnlyWhereTheGridShowsIt) {
    KVRAdapter* adapter = makeAdapter();
    const FallbackCase& c = GetParam();
    // Without item numbers the grid has five places, whatever the category. The case with "others"
    // therefore does have a place 2, and only the category keeps it from being chosen.
    adapter->setData(itemsOf(c.itemNumbers.empty() ? 5 : int(c.itemNumbers.size())), c.shown, c.itemNumbers);
    std::vector<long> chosen;
    // Gathers the calls in a list, so a function called twice, or called in a case that should
    // choose nothing, fails the comparison below. The returned flag must agree with whether it was
    // called.
    const bool ran =
        rewardeditem::choose(adapter, "items", c.item, [&chosen](long place) { chosen.push_back(place); });
    EXPECT_EQ(rewardeditem::placeOf(adapter, "items", c.item), c.place);
    EXPECT_EQ(ran, c.place != 0);
    EXPECT_EQ(chosen, c.place == 0 ? std::vector<long>{} : std::vector<long>{c.place});
}

// With places showing items 1, 3 and 5, item 5 is found at place 3, and item 2 has no place and
// gives 0. With no list, item 6 lies one past the five places and item 0 one before the first.
INSTANTIATE_TEST_SUITE_P(Results, RewardedFallback,
                         ::testing::Values(FallbackCase{"ItsCategoryShown", "items", {}, 5, 5},
                                           FallbackCase{"AnotherCategoryShown", "others", {}, 2, 0},
                                           FallbackCase{"AnIndexPastTheItems", "items", {}, 6, 0},
                                           FallbackCase{"IndexZero", "items", {}, 0, 0},
                                           FallbackCase{
                                               "AnIconThatDidNotLoadMovesItUp", "items", {1, 3, 5}, 5, 3},
                                           FallbackCase{"AnItemNoPlaceShows", "items", {1, 3, 5}, 2, 0}),
                         engine::testing::CaseName());

TEST_F(ItemAdapter, TheFallbackWithoutAnAdapterChoosesNothing) {
    EXPECT_EQ(rewardeditem::placeOf(nullptr, "items", 1), 0);
    // The function passed in fails the test by being called at all, so a wrong call is caught even
    // if the returned value is right.
    EXPECT_FALSE(rewardeditem::choose(nullptr, "items", 1, [](long) { ADD_FAILURE(); }));
}

// The event list is compared as a whole at the end: each press gives one down and then either an
// up or a cancel, and lifting the finger after a cancel adds nothing.
TEST_F(ItemAdapter, PressingAnItemDimsItUntilReleasedOrDraggedAwayAndTellsTheTouchFunction) {
    KVRAdapter* adapter = makeAdapter();
    adapter->setData(itemsOf(3), "others");
    std::vector<KVRAdapter::TouchEventType> heard;
    adapter->setTouchEventCall([&heard](Node*, KVRAdapter::TouchEventType type) { heard.push_back(type); });
    // Items get their positions as the grid is drawn, so a frame is needed before one is asked
    // for. The first centre is then 50 in from the left edge at 220 and 50 below the top at 780.
    engine.readScreen();
    const Vec2 first = adapter->getItemWorldPos(1);
    EXPECT_TRUE(first.fuzzyEquals(Vec2(270, 730), 0.01f));

    engine.touchBegan(first);
    EXPECT_EQ(adapter->getItem(0)->getOpacity(), 150);
    engine.touchEnded(first);
    EXPECT_EQ(adapter->getItem(0)->getOpacity(), 255);

    engine.touchBegan(first);
    // The item reaches 50 points from its centre, so after 30 the finger is still on it. It is the
    // distance moved, beyond the tap limit of 10, that cancels the press.
    engine.touchMoved(first + Vec2(0, 30));
    EXPECT_EQ(adapter->getItem(0)->getOpacity(), 255);
    engine.touchEnded(first + Vec2(0, 30));
    EXPECT_EQ(heard,
              (std::vector<KVRAdapter::TouchEventType>{KVRAdapter::ITEM_DOWN, KVRAdapter::ITEM_UP,
                                                       KVRAdapter::ITEM_DOWN, KVRAdapter::ITEM_CANCELLED}));
}

TEST_F(ItemAdapter, PositionsOutsideTheItemsAnswerNothingAndTheOriginForAPlace) {
    KVRAdapter* adapter = makeAdapter();
    adapter->setData(itemsOf(2), "others");
    EXPECT_EQ(adapter->getItem(-1), nullptr);
    EXPECT_EQ(adapter->getItem(2), nullptr);
    // The answer counts from 1 although getItem counts from 0, so the node of getItem(1) is at
    // index 2. A null node or one that isn't in the grid gives -1.
    EXPECT_EQ(adapter->getIndexByNode(adapter->getItem(1)), 2);
    EXPECT_EQ(adapter->getIndexByNode(nullptr), -1);
    EXPECT_EQ(adapter->getIndexByNode(Node::create()), -1);
    // The nearest positions outside the two items. The log is cleared in each round so that the
    // message has to come from that round's call. The origin is returned as an ordinary point, so
    // a caller can't tell the failure from the value alone.
    for (long n : {0L, 3L}) {
        engine.clearLog();
        EXPECT_EQ(adapter->getItemWorldPos(n), Vec2::ZERO) << n;
        EXPECT_TRUE(engine.logContains("there is no item at position")) << n;
    }
    EXPECT_EQ(adapter->getLastSelected(), 0) << "no item until the scene sets one";
}

TEST_F(ItemAdapter, TheCategoryAdapterMarksAtTheCentreAndARefreshUnlocksFreeItems) {
    IAPAdapter* adapter = IAPAdapter::create(grid, "ui/public/lock.png", "ui/public/icon_select.png");
    adapter->setData(itemsOf(2), "items");
    // Appends to the list in place, and the new item of 80 by 60 gets its mark at its own centre,
    // (40, 30), not at that of the items before it.
    adapter->addData(engine::LayerColor::create(Color4B(90, 160, 220, 255), 80, 60));
    EXPECT_EQ(adapter->getCount(), 3);
    EXPECT_EQ(grid->getItems().size(), 3u);
    Node* added = grid->getItemNode(3);
    EXPECT_EQ(added->getChildByTag(IAPAdapter::MARK_TAG)->getPosition(), Vec2(40, 30));

    // Item 1 is free, item 2 still locked by a video: only the free one loses its lock on a refresh.
    for (long i : {1L, 2L}) {
        // An empty node with the lock's tag is enough, because the refresh finds the lock by its
        // tag.
        grid->getItemNode(i)->addChild(Node::create(), 0, IAPAdapter::LOCK_TAG);
    }
    grid->refresh();
    EXPECT_EQ(grid->getItemNode(1)->getChildByTag(IAPAdapter::LOCK_TAG), nullptr);
    EXPECT_NE(grid->getItemNode(2)->getChildByTag(IAPAdapter::LOCK_TAG), nullptr);
}

TEST_F(ItemAdapter, AnAdapterKeptPastItsGridLeavesTheGoneGridAlone) {
    KVRAdapter* adapter = makeAdapter();
    // Keeps the adapter alive once the grid has let go of it; without this the calls after the
    // removal would use a destroyed object.
    engine::RetainGuard keep(adapter);
    adapter->setData(itemsOf(2), "others");
    // Nothing in the test holds a reference to the grid, so the fixture's pointer must not be used
    // from here on. The adapter still has to take new items and count them on its own.
    grid->removeFromParent();
    engine.step();
    adapter->setData(itemsOf(3), "others");
    EXPECT_EQ(adapter->getCount(), 3);
}

}  // namespace
