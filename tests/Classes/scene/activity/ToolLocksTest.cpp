// The activity scenes' tool locks and rewards on a small activity of the spa base layer that hands them its
// tool callbacks and its rewarded-video results, with a tool table and a catalogue of its own (every badge
// kind and two coverage tools at known places), real touches on the shelf, the manual clock, and rewarded
// videos from our Java side. The three scenes' rows are each tried where they differ.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "component/progress/AchievementLayer.h"
#include "component/progress/CoinLayer.h"
#include "component/progress/KVRManager.h"
#include "component/progress/LVManager.h"
#include "depends/module/makeup/SpaLayer.h"
#include "depends/znlibrary/ads/QVRewardAdsDelegate.h"
#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "depends/znlibrary/ads/ZNRewardManager.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "engine/audio/AudioEngine.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Director.h"
#include "engine/testing/CaseName.h"
#include "scene/activity/ToolLocks.h"
#include "tests/Classes/depends/module/ActivityTest.h"

namespace {

using activitytest::ActivityTest;
using engine::Vec2;
using engine::testing::centreOf;
namespace script = javatest::script;

// The tools, one page: video (1), star (2), level (3), video and level (4), rouge (5), plain (6), a video
// tool without a reward value (7: its video badge comes from "coin").
const char* const TABLE =
    "tag,page,defaultImg,selectImg,useImg,defaultEffect,beforeEffect,usingEffect,afterEffect,clickEffect,"
    "logic,particle,boneName,soundLoop,soundClick,dragPoint,responsePoint,actionPoint,targetPath,brushPath,"
    "coin,reward,lv\n"
    "video,1,content/sample/tools/cream.png,,content/sample/tools/cream_use.png,none,none,none,none,none,"
    "OperateLogic,,,,,,,,,,,lock_video,\n"
    "star,1,content/sample/tools/mud.png,,content/sample/tools/mud_use.png,none,none,none,none,none,"
    "OperateLogic,,,,,,,,,,lock_star,,\n"
    "level,1,content/sample/tools/comb.png,,content/sample/tools/comb_use.png,none,none,none,none,none,"
    "OperateLogic,,,,,,,,,,,,3\n"
    "both,1,content/sample/tools/eye.png,,content/sample/tools/eye_use.png,none,none,none,none,none,"
    "OperateLogic,,,,,,,,,,,lock_both,3\n"
    "rouge,1,content/sample/tools/earings.png,,content/sample/tools/earings_use.png,none,none,none,none,none,"
    "OperateLogic,,,,,,,,,,lock_star,,\n"
    "plain,1,content/sample/tools/cream.png,,content/sample/tools/cream_use.png,none,none,none,none,none,"
    "OperateLogic,,,,,,,,,,,,\n"
    "coinvideo,1,content/sample/tools/mud.png,,content/sample/tools/mud_use.png,none,none,none,none,none,"
    "OperateLogic,,,,,,,,,,lock_video,,\n";

// "lock_star" pays a star reward of 4 (half the time); "lock_price" is a price; the grid's "lock_items".
const char* const CATALOGUE =
    "id,mode,sort,type,coin,icon_url,res\n"
    "94001,2,lock_video,1,,,\n"
    "94002,2,lock_both,1,,,\n"
    "94003,2,lock_star,2,4,,\n"
    "94004,2,lock_price,2,-4,,\n"
    "94101,2,lock_items,1,,,\n"
    "94102,2,lock_items,1,,,\n";

enum Place { VIDEO = 1, STAR, LEVEL, BOTH, ROUGE, PLAIN, COIN_VIDEO };

// A spa activity whose tools are locked and rewarded by a ToolLocks of the row given.
class LockedSpa : public activitytest::SampleActivity<SpaLayer, LockedSpa>, public QVRewardAdsDelegate {
  public:
    static LockedSpa* create(const ToolLockRow& row) { return make("content/locks/tools.csv", row); }
    ~LockedSpa() override { ZNRewardManager::getInstance()->removeDelegate(this); }

    void initModel() override {}
    void replaceModel() override {}
    void preHideModel() override {
        ToolLocks::Scene lent;
        lent.layer = this;
        lent.listener = this;
        lent.starCounter = [this] { return counter; };
        lent.refreshGrid = [this] { ++gridRefreshes; };
        lent.chooseRewardedItem = [this](const std::string& category, long item) {
            chosen.push_back(category + " " + std::to_string(item));
        };
        locks.setScene(lent);
        ZNRewardManager::getInstance()->addDelegate(this);
    }
    void toolAdded(Tool* tool) override { locks.toolAdded(tool); }
    bool touchTool(Tool* tool) override { return locks.touchTool(tool); }
    void toolCanNotUse(Tool* tool) override {
        ++refusals;
        locks.toolCanNotUse(tool);
    }
    void onRewardAdsPlayed(const std::string& placement, int code, bool skipped, const std::string& name,
                           int index) override {
        locks.onRewardAdsPlayed(placement, code, skipped, name, index);
    }
    void onRewardAdsStateChanged() override { locks.onRewardAdsStateChanged(); }

    Tool* tool(int place) const { return getToolShelf()->getTool(1, place); }

    ToolLocks locks;
    CoinLayer* counter = nullptr;
    int refusals = 0;
    int gridRefreshes = 0;
    std::vector<std::string> chosen;

  private:
    friend SampleActivity;
    explicit LockedSpa(const ToolLockRow& row) : locks(row) {}
};

class ToolLocksTest : public ActivityTest {
  protected:
    void SetUp() override {
        ActivityTest::SetUp();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->addSearchPath(engine.writablePath(), true);
        files->createDirectory(engine.writablePath() + "content/locks");
        files->writeStringToFile(TABLE, engine.writablePath() + "content/locks/tools.csv");
        files->writeStringToFile(CATALOGUE, engine.writablePath() + "configs/lock_items.csv");
        KVRManager::getInstance()->initConfig("configs/lock_items.csv");
        ZNAudioUtil::getInstance()->loadAudioConfig();
        ZNAdsManager::getInstance()->setEnginePrepared(true);
    }
    void TearDown() override {
        ZNAdsManager::getInstance()->setEnginePrepared(false);
        ActivityTest::TearDown();
    }

    LockedSpa* open(const ToolLockRow& row) {
        layer = LockedSpa::create(row);
        EXPECT_NE(layer, nullptr);
        scene->addChild(layer);
        layer->counter = CoinLayer::create("res/star.csb");
        layer->addToUILayer(layer->counter, 110);
        engine.step();
        engine::AudioEngine::getInstance()->clearRecord();
        script::reset();
        return layer;
    }

    static std::vector<int> badgesOf(Tool* tool) {
        std::vector<int> tags;
        for (int tag : {ToolLocks::LOCK_TAG, ToolLocks::VIDEO_TAG, ToolLocks::LEVEL_TAG}) {
            if (tool->getChildByTag(tag) != nullptr) {
                tags.push_back(tag);
            }
        }
        return tags;
    }
    static size_t played(const std::string& path) {
        size_t count = 0;
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->getRecord()) {
            count += call.operation == "playEffect" && call.path == path;
        }
        return count;
    }
    void tapTool(int place) {
        engine.tap(centreOf(layer->tool(place)));
        engine.step();
    }
    // The Java side's video runs its second and reports; the outcome reaches the listeners a frame later.
    void videoPlays() {
        javatest::later::advance(1.0);
        engine.step(3);
    }
    bool screenLocked() const { return layer->getChildByTag(34817) != nullptr; }
    AchievementLayer* diamondPage() const {
        for (engine::Node* child : layer->getUILayer()->getChildren()) {
            if (auto* page = dynamic_cast<AchievementLayer*>(child)) {
                return page;
            }
        }
        return nullptr;
    }
    engine::Label* risingText() const {
        for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren()) {
            auto* label = dynamic_cast<engine::Label*>(child);
            if (label != nullptr && label->getString() == ToolLocks::LEVEL_REFUSAL) {
                return label;
            }
        }
        return nullptr;
    }
    static int wallet() { return KVRManager::getInstance()->getTotalVGC(); }

    LockedSpa* layer = nullptr;
};

using Tags = std::vector<int>;

TEST_F(ToolLocksTest, EachToolIsBadgedByItsColumnsAndTheLevel) {
    open(ToolLockRow::SPA);
    EXPECT_EQ(badgesOf(layer->tool(VIDEO)), Tags{30});
    EXPECT_EQ(badgesOf(layer->tool(STAR)), Tags{});
    EXPECT_EQ(badgesOf(layer->tool(LEVEL)), Tags{50});
    EXPECT_EQ(badgesOf(layer->tool(BOTH)), (Tags{30, 50}));
    EXPECT_EQ(badgesOf(layer->tool(PLAIN)), Tags{});
    EXPECT_EQ(badgesOf(layer->tool(COIN_VIDEO)), Tags{30}) << "a video kind in \"coin\" badges too";
    EXPECT_EQ(layer->locks.getVideoBadges().size(), 3u);

    Tool* level = layer->tool(LEVEL);
    engine::Node* badge = level->getChildByTag(ToolLocks::LEVEL_TAG);
    EXPECT_EQ(badge->getPosition(),
              Vec2(level->getContentSize().width / 2, level->getContentSize().height / 2 - 5));
    ASSERT_EQ(badge->getChildren().size(), 1u);
    auto* label = dynamic_cast<engine::Label*>(badge->getChildren().at(0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "等级3");
    EXPECT_FLOAT_EQ(label->getTTFConfig().fontSize, 16) << "the spa's size";

    for (int place : {VIDEO, LEVEL, BOTH, COIN_VIDEO}) {
        EXPECT_FALSE(layer->touchTool(layer->tool(place))) << place;
    }
    for (int place : {STAR, ROUGE, PLAIN}) {
        EXPECT_TRUE(layer->touchTool(layer->tool(place))) << place;
    }
}

TEST_F(ToolLocksTest, AToolOfTheReachedLevelHasNoLevelBadge) {
    LVManager::getInstance()->setLevel(3);
    open(ToolLockRow::SPA);
    EXPECT_EQ(badgesOf(layer->tool(LEVEL)), Tags{});
    EXPECT_EQ(badgesOf(layer->tool(BOTH)), Tags{30});
}

// The coverage rectangle: the make-up's rouge works over the cheeks, every other tool over the face; the back
// spa sets the reward up only when the catalogue's draw at the tool's addition pays (a price never does).
struct CoverageCase {
    const char* name;
    const ToolLockRow* row;
    int place;
    bool enabled;
    engine::Rect rect;
    friend void PrintTo(const CoverageCase& c, std::ostream* out) { *out << c.name; }
};

class Coverage : public ToolLocksTest, public ::testing::WithParamInterface<CoverageCase> {};

TEST_P(Coverage, StarToolsCoverTheirRowsRectangle) {
    const CoverageCase& c = GetParam();
    open(*c.row);
    Tool* tool = layer->tool(c.place);
    EXPECT_EQ(tool->getPrecentEnable(), c.enabled);
    if (c.enabled) {
        EXPECT_EQ(tool->getPrecentRect(), c.rect);
    }
}

const engine::Rect FACE(93.9f, 393.5f, 450, 500);
const engine::Rect CHEEKS(218.7f, 423.5f, 200, 100);

INSTANTIATE_TEST_SUITE_P(
    Rows, Coverage,
    ::testing::Values(CoverageCase{"MakeUpStar", &ToolLockRow::MAKE_UP, STAR, true, FACE},
                      CoverageCase{"MakeUpRouge", &ToolLockRow::MAKE_UP, ROUGE, true, CHEEKS},
                      CoverageCase{"SpaRouge", &ToolLockRow::SPA, ROUGE, true, FACE},
                      CoverageCase{"PlainTool", &ToolLockRow::SPA, PLAIN, false, FACE}),
    engine::testing::CaseName());

TEST_F(ToolLocksTest, TheBackSpaSetsNoCoverageRewardForAToolWhoseDrawDoesNotPay) {
    std::string table = TABLE;
    const std::string star = ",lock_star,,\n";
    table.replace(table.find(star), star.size(), ",lock_price,,\n");
    engine::FileUtils::getInstance()->writeStringToFile(table,
                                                        engine.writablePath() + "content/locks/tools.csv");
    open(ToolLockRow::BACK_SPA);
    EXPECT_FALSE(layer->tool(STAR)->getPrecentEnable());
    layer->locks.toolPrecentCallback(layer->tool(STAR), 1.0f);
    EXPECT_EQ(LVManager::getInstance()->getCurrentModule(), LVManager::NECK_DES);
}

// 0.29 pays nothing; 0.3 pays and counts once; the same tool at 0.3 again, or a step paying after it,
// nothing.
TEST_F(ToolLocksTest, TheCoverageRewardPaysOncePerToolAtThirtyPercent) {
    LVManager* levels = LVManager::getInstance();
    levels->initLvTaskConfig("configs/tavi0002_levelup_criteria.csv");
    levels->resetOperating(LVManager::SPA);
    open(ToolLockRow::SPA);
    Tool* star = layer->tool(STAR);
    const float before = levels->taskCurModulePrecent();
    layer->locks.toolPrecentCallback(star, 0.29f);
    EXPECT_TRUE(star->getPrecentEnable());
    EXPECT_FLOAT_EQ(levels->taskCurModulePrecent(), before);
    layer->locks.toolPrecentCallback(star, 0.3f);
    EXPECT_FALSE(star->getPrecentEnable());
    const float once = levels->taskCurModulePrecent();
    EXPECT_GT(once, before);
    const int paid = wallet();
    EXPECT_TRUE(paid == 0 || paid == 4) << paid;
    layer->locks.toolPrecentCallback(star, 0.3f);
    EXPECT_FALSE(ToolLocks::payOnce(star, Vec2::ZERO, layer->counter)) << "a step finds the flag off";
    EXPECT_FLOAT_EQ(levels->taskCurModulePrecent(), once);
    engine.advance(1.5);
    EXPECT_EQ(wallet(), paid);
}

// A tap on a video tool asks for its video 0.25 s later under a 1 s lock (spa); the watched video takes the
// badge off and stores the unlock. A touch on nothing afterwards refuses nothing: the router forgot the tool.
TEST_F(ToolLocksTest, ARefusedVideoToolAsksForItsVideoAndATapOnNothingRefusesNothingMore) {
    open(ToolLockRow::SPA);
    ToolManager::getInstance()->setShouldSavedTool(true);
    tapTool(VIDEO);
    EXPECT_EQ(layer->refusals, 1);
    EXPECT_EQ(played(ToolLocks::UNLOCK_SOUND), 1u);
    EXPECT_EQ(layer->locks.getWaitingTool(), layer->tool(VIDEO));
    EXPECT_TRUE(screenLocked());
    EXPECT_EQ(ToolManager::getInstance()->getSavedTool(), nullptr);
    EXPECT_EQ(script::count("QVAdsManager", "showRewardedAds"), 0);
    engine.advance(0.25);
    EXPECT_EQ(script::count("QVAdsManager", "showRewardedAds"), 1);
    EXPECT_EQ(script::lastArgs("QVAdsManager", "showRewardedAds"), std::vector<std::string>{"freeElement"});

    engine.tap(Vec2(320, 700));  // the face: no tool there
    engine.step();
    EXPECT_EQ(layer->refusals, 1);
    EXPECT_EQ(played(ToolLocks::UNLOCK_SOUND), 1u);

    videoPlays();
    EXPECT_FALSE(screenLocked());
    EXPECT_EQ(badgesOf(layer->tool(VIDEO)), Tags{});
    EXPECT_EQ(layer->locks.getWaitingTool(), nullptr);
    EXPECT_EQ(layer->locks.getVideoBadges().size(), 2u);
    EXPECT_EQ(played(ToolLocks::GOT_SOUND), 1u);
    EXPECT_EQ(KVRManager::getInstance()->isFree("lock_video", 0), 0) << "the unlock is stored";
    EXPECT_TRUE(layer->touchTool(layer->tool(VIDEO)));
    EXPECT_EQ(layer->gridRefreshes, 0) << "the spa has no grid";
}

// A tool's request is its scene's own: another scene listening hears nothing of it, and a video watched to
// the end after the scene went still stores the tool's unlock.
TEST_F(ToolLocksTest, AToolsVideoIsAnsweredToItsSceneAloneAndUnlocksEvenAfterTheSceneWent) {
    // Made first: the router then belongs to the scene opened after it.
    LockedSpa* other = LockedSpa::create(ToolLockRow::SPA);
    scene->addChild(other);
    open(ToolLockRow::SPA);
    tapTool(VIDEO);
    engine.advance(0.3);
    ASSERT_EQ(script::count("QVAdsManager", "showRewardedAds"), 1);
    layer->removeFromParent();
    layer = nullptr;
    videoPlays();
    EXPECT_EQ(KVRManager::getInstance()->isFree("lock_video", 0), 0) << "the unlock is stored";
    EXPECT_EQ(played(ToolLocks::GOT_SOUND), 0u) << "the other scene heard nothing";
    EXPECT_EQ(badgesOf(other->tool(VIDEO)), Tags{30});
}

TEST_F(ToolLocksTest, ASceneGoneWithinAQuarterSecondAsksForNoVideo) {
    open(ToolLockRow::BACK_SPA);
    tapTool(VIDEO);
    engine.advance(0.1);
    layer->removeFromParent();
    layer = nullptr;
    engine.advance(0.5);
    EXPECT_EQ(script::count("QVAdsManager", "showRewardedAds"), 0);
    EXPECT_FALSE(ZNRewardManager::getInstance()->hasPendingRequest());
}

TEST_F(ToolLocksTest, AToolWithoutARewardValueAsksForNothing) {
    open(ToolLockRow::SPA);
    tapTool(COIN_VIDEO);
    EXPECT_EQ(layer->refusals, 1);
    EXPECT_EQ(layer->locks.getWaitingTool(), nullptr);
    EXPECT_EQ(played(ToolLocks::UNLOCK_SOUND), 0u);
    engine.advance(0.5);
    EXPECT_EQ(script::count("QVAdsManager", "showRewardedAds"), 0);
}

// A tool with both badges is refused by its video first; once the video is watched, by its level.
TEST_F(ToolLocksTest, AVideoAndLevelToolStaysRefusedAfterTheVideoUntilTheLevelIsReached) {
    open(ToolLockRow::SPA);
    tapTool(BOTH);
    EXPECT_EQ(diamondPage(), nullptr);
    engine.advance(0.3);
    videoPlays();
    EXPECT_EQ(badgesOf(layer->tool(BOTH)), Tags{50});
    EXPECT_FALSE(layer->touchTool(layer->tool(BOTH)));
    tapTool(BOTH);
    EXPECT_EQ(layer->refusals, 2);
    ASSERT_NE(diamondPage(), nullptr) << "the spa opens the diamond page";
    EXPECT_EQ(diamondPage()->getLocalZOrder(), 65534);
    EXPECT_EQ(script::count("QVAdsManager", "showRewardedAds"), 1);
}

TEST_F(ToolLocksTest, TheMakeUpsLevelRefusalRisesAndGoes) {
    open(ToolLockRow::MAKE_UP);
    tapTool(LEVEL);
    engine::Label* text = risingText();
    ASSERT_NE(text, nullptr);
    const Vec2 start = text->getPosition();
    Tool* level = layer->tool(LEVEL);
    const engine::Size& size = level->getContentSize();
    const Vec2 centre = level->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    EXPECT_FLOAT_EQ(start.x, centre.x);
    EXPECT_NEAR(start.y, centre.y, 1.0f) << "a frame of its rise";
    engine.advance(1.0);
    // The ease of rate 0.6 moves by t^(1 / 0.6) of the way: a third of it at half the time.
    EXPECT_NEAR(text->getPosition().y - centre.y, 150 * std::pow(0.5f, 1 / 0.6f), 3.0f);
    engine.advance(1.1);
    EXPECT_EQ(risingText(), nullptr);
    EXPECT_EQ(diamondPage(), nullptr);
}

// Results by code and by request: a skipped tool video alerts and ends the wait, so a paid grid video after
// it leaves the tool's badge on and (make-up) chooses its own item; a video not shown alerts (code 2) too.
struct ResultCase {
    const char* name;
    const ToolLockRow* row;
    bool skipped;
    const char* failing;  // the Java method scripted to fail the request: "" for none
    const char* alert;    // the scene's alert, "" for none
    friend void PrintTo(const ResultCase& c, std::ostream* out) { *out << c.name; }
};

class Results : public ToolLocksTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(Results, EveryOutcomeOfTheToolsRequestEndsTheWait) {
    const ResultCase& c = GetParam();
    open(*c.row);
    ZNRewardManager::getInstance()->setRewardAvailable(true);
    javatest::callVoid(phone->ads, "setVideosSkipped", "(Z)V", c.skipped ? JNI_TRUE : JNI_FALSE);
    if (*c.failing != 0) {
        script::answer("QVAdsManager", c.failing, false);
    }
    tapTool(VIDEO);
    engine.advance(0.3);
    videoPlays();
    EXPECT_EQ(layer->locks.getWaitingTool(), nullptr);
    EXPECT_EQ(badgesOf(layer->tool(VIDEO)).empty(), false);
    if (*c.alert == 0) {
        EXPECT_EQ(script::count("ZNSystemFunction", "popAlertDialog"), 0);
    } else {
        EXPECT_EQ(script::lastArgs("ZNSystemFunction", "popAlertDialog"),
                  (std::vector<std::string>{c.alert, ""}));
    }
    EXPECT_EQ(KVRManager::getInstance()->isFree("lock_video", 0), 1);

    // The grid's own video for item 2 of "lock_items", paid: it is the grid's, not the tool's.
    script::restore("QVAdsManager", "showRewardedAds");
    javatest::callVoid(phone->ads, "setVideosSkipped", "(Z)V", JNI_FALSE);
    ZNRewardManager::getInstance()->showRewardAd("lock_items", 2);
    videoPlays();
    EXPECT_EQ(badgesOf(layer->tool(VIDEO)), Tags{30});
    EXPECT_EQ(KVRManager::getInstance()->isFree("lock_items", 2), 0);
    const bool grid = c.row == &ToolLockRow::MAKE_UP;
    EXPECT_EQ(layer->chosen, grid ? std::vector<std::string>{"lock_items 2"} : std::vector<std::string>{});
    EXPECT_EQ(layer->gridRefreshes, grid ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, Results,
                         ::testing::Values(ResultCase{"SpaSkipped", &ToolLockRow::SPA, true, "",
                                                      "视频暂时无法播放，请稍后再试！"},
                                           ResultCase{"BackSpaSkipped", &ToolLockRow::BACK_SPA, true, "",
                                                      "视频暂时无法播放，请稍后再试！！"},
                                           ResultCase{"MakeUpSkipped", &ToolLockRow::MAKE_UP, true, "",
                                                      "视频暂时无法播放，请稍后再试！"},
                                           ResultCase{"SpaNotShown", &ToolLockRow::SPA, false,
                                                      "showRewardedAds", "视频暂时无法播放，请稍后再试！"}),
                         engine::testing::CaseName());

// The make-up's video badges follow the video's availability: the lock badge (refusing nothing) while none
// can be offered, the video badge again when one can.
TEST_F(ToolLocksTest, TheMakeUpsVideoBadgesFollowTheAvailability) {
    script::answer("QVAdsManager", "isRewardAdsAvailable", false);
    open(ToolLockRow::MAKE_UP);
    EXPECT_EQ(badgesOf(layer->tool(VIDEO)), Tags{20});
    tapTool(VIDEO);
    EXPECT_EQ(played(ToolLocks::UNLOCK_SOUND), 0u);
    EXPECT_EQ(layer->locks.getWaitingTool(), nullptr);

    script::answer("QVAdsManager", "isRewardAdsAvailable", true);
    layer->onRewardAdsStateChanged();
    EXPECT_EQ(badgesOf(layer->tool(VIDEO)), Tags{30});
    EXPECT_EQ(layer->gridRefreshes, 1);
    script::answer("QVAdsManager", "isRewardAdsAvailable", false);
    layer->onRewardAdsStateChanged();
    EXPECT_EQ(badgesOf(layer->tool(VIDEO)), Tags{20});
}

}  // namespace
