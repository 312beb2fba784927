// The map's level-up popup and diploma: the old level's unicorn turns into the new one's after 3.1 s, the
// button acts only once the entry has played and then shows the interstitial and the new unicorn on the bar;
// the diploma shows the day's date with English ordinals, once per installation, and a tap removes it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "component/progress/LVManager.h"
#include "engine/render/Image.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/testing/CaseName.h"
#include "engine/testing/Pictures.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"
#include "tests/Classes/scene/MapTest.h"

namespace {

namespace script = javatest::script;

// The unicorns' colours: level 1 lilac, level 2 pink.
const engine::Color4B LEVEL_ONE(200, 170, 230, 255);
const engine::Color4B LEVEL_TWO(240, 140, 185, 255);

class MapCelebrationsTest : public maptest::MapTest {
  protected:
    // All seven modules of level 1 done: the map applies level 2.
    void completeLevelOne() {
        for (int module = 0; module < 7; ++module) {
            LVManager::getInstance()->finishModuleTask(static_cast<LVManager::Module>(module));
        }
    }
    void completeLastLevel() {
        LVManager* levels = LVManager::getInstance();
        levels->upgradeTo(5);
        levels->checkLevelUp();
        completeLevelOne();
    }
    StudioLayer* upgradePopup() const {
        for (engine::Node* child : running()->getChildren()) {
            auto* layer = dynamic_cast<StudioLayer*>(child);
            if (layer && layer->getRootNode() && layer->getRootNode()->getName() == "upgrade_root") {
                return layer;
            }
        }
        return nullptr;
    }
    engine::Node* diploma() const {
        for (engine::Node* child : map->getUILayer()->getChildren()) {
            if (child->getName() == "diploma_root") {
                return child;
            }
        }
        return nullptr;
    }
    // The screen's pixel at a point of the design area (y up).
    engine::Color4B pixelAt(float x, float y) {
        return engine::testing::pixelAt(engine.readScreen(), engine::Vec2(x, y));
    }
};

TEST_F(MapCelebrationsTest, TheOldLevelsUnicornTurnsIntoTheNewOnesAfterThreeSeconds) {
    completeLevelOne();
    quietEntry();
    openMap();
    StudioLayer* popup = upgradePopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 2);
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(popup->getRootNode()->findByName("Text"))->getString(),
              "等级2");
    EXPECT_EQ(audio("playEffect").back(), "sound/ui/upgrade2.mp3");

    engine.advance(0.5);
    // The old unicorn sits behind the popup's layers, at its centre, one and a half times its size; its
    // cheek shows at (380, 442).
    EXPECT_TRUE(engine::testing::near(pixelAt(380, 442), LEVEL_ONE, 10))
        << engine::testing::describe(pixelAt(380, 442));
    engine.advance(2.5);  // 3.0 s
    EXPECT_TRUE(engine::testing::near(pixelAt(380, 442), LEVEL_ONE, 10));
    engine.advance(0.2);  // 3.2 s: the new unicorn, 70 points higher
    EXPECT_FALSE(engine::testing::near(pixelAt(380, 442), LEVEL_ONE, 30));
    EXPECT_TRUE(engine::testing::near(pixelAt(380, 512), LEVEL_TWO, 10))
        << engine::testing::describe(pixelAt(380, 512));
}

TEST_F(MapCelebrationsTest, ThePopupsButtonActsOnlyOnceItsEntryHasPlayed) {
    completeLevelOne();
    quietEntry();
    openMap();
    StudioLayer* popup = upgradePopup();
    ASSERT_NE(popup, nullptr);
    engine::Node* button = popup->getRootNode()->findByName("Button");
    engine.advance(1.3);  // "upgrade_in" plays from 1 s to 1.5 s
    tapOn(button);
    EXPECT_EQ(upgradePopup(), popup);
    engine.advance(0.3);
    EXPECT_EQ(popup->getActionTimeLine()->getCurrentAnimationName(), "upgrade_standby");
    tapOn(button);
    EXPECT_EQ(upgradePopup(), nullptr);
    EXPECT_EQ(script::lastArgs(shelltest::ADS, "showInterstitialAds"), (std::vector<std::string>{"grade"}));
    auto* unicorn = dynamic_cast<engine::ui::Button*>(barNode("btn_unicorn"));
    EXPECT_EQ(unicorn->getNormalFile(), "res/assets_ld/map/unicorn_2.png");
}

struct DateCase {
    const char* name;
    int year;
    int month;
    int day;
    const char* text;
    friend void PrintTo(const DateCase& c, std::ostream* out) { *out << c.name; }
};

class DiplomaDates : public ::testing::TestWithParam<DateCase> {};

TEST_P(DiplomaDates, TheDateUsesTheEnglishOrdinalTheShortMonthAndTheYear) {
    EXPECT_EQ(MapScene::diplomaDate(GetParam().year, GetParam().month, GetParam().day), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Days, DiplomaDates,
                         ::testing::Values(DateCase{"First", 2026, 1, 1, "1st.Jan 2026"},
                                           DateCase{"Second", 2026, 1, 2, "2nd.Jan 2026"},
                                           DateCase{"Third", 2026, 2, 3, "3rd.Feb 2026"},
                                           DateCase{"Fourth", 2026, 4, 4, "4th.Apr 2026"},
                                           DateCase{"Eleventh", 2026, 3, 11, "11th.Mar 2026"},
                                           DateCase{"Twelfth", 2026, 5, 12, "12th.May 2026"},
                                           DateCase{"Thirteenth", 2026, 6, 13, "13th.Jun 2026"},
                                           DateCase{"TwentyFirst", 2026, 12, 21, "21st.Dec 2026"},
                                           DateCase{"TwentySecond", 2027, 7, 22, "22nd.Jul 2027"},
                                           DateCase{"TwentyThird", 2026, 10, 23, "23rd.Oct 2026"},
                                           DateCase{"ThirtyFirst", 2026, 8, 31, "31st.Aug 2026"}),
                         engine::testing::CaseName());

TEST_F(MapCelebrationsTest, TheDiplomaShowsTodaysDateAndATapRemovesItOnTheNextStep) {
    completeLastLevel();
    quietEntry();
    openMap();
    engine::Node* shown = diploma();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getLocalZOrder(), 101);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(MapScene::DIPLOMA_KEY, false));
    engine::Node* text = shown->findByName("Text");
    ASSERT_FALSE(text->getChildren().empty());
    auto* date = dynamic_cast<engine::Label*>(text->getChildren().back());  // beside the text's own
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->getString(), "1st.Jan 2026");  // the manual clock's day
    engine.advance(0.6);
    // Its picture stands at the centre of the screen, not at the layout's corner.
    engine::Node* picture = shown->findByName("diploma");
    const engine::Size size = picture->getContentSize();
    const engine::Vec2 centre =
        picture->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    EXPECT_NEAR(centre.x, visible.width * 0.5f, 1.0f);
    EXPECT_NEAR(centre.y, visible.height * 0.5f, 1.0f);
    engine::RetainGuard keep(shown);
    tapOn(picture);
    EXPECT_EQ(diploma(), shown) << "removed on the next step";
    engine.step();
    EXPECT_EQ(diploma(), nullptr);
}

}  // namespace
