// The academy map: construction, the building taps, the button bar, the stage callbacks and the entered
// sequence. Tips and dialogue, gifts and celebrations are in the MapScene*.cpp files beside it.
#include "scene/MapScene.h"

#include <cmath>
#include <utility>

#include "component/helper/OneShotParticle.h"
#include "component/progress/CoinLayer.h"
#include "component/progress/DailyBoundsLayer.h"
#include "component/progress/KVRManager.h"
#include "component/progress/LVLayer.h"
#include "component/progress/LVManager.h"
#include "component/progress/RatingGuideLayer.h"
#include "depends/component/freestore/AdsRewardUILayer.h"
#include "depends/component/ui/ParallaxScrollView.h"
#include "depends/component/ui/UIButtonLayer.h"
#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "depends/znlibrary/ads/ZNRewardManager.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "depends/znlibrary/moregame/ZNMGManager.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "depends/znlibrary/spine/SpineUtils.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "scene/IntegralWallReward.h"
#include "scene/SettingLayer.h"

using engine::Node;
using engine::Vec2;

namespace {

const char* const SCENE_NAME = "MapScene";
const engine::Size CONTENT_SIZE(1340.0f, 2050.0f);
// onEnter() scrolls to this offset over FIRST_SCROLL_SECONDS.
const Vec2 FIRST_OFFSET(-218.8f, 0.0f);
constexpr float FIRST_SCROLL_SECONDS = 2.0f;
constexpr float ENTER_DELAY = 0.5f;
constexpr float SPARKLE_SECONDS = 0.5f;
// One above the scroll view's 50 in the content layer, so particles are drawn over the map.
constexpr int PARTICLE_Z = 51;

const char* const SKELETON = "animation/map/skeleton.json";
const char* const ATLAS = "animation/map/skeleton.atlas";
const char* const SKELETON_ANIMATION = "animation3";
const char* const BAR_LAYOUT = "res/btn_map_ui.csb";
const char* const STAR_LAYOUT = "res/star.csb";
const char* const HAND_LAYOUT = "res/hand.csb";
const char* const HAND_ANIMATION = "hand_standby";
// In the skeleton's space, like the building areas. It falls inside the necklace area, which spans
// x from -246.4 to 53.6 and y from -782.6 to -482.6.
const Vec2 HAND_POSITION(-100.0f, -650.0f);
const char* const FLOWER_PARTICLE = "particle/map_flower.plist";
const char* const TAP_PARTICLE = "particle/map_choose_module.plist";
const char* const SKIP_PICTURE = "ui/home/btn_skip.png";
const char* const SKIP_NAME = "btn_skip";

const char* const MAP_MUSIC = "sound/bg/map_bg.mp3";
const char* const CONVERSATION_MUSIC = "sound/bg/bg_con2.mp3";
const char* const TAP_SOUND = "sound/ui/the stars flash.mp3";
const char* const LEAD_IN_VOICE = "sound/model/map_leadinline.mp3";

// The key that joins scheduleOnce() and unschedule(); both must use the same one or a leaving map
// could not cancel its tip.
const char* const TIP_SCHEDULE = "map_unicorn_tip";
constexpr float TIP_DELAY = 5.0f;

// Entered sequences of this process: the hand prompt shows at the first.
int enteredSequences = 0;

// The buildings in tag order, built once when the program loads.
const std::vector<MapScene::_ClickAttriubute> BUILDINGS = {
    {engine::Rect(-246.4f, -782.6f, 300.0f, 300.0f), false, SceneSwitcher::SCENE_NECKLACE, ""},
    {engine::Rect(245.8f, -515.0f, 300.0f, 300.0f), false, SceneSwitcher::SCENE_SPA, "spa_center.mp3"},
    {engine::Rect(-509.0f, -444.1f, 300.0f, 300.0f), false, SceneSwitcher::SCENE_MAKEUP, "makeup_castle.mp3"},
    {engine::Rect(62.1f, 426.5f, 300.0f, 300.0f), false, SceneSwitcher::SCENE_DRESSUP, "dress_building.mp3"},
    {engine::Rect(222.8f, -86.7f, 300.0f, 300.0f), false, SceneSwitcher::SCENE_PK, "competing_center.mp3"},
    {engine::Rect(-338.3f, -26.8f, 300.0f, 300.0f), false, SceneSwitcher::SCENE_NAIL, "nail_center.mp3"},
    {engine::Rect(-580.9f, 285.7f, 300.0f, 300.0f), false, SceneSwitcher::SCENE_HOMEDECO, "dormitory.mp3"},
};

// Skeleton slot -> the building title it shows ("massage" shows the necklace's).
const std::pair<const char*, const char*> BUILDING_TITLES[] = {
    {"Dormitory", "res/assets_ld/map/Dormitory.png"},
    {"camapeting", "res/assets_ld/map/camapeting.png"},
    {"dress", "res/assets_ld/map/dress.png"},
    {"makeup", "res/assets_ld/map/makeup.png"},
    {"massage", "res/assets_ld/map/necklace.png"},
    {"nail", "res/assets_ld/map/nail.png"},
    {"spa", "res/assets_ld/map/spa.png"},
};

void playEffect(const std::string& path) {
    ZNAudioUtil::getInstance()->playEffect(path.c_str(), false);
}

engine::UserDefault* store() {
    return engine::UserDefault::getInstance();
}

// Without a switcher the call does nothing, and callers carry on with their remaining steps.
void enter(SceneSwitcher::SceneType type) {
    if (SceneSwitcher* switcher = SceneSwitcher::getInstance()) {
        switcher->enterScene(type, SceneSwitcher::ADS_DEFAULT);
    }
}

}  // namespace

// Tags are dealt out in this table's order and turned back into row numbers by modeClick(), so a
// row can be added or moved without touching either.
const std::vector<MapScene::_ClickAttriubute>& MapScene::getBuildingTable() {
    return BUILDINGS;
}

engine::Scene* MapScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->setName(SCENE_NAME);
    // If the map cannot be made, the scene is still returned, named but without a layer.
    if (MapScene* layer = MapScene::create()) {
        scene->addChild(layer);
    }
    return scene;
}

void MapScene::resetState() {
    enteredSequences = 0;
    forgetDialogue();
}

MapScene* MapScene::create() {
    auto* map = new MapScene();
    if (map->init()) {
        map->autorelease();
        return map;
    }
    // The map has not been given to the release pool yet, so it is deleted directly.
    delete map;
    return nullptr;
}

MapScene::~MapScene() {
    // The base classes' destructors run only after this body. Without this call the children would
    // still hold their textures, and the purge below would keep them.
    removeAllChildren();
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

bool MapScene::init() {
    if (!DGLayer::init()) {
        return false;
    }
    // The order matters: initUi() hangs the tap areas on the skeleton that initContent() makes. A
    // missing picture or layout does not fail the map; the members stay null and later steps check
    // them.
    initContent();
    initUi();
    mapParticle();
    return true;
}

void MapScene::initContent() {
    ZNAudioUtil* audio = ZNAudioUtil::getInstance();
    audio->preloadBackgroundMusic(CONVERSATION_MUSIC);
    audio->preloadBackgroundMusic(MAP_MUSIC);

    _scrollView = ParallaxScrollView::create(engine::Director::getInstance()->getVisibleSize());
    if (_scrollView == nullptr) {
        // Leaves _map null too, so there are no tap areas, titles or hand prompt.
        return;
    }
    _scrollView->setBounceable(false);
    _scrollView->setParallaxEnable(false);
    _scrollView->setContentSize(CONTENT_SIZE);
    // Placed by its origin, as a layer is: the anchor does not move the view.
    _scrollView->setIgnoreAnchorPointForPosition(true);
    _scrollView->setAnchorPoint(Vec2(0.5f, 0.5f));
    _scrollView->setPosition(Vec2::ZERO);
    _scrollView->setDirection(engine::ScrollView::BOTH);
    addToContentLayer(_scrollView, 50);

    _map = engine::SkeletonAnimation::createWithFile(SKELETON, ATLAS, 1.0f);
    if (_map == nullptr) {
        return;
    }
    // The middle of the content, (670, 1025). The skeleton's origin is there, which is why
    // building areas have negative coordinates: the necklace's corner is 246.4 to the left of this
    // point and 782.6 below it.
    _map->setPosition(Vec2(CONTENT_SIZE.width / 2, CONTENT_SIZE.height / 2));
    _scrollView->addChildToBg(_map);
    _map->setAnimation(0, SKELETON_ANIMATION, true);
}

void MapScene::initUi() {
    NodeHelper* helper = NodeHelper::getInstance();
    if (_map != nullptr) {
        int tag = AREA_TAG;
        for (const _ClickAttriubute& row : BUILDINGS) {
            if (row.debug) {
                helper->debugRect(row.area, _map);
            }
            // Alpha 0 makes the area invisible while it still takes touches; a row marked debug is
            // drawn as a half-transparent red box.
            auto* area = engine::LayerColor::create(engine::Color4B(255, 0, 0, row.debug ? 160 : 0));
            area->setPosition(row.area.origin);
            area->setContentSize(row.area.size);
            // Row 0 gets 1000 and row 6 gets 1006; modeClick() subtracts AREA_TAG to find the row
            // again.
            area->setTag(tag++);
            _map->addChild(area);
            // Not swallowing: a drag that starts on a building still scrolls the map.
            helper->addNodeEvent(
                area, [this](NodeHelper::_EventParams params) { modeClick(params); }, false);
        }
    }

    _buttonLayer = UIButtonLayer::create(BAR_LAYOUT, false);
    if (_buttonLayer != nullptr) {
        _buttonLayer->setDelegate(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { btnClick(sender, type); });
        _buttonLayer->playUIAction("default", false);
        addToUILayer(_buttonLayer, 100);
        if (LVLayer* badge = _buttonLayer->getLVLayer()) {
            badge->setState(true);
        }
        // The tip bubble starts closed, at scale 0, until showUnicornTips() opens it.
        if (Node* bubble = barNode("text_bg")) {
            bubble->setScale(0.0f);
        }
    }

    _coinLayer = CoinLayer::create(STAR_LAYOUT);
    if (_coinLayer != nullptr) {
        addToUILayer(_coinLayer, 110);
    }
    // Needs the bar created above, since the unicorn button is one of its nodes.
    showUnicornOfLevel();
    replaceModuleTitle();
}

void MapScene::replaceModuleTitle() {
    if (_map == nullptr) {
        return;
    }
    for (const auto& title : BUILDING_TITLES) {
        // The first name of each pair must match the skeleton's slot exactly, odd spellings
        // included.
        SpineUtils::changeDisplay(_map, title.first, title.second);
    }
}

void MapScene::mapParticle() {
    auto* flowers = engine::ParticleSystemQuad::create(FLOWER_PARTICLE);
    if (flowers == nullptr) {
        return;
    }
    // A child of the content layer and not of the scroll view, so the flowers keep their place
    // while the map scrolls under them.
    addToContentLayer(flowers, PARTICLE_Z);
    ZNVisibleRect::setPosition(flowers, 320, -100, BORDER_CENTER, BORDER_TOP);
}

// Covers a bar that was not created as well as one without a root, so callers need only test the
// result.
Node* MapScene::barNode(const std::string& name) const {
    if (_buttonLayer == nullptr || _buttonLayer->getRootNode() == nullptr) {
        return nullptr;
    }
    return _buttonLayer->getRootNode()->findByName(name);
}

void MapScene::showUnicornOfLevel() {
    auto* unicorn = dynamic_cast<engine::ui::Button*>(barNode("btn_unicorn"));
    if (unicorn == nullptr) {
        return;
    }
    // The level is part of the file name: level 3 loads "unicorn_3.png". Each level therefore
    // needs its own picture in that folder.
    unicorn->loadTextureNormal("res/assets_ld/map/unicorn_" +
                               std::to_string(LVManager::getInstance()->getLevel()) + ".png");
}

// --- taps ----------------------------------------------------------------------------------------------

void MapScene::modeClick(NodeHelper::_EventParams params) {
    if (params.isTouchBegan()) {
        // One flag serves all the areas, so each new touch has to clear it, or a drag would spoil
        // the next tap.
        _moved = false;
        return;
    }
    if (params.isTouchMoved()) {
        if (!_moved && params.touch != nullptr) {
            const Vec2 delta = params.touch->getDelta();
            // The delta is that of one move step, not the distance from the start: three steps of
            // 4 points still count as a tap, a single step of 6 does not. Once set, the flag stays
            // until the next touch begins.
            _moved = std::abs(delta.x) > TAP_SLOP || std::abs(delta.y) > TAP_SLOP;
        }
        return;
    }
    auto* area = params.getRef<Node*>();
    if (_moved || !params.isTouchEndedInSide() || area == nullptr) {
        return;
    }
    // A tag below AREA_TAG wraps to a huge unsigned number: 999 gives -1, which becomes the
    // largest size_t. The one comparison below thus rejects tags on both sides of the range.
    const size_t row = static_cast<size_t>(area->getTag() - AREA_TAG);
    if (row >= BUILDINGS.size()) {
        return;
    }
    // Locked before the delay begins, so a second tap cannot queue another activity. The callback
    // below releases it as its last step.
    NodeHelper::getInstance()->lockScreen(nullptr);
    playEffect(TAP_SOUND);
    const SceneSwitcher::SceneType type = BUILDINGS[row].sceneType;
    // Copied, as is the scene type, so the delayed callback depends on neither the touch
    // parameters nor this map.
    const std::string voice = BUILDINGS[row].voiceName;
    mapClickModuleParticle(params);
    runAction(engine::Sequence::create(engine::DelayTime::create(ENTER_DELAY),
                                       engine::CallFunc::create([type, voice] {
                                           ZNMGManager::getInstance()->hideMoreIconVarnik();
                                           enter(type);
                                           // The necklace row has an empty name and is entered
                                           // without a voice.
                                           if (!voice.empty()) {
                                               playEffect("sound/model/" + voice);
                                           }
                                           NodeHelper::getInstance()->unlockScreen(nullptr);
                                       })));
}

void MapScene::mapClickModuleParticle(NodeHelper::_EventParams params) {
    engine::ParticleSystemQuad* sparkle = oneShotParticle(TAP_PARTICLE, SPARKLE_SECONDS);
    if (sparkle == nullptr || params.touch == nullptr) {
        return;
    }
    addToContentLayer(sparkle, PARTICLE_Z);
    // The touch location is in world space and the sparkle's parent is the content layer, so the
    // point is converted to that layer. The sparkle does not move with a scrolling map.
    sparkle->setPosition(getContentLayer()->convertToNodeSpace(params.touch->getLocation()));
}

void MapScene::moduleClickCallback(engine::Ref* sender) {
    auto* node = dynamic_cast<Node*>(sender);
    if (node == nullptr) {
        return;
    }
    playEffect(TAP_SOUND);
    enter(static_cast<SceneSwitcher::SceneType>(node->getTag()));
}

void MapScene::btnClick(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* node = dynamic_cast<Node*>(sender);
    // A null sender is accepted and ignored. The automatic tip relies on this, as it passes
    // barNode()'s result unchecked.
    if (type != engine::ui::TouchEventType::ENDED || node == nullptr) {
        return;
    }
    const std::string& name = node->getName();
    if (name == "btn_home") {
        // The bar has opened its confirm dialog already; the switcher clears it as the move starts.
        enter(SceneSwitcher::SCENE_HOME);
        ZNMGManager::getInstance()->hideMoreIconVarnik();
    } else if (name == "btn_unicorn") {
        // The automatic tip also comes through this branch, so it behaves just like a tap on the
        // unicorn.
        showUnicornTips(getUnicornTips());
    } else if (name == "btn_bonus") {
        DailyBoundsLayer::showInNode(_coinLayer, false, [] {});
    } else if (name == "btn_freegifts") {
        playEffect(ZNAudioUtil::CLICK_SOUND);
        IntegralWallReward::openWall();
        ZNAudioUtil::getInstance()->pauseBackgroundMusic();
        videoButtonExit();
    } else if (name == "btn_gift") {
        onGiftTapped();
    } else if (name == "btn_moregame") {
        ZNMGManager::getInstance()->showMoreGameVarnik();
    } else if (name == "btn_setting") {
        SettingLayer::showInNode(this, [](std::string&) {});
    }
}

bool MapScene::onBackKeyDown() {
    enter(SceneSwitcher::SCENE_HOME);
    return true;
}

// --- the stage -------------------------------------------------------------------------------------------

void MapScene::onEnter() {
    StudioLayer::onEnter();
    ZNAdsManager::getInstance()->setBannerVisibility(false);
    // The observer's callback holds this map, so onExit() has to remove it. It is registered
    // before the pending check below, which covers a reward paid earlier.
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* sender) { onIntegralWallReward(sender); },
        IntegralWallReward::REWARD_NOTIFICATION);
    ZNAudioUtil::getInstance()->playBackGroundMusic(MAP_MUSIC);
    if (_scrollView != nullptr) {
        _scrollView->setContentOffsetInDuration(FIRST_OFFSET, FIRST_SCROLL_SECONDS);
    }
    // A reward the wall paid while no screen listened is shown now.
    if (IntegralWallReward::isRewardPending()) {
        // There is no sender for a reward that was waiting, so null is passed.
        onIntegralWallReward(nullptr);
    }
}

void MapScene::onEnterTransitionDidFinish() {
    StudioLayer::onEnterTransitionDidFinish();
    if (!_entered) {
        // Until the entered sequence has run (a second callback would otherwise lock it for good).
        NodeHelper::getInstance()->lockScreen(getContentLayer());
    }
    // Read before anything else uses it: the entered sequence decides on the gift button with this
    // count, and the two updates at the end overwrite the stored stamp and count it is worked out
    // from.
    refreshFreeGiftCount();
    // The key is set by the entered sequence, not when the dialogue opens, so a player who leaves
    // in the middle of the dialogue meets it again at the next visit.
    if (store()->getBoolForKey(GUIDANCE_KEY, false)) {
        onEnteredDidThings();
    } else {
        showConversation();
        // If this callback comes again while the dialogue is on, the existing skip button is kept
        // and no second one is stacked on it.
        if (getUILayer()->getChildByName(SKIP_NAME) == nullptr) {
            auto* skip = engine::ui::Button::create(SKIP_PICTURE);
            skip->setName(SKIP_NAME);
            ZNVisibleRect::setPosition(skip, 16, 16, BORDER_RIGHT, BORDER_TOP);
            skip->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) {
                onSkipConversation(sender, type);
            });
            addToUILayer(skip, 100);
        }
    }
    updateTodayTime();
    updateTodaySHowVideoTime();
}

void MapScene::onExitTransitionDidStart() {
    stopListening();
    StudioLayer::onExitTransitionDidStart();
}

// Called when the exit transition starts and again from onExit(), which also covers a map removed
// without a transition. The flag makes the second call do nothing, as it does for a map left
// before its entered sequence had joined the registries.
void MapScene::stopListening() {
    if (_listening) {
        ZNRewardManager::getInstance()->removeDelegate(this);
        ZNAdsManager::getInstance()->removeDelegate(this);
        _listening = false;
    }
}

void MapScene::onExit() {
    // The scheduled callback uses this map, so a tip still waiting is cancelled as the map leaves
    // the stage.
    if (_tipPending) {
        unschedule(TIP_SCHEDULE);
        _tipPending = false;
    }
    stopListening();
    engine::NotificationCenter::getInstance()->removeObserver(this, IntegralWallReward::REWARD_NOTIFICATION);
    StudioLayer::onExit();
}

// --- the entered sequence ----------------------------------------------------------------------------------

void MapScene::onEnteredDidThings() {
    // Both the finished transition and the end of the dialogue lead here; whichever comes second
    // returns without adding the listeners or popups again.
    if (_entered) {
        return;
    }
    // Stored and flushed ahead of the rest, so the intro counts as seen even if the program ends
    // during the steps below.
    store()->setBoolForKey(GUIDANCE_KEY, true);
    store()->flush();
    _entered = true;

    ZNAdsManager* ads = ZNAdsManager::getInstance();
    // The map joins both registries before the gift button is offered, so it is listening by the
    // time a video can be asked for. The flag set below is what lets stopListening() leave them
    // again.
    ads->addDelegate(this);
    ZNRewardManager::getInstance()->addDelegate(this);
    _listening = true;

    _tipPending = true;
    scheduleOnce(
        [this](float) {
            // Cleared before the tap is imitated, because showUnicornTips() cancels a pending tip
            // and this one is already running.
            _tipPending = false;
            btnClick(barNode("btn_unicorn"), engine::ui::TouchEventType::ENDED);
        },
        TIP_DELAY, TIP_SCHEDULE);

    ZNMGManager::getInstance()->showMoreIconVarnik(23, 675, 50, 50);
    if (_buttonLayer != nullptr) {
        _buttonLayer->playUIAction("btn_in", false);
    }
    playEffect(LEAD_IN_VOICE);
    offerGiftButton();

    LVManager* levels = LVManager::getInstance();
    // checkLevelUp() is asked only when an upgrade is due, as the first test short-circuits the
    // second.
    if (levels->isNeedUpgradeLevel() && levels->checkLevelUp()) {
        // Run as an action and not called directly, so the remaining steps, the unlocking among
        // them, are done before the popup appears.
        runAction(engine::CallFunc::create([this] { showLevelUpAnimation(); }));
        if (_buttonLayer != nullptr && _buttonLayer->getLVLayer() != nullptr) {
            _buttonLayer->getLVLayer()->levelUpNotification(nullptr);
        }
    }
    // All three conditions are needed: level 5 with a module unfinished shows nothing, nor does
    // level 5 once the stored "diploma" flag is true.
    if (levels->getLevel() == 5 && levels->isFinishAllModule() &&
        !store()->getBoolForKey(DIPLOMA_KEY, false)) {
        showDiploma();
    }

    // Releases the lock that onEnterTransitionDidFinish() put on the content layer; until here the
    // buildings cannot be tapped.
    NodeHelper::getInstance()->unlockScreen(getContentLayer());
    // The old value is compared and then raised: the first sequence sees 0 and shows the hand, the
    // next sees 1 and does not. The counter belongs to the process, so a new map does not start it
    // over.
    if (enteredSequences++ == 0) {
        showPrompt();
    }

    KVRManager* catalogue = KVRManager::getInstance();
    if (catalogue->showRatingntrance()) {
        RatingGuideLayer::showInNode(_buttonLayer, 0);
    }
    // The offer needs both the ads version of the package and its switch turned on in the
    // catalogue.
    if (ads->isAdsVersionPack() && catalogue->getSwitchState("incentive_ad_2")) {
        AdsRewardUILayer::showInNode(_buttonLayer);
    }
    DailyBoundsLayer::showInNode(_coinLayer, true, [] {});
    catalogue->setPromotionVisiable(true, true);
    catalogue->setPromotionViewPosition(true, 0.8f, 0.85f);
}

void MapScene::showPrompt() {
    if (_map == nullptr) {
        return;
    }
    Node* hand = NodeHelper::getInstance()->loadRunCSBAction(HAND_LAYOUT, HAND_ANIMATION, true, nullptr);
    if (hand == nullptr) {
        return;
    }
    hand->setAnchorPoint(Vec2(0.5f, 0.5f));
    hand->setPosition(HAND_POSITION);
    // Added to the skeleton, so the hand scrolls with the building it points at and uses the same
    // coordinates as the tap areas.
    _map->addChild(hand, 10);
}

void MapScene::removeSkipButton() {
    // Found by name, so no pointer has to be kept. When the button was never added, as on a visit
    // without the dialogue, nothing happens.
    if (Node* skip = getUILayer()->getChildByName(SKIP_NAME)) {
        skip->removeFromParent();
    }
}
