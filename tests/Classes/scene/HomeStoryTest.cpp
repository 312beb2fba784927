// The first-run story on the title, on the manual clock: its captions in the bar's dialogue box at their
// times, the map asked for once at 36 s whether the music plays or not, the skip button that works while
// still transparent and, late or early, leaves for the map only once, and the story that keeps its touches
// from the title below.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "depends/component/ui/UIButtonLayer.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "engine/testing/CaseName.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/Classes/scene/TitleTest.h"

using engine::Node;
using engine::testing::centreOf;

namespace {

const std::vector<std::string> CAPTIONS = {
    "Lysa得到了Velmont的邀请函，今天是她离开家去学校的日子。",
    "站在学校外面，Lysa觉得又紧张又兴奋。",
    "她一直希望自己能够成为一个真正高贵美丽的公主。",
    "现在，Velmont给了她非常好的机会去实现她的梦想。",
    "如果她能够成功的从学校毕业，她就能得到公主Lysa的头衔。",
    "慢慢的，Lysa打开了学校的大门，新的生活将会是怎么样的呢？",
};

class Story : public titletest::TitleTest {
  protected:
    // The title up, play tapped, and the frame stepped in which the story starts (0.5 s later).
    void startStory() {
        showTitle();
        tapTitle("btn_play");
        engine.step(30);
        ASSERT_NE(skipButton(), nullptr) << "the story is told";
    }
    engine::ui::Button* skipButton() const {
        return dynamic_cast<engine::ui::Button*>(title->getUILayer()->getChildByName("btn_skip"));
    }
    std::string caption() const {
        UIButtonLayer* bar = title->getStoryButtonBar();
        auto* text =
            bar ? dynamic_cast<engine::ui::Text*>(bar->getRootNode()->findByName("Text_unicorn")) : nullptr;
        return text ? text->getString() : "(no caption box)";
    }
    // Steps to `seconds` after the story started.
    void stepTo(double seconds) {
        engine.advance(seconds - storyTime);
        storyTime = seconds;
    }

    double storyTime = 0;
};

TEST_F(Story, TheCaptionsComeAtTheirTimesAndTheLastStaysUntilTheMapAt36Seconds) {
    startStory();
    struct Shown {
        double at;
        std::string caption;
    };
    const std::vector<Shown> timeline = {
        {0.5, ""},           {1.5, CAPTIONS[0]},  {6.9, CAPTIONS[0]},
        {7.1, CAPTIONS[1]},  {12.5, CAPTIONS[2]}, {18.5, CAPTIONS[3]},
        {24.5, CAPTIONS[4]}, {29.5, CAPTIONS[5]}, {35.9, CAPTIONS[5]},
    };
    for (const Shown& shown : timeline) {
        stepTo(shown.at);
        EXPECT_EQ(caption(), shown.caption) << "at " << shown.at << " s";
    }
    Node* portrait = title->getStoryButtonBar()->getRootNode()->findByName("dialog_unicorn");
    EXPECT_FALSE(portrait->isVisible()) << "the captions take the whole box";
    EXPECT_EQ(mapRequests(), 0u);
    EXPECT_FALSE(guidanceStored());
    stepTo(36.05);
    EXPECT_EQ(mapRequests(), 1u);
    EXPECT_TRUE(guidanceStored());
    EXPECT_EQ(caption(), CAPTIONS[5]);
}

struct MusicCase {
    const char* name;
    bool musicOn;
    size_t storyMusic;
    friend void PrintTo(const MusicCase& c, std::ostream* out) { *out << c.name; }
};

class StoryMusic : public Story, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(StoryMusic, TheStoryLastsThirtySixSecondsWithOrWithoutItsMusic) {
    if (!GetParam().musicOn) {
        ZNAudioUtil::getInstance()->closeBgMusic();
    }
    startStory();
    EXPECT_EQ(musicPlayed("sound/model/story.mp3"), GetParam().storyMusic);
    stepTo(35.95);
    EXPECT_EQ(mapRequests(), 0u);
    stepTo(36.05);
    EXPECT_EQ(mapRequests(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Music, StoryMusic,
                         ::testing::Values(MusicCase{"On", true, 1}, MusicCase{"Off", false, 0}),
                         engine::testing::CaseName());

struct SkipCase {
    const char* name;
    double at;  // seconds into the story
    friend void PrintTo(const SkipCase& c, std::ostream* out) { *out << c.name; }
};

class Skip : public Story, public ::testing::WithParamInterface<SkipCase> {};

// A skip in the last second would otherwise let the 36 s call ask for the map again while the switch to
// the loading scene fades.
TEST_P(Skip, TheSkipButtonLeavesForTheMapOnceWhenEverItIsTapped) {
    startStory();
    stepTo(GetParam().at);
    engine::ui::Button* skip = skipButton();
    if (GetParam().at < 1) {
        EXPECT_LT(skip->getOpacity(), 60) << "still nearly transparent";
    }
    engine.tap(centreOf(skip));
    EXPECT_EQ(mapRequests(), 1u);
    EXPECT_TRUE(guidanceStored());
    EXPECT_EQ(played("sound/ui/bt_common.mp3"), 1u);
    EXPECT_FALSE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
    engine.tap(centreOf(skip));
    stepTo(40);
    EXPECT_EQ(mapRequests(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Times, Skip,
                         ::testing::Values(SkipCase{"AtOnce", 0.1}, SkipCase{"InTheMiddle", 12},
                                           SkipCase{"InTheLastSecond", 35.6}),
                         engine::testing::CaseName());

TEST_F(Story, TouchesOnTheStoryDoNotReachThePlayButtonBelowIt) {
    startStory();
    engine.tap(centreOf(title->getPlayButton()));
    stepTo(2);
    EXPECT_EQ(played("sound/ui/bt_play.mp3"), 1u) << "only the first tap, which started the story";
    EXPECT_EQ(skipButtons(), 1);
}

}  // namespace
