// The count-down gift on the shipped layouts and catalogue, driven by real taps and the manual wall clock:
// the time text, the states around 86400 s on the layer and in the bag, the count-down's start, the claim
// of the three items one second apart (also with one missing from the catalogue), and a bag that outlives
// its layer.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "component/helper/NodeHelper.h"
#include "component/progress/CSVItem.h"
#include "component/progress/ClockText.h"
#include "component/progress/CountDownRewardLayer.h"
#include "component/progress/KVRManager.h"
#include "component/progress/RatingGuideLayer.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Clock.h"
#include "engine/render/TextureCache.h"
#include "engine/testing/CaseName.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/Widget.h"
#include "tests/Classes/component/progress/MapRewardTest.h"

using engine::Node;

namespace {

// POP_SOUND goes with the gift's appearance and CLICK_SOUND with the tap that opens the bag.
constexpr const char* POP_SOUND = "sound/ui/bt_pop.mp3";
constexpr const char* CLICK_SOUND = "sound/ui/bt_common.mp3";

struct TimeTextCase {
    const char* name;
    int64_t seconds;
    const char* text;
};

class TimeText : public ::testing::TestWithParam<TimeTextCase> {};

// 32703 s is 9 x 3600 = 32400 plus 303, which is 5 minutes and 3 seconds. Hours are neither
// wrapped at 24 nor cut to two digits, so 360000 s gives "100:00:00". The rating layer must give
// the same text as the gift.
TEST_P(TimeText, ShowsHoursMinutesAndSecondsWithTwoDigitsAtLeast) {
    EXPECT_EQ(CountDownRewardLayer::getTimeString(GetParam().seconds), GetParam().text);
    EXPECT_EQ(RatingGuideLayer::getTimeString(static_cast<long>(GetParam().seconds)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Times, TimeText,
                         ::testing::Values(TimeTextCase{"WholeDay", 86400, "24:00:00"},
                                           TimeTextCase{"NineHoursFiveMinutesThreeSeconds", 32703,
                                                        "09:05:03"},
                                           TimeTextCase{"OneHourTwoMinutesFiveSeconds", 3725, "01:02:05"},
                                           TimeTextCase{"Nothing", 0, "00:00:00"},
                                           TimeTextCase{"AHundredHours", 360000, "100:00:00"}),
                         engine::testing::CaseName());

// The tests write the stored start, show the gift and read the same node names on the layer and on
// its bag. Both are plain pointers owned by the scene, so a test that outlasts either one holds it
// with a RetainGuard.
class CountDownGift : public maprewardtest::MapRewardTest {
  protected:
    void SetUp() override {
        MapRewardTest::SetUp();
        // The claim finds its items in this catalogue by id, so it is loaded after the base set-up
        // and before any gift is shown.
        KVRManager::getInstance()->initConfig("configs/Quorva_0002_CN_KVR.csv");
    }

    // Whole seconds, rounded down, the unit in which the start is stored.
    static int64_t nowSeconds() { return NodeHelper::getInstance()->currentTimeMillis() / 1000; }

    // Stores a count-down that started `elapsed` seconds ago.
    static void startedAgo(int64_t elapsed) {
        // The start is kept as decimal text. A negative `elapsed` puts it into the future: -3600
        // is a start one hour from now.
        store()->setStringForKey(CountDownRewardLayer::RECORD_KEY, std::to_string(nowSeconds() - elapsed));
    }

    // Shows the gift on the scene and lets it refresh once.
    CountDownRewardLayer* show() {
        // The result is null once the gift has been claimed. The 0.1 s covers the first refresh,
        // before which the time text is not yet filled in.
        CountDownRewardLayer* layer = CountDownRewardLayer::showInNode(scene, 0);
        engine.advance(0.1);
        return layer;
    }

    // Accepts a null root, so a bag that failed to open shows up as a missing node.
    static Node* find(Node* root, const std::string& name) { return root ? root->findByName(name) : nullptr; }
    static engine::ui::Widget* widget(Node* root, const std::string& name) {
        return dynamic_cast<engine::ui::Widget*>(find(root, name));
    }
    // The time as the layout shows it; "" while hidden.
    static std::string shownTime(Node* root) {
        // The text and its backing must be shown or hidden together; any mismatch returns a text
        // that no test expects, so each time check covers the backing too.
        Node* count = find(root, "count");
        Node* back = find(root, "name_bg");
        if (!count || !back || count->isVisible() != back->isVisible()) {
            return "(time and its backing disagree)";
        }
        return count->isVisible() ? textOf(root, "count") : "";
    }
    // The pointing hand is recognised by its tag. Counting hands, where a yes or no would do for
    // one, shows whether a second was added on top of the first.
    static size_t hands(Node* button) {
        size_t count = 0;
        for (Node* child : button->getChildren()) {
            count += child->getTag() == NodeHelper::GUIDANCE_TAG;
        }
        return count;
    }

    // Taps the gift's button and lets the bag's "in" end.
    Node* openBag(CountDownRewardLayer* layer) {
        // The bag belongs to the layer only while it is open: getBag() returns null again after it
        // has closed.
        tapOn(layer->getRootNode(), "btn_countdown");
        engine.advance(0.35);
        return layer->getBag();
    }

    // An id missing from the catalogue reads as locked.
    static bool unlocked(const std::string& id) {
        CSVItem* item = KVRManager::getInstance()->findCSVItem(id);
        return item && item->isPurchase();
    }

    // The picture each amount popup on the scene shows.
    std::vector<engine::Texture2D*> shownItems() const {
        // A popup without an icon gives a null entry, so the number of entries always equals the
        // number of popups.
        std::vector<engine::Texture2D*> found;
        for (Node* popup : amountPopups()) {
            auto* icon = dynamic_cast<engine::Sprite*>(popup->findByName("dress_icon"));
            found.push_back(icon ? icon->getTexture() : nullptr);
        }
        return found;
    }
    // Popups are compared by texture pointer, which works because the cache hands out one texture
    // for one path, such as "content/makeup/lip/icon/16.png".
    static engine::Texture2D* icon(const char* category) {
        return engine::TextureCache::getInstance()->addImage(std::string("content/makeup/") + category +
                                                             "/icon/16.png");
    }
};

struct StateCase {
    const char* name;
    int64_t elapsed;   // seconds since the stored start
    const char* time;  // "" once ready
};

class CountDownGiftState : public CountDownGift, public ::testing::WithParamInterface<StateCase> {};

// The day must be exceeded: 86400 s after the start the text is "00:00:00" and nothing can be
// claimed, and at 86401 s the gift is ready. A clock set back by an hour adds to the wait: 86400 +
// 3600 = 90000 s, shown as "25:00:00".
TEST_P(CountDownGiftState, TheLayerAndTheBagShowTheTimeLeftUntilMoreThanADayHasPassed) {
    const StateCase& c = GetParam();
    // An empty expected time stands for the ready state, in which the text is hidden, the hand
    // appears and the bag's get button is enabled.
    const bool ready = c.time[0] == '\0';
    startedAgo(c.elapsed);
    CountDownRewardLayer* layer = show();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(shownTime(layer->getRootNode()), c.time);
    EXPECT_EQ(layer->isTimeOver(), ready);
    Node* button = find(layer->getRootNode(), "btn_countdown");
    EXPECT_EQ(hands(button), ready ? 1u : 0u);

    Node* bag = openBag(layer);
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->getParent(), scene);
    EXPECT_EQ(shownTime(bag), c.time);
    EXPECT_EQ(widget(bag, "btn_get")->isEnabled(), ready);
    // Opening the bag refreshes the layer as well, and that must not add another hand.
    EXPECT_EQ(hands(button), ready ? 1u : 0u) << "one hand, however often the bag opens";
}

INSTANTIATE_TEST_SUITE_P(Clocks, CountDownGiftState,
                         ::testing::Values(StateCase{"JustStarted", 0, "24:00:00"},
                                           StateCase{"NineHoursLeft", 86400 - 32703, "09:05:03"},
                                           StateCase{"ExactlyADay", 86400, "00:00:00"},
                                           StateCase{"OneSecondMore", 86401, ""},
                                           StateCase{"ClockSetBackBeforeTheStart", -3600, "25:00:00"}),
                         engine::testing::CaseName());

struct StoredStartCase {
    const char* name;
    const char* start;  // stored "KEY_COUNT_DOWN_RECORD"
    bool ready;
};

class CountDownGiftStoredStart : public CountDownGift,
                                 public ::testing::WithParamInterface<StoredStartCase> {};

// A stored start may hold any number: at either end of the 64-bit range (or past it) it is a start long ago,
// so the gift is ready, or far ahead, so the time left is shown, without overflowing.
TEST_P(CountDownGiftStoredStart, AtEitherEndOfTheRangeIsAStartLongAgoOrFarAhead) {
    const StoredStartCase& c = GetParam();
    store()->setStringForKey(CountDownRewardLayer::RECORD_KEY, c.start);
    CountDownRewardLayer* layer = show();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->isTimeOver(), c.ready);
    // The end of the wait is start + 86400, which stops at INT64_MAX. 9223372036854775000 is only
    // 807 below that limit, so both far-ahead rows show the same time left, INT64_MAX minus now.
    EXPECT_EQ(shownTime(layer->getRootNode()),
              c.ready ? "" : clocktext::hoursMinutesSeconds(INT64_MAX - nowSeconds()));
    // Reading an extreme value must not replace it with a new start, or the wait would begin again
    // at each launch.
    EXPECT_EQ(store()->getStringForKey(CountDownRewardLayer::RECORD_KEY, "0"), c.start) << "kept as stored";
}

INSTANTIATE_TEST_SUITE_P(Starts, CountDownGiftStoredStart,
                         ::testing::Values(StoredStartCase{"Least", "-9223372036854775808", true},
                                           StoredStartCase{"BelowTheRange", "-99999999999999999999", true},
                                           StoredStartCase{"Greatest", "9223372036854775807", false},
                                           StoredStartCase{"JustBelowTheGreatest", "9223372036854775000",
                                                           false}),
                         engine::testing::CaseName());

TEST_F(CountDownGift, TheCountDownStartsAtTheFirstRefreshAndBecomesReadyADayLater) {
    CountDownRewardLayer* layer = CountDownRewardLayer::showInNode(scene, 0);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(played(POP_SOUND), 1u);
    EXPECT_EQ(layer->getActionTimeLine()->getCurrentAnimationName(), "btn_in");
    // "0" is the default given to the lookup here: showing the gift has stored no start yet, and
    // only the first refresh does.
    EXPECT_EQ(store()->getStringForKey(CountDownRewardLayer::RECORD_KEY, "0"), "0");
    engine.advance(0.1);
    const std::string start = std::to_string(nowSeconds());
    EXPECT_EQ(store()->getStringForKey(CountDownRewardLayer::RECORD_KEY, "0"), start);
    EXPECT_EQ(shownTime(layer->getRootNode()), "24:00:00");
    engine.advance(1.0);
    EXPECT_EQ(shownTime(layer->getRootNode()), "23:59:59");

    // Dropping the instance makes the next store() call read the saved data again, as a new launch
    // would.
    engine::UserDefault::destroyInstance();  // a restart keeps the start
    EXPECT_EQ(store()->getStringForKey(CountDownRewardLayer::RECORD_KEY, "0"), start);
    // One second has already passed since the start, so adding 86400 s makes 86401, just over the
    // limit; from the start itself a day would not be enough.
    engine::Clock::setWallMillis(engine::Clock::currentTimeMillis() + 86400 * 1000LL);
    engine.advance(0.1);
    EXPECT_EQ(shownTime(layer->getRootNode()), "");
    EXPECT_TRUE(layer->isTimeOver());
}

TEST_F(CountDownGift, ClosingTheBagKeepsTheCountDownGoing) {
    CountDownRewardLayer* layer = show();
    Node* bag = openBag(layer);
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(played(CLICK_SOUND), 1u);
    tapOn(bag, "btn_close");
    engine.advance(0.4);
    // The layer forgets the bag and the scene loses it too; checking only one could miss a bag
    // left on screen or a pointer left behind.
    EXPECT_EQ(layer->getBag(), nullptr);
    for (Node* child : scene->getChildren()) {
        EXPECT_NE(child->getName(), "countdown_bag_root") << "the bag is removed";
    }
    engine.advance(1.0);
    // The start was not written again on closing: two whole seconds have gone by since the first
    // refresh, so 86398 s are left.
    EXPECT_EQ(shownTime(layer->getRootNode()), "23:59:58");
    EXPECT_TRUE(widget(layer->getRootNode(), "btn_countdown")->isTouchEnabled());
    EXPECT_NE(openBag(layer), nullptr) << "the bag opens again";
}

TEST_F(CountDownGift, TheClaimUnlocksTheThreeItemsAtOnceAndShowsThemOneSecondApart) {
    startedAgo(86401);
    CountDownRewardLayer* layer = show();
    // The layer removes itself with the third item, and the checks after that still call it.
    engine::RetainGuard keep(layer);
    Node* bag = openBag(layer);
    ASSERT_NE(bag, nullptr);
    tapOn(bag, "btn_get");
    // Sent before the bag has played "out", while its button is still on screen.
    tapOn(bag, "btn_get");  // a second tap claims nothing more
    // No frame has run since the tap, so the unlocking does not depend on the animations: leaving
    // the screen halfway loses none of the items.
    EXPECT_TRUE(unlocked("22316"));
    EXPECT_TRUE(unlocked("22416"));
    EXPECT_TRUE(unlocked("22216"));
    EXPECT_TRUE(store()->getBoolForKey(CountDownRewardLayer::GET_FLAG_KEY, false));
    // The claim also sets the start to now; the flag above is what keeps the gift from being shown
    // again.
    EXPECT_EQ(store()->getStringForKey(CountDownRewardLayer::RECORD_KEY, "0"), std::to_string(nowSeconds()));
    EXPECT_EQ(KVRManager::getInstance()->getTotalVGC(), 0) << "the gift pays no stars";

    engine.step();
    // The list holds exactly one popup at each of these moments, so every item has left before the
    // next is checked.
    EXPECT_EQ(shownItems(), std::vector<engine::Texture2D*>{icon("eye_shadow")});
    EXPECT_EQ(textOf(amountPopups()[0], "quantity"), "1");
    EXPECT_FALSE(find(amountPopups()[0], "star")->isVisible());
    engine.advance(0.5);
    EXPECT_EQ(layer->getBag(), nullptr) << "the bag played \"out\" and went";
    // While the items are being shown the button takes no touch, so the bag cannot be opened again
    // over them.
    EXPECT_FALSE(widget(layer->getRootNode(), "btn_countdown")->isTouchEnabled());
    engine.advance(0.5);
    EXPECT_EQ(shownItems(), std::vector<engine::Texture2D*>{icon("lip")});
    EXPECT_EQ(layer->getParent(), scene);
    engine.advance(1.0);
    EXPECT_EQ(shownItems(), std::vector<engine::Texture2D*>{icon("blush_brush")});
    EXPECT_EQ(layer->getParent(), nullptr) << "removed with the third";
    engine.advance(1.1);
    EXPECT_TRUE(amountPopups().empty());
    // Claimed for good: asking for the gift again gives no layer.
    EXPECT_EQ(CountDownRewardLayer::showInNode(scene, 0), nullptr);
}

TEST_F(CountDownGift, AnItemMissingFromTheCatalogueIsSkippedAndTheOthersAreStillGiven) {
    engine::Vector<CSVItem*> rows;
    // Copies every row but one into a new collector, so the claim meets an id it cannot find while
    // the other items stay as shipped.
    for (CSVItem* row : KVRManager::getInstance()->getItemCollector()) {
        if (row->getID() != "22416") {
            rows.pushBack(row);
        }
    }
    KVRManager::getInstance()->setItemCollector(rows);
    startedAgo(86401);
    CountDownRewardLayer* layer = show();
    engine::RetainGuard keep(layer);
    tapOn(openBag(layer), "btn_get");
    EXPECT_TRUE(
        engine.logContains("The count-down gift's item 22416 is not in the catalogue; it is skipped."));
    EXPECT_TRUE(unlocked("22316"));
    EXPECT_TRUE(unlocked("22216"));
    // The skipped item must not be marked as bought in the store either, or it would count as
    // owned if the catalogue gained it later.
    EXPECT_FALSE(store()->getBoolForKey("22416", false));

    // The missing item keeps its place in the schedule: at one second nothing appears, and the
    // third item still comes at two seconds together with the layer's removal.
    engine.advance(1.05);
    EXPECT_TRUE(amountPopups().empty()) << "nothing shown for the missing item";
    engine.advance(1.0);
    EXPECT_EQ(shownItems(), std::vector<engine::Texture2D*>{icon("blush_brush")});
    EXPECT_EQ(layer->getParent(), nullptr);
}

TEST_F(CountDownGift, ABagWhoseLayerHasGoneNeverTouchesItAndStillCloses) {
    startedAgo(86401);
    CountDownRewardLayer* layer = show();
    Node* bag = openBag(layer);
    ASSERT_NE(bag, nullptr);
    // The bag removes itself too, and its parent is asked for afterwards.
    engine::RetainGuard keepBag(bag);
    tapOn(bag, "btn_get");
    // From here the bag's "out" animation ends without a layer to report to; it must notice this
    // and only remove itself.
    layer->removeFromParent();  // its screen takes the layer away before the bag's "out" has ended
    engine.advance(0.5);
    EXPECT_EQ(bag->getParent(), nullptr);

    // Made with create() and added by hand, because the claim above has set the flag and
    // showInNode() would return null.
    CountDownRewardLayer* other = CountDownRewardLayer::create(scene, 0);
    scene->addChild(other);
    engine.advance(0.1);
    Node* orphan = openBag(other);
    ASSERT_NE(orphan, nullptr);
    engine::RetainGuard keepOrphan(orphan);
    other->removeFromParent();
    engine.step();
    tapOn(orphan, "btn_close");
    // No time is advanced after the tap: without a layer the bag skips the "out" animation, which
    // a normal close waits for.
    EXPECT_EQ(orphan->getParent(), nullptr) << "a bag left without its layer closes at once";
}

TEST_F(CountDownGift, PicturesOfTheGiftCountingReadyAndClaimed) {
    // Starts with 32703 s left, so the first two pictures show a time near "09:05:03" and every
    // digit pair is filled.
    startedAgo(86400 - 32703);
    CountDownRewardLayer* layer = show();
    engine.advance(0.5);
    ASSERT_NE(writeScreen("count_down_gift"), nullptr);
    ASSERT_NE(openBag(layer), nullptr);
    ASSERT_NE(writeScreen("count_down_gift_bag_counting"), nullptr);

    // 32704 is the time left plus one second, which takes the count-down past the day while the
    // bag is open; the bag must turn ready without being reopened.
    engine::Clock::setWallMillis(engine::Clock::currentTimeMillis() + 32704 * 1000LL);
    engine.advance(0.1);
    ASSERT_NE(writeScreen("count_down_gift_bag_ready"), nullptr);

    // The last picture is taken half a second after the claim, while the first item's popup is
    // still up.
    tapOn(layer->getBag(), "btn_get");
    engine.advance(0.5);
    ASSERT_NE(writeScreen("count_down_gift_item"), nullptr);
}

class CountDownGiftPhone : public maprewardtest::MapRewardPhoneTest {};

TEST_F(CountDownGiftPhone, EachOpeningOfTheBagShowsAnInterstitial) {
    CountDownRewardLayer* layer = CountDownRewardLayer::showInNode(scene, 0);
    engine.advance(0.1);
    // The bag is closed and its "out" has ended before the second round, so the second tap is a
    // true new opening.
    for (int i = 0; i < 2; ++i) {
        tapOn(layer->getRootNode(), "btn_countdown");
        engine.advance(0.35);
        tapOn(layer->getBag(), "btn_close");
        engine.advance(0.4);
    }
    // Comparing whole lists checks the number of calls, their argument and their thread at once:
    // two openings give two equal entries, and closing adds none.
    EXPECT_EQ(callsOf("QVAdsManager.showInterstitialAds"),
              std::vector<std::string>(2, "QVAdsManager.showInterstitialAds(\"main\") on NativeThread"));
}

}  // namespace
