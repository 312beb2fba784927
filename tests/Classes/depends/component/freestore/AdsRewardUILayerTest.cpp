// The free store's entry button on the shipped "res/btn_freestore.csb": its hint when a video could be
// watched at once, its two animations, and the store it opens.
#include <gtest/gtest.h>

#include <string>

#include "depends/component/freestore/AdsRewardUILayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/CaseName.h"
#include "engine/ui/Timeline.h"
#include "tests/Classes/depends/component/freestore/FreeStoreTest.h"

namespace {

using engine::Node;

class FreeStoreEntry : public freestoretest::FreeStoreTest {
  protected:
    // Counts the hints instead of looking for one, so that a second hint added by mistake would
    // show up as 2.
    static int hints(Node* button) {
        int count = 0;
        for (Node* child : button->getChildren()) {
            count += child->getTag() == NodeHelper::GUIDANCE_TAG;
        }
        return count;
    }
    static Node* buttonOf(AdsRewardUILayer* entry) {
        return entry->getRootNode()->findByName("btn_freestore");
    }
};

struct HintCase {
    const char* name;
    int count;  // videos in a window that started an hour ago
    int hints;
};

class FreeStoreEntryHint : public FreeStoreEntry, public ::testing::WithParamInterface<HintCase> {};

// The last pause is 3000 s old and the window one hour, so only the count decides: 4 leaves videos
// to watch and gives one hint, 21 gives none. Entering a second time must not change the number.
TEST_P(FreeStoreEntryHint, TheHintShowsOnceWhenAVideoCouldBeWatchedAsTheButtonEnters) {
    putWindow(nowSeconds() - 3600, GetParam().count, nowSeconds() - 3000);
    AdsRewardUILayer* entry = AdsRewardUILayer::showInNode(scene);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getLocalZOrder(), AdsRewardUILayer::Z_ORDER);
    EXPECT_EQ(hints(buttonOf(entry)), GetParam().hints);

    // The scene's reference goes with removeFromParent, so this extra one keeps the button alive
    // until the scene holds it again; the release below balances it.
    entry->retain();  // the button enters again, as when the screen under it comes back
    entry->removeFromParent();
    scene->addChild(entry, AdsRewardUILayer::Z_ORDER);
    entry->release();
    EXPECT_EQ(hints(buttonOf(entry)), GetParam().hints) << "one hint, never two";
}

INSTANTIATE_TEST_SUITE_P(Windows, FreeStoreEntryHint,
                         ::testing::Values(HintCase{"VideosLeft", 4, 1}, HintCase{"UsedUp", 21, 0}),
                         engine::testing::CaseName());

// The tests's store begins empty, so the button counts as ready and carries a hint. The tap has to
// remove that hint as well as open the store on the scene that holds the button.
TEST_F(FreeStoreEntry, TheButtonPlaysInThenStandbyForEverAndItsTapOpensTheStore) {
    AdsRewardUILayer* entry = AdsRewardUILayer::showInNode(scene);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(windowStart(), std::to_string(nowSeconds())) << "the first question stores the first window";
    engine::ui::Timeline* timeline = entry->getActionTimeLine();
    EXPECT_EQ(timeline->getCurrentAnimationName(), "in");
    engine.advance(0.5);
    EXPECT_EQ(timeline->getCurrentAnimationName(), "standby");
    EXPECT_TRUE(timeline->isLooping());
    // Still playing after 3 s, so "standby" repeats and does not stop at its end.
    engine.advance(3.0);
    EXPECT_TRUE(timeline->isPlaying());

    Node* button = buttonOf(entry);
    ASSERT_EQ(hints(button), 1);
    writeScreen("free_store_entry");
    tapOn(button);
    EXPECT_EQ(hints(button), 0);
    ASSERT_NE(openedStore(), nullptr);
    EXPECT_EQ(openedStore()->getLocalZOrder(), AdsRewardLayer::STORE_Z_ORDER);
    EXPECT_EQ(openedStore()->getParent(), scene);
}

// Each failure has to end in null with nothing attached, which the child count of the scene
// confirms. The null node is tried while the shipped layout can still be found, so the two causes
// are tested apart.
TEST_F(FreeStoreEntry, WithoutItsLayoutOrANodeNoButtonIsShown) {
    EXPECT_EQ(AdsRewardUILayer::showInNode(nullptr), nullptr);
    engine::FileUtils::getInstance()->setAssetRoot(engine.writablePath());
    EXPECT_EQ(AdsRewardUILayer::showInNode(scene), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
