// The three activity scenes on their frame, each on a tool table of its own (three pages of plain tools),
// with the phone's services on the real Java virtual machine, the game's switcher, real touches on the bar
// and the manual clock: what each build makes where, the bar's moves and the finish per scene, the back
// key, the stage steps, the first entry (the bar's entry once per scene object, the hand prompt once per
// run), the finished-task reward, the make-up's done button, preview and remover table, and the back spa
// entered through the switcher, written out as a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "component/progress/AchievementLayer.h"
#include "component/progress/CoinLayer.h"
#include "component/progress/KVRManager.h"
#include "component/progress/LVManager.h"
#include "component/progress/ModuleSettlementLayer.h"
#include "depends/component/data/GameData.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/component/ui/UIButtonLayer.h"
#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "depends/znlibrary/ads/ZNRewardManager.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "engine/audio/AudioEngine.h"
#include "engine/nodes/Label.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/testing/CaseName.h"
#include "engine/ui/Button.h"
#include "engine/ui/Timeline.h"
#include "scene/BackSpaScene.h"
#include "scene/HomeDecoManager.h"
#include "scene/MakeUpScene.h"
#include "scene/SceneEnter.h"
#include "scene/SpaScene.h"
#include "tests/Classes/depends/module/ActivityTest.h"
#include "tests/Classes/depends/znlibrary/tolm/TolmJava.h"
#include "tests/Classes/scene/ShellTest.h"

namespace {

using engine::Node;
using engine::Vec2;
using engine::testing::centreOf;
using shelltest::shown;
namespace script = javatest::script;

const char* const MOVE_LINE = "HomeScene------------------>enterScene----click------> ";

// Three pages: two tools on page 1, one on each of pages 2 and 3. The second tool is locked twice: by a
// rewarded video ("frame_video", whose first catalogue row is a video item) and by level 3.
std::string toolTable() {
    std::string table =
        "tag,page,defaultImg,selectImg,useImg,defaultEffect,beforeEffect,usingEffect,afterEffect,clickEffect,"
        "logic,particle,boneName,soundLoop,soundClick,dragPoint,responsePoint,actionPoint,targetPath,"
        "brushPath,"
        "coin,reward,lv\n";
    const char* rows[][5] = {{"first", "1", "cream", "", ""},
                             {"second", "1", "mud", "frame_video", "3"},
                             {"third", "2", "comb", "", ""},
                             {"fourth", "3", "eye", "", ""}};
    for (const auto& row : rows) {
        table += std::string(row[0]) + "," + row[1] + ",content/sample/tools/" + row[2] +
                 ".png,,content/sample/tools/" + row[2] +
                 "_use.png,none,none,none,none,none,OperateLogic,,,,,,,,,,," + row[3] + "," + row[4] + "\n";
    }
    return table;
}

const char* const FRAME_CATALOGUE =
    "id,mode,sort,type,coin,icon_url,res\n"
    "95001,2,frame_video,1,,,\n";

enum class Kind { MAKE_UP, SPA, BACK_SPA };

const ActivityRow& rowOf(Kind kind) {
    return kind == Kind::MAKE_UP ? ActivityRow::MAKE_UP
           : kind == Kind::SPA   ? ActivityRow::SPA
                                 : ActivityRow::BACK_SPA;
}

class ActivityFrameTest : public activitytest::ActivityTest {
  protected:
    void SetUp() override {
        ActivityTest::SetUp();
        static const bool bound = [] {
            gamenatives::bindAnalytics();
            return true;
        }();
        (void)bound;
        analytics = gamenatives::registeredAnalytics();
        ASSERT_TRUE(tolmtest::registerSdk());
        SceneEnter::getInstance();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->addSearchPath(engine.writablePath(), true);
        for (const char* table :
             {ActivityRow::MAKE_UP.toolTable, ActivityRow::SPA.toolTable, ActivityRow::BACK_SPA.toolTable}) {
            const std::string path = engine.writablePath() + table;
            files->createDirectory(path.substr(0, path.rfind('/')));
            files->writeStringToFile(toolTable(), path);
        }
        files->writeStringToFile(FRAME_CATALOGUE, engine.writablePath() + "configs/frame_items.csv");
        KVRManager::getInstance()->initConfig("configs/frame_items.csv");
        ZNVisibleRect::setupVisibleRect(640, 960);
        ZNAudioUtil::getInstance()->loadAudioConfig();
        ZNAdsManager::getInstance()->setEnginePrepared(true);
        LVManager::getInstance()->initLvTaskConfig("configs/tavi0002_levelup_criteria.csv");
        HomeDecoManager::getInstance()->initData();
        engine::AudioEngine::getInstance()->clearRecord();
        script::reset();
    }
    void TearDown() override {
        scene = engine::Director::getInstance()->getRunningScene();
        ZNAdsManager::getInstance()->setEnginePrepared(false);
        javatest::env()->DeleteLocalRef(analytics);
        ActivityTest::TearDown();
    }

    // A new scene of the kind replaces the running one at once (its entry ends in the same frame).
    void open(Kind kind) {
        engine::Scene* next = kind == Kind::MAKE_UP ? MakeUpScene::createScene()
                              : kind == Kind::SPA   ? SpaScene::createScene()
                                                    : BackSpaScene::createScene();
        engine::Director::getInstance()->replaceScene(next);
        engine.step();
        scene = next;  // the one the fixture clears at the end
        makeUp = nullptr;
        spa = nullptr;
        layer = nullptr;
        for (Node* child : next->getChildren()) {
            if (auto* m = dynamic_cast<MakeUpScene*>(child)) {
                makeUp = m;
                layer = m;
            } else if (auto* s = dynamic_cast<ActivityFrame<SpaLayer>*>(child)) {
                spa = s;
                layer = s;
            }
        }
        ASSERT_NE(layer, nullptr);
    }

    // Calls `what` on the scene's frame, whichever base it stands on.
    template <class F>
    decltype(auto) onFrame(F what) {
        return makeUp != nullptr ? what(static_cast<ActivityFrame<MakeUpLayer>*>(makeUp)) : what(spa);
    }
    ToolPageControl* shelf() {
        return onFrame([](auto* f) { return f->getToolShelf(); });
    }
    UIButtonLayer* bar() {
        return onFrame([](auto* f) { return f->getButtonLayer(); });
    }
    Node* barButton(const std::string& name) { return bar()->getRootNode()->findByName(name); }
    void tapBar(const std::string& name) {
        Node* button = barButton(name);
        ASSERT_NE(button, nullptr) << name;
        engine.tap(centreOf(button));
        engine.step();
    }
    Node* prompt() const { return layer->getUILayer()->getChildByName("prompt"); }
    ModuleSettlementLayer* settlement() const {
        for (Node* child : layer->getChildren()) {
            if (auto* popup = dynamic_cast<ModuleSettlementLayer*>(child)) {
                return popup;
            }
        }
        return nullptr;
    }
    static size_t audio(const std::string& operation, const std::string& path) {
        size_t count = 0;
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->getRecord()) {
            count += call.operation == operation && call.path == path;
        }
        return count;
    }
    static int wallet() { return KVRManager::getInstance()->getTotalVGC(); }

    jobject analytics = nullptr;
    DGLayer* layer = nullptr;
    MakeUpScene* makeUp = nullptr;
    ActivityFrame<SpaLayer>* spa = nullptr;
};

// --- the build ---------------------------------------------------------------------------------------------

struct BuildCase {
    const char* name;
    Kind kind;
    int barZ;
    const char* thirdButton;  // the bar's page or finish button
    int module;               // the module current after the build (the back spa leaves NAIL current)
    const ToolLockRow* locks;
    friend void PrintTo(const BuildCase& c, std::ostream* out) { *out << c.name; }
};

class Builds : public ActivityFrameTest, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(Builds, EachSceneIsBuiltFromItsRow) {
    const BuildCase& c = GetParam();
    LVManager::getInstance()->resetOperating(LVManager::NAIL);
    open(c.kind);
    EXPECT_EQ(shown(), rowOf(c.kind).sceneName);
    EXPECT_EQ(LVManager::getInstance()->getCurrentModule(), c.module);
    EXPECT_EQ(layer->getBgLayer()->getChildren().size(), 1u) << "the background";

    engine::Sprite* table = onFrame([](auto* f) { return f->getTableSprite(); });
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getParent(), layer->getContentLayer());
    EXPECT_EQ(table->getLocalZOrder(), 50);
    EXPECT_EQ(table->getPosition(), Vec2(320, table->getContentSize().height / 2));
    ToolPageControl* tools = shelf();
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->getParent(), table);
    EXPECT_EQ(tools->getPosition(), Vec2(table->getContentSize().width / 2, 120));
    EXPECT_EQ(tools->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(tools->getPages().size(), 3u);
    EXPECT_EQ(ToolManager::getInstance()->getParent(), layer->getContentLayer());
    EXPECT_EQ(ToolManager::getInstance()->getLocalZOrder(), 49);

    ASSERT_NE(bar(), nullptr);
    EXPECT_EQ(bar()->getParent(), layer->getUILayer());
    EXPECT_EQ(bar()->getLocalZOrder(), c.barZ);
    EXPECT_NE(barButton(c.thirdButton), nullptr);
    EXPECT_EQ(barButton("btn_done"), nullptr);
    CoinLayer* counter = onFrame([](auto* f) { return f->getCoinLayer(); });
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->getLocalZOrder(), 110);
    EXPECT_EQ(&onFrame([](auto* f) -> ToolLocks& { return f->getToolLocks(); }).getRow(), c.locks);

    EXPECT_TRUE(ZNRewardManager::getInstance()->hasDelegate(dynamic_cast<QVRewardAdsDelegate*>(layer)));
    EXPECT_EQ(audio("playBackgroundMusic", rowOf(c.kind).music), 1u);
}

INSTANTIATE_TEST_SUITE_P(Scenes, Builds,
                         ::testing::Values(BuildCase{"MakeUp", Kind::MAKE_UP, 101, "btn_next_operation",
                                                     LVManager::MAKE, &ToolLockRow::MAKE_UP},
                                           BuildCase{"Spa", Kind::SPA, 100, "btn_next", LVManager::SPA,
                                                     &ToolLockRow::SPA},
                                           BuildCase{"BackSpa", Kind::BACK_SPA, 100, "btn_next",
                                                     LVManager::NAIL, &ToolLockRow::BACK_SPA}),
                         engine::testing::CaseName());

// The scenes with their build's hooks traced: what ran, in order, and what stood when it ran (the table
// sprite when a tool was added, the background when the bar was made, the shelf on its table when the scene's
// own steps began, the rewarded-video registration when the make-up's logic listener was made).
template <class Scene, class Self>
class Traced : public Scene {
  public:
    // The scene, built and added to `parent`; null when the build failed.
    static Self* make(Node* parent) {
        auto* traced = new Self();
        if (!(traced->initWithNoFile() && traced->buildFrame())) {
            delete traced;
            return nullptr;
        }
        traced->autorelease();
        parent->addChild(traced);
        return traced;
    }
    static std::vector<std::string> build(Node* parent) {
        Self* traced = make(parent);
        return traced == nullptr ? std::vector<std::string>{"failed"} : traced->trace;
    }

    std::vector<std::string> trace;

  protected:
    void note(const std::string& step) { trace.push_back(step); }
    void noteSceneStep(const std::string& step) {
        ToolPageControl* tools = this->getToolShelf();
        const bool onTable = tools != nullptr && tools->getParent() == this->getTableSprite();
        note(step + (onTable ? "" : ", no shelf on the table"));
    }
    void toolAdded(Tool* tool) override {
        note(this->getTableSprite() != nullptr ? "tool, on a table" : "tool");
        Scene::toolAdded(tool);
    }
    void decorateUi(UIButtonLayer* bar) override {
        note(this->getBgLayer()->getChildren().empty() ? "initUi" : "initUi, after the background");
        Scene::decorateUi(bar);
    }
};

class TracedMakeUp : public Traced<MakeUpScene, TracedMakeUp> {
  public:
    // Noted only: what the listener calls, not what the scene then does with its tool.
    void logicDone(engine::EventCustom* /*event*/) override { note("logicDone"); }

  private:
    void initModel() override {
        note("initModel");
        MakeUpScene::initModel();
    }
    void replaceModel() override {
        note("replaceModel");
        MakeUpScene::replaceModel();
    }
    void initSaveBoneNames(std::vector<std::string>* names) override {
        note("initSaveBoneNames");
        MakeUpScene::initSaveBoneNames(names);
    }
    void initGridAndAdapter() override {
        note("initGridAndAdapter");
        MakeUpScene::initGridAndAdapter();
    }
    void presetEyebrow() override {
        noteSceneStep("presetEyebrow");
        MakeUpScene::presetEyebrow();
    }
    void initAnimation() override {
        note("initAnimation");
        MakeUpScene::initAnimation();
    }
    void initRemover() override {
        note("initRemover");
        MakeUpScene::initRemover();
    }
    void listenToLogic() override {
        const bool registered = ZNRewardManager::getInstance()->hasDelegate(this);
        note(registered ? "listenToLogic, registered already" : "listenToLogic");
        MakeUpScene::listenToLogic();
    }
};

template <class Spa, class Self>
class TracedSpaModel : public Traced<Spa, Self> {
  protected:
    void initModel() override {
        this->note("initModel");
        Spa::initModel();
    }
    void replaceModel() override {
        this->note("replaceModel");
        Spa::replaceModel();
    }
    void preHideModel() override {
        this->note("preHideModel");
        Spa::preHideModel();
    }
    void initAnimation() override {
        this->note("initAnimation");
        Spa::initAnimation();
    }
};

class TracedSpa : public TracedSpaModel<SpaScene, TracedSpa> {
    void presetTool() override {
        noteSceneStep("presetTool");
        SpaScene::presetTool();
    }
};

class TracedBackSpa : public TracedSpaModel<BackSpaScene, TracedBackSpa> {
    void initOilOverlay() override {
        noteSceneStep("initOilOverlay");
        BackSpaScene::initOilOverlay();
    }
};

struct TraceCase {
    const char* name;
    std::vector<std::string> (*build)(Node* parent);
    std::vector<std::string> trace;
    friend void PrintTo(const TraceCase& c, std::ostream* out) { *out << c.name; }
};

class BuildOrders : public ActivityFrameTest, public ::testing::WithParamInterface<TraceCase> {};

TEST_P(BuildOrders, TheBuildRunsItsStepsInTheScenesOrder) {
    EXPECT_EQ(GetParam().build(scene), GetParam().trace);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, BuildOrders,
    ::testing::Values(TraceCase{"MakeUp",
                                &TracedMakeUp::build,
                                {"initModel", "replaceModel", "initSaveBoneNames", "initGridAndAdapter",
                                 "initUi", "tool", "tool", "tool", "tool", "presetEyebrow", "initAnimation",
                                 "initRemover", "listenToLogic"}},
                      TraceCase{"Spa",
                                &TracedSpa::build,
                                {"initModel", "replaceModel", "preHideModel", "tool", "tool", "tool", "tool",
                                 "presetTool", "initUi, after the background", "initAnimation"}},
                      TraceCase{"BackSpa",
                                &TracedBackSpa::build,
                                {"initModel", "replaceModel", "preHideModel", "tool, on a table",
                                 "tool, on a table", "tool, on a table", "tool, on a table", "initOilOverlay",
                                 "initUi, after the background", "initAnimation"}}),
    engine::testing::CaseName());

// The make-up hears its tools' "logic_done" while it exists (its destructor removes the listener).
TEST_F(ActivityFrameTest, TheMakeUpsLogicDoneListenerCallsItsLogicDoneWhileItExists) {
    TracedMakeUp* makeUpScene = TracedMakeUp::make(scene);
    ASSERT_NE(makeUpScene, nullptr);
    makeUpScene->trace.clear();
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    events->dispatchCustomEvent("logic_done", nullptr);
    EXPECT_EQ(makeUpScene->trace, std::vector<std::string>{"logicDone"});
    makeUpScene->removeFromParent();
    engine.drainPool();
    events->dispatchCustomEvent("logic_done", nullptr);  // reaches no destroyed scene
}

TEST_F(ActivityFrameTest, TheMakeUpsBackdropWaitsOffScreenAndItsRemoverTableSlidesOutAtTheFirstEntry) {
    open(Kind::MAKE_UP);
    engine::Sprite* backdrop = makeUp->getGridBackdrop();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->getParent(), layer->getUILayer());
    EXPECT_FLOAT_EQ(backdrop->getPosition().x, 640 + backdrop->getContentSize().width)
        << "off the right edge";
    EXPECT_FLOAT_EQ(backdrop->getPosition().y, 520);
    EXPECT_NE(makeUp->getGridView(), nullptr);
    EXPECT_EQ(makeUp->getGridView()->getParent(), backdrop);
    EXPECT_FALSE(makeUp->getGridView()->isVisible());
    EXPECT_EQ(makeUp->getGridAdapter()->getSelectedZorder(), -1);

    engine::Sprite* remover = makeUp->getRemoverTable();
    ASSERT_NE(remover, nullptr);
    EXPECT_EQ(remover->getParent(), layer->getContentLayer());
    EXPECT_EQ(remover->getLocalZOrder(), 49);
    engine.advance(0.2);
    EXPECT_FALSE(remover->isVisible());
    EXPECT_FLOAT_EQ(remover->getPosition().x, -remover->getContentSize().width);
    EXPECT_FLOAT_EQ(remover->getPosition().y, 250);
    makeUp->showRemoverTable();
    engine.advance(0.2);
    EXPECT_TRUE(remover->isVisible());
    EXPECT_FLOAT_EQ(remover->getPosition().x, 0);
}

// A tool table that cannot be read gives a shelf without pages: the scene builds and enters, its first
// entry and its bar find no tool and turn no page.
TEST_F(ActivityFrameTest, AnEmptyToolTableGivesAnEmptyShelfAndTheSceneStillRuns) {
    for (Kind kind : {Kind::MAKE_UP, Kind::SPA, Kind::BACK_SPA}) {
        engine::FileUtils::getInstance()->writeStringToFile("",
                                                            engine.writablePath() + rowOf(kind).toolTable);
        open(kind);
        ASSERT_NE(shelf(), nullptr) << rowOf(kind).sceneName;
        EXPECT_TRUE(shelf()->getPages().empty());
        EXPECT_NE(onFrame([](auto* f) { return f->getTableSprite(); }), nullptr);
        engine.advance(2.5);  // the first entry, and the make-up's prompt time
        EXPECT_EQ(shown(), rowOf(kind).sceneName);
        tapBar(kind == Kind::MAKE_UP ? "btn_next_operation" : "btn_next");
        engine.advance(1.0);
        EXPECT_EQ(shown(), rowOf(kind).sceneName);
    }
}

// --- the bar, the finish and the back key
// -------------------------------------------------------------------

struct BarCase {
    const char* name;
    Kind kind;
    const char* button;
    int page;  // the shelf's page when it is tapped
    // What follows: the page after it, a move to the map, the reward popup.
    int pageAfter;
    bool toMap;
    bool popup;
    friend void PrintTo(const BarCase& c, std::ostream* out) { *out << c.name; }
};

class BarMoves : public ActivityFrameTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(BarMoves, EachButtonMovesOnAsItsSceneSays) {
    const BarCase& c = GetParam();
    open(c.kind);
    engine.advance(1.2);  // the back spa's sweep to page 1
    if (c.page != 1) {
        shelf()->scrollToPage(c.page, true);
        engine.advance(1.0);
    }
    ASSERT_EQ(shelf()->getCurPageIndex(), c.page);
    engine.clearLog();
    engine::AudioEngine::getInstance()->clearRecord();
    tapBar(c.button);
    EXPECT_EQ(settlement() != nullptr, c.popup);
    engine.advance(1.0);
    EXPECT_EQ(engine.logCount(MOVE_LINE), c.toMap ? 1u : 0u);
    if (!c.toMap) {  // else the scene has gone with the fade to the loading scene
        EXPECT_EQ(shelf()->getCurPageIndex(), c.pageAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, BarMoves,
    ::testing::Values(BarCase{"MakeUpMap", Kind::MAKE_UP, "btn_map", 1, 1, true, false},
                      BarCase{"MakeUpNextOperation", Kind::MAKE_UP, "btn_next_operation", 1, 2, false, false},
                      BarCase{"SpaMap", Kind::SPA, "btn_map", 1, 1, true, false},
                      BarCase{"SpaNextTurnsThePage", Kind::SPA, "btn_next", 2, 3, false, false},
                      BarCase{"SpaNextOnTheLastPage", Kind::SPA, "btn_next", 3, 3, false, true},
                      BarCase{"BackSpaNextTurnsThePage", Kind::BACK_SPA, "btn_next", 1, 2, false, false},
                      BarCase{"BackSpaNextOnTheLastPage", Kind::BACK_SPA, "btn_next", 3, 3, false, true}),
    engine::testing::CaseName());

// The delegate acts on the end of a touch only.
TEST_F(ActivityFrameTest, ABarTouchThatHasNotEndedMovesNothing) {
    open(Kind::SPA);
    engine.clearLog();
    for (auto type : {engine::ui::TouchEventType::BEGAN, engine::ui::TouchEventType::MOVED,
                      engine::ui::TouchEventType::CANCELED}) {
        spa->uiClick(barButton("btn_map"), type);
    }
    EXPECT_EQ(engine.logCount(MOVE_LINE), 0u);
    spa->uiClick(barButton("btn_map"), engine::ui::TouchEventType::ENDED);
    EXPECT_EQ(engine.logCount(MOVE_LINE), 1u);
}

TEST_F(ActivityFrameTest, TheMakeUpsNextOperationTurnsThePageWithTheClickSound) {
    open(Kind::MAKE_UP);
    engine.advance(1.0);  // the bar's entry
    engine::AudioEngine::getInstance()->clearRecord();
    tapBar("btn_next_operation");
    EXPECT_EQ(audio("playEffect", ZNAudioUtil::CLICK_SOUND), 1u)
        << "the scene's (the bar has no action of its own)";
    engine.advance(1.0);
    EXPECT_EQ(shelf()->getCurPageIndex(), 2);
}

// The make-up's third button is the done button on the last page only; done opens the bar's preview, which
// drops the shelf's table by 320 and hides the remover table; closing it lifts the table again.
TEST_F(ActivityFrameTest, TheMakeUpsDoneButtonAndPreview) {
    open(Kind::MAKE_UP);
    shelf()->scrollToPage(3, true);
    engine.advance(1.0);
    auto* done = dynamic_cast<engine::ui::Button*>(barButton("btn_done"));
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(barButton("btn_next_operation"), nullptr);
    shelf()->scrollToPage(2, true);
    engine.advance(1.0);
    EXPECT_EQ(barButton("btn_done"), nullptr);
    EXPECT_EQ(barButton("btn_next_operation"), done);
    shelf()->scrollToPage(3, true);
    engine.advance(1.0);
    ASSERT_EQ(barButton("btn_done"), done);
    EXPECT_TRUE(makeUp->getRemoverTable()->isVisible()) << "page 3 shows it";

    engine::Sprite* table = makeUp->getTableSprite();
    const float y = table->getPosition().y;
    tapBar("btn_done");
    engine.advance(2.0);
    EXPECT_FLOAT_EQ(table->getPosition().y, y - 320);
    EXPECT_FALSE(makeUp->getRemoverTable()->isVisible());
    ASSERT_NE(barButton("btn_next"), nullptr) << "the preview's way to the reward";
    tapBar("btn_pre");
    engine.advance(2.0);
    EXPECT_FLOAT_EQ(table->getPosition().y, y);
    EXPECT_TRUE(makeUp->getRemoverTable()->isVisible());
    tapBar("btn_done");
    engine.advance(2.0);
    tapBar("btn_next");
    engine.advance(0.5);
    EXPECT_NE(settlement(), nullptr);
}

struct FinishCase {
    const char* name;
    Kind kind;
    GameData::MType type;
    bool locks;
    const char* next;  // the next scene's name when it is built, else null
    friend void PrintTo(const FinishCase& c, std::ostream* out) { *out << c.name; }
};

class Finishes : public ActivityFrameTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(Finishes, TheFinishStoresTheStarsAndEntersTheNextActivity) {
    const FinishCase& c = GetParam();
    open(c.kind);
    engine.clearLog();
    engine::AudioEngine::getInstance()->clearRecord();
    onFrame([](auto* f) {
        f->finishActivity();
        return 0;
    });
    const int stars = GameData::getInstance()->getMFinishedStar(c.type);
    EXPECT_GE(stars, 5);
    EXPECT_LE(stars, 10);
    EXPECT_EQ(audio("playEffect", "sound/ui/done.mp3"), 1u);
    EXPECT_EQ(engine.logCount(MOVE_LINE), 1u);
    engine.step();
    if (c.next == nullptr) {
        EXPECT_EQ(shown(), rowOf(c.kind).sceneName) << "the next activity is not built yet";
        EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getChildByTag(34817) != nullptr,
                  c.locks);
    } else {
        EXPECT_EQ(shown(), "fade to LoadingScene");
        EXPECT_GT(shelltest::framesUntilShown(engine, c.next, 400), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, Finishes,
    ::testing::Values(FinishCase{"MakeUpToDressUp", Kind::MAKE_UP, GameData::MAKEUP, false, "DressUpScene"},
                      FinishCase{"SpaToNails", Kind::SPA, GameData::SPA, true, "NailScene"},
                      FinishCase{"BackSpaToSpa", Kind::BACK_SPA, GameData::SPA, true, "SpaScene"}),
    engine::testing::CaseName());

TEST_F(ActivityFrameTest, TheBackKeyLeavesForTheMapUnconsumedAndStoresNoStars) {
    open(Kind::SPA);
    EXPECT_FALSE(spa->onBackKeyDown());
    engine.step();
    engine.pressBack();
    EXPECT_EQ(engine.logCount(MOVE_LINE), 2u);
    EXPECT_EQ(GameData::getInstance()->getMFinishedStar(GameData::SPA), 0);
    EXPECT_GT(shelltest::framesUntilShown(engine, "MapScene", 400), 0);
}

// --- the stage
// ----------------------------------------------------------------------------------------------

// Entering the stage starts the row's music, its timed analytics event, the promotion and the lead-in voice;
// leaving sends the event with its seconds.
TEST_F(ActivityFrameTest, TheStageStepsOfTheMakeUp) {
    open(Kind::MAKE_UP);
    EXPECT_EQ(audio("playBackgroundMusic", "sound/bg/nail.mp3"), 1u);
    EXPECT_EQ(audio("playEffect", "sound/model/make_leadinline.mp3"), 1u) << "the lead-in voice";
    EXPECT_EQ(script::lastArgs("QVTolm", "setPromotionVisible"), (std::vector<std::string>{"true", "true"}));
    engine.advance(3.0);
    script::reset();
    SceneSwitcher::getInstance()->replaceScene(SceneSwitcher::SCENE_MAP);
    engine.step();
    bool ended = false;
    for (const std::string& call : script::transcript()) {
        ended = ended || call.find("MakeupID") != std::string::npos;
    }
    EXPECT_TRUE(ended) << "the analytics event of the visit";
}

// The bar's entry runs once per scene object; the make-up's hand comes 2.1 s after its first entry, once per
// run; the lead-in voice comes at every entry; the spa has no hand.
TEST_F(ActivityFrameTest, TheHandPromptShowsOncePerRunAtTheFirstTool) {
    open(Kind::MAKE_UP);
    EXPECT_EQ(bar()->getActionTimeLine()->getCurrentAnimationName(), "btn_in");
    engine.advance(2.0);
    EXPECT_EQ(prompt(), nullptr);
    engine.advance(0.2);
    ASSERT_NE(prompt(), nullptr);
    Tool* first = shelf()->getTool(1, 1);
    const Vec2 at = first->convertToWorldSpace(
        Vec2(first->getContentSize().width / 2, first->getContentSize().height / 2));
    EXPECT_EQ(prompt()->getPosition(), layer->getUILayer()->convertToNodeSpace(at));
    tapBar("btn_next_operation");
    EXPECT_EQ(prompt(), nullptr) << "a bar tap takes it away first";

    engine.advance(4.0);
    open(Kind::MAKE_UP);
    engine.advance(3.0);
    EXPECT_EQ(prompt(), nullptr) << "once per run";
    EXPECT_EQ(audio("playEffect", "sound/model/make_leadinline.mp3"), 2u);

    open(Kind::SPA);
    engine.advance(3.0);
    EXPECT_EQ(prompt(), nullptr);
}

TEST_F(ActivityFrameTest, TheBackSpaSweepsFromItsLastPageToTheFirstThenShowsItsHand) {
    open(Kind::BACK_SPA);
    EXPECT_EQ(audio("playEffect", "sound/model/massage_leadinline.mp3"), 1u);
    for (const std::string& call : script::transcript()) {
        EXPECT_EQ(call.find("setPromotionVisible(true, true)"), std::string::npos)
            << "no promotion: " << call;
    }
    engine.advance(0.9);
    EXPECT_EQ(prompt(), nullptr) << "the sweep to page 1 takes 1 s";
    engine.advance(0.2);
    EXPECT_EQ(shelf()->getCurPageIndex(), 1);
    ASSERT_NE(prompt(), nullptr);
}

// --- the tool locks, through the scenes
// --------------------------------------------------------------------

struct LockCase {
    const char* name;
    Kind kind;
    bool locksScreen;  // for the 1 s of the request
    bool rises;        // the level refusal is the rising text, else the diamond page
    friend void PrintTo(const LockCase& c, std::ostream* out) { *out << c.name; }
};

class SceneLocks : public ActivityFrameTest, public ::testing::WithParamInterface<LockCase> {};

// The tool locked by its video and its level: a tap asks for the video (the scene's own request); once it
// is watched, a tap meets the level refusal of the scene's row.
TEST_P(SceneLocks, AToolLockedByVideoAndLevelIsRefusedByItsVideoThenByItsLevel) {
    const LockCase& c = GetParam();
    open(c.kind);
    engine.advance(1.2);  // the back spa's sweep to page 1
    Tool* tool = shelf()->getTool(1, 2);
    ASSERT_NE(tool->getChildByTag(ToolLocks::VIDEO_TAG), nullptr);
    ASSERT_NE(tool->getChildByTag(ToolLocks::LEVEL_TAG), nullptr);
    script::reset();
    engine.tap(centreOf(tool));
    engine.step();
    EXPECT_EQ(layer->getChildByTag(34817) != nullptr, c.locksScreen);
    engine.advance(0.3);
    EXPECT_EQ(script::count("QVAdsManager", "showRewardedAds"), 1);
    javatest::later::advance(1.0);  // the video plays to its end
    engine.step(3);
    EXPECT_EQ(tool->getChildByTag(ToolLocks::VIDEO_TAG), nullptr);
    EXPECT_EQ(KVRManager::getInstance()->isFree("frame_video", 0), 0) << "the unlock is stored";
    EXPECT_EQ(layer->getChildByTag(34817), nullptr);

    // The level refusal shown: the rising text (make-up) or the diamond page.
    auto levelRefusal = [this] {
        for (Node* child : engine::Director::getInstance()->getRunningScene()->getChildren()) {
            auto* label = dynamic_cast<engine::Label*>(child);
            if (label != nullptr && label->getString() == ToolLocks::LEVEL_REFUSAL) {
                return std::string("rising");
            }
        }
        for (Node* child : layer->getUILayer()->getChildren()) {
            if (dynamic_cast<AchievementLayer*>(child) != nullptr && child->getLocalZOrder() == 65534) {
                return std::string("diamond page");
            }
        }
        return std::string();
    };
    engine.tap(Vec2(320, 600));  // the face: no tool there, and the refused tool is not the router's
    engine.step();
    EXPECT_EQ(levelRefusal(), "");
    engine.tap(centreOf(tool));
    engine.step();
    EXPECT_EQ(script::count("QVAdsManager", "showRewardedAds"), 1);
    EXPECT_EQ(levelRefusal(), c.rises ? "rising" : "diamond page");
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneLocks,
                         ::testing::Values(LockCase{"MakeUp", Kind::MAKE_UP, true, true},
                                           LockCase{"Spa", Kind::SPA, true, false},
                                           LockCase{"BackSpa", Kind::BACK_SPA, false, false}),
                         engine::testing::CaseName());

// --- the finished-task reward
// -------------------------------------------------------------------------------

TEST_F(ActivityFrameTest, AFinishedTaskPaysItsStarsOnceEvenWhenTheSceneLeavesAtOneSecond) {
    open(Kind::SPA);
    const size_t owned = HomeDecoManager::getInstance()->getExistHomeDecoIdx().size();
    engine::NotificationCenter::getInstance()->postNotification("noti_task_finish");
    EXPECT_EQ(HomeDecoManager::getInstance()->getExistHomeDecoIdx().size(), owned + 1);
    engine.advance(1.0);
    EXPECT_EQ(wallet(), 0);
    SceneSwitcher::getInstance()->replaceScene(SceneSwitcher::SCENE_MAP);
    engine.step();
    const int paid = wallet();
    EXPECT_GE(paid, 2);
    EXPECT_LE(paid, 3);
    engine.advance(3.0);
    EXPECT_EQ(wallet(), paid);
    engine.drainPool();
    engine::NotificationCenter::getInstance()->postNotification("noti_task_finish");
    EXPECT_EQ(HomeDecoManager::getInstance()->getExistHomeDecoIdx().size(), owned + 1) << "the scene is gone";
}

// --- through the switcher
// -----------------------------------------------------------------------------------

TEST_F(ActivityFrameTest, TheBackSpaEnteredThroughTheSwitcher) {
    for (const std::string& picture :
         SceneEnter::getInstance()->getPreloadTable().at(SceneEnter::SCENE_BACKSPA)) {
        engine::TextureCache::getInstance()->addImage(picture);  // held: they count as arrived
    }
    SceneEnter::getInstance()->enterScene(SceneEnter::SCENE_BACKSPA, SceneEnter::ADS_DEFAULT);
    ASSERT_GT(shelltest::framesUntilShown(engine, "BackSpaScene", 400), 0);
    engine.advance(2.5);
    keepPicture(engine.readScreen(), "backspa_scene.png");
}

}  // namespace
