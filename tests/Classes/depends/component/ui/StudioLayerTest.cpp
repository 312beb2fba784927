// Layout screens over real layout files written to the test's folder: routing of buttons and check boxes
// through real taps, click sounds read from the audio record, lookups by name, the background picture and
// what initWithFile leaves out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "depends/component/ui/StudioLayer.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "engine/audio/AudioEngine.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Timeline.h"

using engine::Node;
using engine::Ref;
using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::CheckBox;
using engine::ui::TouchEventType;

namespace {

// A screen with a button that has its own click sound, one without, a check box with a sound, two buttons
// named "twin" (the deeper one first in the walk), a sprite and a timeline.
const char* const SCREEN_LAYOUT = R"({"version": 1,
  "root": {"type": "Node", "name": "screen_root", "size": [320, 480], "children": [
    {"type": "Node", "name": "group", "children": [
      {"type": "Button", "name": "twin", "tag": 1, "size": [60, 60], "position": [60, 900]}]},
    {"type": "Button", "name": "btn_play", "size": [200, 80], "position": [320, 700], "children": [
      {"type": "Node", "name": "btn_play_Audio",
       "components": [{"type": "Audio", "name": "btn_play_Audio", "file": "sound/ui/play.mp3"}]}]},
    {"type": "Button", "name": "btn_quiet", "size": [200, 80], "position": [320, 500]},
    {"type": "CheckBox", "name": "cb_music", "size": [80, 80], "position": [320, 300], "children": [
      {"type": "Node", "name": "cb_music_Audio",
       "components": [{"type": "Audio", "name": "cb_music_Audio", "file": "sound/ui/switch.mp3"}]}]},
    {"type": "Button", "name": "twin", "tag": 2, "size": [60, 60], "position": [580, 900]},
    {"type": "Sprite", "name": "pic", "picture": "res/ui/star.png", "position": [100, 100]}]},
  "timeline": {"frameRate": 60, "animations": [{"name": "intro", "start": 0, "end": 10}],
    "tracks": [{"node": "pic", "property": "opacity",
                "frames": [{"frame": 0, "value": 0}, {"frame": 10, "value": 255}]}]}})";

// The widgets' positions in SCREEN_LAYOUT, used as points to tap. A widget moved in the layout
// needs its constant changed too.
const Vec2 PLAY(320, 700);
const Vec2 QUIET(320, 500);
const Vec2 MUSIC(320, 300);

// A screen as the game writes them: it overrides the two handlers; here they record what they get.
class RecordingScreen : public StudioLayer {
  public:
    // `full` chooses between the two set-ups: initWithCSBFile() wires the widgets and sizes the
    // root, initWithFile() does neither.
    static RecordingScreen* load(const std::string& file, bool full = true) {
        auto* screen = new RecordingScreen();
        const bool ok = full ? screen->initWithCSBFile(file) : screen->initWithFile(file);
        EXPECT_TRUE(ok);
        // The caller does not own the screen and must add it to the scene, as show() does, or
        // retain it before the pool drains.
        screen->autorelease();
        return screen;
    }

    void onButtonClick(Ref* sender, TouchEventType type) override {
        // Written as name and number, such as "btn_play:2". A tap gives 0 and 2, for began and
        // ended; a finger sliding off the button gives 0, 1 and 3.
        events.push_back(nameOf(sender) + ":" + std::to_string(static_cast<int>(type)));
    }
    void onCheckBoxClick(Ref* sender, CheckBox::EventType type) override {
        // The word "box" tells a check box's change of state from a touch event, whose numbers
        // overlap with it.
        events.push_back(nameOf(sender) + ":box" + std::to_string(static_cast<int>(type)));
    }

    std::vector<std::string> events;

  private:
    static std::string nameOf(Ref* sender) {
        auto* node = dynamic_cast<Node*>(sender);
        return node ? node->getName() : "?";
    }
};

class LayoutScreen : public engine::testing::RenderingTest {
  protected:
    void SetUp() override {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->addSearchPath(engine.writablePath(), true);
        files->createDirectory(engine.writablePath() + "res");
        // Written as screen.json, while show() asks for res/screen.csb: the engine has to find the
        // layout under the other extension.
        files->writeStringToFile(SCREEN_LAYOUT, engine.writablePath() + "res/screen.json");
        // Sets the 640 by 960 screen that the size of the root and the centre of the background
        // are checked against.
        ZNVisibleRect::setupVisibleRect(640, 960);
        ZNAudioUtil::getInstance()->loadAudioConfig();
        // Comes after the audio set-up, so effects() starts from an empty record whatever was
        // played before.
        engine::AudioEngine::getInstance()->clearRecord();
        scene = engine.runScene();
    }

    RecordingScreen* show(bool full = true) {
        RecordingScreen* screen = RecordingScreen::load("res/screen.csb", full);
        scene->addChild(screen);
        return screen;
    }

    // The effects played since the test began, by path.
    static std::vector<std::string> effects() {
        // Keeps the order of playing and the repeats. Other audio operations are left out, so
        // music does not disturb the counts.
        std::vector<std::string> paths;
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->getRecord()) {
            if (call.operation == "playEffect") {
                paths.push_back(call.path);
            }
        }
        return paths;
    }

    using Strings = std::vector<std::string>;
    engine::Scene* scene = nullptr;
};

TEST_F(LayoutScreen, AButtonReachesTheHandlerForEveryTouchTypeAndSoundsOnlyWhenReleasedOverIt) {
    RecordingScreen* screen = show();
    engine.tap(PLAY);
    EXPECT_EQ(screen->events, (Strings{"btn_play:0", "btn_play:2"}));
    EXPECT_EQ(effects(), Strings{"sound/ui/play.mp3"});

    screen->events.clear();
    engine.touchBegan(PLAY);
    // The button covers y = 660 to 740, so at y = 100 the finger is far off it. The touch ends as
    // type 3 instead of 2, and the count of effects stays at the one from the tap above.
    engine.touchMoved(Vec2(320, 100));
    engine.touchEnded(Vec2(320, 100));
    EXPECT_EQ(screen->events, (Strings{"btn_play:0", "btn_play:1", "btn_play:3"}));
    EXPECT_EQ(effects().size(), 1u);
}

TEST_F(LayoutScreen, OnlyAWidgetWithItsAudioChildSoundsAndOnlyWhileAllAudioAndVoiceAreOn) {
    RecordingScreen* screen = show();
    engine.tap(QUIET);
    EXPECT_TRUE(effects().empty());

    // The two switches are tried one at a time: first all audio off, then all audio on again with
    // the voice switched off.
    ZNAudioUtil::getInstance()->closeAllAudio();
    engine.tap(PLAY);
    ZNAudioUtil::getInstance()->openAllAudio();
    ZNAudioUtil::getInstance()->switchAllAudioByVoice();
    engine.tap(MUSIC);
    EXPECT_TRUE(effects().empty());
    // The handlers still get every event, so the audio state silences the sound and not the
    // routing.
    EXPECT_EQ(screen->events,
              (Strings{"btn_quiet:0", "btn_quiet:2", "btn_play:0", "btn_play:2", "cb_music:box0"}));
}

TEST_F(LayoutScreen, ACheckBoxSoundsOnEveryChangeAndItsCallbackTakesTheHandlersPlace) {
    RecordingScreen* screen = show();
    engine.tap(MUSIC);
    engine.tap(MUSIC);
    EXPECT_EQ(effects(), (Strings{"sound/ui/switch.mp3", "sound/ui/switch.mp3"}));

    Strings boxEvents;
    // Replaces the screen's onCheckBoxClick() for check boxes but not the click sound, which is
    // why the third tap still adds an effect.
    screen->setCheckBoxCallback([&boxEvents](Ref*, CheckBox::EventType type) {
        boxEvents.push_back(std::to_string(static_cast<int>(type)));
    });
    screen->events.clear();
    engine.tap(MUSIC);
    // The box changes state with each tap, so the third change has the same type as the first.
    EXPECT_EQ(boxEvents, Strings{"0"});
    EXPECT_TRUE(screen->events.empty());
    EXPECT_EQ(effects().size(), 3u);
}

TEST_F(LayoutScreen, AButtonGivenACallbackByNameLosesTheHandlerAndTheSoundAnEmptyCallbackKeepsBoth) {
    RecordingScreen* screen = show();
    // A lookup without a callback leaves the button's wiring alone, as the tap that follows shows
    // with its two events and one sound.
    ASSERT_NE(screen->findViewByName<Button*>(screen->getRootNode(), "btn_play"), nullptr);
    engine.tap(PLAY);
    EXPECT_EQ(screen->events.size(), 2u);
    EXPECT_EQ(effects().size(), 1u);

    std::vector<TouchEventType> own;
    // The callback takes the place of the button's touch listener, which carried both the routing
    // and the sound. The counts therefore stay at 2 events and 1 effect after the next tap.
    Button* play = screen->findViewByName<Button*>(
        screen->getRootNode(), "btn_play", [&own](Ref*, TouchEventType type) { own.push_back(type); });
    ASSERT_NE(play, nullptr);
    engine.tap(PLAY);
    EXPECT_EQ(own, (std::vector<TouchEventType>{TouchEventType::BEGAN, TouchEventType::ENDED}));
    EXPECT_EQ(screen->events.size(), 2u);
    EXPECT_EQ(effects().size(), 1u);
}

TEST_F(LayoutScreen, ACheckBoxGivenACallbackByNameKeepsItsCheckBoxRoutingAndSound) {
    RecordingScreen* screen = show();
    std::vector<TouchEventType> own;
    // A check box reports touches and changes of state separately. The callback takes the touches,
    // while the change still goes to the handler and plays the sound, so one tap gives two touch
    // events and one box event.
    ASSERT_NE(screen->findViewByName<CheckBox*>(screen->getRootNode(), "cb_music",
                                                [&own](Ref*, TouchEventType type) { own.push_back(type); }),
              nullptr);
    engine.tap(MUSIC);
    EXPECT_EQ(own, (std::vector<TouchEventType>{TouchEventType::BEGAN, TouchEventType::ENDED}));
    EXPECT_EQ(screen->events, Strings{"cb_music:box0"});
    EXPECT_EQ(effects(), Strings{"sound/ui/switch.mp3"});
}

TEST_F(LayoutScreen, ALookupOfAnotherKindFindsNothingAndAttachesNothing) {
    RecordingScreen* screen = show();
    bool called = false;
    auto mark = [&called](Ref*, TouchEventType) { called = true; };
    // The name exists but belongs to a button, so the kind has to match before the callback is
    // attached. The next two lookups fail for an unknown name and a null root.
    EXPECT_EQ(screen->findViewByName<CheckBox*>(screen->getRootNode(), "btn_play", mark), nullptr);
    EXPECT_EQ(screen->findViewByName<Button*>(screen->getRootNode(), "missing", mark), nullptr);
    EXPECT_EQ(screen->findViewByName<Button*>(nullptr, "btn_play", mark), nullptr);
    // A sprite is found by its name, but it is no widget and takes no touches, so the callback
    // must be left aside without making the lookup fail.
    EXPECT_NE(screen->findViewByName<engine::Sprite*>(screen->getRootNode(), "pic", mark), nullptr);
    engine.tap(PLAY);
    EXPECT_FALSE(called);
    // Both events of the tap reached the handler, so the failed lookups did not disturb the
    // button's own wiring.
    EXPECT_EQ(screen->events.size(), 2u);
}

TEST_F(LayoutScreen, OfTwoWidgetsOfOneNameTheFirstInTheWalkIsFoundNotTheShallower) {
    RecordingScreen* screen = show();
    Button* twin = screen->findViewByName<Button*>(screen->getRootNode(), "twin");
    ASSERT_NE(twin, nullptr);
    // The walk goes down into "group" before it looks at that node's later siblings. It meets the
    // twin with tag 1 first, although the one with tag 2 hangs directly under the root.
    EXPECT_EQ(twin->getTag(), 1);
}

TEST_F(LayoutScreen, TheFullSetUpSizesTheRootToTheScreenAndRunsTheTimeline) {
    RecordingScreen* screen = show();
    // The layout says 320 by 480, so this size can come only from the set-up.
    EXPECT_EQ(screen->getRootNode()->getContentSize(), Size(640, 960));
    EXPECT_EQ(screen->getRootNode()->getParent(), screen->getUILayer());
    ASSERT_NE(screen->getActionTimeLine(), nullptr);
    screen->getActionTimeLine()->play("intro", false);
    // Ten steps cover frames 0 to 10 of a timeline with 60 frames a second, in which the opacity
    // of "pic" climbs from 0 to 255.
    engine.step(10);
    EXPECT_EQ(screen->getRootNode()->findByName("pic")->getOpacity(), 255);
}

TEST_F(LayoutScreen, TheBareSetUpNeitherSizesNorWiresNorRunsATimeline) {
    RecordingScreen* screen = show(false);
    ASSERT_NE(screen->getRootNode(), nullptr);
    // The size written in the layout file, left as it is.
    EXPECT_EQ(screen->getRootNode()->getContentSize(), Size(320, 480));
    EXPECT_EQ(screen->getActionTimeLine(), nullptr);
    // The button is there but has no listener of the screen, so the tap reaches neither the
    // handler nor the sound.
    engine.tap(PLAY);
    EXPECT_TRUE(screen->events.empty());
    EXPECT_TRUE(effects().empty());
}

TEST_F(LayoutScreen, AMissingLayoutLeavesAnEmptyScreenOnWhichEveryLookupFindsNothing) {
    StudioLayer* screen = StudioLayer::createWithCSB("res/no_such_screen.csb");
    // A layout that fails to load gives a screen without a root, not a null pointer. Callers
    // notice the failure by the null root.
    ASSERT_NE(screen, nullptr);
    scene->addChild(screen);
    EXPECT_EQ(screen->getRootNode(), nullptr);
    EXPECT_EQ(screen->getActionTimeLine(), nullptr);
    EXPECT_EQ(screen->findViewByName<Node*>(screen->getRootNode(), "btn_play"), nullptr);
    // Has no result to check; the point is that it returns on a screen with no root.
    screen->setMusicClick("cb_music");
    EXPECT_TRUE(engine.logContains("no_such_screen"));
}

TEST_F(LayoutScreen, TheBackgroundIsOneSpriteWhosePictureASecondCallChanges) {
    RecordingScreen* screen = show();
    screen->setBackground("res/ui/panel.png");
    screen->setBackground("res/ui/star.png");
    // One child after two calls: the second changes the picture of the sprite already there
    // instead of laying another one over it.
    ASSERT_EQ(screen->getBgLayer()->getChildrenCount(), 1u);
    auto* sprite = dynamic_cast<engine::Sprite*>(screen->getBgLayer()->getChildren().at(0));
    ASSERT_NE(sprite, nullptr);
    // Works by identity: the cache hands out the texture it already holds for a path, so equal
    // pointers mean the same picture.
    EXPECT_EQ(sprite->getTexture(), engine::TextureCache::getInstance()->addImage("res/ui/star.png"));
    EXPECT_FLOAT_EQ(sprite->getScale(), 1.05f);
    // The middle of the 640 by 960 screen.
    EXPECT_EQ(sprite->getPosition(), Vec2(320, 480));
}

TEST_F(LayoutScreen, TheMusicSwitchTurnsAllAudioOffAndOnAndShowsSelectedWhileOff) {
    RecordingScreen* screen = show();
    // Gives the box a callback of its own, which is why the screen's handler records nothing in
    // this test.
    screen->setMusicClick("cb_music");
    auto* box = screen->findViewByName<CheckBox*>(screen->getRootNode(), "cb_music");
    EXPECT_FALSE(box->isSelected());

    // Selected means muted, so the first tap selects the box and turns the audio off, and the
    // second undoes both.
    engine.tap(MUSIC);
    EXPECT_FALSE(ZNAudioUtil::getInstance()->getAudioState());
    EXPECT_TRUE(box->isSelected());
    engine.tap(MUSIC);
    EXPECT_TRUE(ZNAudioUtil::getInstance()->getAudioState());
    EXPECT_EQ(effects(), (Strings{"sound/ui/bt_common.mp3", "sound/ui/switch.mp3"}));
    EXPECT_TRUE(screen->events.empty());
}

}  // namespace
