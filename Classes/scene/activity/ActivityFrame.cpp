// The frame of the face and body care activities: the three scenes' rows, the build, the bar's moves, the
// stage steps and the hand prompt, the finish, and the tool locks handed the scene's callbacks. Built for
// the make-up and spa base layers.
#include "scene/activity/ActivityFrame.h"

#include <set>

#include "component/helper/NodeHelper.h"
#include "component/progress/CoinLayer.h"
#include "component/progress/KVRManager.h"
#include "component/progress/ModuleSettlementLayer.h"
#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/component/runtimetool/tool_core/ToolPageControl.h"
#include "depends/component/ui/UIButtonLayer.h"
#include "depends/module/makeup/MakeUpLayer.h"
#include "depends/module/makeup/SpaLayer.h"
#include "depends/znlibrary/ads/ZNRewardManager.h"
#include "depends/znlibrary/analytics/ZNAnalysis.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "depends/znlibrary/systemfunction/ZNSystemFunction.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/ArmatureDataManager.h"
#include "scene/activity/TaskReward.h"

namespace {

constexpr float VOICE_LOCK = 4.0f;
constexpr float FIRST_PAGE_SCROLL = 1.0f;
// The x and y go to the promotion view's placement at the end of the entry transition. Only rows
// with the promotion flag set, the make-up and the spa, use them.
const engine::Vec2 PROMOTION_AT(0.03f, 0.22f);

// The scenes that showed their hand prompt in this run, by scene name.
std::set<std::string>& promptsShown() {
    // A function-local static is made on the first call and lives until the process ends. The
    // record therefore outlasts each frame, and a scene built a second time still finds its name
    // in it.
    static std::set<std::string> shown;
    return shown;
}

// uiClick compares these with the sender's node name, so they must match the names in the bar's
// layout exactly. A sender with another name only takes the prompt away.
const char* const BTN_MAP = "btn_map";
const char* const BTN_NEXT = "btn_next";
const char* const BTN_NEXT_OPERATION = "btn_next_operation";

}  // namespace

// The values are positional, so they must keep the order of the ActivityRow declaration. Several
// neighbours are bools that would swap without a compile error. Here "btn_next" goes straight to
// the reward, the done sound comes before the stars are stored, and the hand shows 2.1 seconds
// after the first entry.
const ActivityRow ActivityRow::MAKE_UP = {
    "MakeUpScene",
    "Make up",
    "MakeupID",
    "bg/make.jpg",
    "content/makeup/MakeUpConfig.csv",
    "animation/makeup/make_up.ExportJson",
    true,
    LVManager::MAKE,
    true,
    101,
    GameData::MAKEUP,
    SceneSwitcher::SCENE_DRESSUP,
    false,
    true,
    false,
    "sound/bg/nail.mp3",
    nullptr,
    "sound/model/make_leadinline.mp3",
    true,
    "hand_standby",
    2.1f,
    false,
    false,
    0,
    &ToolLockRow::MAKE_UP,
};

// Unlike the make-up, "btn_next" turns pages first, and the finish locks the screen and sounds
// after the stars are stored. The null prompt animation makes showPrompt return at once, so the
// delay of 0 beside it is never used.
const ActivityRow ActivityRow::SPA = {
    "SpaScene",
    "SPA",
    "SPAID",
    "bg/spa_bg.jpg",
    "content/spa/SpaConfig.csv",
    "animation/spa/spa.ExportJson",
    true,
    LVManager::SPA,
    false,
    100,
    GameData::SPA,
    SceneSwitcher::SCENE_NAIL,
    true,
    false,
    true,
    "sound/bg/back_spa.mp3",
    nullptr,
    "sound/model/spa_leadinline.mp3",
    true,
    nullptr,
    0,
    false,
    false,
    0,
    &ToolLockRow::SPA,
};

// The shelf starts on page 10 and the first entry scrolls it back to page 1, with the hand shown
// at the end of that scroll. The module value is not read by the build, because resetsModule is
// false. The finished stars count under the same type as the spa's.
const ActivityRow ActivityRow::BACK_SPA = {
    "BackSpaScene",
    "BackSpa",
    "BackSPAID",
    "bg/backspa.png",
    "content/backspa/backspa.csv",
    "animation/backspa/backspa.ExportJson",
    false,
    LVManager::NECK_DES,
    false,
    100,
    GameData::SPA,
    SceneSwitcher::SCENE_SPA,
    true,
    false,
    true,
    "sound/bg/back_spa.mp3",
    "sound/model/massage_leadinline.mp3",
    "sound/voice/spa_leadinline.mp3",
    false,
    "dragsmear",
    0,
    true,
    true,
    10,
    &ToolLockRow::BACK_SPA,
};

template <class Base>
void ActivityFrame<Base>::resetState() {
    promptsShown().clear();
}

template <class Base>
ActivityFrame<Base>::ActivityFrame(const ActivityRow& row) : _row(row), _locks(*row.locks) {}

template <class Base>
ActivityFrame<Base>::~ActivityFrame() {
    // Both registrations go first, so that no reward or task callback can reach a frame that is
    // being torn down.
    ZNRewardManager::getInstance()->removeDelegate(this);
    // The observer is added only in buildFrame, so a frame whose build never ran has none to
    // remove.
    if (_observing) {
        engine::NotificationCenter::getInstance()->removeObserver(this, TASK_FINISH);
    }
    engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(_row.armatureFile);
    // The children go before the texture sweep. While they live they still hold their textures,
    // and the sweep drops only those that nothing uses.
    this->removeAllChildren();
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

engine::Scene* sceneHolding(const char* name, engine::Node* layer) {
    // The scene is made even for a null layer, so a failed layer gives the switcher an empty,
    // named scene instead of a null pointer.
    engine::Scene* scene = engine::Scene::create();
    scene->setName(name);
    if (layer != nullptr) {
        scene->addChild(layer);
    }
    return scene;
}

// --- the build --------------------------------------------------------------------------------------------

template <class Base>
bool ActivityFrame<Base>::buildFrame() {
    // The locks get their scene before loadTools, because toolAdded passes tools straight on to
    // them. lendGrid must fill its part before the struct is moved away.
    ToolLocks::Scene lent;
    lent.layer = this;
    lent.listener = this;
    // The lambda reads the field when it is called, not now. The counter is made by initUi, so a
    // copy of the pointer taken here would stay null if initUi runs later.
    lent.starCounter = [this] { return _coinLayer; };
    lendGrid(&lent);
    _locks.setScene(std::move(lent));

    // Calls to inherited members need the explicit this, since Base is a template parameter and
    // its names are not looked up otherwise.
    this->setEventMark(_row.eventMark);
    this->setBackground(_row.background);
    ZNSystemFunction().setMultipleTouchEnabled(false);

    ToolManager* router = ToolManager::getInstance();
    // The router is a singleton used by scene after scene, so it is cleared before this scene's
    // content layer is registered. Its z of 49 lies just under the table's 50.
    router->clear(true);
    router->clearToolfnCall();
    router->registerManager(this->getContentLayer(), ROUTER_Z);

    // Exactly one of the two branches makes the table. In both orders it exists by the time
    // placeShelf runs, which hangs the shelf on it.
    if (_row.tableBeforeShelf) {
        makeTable();
    }
    ToolPageControl* shelf = this->loadTools(_row.toolTable, SHELF_HEIGHT, SHELF_MARGIN);
    if (!_row.tableBeforeShelf) {
        makeTable();
    }
    placeShelf(shelf);

    buildSceneSteps();
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* sender) { moduleTaskFinishCallBack(sender); }, TASK_FINISH, nullptr);
    // Set right after the registration, so that the destructor knows there is an observer to
    // remove.
    _observing = true;
    listenToLogic();
    ZNRewardManager::getInstance()->addDelegate(this);
    if (_row.resetsModule) {
        LVManager::getInstance()->resetOperating(_row.module);
    }
    // No step here aborts the build. A missing shelf, for example, is skipped by placeShelf, and
    // the page helpers then answer 0.
    return true;
}

template <class Base>
void ActivityFrame<Base>::makeTable() {
    _tableSprite = engine::Sprite::create(TABLE_PICTURE);
    // A missing picture gives an empty sprite, because placeShelf reads the table's size and adds
    // the shelf to it without a null check.
    if (_tableSprite == nullptr) {
        _tableSprite = engine::Sprite::create();
    }
    ZNVisibleRect::setPosition(_tableSprite, 320, 0, BORDER_CENTER, BORDER_BOTTOM);
    this->addToContentLayer(_tableSprite, TABLE_Z);
}

template <class Base>
void ActivityFrame<Base>::placeShelf(ToolPageControl* shelf) {
    // Without a shelf setToolShelf is not called here, which is why the other methods test
    // getToolShelf before using it.
    if (shelf == nullptr) {
        return;
    }
    shelf->setAnchorPoint(engine::Vec2(0.5f, 0));
    // The shelf is the table's child, so this is in the table's own space. With the anchor at its
    // bottom middle, half the width centres it: on a table 640 wide, x is 320.
    shelf->setPosition(engine::Vec2(_tableSprite->getContentSize().width * 0.5f, SHELF_Y));
    _tableSprite->addChild(shelf, TABLE_Z);
    this->setToolShelf(shelf);
    // Pages count from 1 here, so 0 is free to mean that the shelf keeps its own first page.
    if (_row.startPage > 0) {
        shelf->setPage(_row.startPage);
    }
    shelf->setIndicate(DOT_PICTURE, CURRENT_DOT_PICTURE);
}

template <class Base>
void ActivityFrame<Base>::initUi() {
    _buttonLayer = UIButtonLayer::create(BAR_LAYOUT, _row.barPreview);
    if (_buttonLayer != nullptr) {
        _buttonLayer->setDelegate(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { uiClick(sender, type); });
        _buttonLayer->playUIAction("default", false);
        this->addToUILayer(_buttonLayer, _row.barZ);
    }
    _coinLayer = CoinLayer::create(STAR_LAYOUT);
    // The counter's z of 110 keeps it above the bar, which is at 100 or 101 depending on the row.
    if (_coinLayer != nullptr) {
        this->addToUILayer(_coinLayer, STAR_COUNTER_Z);
    }
    // Called even when the bar could not be made, so an override must be ready for a null bar.
    decorateUi(_buttonLayer);
}

// --- moves ------------------------------------------------------------------------------------------------

template <class Base>
void ActivityFrame<Base>::enter(SceneSwitcher::SceneType type) {
    // Without a switcher the move is dropped and the current scene stays.
    if (SceneSwitcher* switcher = SceneSwitcher::getInstance()) {
        switcher->enterScene(type, SceneSwitcher::ADS_DEFAULT);
    }
}

template <class Base>
int ActivityFrame<Base>::currentPage() const {
    ToolPageControl* shelf = this->getToolShelf();
    // The index counts from 1, so on the last page it equals pageCount. uiClick relies on that.
    return shelf == nullptr ? 0 : shelf->getCurPageIndex();
}

template <class Base>
int ActivityFrame<Base>::pageCount() const {
    ToolPageControl* shelf = this->getToolShelf();
    return shelf == nullptr ? 0 : static_cast<int>(shelf->getPages().size());
}

template <class Base>
void ActivityFrame<Base>::turnPage() {
    if (ToolPageControl* shelf = this->getToolShelf()) {
        shelf->scrollToPage(shelf->getCurPageIndex() + 1, true);
    }
}

template <class Base>
void ActivityFrame<Base>::showSettlement() {
    // The reward layer only receives the callback here. Storing the stars and moving on wait until
    // it calls finishActivity.
    ModuleSettlementLayer::showInNode(this, [this] { finishActivity(); });
}

template <class Base>
void ActivityFrame<Base>::uiClick(engine::Ref* sender, engine::ui::TouchEventType type) {
    // The cast gives null both for a null sender and for one that is not a node, so the single
    // test below covers both.
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (type != engine::ui::TouchEventType::ENDED || node == nullptr) {
        return;
    }
    removePrompt();
    const std::string& name = node->getName();
    if (name == BTN_MAP) {
        enter(SceneSwitcher::SCENE_MAP);
    } else if (name == BTN_NEXT) {
        // With 3 pages, indexes 1 and 2 turn the page and index 3 opens the reward. Without a
        // shelf both values are 0, so the reward opens at once.
        if (_row.nextTurnsPages && currentPage() != pageCount()) {
            turnPage();
        } else {
            showSettlement();
        }
    } else if (name == BTN_NEXT_OPERATION) {
        ZNAudioUtil::getInstance()->playEffect(ZNAudioUtil::CLICK_SOUND, false);
        turnPage();
    }
}

template <class Base>
void ActivityFrame<Base>::finishActivity() {
    NodeHelper* helper = NodeHelper::getInstance();
    if (_row.finishLocksScreen) {
        helper->lockScreen(nullptr);
    }
    ZNAudioUtil* audio = ZNAudioUtil::getInstance();
    if (_row.doneSoundFirst) {
        audio->playEffect(DONE_SOUND, false);
    }
    GameData::getInstance()->insertMFinishedStar(_row.finishedType, helper->randomI(5, 10));
    if (!_row.doneSoundFirst) {
        audio->playEffect(DONE_SOUND, false);
    }
    // The scene change comes last, after the stars are stored and the sound has been started.
    enter(_row.nextScene);
}

template <class Base>
bool ActivityFrame<Base>::onBackKeyDown() {
    enter(SceneSwitcher::SCENE_MAP);
    return false;
}

// --- the stage
// ----------------------------------------------------------------------------------------------

template <class Base>
void ActivityFrame<Base>::onEnter() {
    Base::onEnter();
    // The saved-tool flag and the timed analytics event are switched on here and off in onExit.
    // Keep the two methods paired when changing either.
    ToolManager::getInstance()->setShouldSavedTool(true);
    ZNAudioUtil* audio = ZNAudioUtil::getInstance();
    audio->playBackGroundMusic(_row.music);
    if (_row.enterEffect != nullptr) {
        audio->playEffect(_row.enterEffect, false);
    }
    ZNAnalysis::getInstance()->beginEvent(_row.analyticsEvent);
}

template <class Base>
void ActivityFrame<Base>::onExit() {
    ZNAnalysis::getInstance()->endEvent(_row.analyticsEvent);
    ToolManager::getInstance()->setShouldSavedTool(false);
    // The scene's hook runs while the base layer is still on stage, so it must stay ahead of
    // Base::onExit.
    leavingStage();
    Base::onExit();
}

template <class Base>
void ActivityFrame<Base>::onEnterTransitionDidFinish() {
    Base::onEnterTransitionDidFinish();
    if (_firstEntry) {
        // Cleared before the steps below, so enteredFirst already sees isFirstEntry() as false.
        // Later entries skip this block but still show the promotion and play the voice.
        _firstEntry = false;
        ToolPageControl* shelf = this->getToolShelf();
        if (_row.promptAfterFirstPage && shelf != nullptr) {
            // The back spa's case: from page 10 the shelf scrolls to page 1 in one second, and the
            // hand waits for the end because it points at a tool on that page.
            shelf->scrollToPage(1, FIRST_PAGE_SCROLL, [this](long) { showPrompt(); });
        }
        if (_buttonLayer != nullptr) {
            _buttonLayer->playEnterAction();
        }
        enteredFirst();
        // The timed case, and the opposite of the test above on promptAfterFirstPage, so one entry
        // never arranges the prompt twice.
        if (_row.promptAnimation != nullptr && !_row.promptAfterFirstPage) {
            NodeHelper::getInstance()->delayInvoked(
                _row.promptDelay, [this] { showPrompt(); }, this);
        }
    }
    if (_row.promotion) {
        KVRManager* catalogue = KVRManager::getInstance();
        catalogue->setPromotionViewPosition(true, PROMOTION_AT.x, PROMOTION_AT.y);
        catalogue->setPromotionVisiable(true, true);
    }
    ZNAudioUtil::getInstance()->playModelEffect(_row.leadInVoice, VOICE_LOCK);
}

template <class Base>
void ActivityFrame<Base>::showPrompt() {
    if (_row.promptAnimation == nullptr || promptsShown().count(_row.sceneName) != 0) {
        return;
    }
    // Marked before the hand is loaded, so a layout that fails to load also counts as shown for
    // this run.
    promptsShown().insert(_row.sceneName);
    ToolPageControl* shelf = this->getToolShelf();
    Tool* first = shelf == nullptr ? nullptr : shelf->getTool(1, 1);
    engine::Node* hand =
        NodeHelper::getInstance()->loadRunCSBAction(HAND_LAYOUT, _row.promptAnimation, true, nullptr);
    if (hand == nullptr) {
        return;
    }
    hand->setName(PROMPT_NAME);
    hand->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    if (first != nullptr) {
        const engine::Size& size = first->getContentSize();
        // The tool sits in the shelf on the content layer, but the hand goes on the UI layer. The
        // tool's centre is therefore taken to world space and then into the UI layer's space.
        // Without a first tool the hand keeps its own position.
        const engine::Vec2 world = first->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        hand->setPosition(this->getUILayer()->convertToNodeSpace(world));
    }
    this->addToUILayer(hand, 0);
}

template <class Base>
void ActivityFrame<Base>::removePrompt() {
    // The hand is found by name and no pointer to it is kept, so calling this with no prompt
    // showing does nothing.
    if (engine::Node* hand = this->getUILayer()->getChildByName(PROMPT_NAME)) {
        hand->removeFromParent();
    }
}

template <class Base>
void ActivityFrame<Base>::moduleTaskFinishCallBack(engine::Ref* /*sender*/) {
    TaskReward::grant(this, _coinLayer);
}

// --- the tool locks
// -----------------------------------------------------------------------------------------

template <class Base>
void ActivityFrame<Base>::toolAdded(Tool* tool) {
    _locks.toolAdded(tool);
}

template <class Base>
bool ActivityFrame<Base>::touchTool(Tool* tool) {
    return _locks.touchTool(tool);
}

template <class Base>
void ActivityFrame<Base>::toolCanNotUse(Tool* tool) {
    _locks.toolCanNotUse(tool);
}

template <class Base>
void ActivityFrame<Base>::onRewardAdsStateChanged() {
    _locks.onRewardAdsStateChanged();
}

template <class Base>
void ActivityFrame<Base>::onRewardAdsPlayed(const std::string& placement, int code, bool skipped,
                                            const std::string& rewardName, int rewardIndex) {
    _locks.onRewardAdsPlayed(placement, code, skipped, rewardName, rewardIndex);
}

// The member definitions are in this source file, so each base layer needs its instantiation here.
// A frame over a new base would compile against the header but fail to link without its own line.
template class ActivityFrame<MakeUpLayer>;
template class ActivityFrame<SpaLayer>;
