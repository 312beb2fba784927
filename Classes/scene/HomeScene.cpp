// The title screen and its first-run story.
#include "scene/HomeScene.h"

#include <cstdint>
#include <string>
#include <utility>

#include "component/config/AssetNames.h"
#include "component/helper/NodeHelper.h"
#include "component/helper/OneShotParticle.h"
#include "component/progress/KVRManager.h"
#include "depends/component/ui/SceneSwitcher.h"
#include "depends/component/ui/UIButtonLayer.h"
#include "depends/znlibrary/analytics/ZNAnalysis.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "depends/znlibrary/moregame/ZNMGManager.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "depends/znlibrary/systemfunction/ZNSystemFunction.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerTouch.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"
#include "scene/IntegralWallReward.h"

using engine::Node;
using engine::Ref;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::TouchEventType;

namespace {

// The title.
const char* const LAYOUT = "res/home.csb";
const char* const BACKGROUND = "bg/home.jpg";
const char* const TABLE_PICTURE = "ui/home/bg_2.png";
// One number serves both ends of the entrance: addTable() puts the picture 200 below the bottom
// edge and onEnter() raises it by the same 200, so it comes to rest on the edge. Changing it
// alters the start and the travel together.
constexpr float TABLE_BELOW_BOTTOM = 200.0f;
constexpr float TABLE_RISE_SECONDS = 1.0f;
const char* const MORE_GAME_LAYOUT = "res/btn_moregame.csb";
// Used twice: to find the button inside its layout and as its row in onButtonClick().
const char* const MORE_GAME_NAME = "btn_moregame";
const char* const MORE_GAME_SWITCH = "MutualPush";
const char* const PLAY_NORMAL = "ui/home/btn_play_d.png";
const char* const PLAY_PRESSED = "ui/home/btn_play_s.png";
const char* const PLAY_NAME = "btn_play";
const Vec2 PLAY_POSITION(320, 350);
constexpr float PLAY_PULSE_SCALE = 1.15f;
constexpr float PLAY_PULSE_SECONDS = 1.0f;
constexpr float PLAY_DELAY_SECONDS = 0.5f;
const char* const PLAY_PARTICLE = "particle/play.plist";
const char* const PLAY_SOUND = "sound/ui/bt_play.mp3";
const char* const SPARKLE = "particle/home_click.plist";
constexpr int SPARKLE_Z_ORDER = 51;
constexpr float SPARKLE_SECONDS = 0.5f;

// The health notice along the bottom edge. Its font is the notice font spelt without "res/" (the search
// path finds the same file), as the title has always named it.
const char* const HEALTH_NOTICE_FONT = "assets_ld/minijiantikatong.TTF";
constexpr float NOTICE_FONT_SIZE = 23.0f;
const char* const NOTICE_TEXT =
    "抵制不良游戏,拒绝盗版游戏。注意自我保护,谨防受骗上当。适度游戏益脑,沉迷游戏伤身。合理安排时间,"
    "享受健康生活。";
const engine::Size NOTICE_BOX(620, 60);
const Vec2 NOTICE_POSITION(327, 0);
constexpr int NOTICE_Z_ORDER = 100;
constexpr float NOTICE_STRIP_HEIGHT = 70.0f;
constexpr uint8_t NOTICE_STRIP_OPACITY = 100;
// One below NOTICE_Z_ORDER, so the red strip lies under the notice text and not over it.
constexpr int NOTICE_STRIP_Z_ORDER = 99;

// The age badge and its advice popup.
const char* const AGE_PICTURE = "bg/8.png";
const char* const AGE_NAME = "_Age";
constexpr float AGE_SCALE = 0.1f;
const Vec2 AGE_POSITION(55, 200);
constexpr int AGE_Z_ORDER = 100;
const char* const AGE_LAYOUT = "res/app_tips.csb";
constexpr int AGE_POPUP_Z_ORDER = 200;
const char* const OK_NAME = "btn_ok";

// The logo's animations in the title layout's timeline.
const char* const LOGO_DEFAULT = "logo_default";
const char* const LOGO_IN = "logo_in";
const char* const LOGO_STANDBY = "logo_standby";
constexpr float LOGO_IN_DELAY_SECONDS = 0.5f;

const char* const TITLE_MUSIC = "sound/bg/home.mp3";
const char* const TITLE_VOICE = "sound/model/home.mp3";
const char* const QUIT_QUESTION = "确认退出游戏吗？";
const char* const QUIT_CANCEL = "取消";
const char* const OFFER_WALL_EVENT = "ClickIntegralWallID";

// The first-run story.
const char* const STORY_SKELETON = "animation/story/skeleton.json";
const char* const STORY_ATLAS = "animation/story/skeleton.atlas";
const char* const STORY_ANIMATION = "animation";
const Vec2 STORY_POSITION(320, 480);
constexpr int STORY_Z_ORDER = 100;
const char* const STORY_MUSIC = "sound/model/story.mp3";
const char* const SKIP_PICTURE = "ui/home/btn_skip.png";
const char* const SKIP_NAME = "btn_skip";
constexpr float SKIP_MARGIN = 16.0f;
constexpr float SKIP_FADE_SECONDS = 5.0f;
const char* const STORY_BAR_LAYOUT = "res/btn_map_ui.csb";
constexpr int STORY_BAR_Z_ORDER = 200;
const char* const STORY_BAR_ANIMATION = "dialog_table_in";
const char* const CAPTION_PORTRAIT = "dialog_unicorn";
const char* const CAPTION_TEXT = "Text_unicorn";
const Vec2 CAPTION_POSITION(320, 20);

// The captions and how long each stays; the last entry ends the chain and is never shown.
const std::pair<const char*, float> STORY[] = {
    {"", 1.0f},
    {"Lysa得到了Velmont的邀请函，今天是她离开家去学校的日子。", 6.0f},
    {"站在学校外面，Lysa觉得又紧张又兴奋。", 5.0f},
    {"她一直希望自己能够成为一个真正高贵美丽的公主。", 6.0f},
    {"现在，Velmont给了她非常好的机会去实现她的梦想。", 6.0f},
    {"如果她能够成功的从学校毕业，她就能得到公主Lysa的头衔。", 5.0f},
    {"慢慢的，Lysa打开了学校的大门，新的生活将会是怎么样的呢？", 6.0f},
    {"", 0.0f},
};

}  // namespace

engine::Scene* HomeScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->setName(SCENE_NAME);
    // When the layer cannot be created the caller still gets a named scene, only an empty one.
    if (HomeScene* layer = HomeScene::create()) {
        scene->addChild(layer);
    }
    return scene;
}

HomeScene::~HomeScene() {
    // The children go first because they hold textures: while they live, their pictures count as
    // used and the purge on the next line would pass them over.
    removeAllChildren();
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

// --- building the title ---------------------------------------------------------------------------------

bool HomeScene::init() {
    // Everything below hangs nodes on the layers and timeline of this layout, so a failed load
    // stops here and nothing else is built.
    if (!StudioLayer::initWithCSBFile(LAYOUT)) {
        return false;
    }
    setBackground(BACKGROUND);
    if (engine::ui::Timeline* timeline = getActionTimeLine()) {
        // Holds the logo in its opening pose; startLogo() plays the entrance once the title is on
        // the stage.
        timeline->play(LOGO_DEFAULT, false);
    }
    addTable();
    addMoreGameButton();
    addPlayButton();
    listenForSparkles();
    addHealthNotice();
    return true;
}

void HomeScene::addTable() {
    _table = engine::Sprite::create(TABLE_PICTURE);
    // The table is decoration: without its picture the title is still built, and onEnter() tests
    // the pointer again before moving it.
    if (_table == nullptr) {
        return;
    }
    ZNVisibleRect::setPosition(_table, 320, -TABLE_BELOW_BOTTOM, BORDER_CENTER, BORDER_BOTTOM);
    addToUILayer(_table, 0);
}

void HomeScene::addMoreGameButton() {
    NodeHelper* helper = NodeHelper::getInstance();
    Node* layout = helper->loadCSB(MORE_GAME_LAYOUT);
    if (layout == nullptr) {
        return;
    }
    if (engine::ui::Timeline* timeline = helper->getActionTimeLine(MORE_GAME_LAYOUT, layout)) {
        // This layout has a timeline of its own with an animation also called "logo_in". It plays
        // here at once, unlike the logo's, which waits 0.5 s after onEnter().
        timeline->play(LOGO_IN, false);
    }
    addToUILayer(layout, 0);
    if (auto* button = findViewByName<Button*>(layout, MORE_GAME_NAME)) {
        // The switch is read once, when the title is built; openMoreGames() asks again at the
        // press, so a switch turned off in between opens nothing.
        button->setVisible(KVRManager::getInstance()->getSwitchState(MORE_GAME_SWITCH));
        bindToButtonClick(button);
    }
}

void HomeScene::addPlayButton() {
    _playButton = Button::create(PLAY_NORMAL, PLAY_PRESSED);
    // onButtonClick() tells buttons apart by node name only; without this name a press would match
    // no row and do nothing.
    _playButton->setName(PLAY_NAME);
    ZNVisibleRect::setPosition(_playButton, PLAY_POSITION, BORDER_CENTER, BORDER_CENTER);
    bindToButtonClick(_playButton);
    addToUILayer(_playButton, 0);
    // One pulse lasts 2 s: 1 s up to 1.15 times the size, then 1 s back to 1.0. Both steps name
    // absolute scales, so repeating them does not make the button drift larger.
    _playButton->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(PLAY_PULSE_SECONDS, PLAY_PULSE_SCALE),
                                 engine::ScaleTo::create(PLAY_PULSE_SECONDS, 1.0f))));
}

void HomeScene::listenForSparkles() {
    // Below every node drawn over the background layer: a touch a button takes makes no sparkle.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // The sparkle only watches: the touch goes on to whatever else listens for it.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        if (engine::ParticleSystemQuad* sparkle = oneShotParticle(SPARKLE, SPARKLE_SECONDS)) {
            // The touch comes in world coordinates, while the particle is placed in those of its
            // parent, the content layer.
            sparkle->setPosition(getContentLayer()->convertToNodeSpace(touch->getLocation()));
            addToContentLayer(sparkle, SPARKLE_Z_ORDER);
        }
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, getBgLayer());
}

void HomeScene::addHealthNotice() {
    // A font that cannot be loaded leaves the label on the default font, which covers Chinese too.
    engine::Label* notice =
        engine::Label::createWithTTF(NOTICE_TEXT, HEALTH_NOTICE_FONT, NOTICE_FONT_SIZE, NOTICE_BOX,
                                     engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    ZNVisibleRect::setPosition(notice, NOTICE_POSITION, BORDER_CENTER, BORDER_BOTTOM);
    addToUILayer(notice, NOTICE_Z_ORDER);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::LayerColor* strip = engine::LayerColor::create(engine::Color4B(255, 0, 0, NOTICE_STRIP_OPACITY),
                                                           visible.width, NOTICE_STRIP_HEIGHT);
    // A layer is by default placed without regard to its anchor point; switching that off makes
    // the anchor set on the next line count, so the strip grows from the bottom left corner.
    strip->setIgnoreAnchorPointForPosition(false);
    strip->setAnchorPoint(Vec2(0, 0));
    strip->setPosition(Vec2(0, 0));
    addToUILayer(strip, NOTICE_STRIP_Z_ORDER);
}

void HomeScene::bindToButtonClick(Button* button) {
    // The lambda keeps a bare pointer to this screen, so bind only buttons that live no longer
    // than the screen, such as its own children.
    button->addTouchEventListener([this](Ref* sender, TouchEventType type) { onButtonClick(sender, type); });
}

// --- on the stage ---------------------------------------------------------------------------------------

void HomeScene::onEnter() {
    StudioLayer::onEnter();
    KVRManager::getInstance()->sendGameEvent("MainStart");
    addAgeButton();
    // Registered under this object as its key, which onExit() uses to take it off again; the two
    // calls must stay paired.
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](Ref* sender) { onIntegralWallReward(sender); }, IntegralWallReward::REWARD_NOTIFICATION);
    // A reward the wall paid while no screen was listening waits for the next one.
    if (IntegralWallReward::isRewardPending()) {
        onIntegralWallReward(nullptr);
    }
    ZNAudioUtil::getInstance()->playBackGroundMusic(TITLE_MUSIC);
    if (_table != nullptr) {
        // A relative move that relies on the start position given in addTable(): from 200 below
        // the edge up by 200 in one second.
        _table->runAction(engine::MoveBy::create(TABLE_RISE_SECONDS, Vec2(0, TABLE_BELOW_BOTTOM)));
    }
    startLogo();
}

void HomeScene::addAgeButton() {
    // onEnter() can run more than once for the same title, for instance when a scene that covered
    // it is popped; the badge must be added only the first time.
    if (_ageButton != nullptr) {
        return;
    }
    _ageButton = Button::create(AGE_PICTURE);
    _ageButton->setName(AGE_NAME);
    // With the anchor at the middle of the lower edge, the y of AGE_POSITION is the badge's
    // bottom, and scaling to a tenth shrinks it towards that point.
    _ageButton->setAnchorPoint(Vec2(0.5f, 0));
    bindToButtonClick(_ageButton);
    _ageButton->setScale(AGE_SCALE);
    _ageButton->setPosition(AGE_POSITION);
    _ageButton->setVisible(true);
    addToUILayer(_ageButton, AGE_Z_ORDER);
}

void HomeScene::startLogo() {
    engine::ui::Timeline* timeline = getActionTimeLine();
    if (timeline == nullptr) {
        return;
    }
    // The handover is registered before the delayed entrance starts: at the last frame the logo
    // passes to "logo_standby", which loops, while "logo_in" plays once.
    NodeHelper::callOnceAtLastFrame(timeline, [timeline] { timeline->play(LOGO_STANDBY, true); });
    NodeHelper::getInstance()->delayInvoked(
        LOGO_IN_DELAY_SECONDS, [timeline] { timeline->play(LOGO_IN, false); }, this);
}

void HomeScene::onEnterTransitionDidFinish() {
    StudioLayer::onEnterTransitionDidFinish();
    // The voice waits for the end of the scene transition, whereas the music has been running
    // since onEnter().
    ZNAudioUtil::getInstance()->playEffect(TITLE_VOICE, false);
    KVRManager::getInstance()->setPromotionViewPosition(false, 0.025f, 0.3f);
    KVRManager::getInstance()->setPromotionVisiable(false, true);
}

void HomeScene::onExit() {
    // Undoes the registration in onEnter(), so that a later reward does not call into a title that
    // has left the stage. Such a reward stays recorded and is found by isRewardPending() when a
    // title next enters.
    engine::NotificationCenter::getInstance()->removeObserver(this, IntegralWallReward::REWARD_NOTIFICATION);
    // Cuts off the welcome voice if it is still speaking. The background music is not touched
    // here.
    ZNAudioUtil::getInstance()->stopAllEffect();
    KVRManager::getInstance()->sendGameEvent("MainEnd");
    StudioLayer::onExit();
}

// --- buttons --------------------------------------------------------------------------------------------

void HomeScene::onButtonClick(Ref* sender, TouchEventType type) {
    auto* node = dynamic_cast<Node*>(sender);
    // A button reports every phase of a touch; acting on the end alone gives one action for each
    // completed press.
    if (type != TouchEventType::ENDED || node == nullptr) {
        return;
    }
    using Action = void (HomeScene::*)();
    // The first row whose name equals the sender's wins, and a name without a row is ignored. A
    // new button needs both a row here and a listener that leads to onButtonClick().
    static const std::pair<const char*, Action> ROWS[] = {
        {PLAY_NAME, &HomeScene::play},
        {"btn_privacy", &HomeScene::openPrivacy},
        {MORE_GAME_NAME, &HomeScene::openMoreGames},
        {"btn_freegifts", &HomeScene::openOfferWall},
        {SKIP_NAME, &HomeScene::skipStory},
        {AGE_NAME, &HomeScene::ageCSB},
        {OK_NAME, &HomeScene::closeAgePopup},
    };
    for (const auto& row : ROWS) {
        if (node->getName() == row.first) {
            (this->*row.second)();
            return;
        }
    }
}

void HomeScene::play() {
    // Blocks input for the half second before the story or the map, so a second press cannot queue
    // the same step again. The callback below must reach its unlockScreen() on both branches.
    NodeHelper::getInstance()->lockScreen(nullptr);
    if (engine::ParticleSystemQuad* particle = oneShotParticle(PLAY_PARTICLE)) {
        particle->setPosition(_playButton->getContentCentre());
        // As a child of the button the burst is placed in the button's own coordinates and pulses
        // along with it.
        _playButton->addChild(particle);
    }
    ZNAudioUtil::getInstance()->playEffect(PLAY_SOUND, false);
    runAction(engine::Sequence::create(
        engine::DelayTime::create(PLAY_DELAY_SECONDS), engine::CallFunc::create([this] {
            // An absent flag reads as false, which is how a first run gets the story. Because
            // goMapScene() is what stores it, a player who quits in the middle of the story sees
            // it again at the next launch.
            if (engine::UserDefault::getInstance()->getBoolForKey(KEY_SHOW_GUIDANCE, false)) {
                goMapScene();
            } else {
                showStory();
            }
            NodeHelper::getInstance()->unlockScreen(nullptr);
        })));
}

void HomeScene::openPrivacy() {
    ZNSystemFunction().showPrivacy();
}

void HomeScene::openMoreGames() {
    KVRManager* catalogue = KVRManager::getInstance();
    if (catalogue->getSwitchState(MORE_GAME_SWITCH)) {
        catalogue->showOppoMoreGame();
    }
}

void HomeScene::openOfferWall() {
    ZNAnalysis::getInstance()->sendEvent(OFFER_WALL_EVENT, OFFER_WALL_EVENT);
    // Only opens the wall. A reward comes back later through the notification observed in
    // onEnter(), not as a result of this call.
    IntegralWallReward::openWall();
}

void HomeScene::goMapScene() {
    if (_leavingForMap) {
        return;
    }
    _leavingForMap = true;
    // After a skip the timed end is still pending and would stop the music and call here again.
    // The caption steps carry no tag and are not stopped by this line. When play() comes straight
    // here, there is no such action to stop.
    stopActionByTag(STORY_END_TAG);
    KVRManager::getInstance()->setPromotionVisiable(false, false);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // Stored and flushed before the scene switch is asked for, so a process killed during the
    // switch does not tell the story again.
    store->setBoolForKey(KEY_SHOW_GUIDANCE, true);
    store->flush();
    if (SceneSwitcher* switcher = SceneSwitcher::getInstance()) {
        switcher->enterScene(SceneSwitcher::SCENE_MAP, SceneSwitcher::ADS_DEFAULT);
    }
}

bool HomeScene::onBackKeyDown() {
    KVRManager::getInstance()->sendGameEvent("Exit");
    ZNSystemFunction().popAlertDialog(QUIT_QUESTION, QUIT_CANCEL);
    return true;
}

// --- the age advice -------------------------------------------------------------------------------------

void HomeScene::ageCSB() {
    // One popup at a time: a second press would lose the first, which could then never close.
    if (_agePopup.get() != nullptr) {
        return;
    }
    ZNAudioUtil::getInstance()->playEffect(assetnames::POP_SOUND, false);
    NodeHelper* helper = NodeHelper::getInstance();
    Node* popup = helper->loadCSB(AGE_LAYOUT);
    if (popup == nullptr) {
        return;
    }
    // Held weakly: if the popup is destroyed along with its parent, the reference reads as null
    // instead of dangling, and the guard at the top of ageCSB() stays right.
    _agePopup = popup;
    _agePopupTimeline = helper->getActionTimeLine(AGE_LAYOUT, popup);
    addToUILayer(popup, AGE_POPUP_Z_ORDER);
    if (_agePopupTimeline != nullptr) {
        engine::ui::Timeline* timeline = _agePopupTimeline;
        // Drops any callback left on the timeline, so that the end of "in" cannot run an action
        // meant for another animation.
        timeline->clearLastFrameCallFunc();
        timeline->play("in", false);
    }
    if (auto* text = findViewByName<engine::ui::Text*>(popup, "Text")) {
        // The text keeps the box the layout gave it instead of resizing itself to its content.
        text->ignoreContentAdaptWithSize(false);
    }
    if (auto* ok = findViewByName<Button*>(popup, OK_NAME)) {
        bindToButtonClick(ok);
    }
}

void HomeScene::closeAgePopup() {
    engine::ui::Timeline* timeline = _agePopupTimeline;
    if (timeline == nullptr) {
        return;
    }
    NodeHelper::callOnceAtLastFrame(timeline, [this] {
        // Both members are reset before the node is removed: removal may destroy the popup and the
        // timeline that runs on it, and ageCSB() opens a new popup only once _agePopup is null.
        _agePopupTimeline = nullptr;
        if (Node* popup = _agePopup.get()) {
            _agePopup = nullptr;
            popup->removeFromParent();
        }
    });
    timeline->play("out", false);
}

// --- the offer wall's reward ----------------------------------------------------------------------------

void HomeScene::onIntegralWallReward(Ref* /*sender*/) {
    // The title has no star counter: the stars go straight to the wallet.
    IntegralWallReward::showRewardPopup(this, [](int stars) { KVRManager::getInstance()->addVGC(stars); });
}

// --- the first-run story --------------------------------------------------------------------------------

void HomeScene::showStory() {
    KVRManager::getInstance()->setPromotionVisiable(false, false);
    ZNMGManager::getInstance()->hideMoreIconVarnik();
    // The skeleton is optional. If its files cannot be loaded, the music, the captions, the skip
    // button and the timed end still run, so the player reaches the map all the same.
    if (engine::SkeletonAnimation* story =
            engine::SkeletonAnimation::createWithFile(STORY_SKELETON, STORY_ATLAS)) {
        ZNVisibleRect::setPosition(story, STORY_POSITION, BORDER_CENTER, BORDER_CENTER);
        addToUILayer(story, STORY_Z_ORDER);
        story->addAnimation(0, STORY_ANIMATION, false, 0);
        // Touches on the story stop there: the title's buttons below it are out of reach.
        NodeHelper::getInstance()->addNodeEvent(story, nullptr, true);
    }
    ZNAudioUtil* audio = ZNAudioUtil::getInstance();
    audio->stopBackGroundMusic();
    audio->playBackGroundMusic(STORY_MUSIC);

    Button* skip = Button::create(SKIP_PICTURE);
    skip->setName(SKIP_NAME);
    ZNVisibleRect::setPosition(skip, SKIP_MARGIN, SKIP_MARGIN, BORDER_RIGHT, BORDER_TOP);
    // Same z order as the skeleton, so being added after it is what puts the button in front.
    // Added earlier, it would lie under the story, which keeps touches to itself.
    addToUILayer(skip, STORY_Z_ORDER);
    // Fades in over 5 s from invisible. Its listener is bound right away, and nothing here holds
    // back a press during the fade.
    skip->setOpacity(0);
    skip->runAction(engine::FadeIn::create(SKIP_FADE_SECONDS));
    bindToButtonClick(skip);

    // Runs on the title and not on the skeleton, so it does not depend on the animation having
    // loaded. The captions take 1 + 6 + 5 + 6 + 6 + 5 + 6 = 35 s, and STORY_SECONDS is 36, which
    // leaves one second after the last of them. Lengthen a caption and this total must grow too.
    engine::Action* end =
        engine::Sequence::create(engine::DelayTime::create(STORY_SECONDS), engine::CallFunc::create([this] {
                                     ZNAudioUtil::getInstance()->stopBackGroundMusic();
                                     goMapScene();
                                 }));
    end->setTag(STORY_END_TAG);
    runAction(end);

    // The order matters: the bar must exist before a caption is looked up in it, and the lists
    // must be filled before the chain takes its first entry.
    initUi();
    showConversation();
    showConversationStart();
}

void HomeScene::skipStory() {
    ZNAudioUtil* audio = ZNAudioUtil::getInstance();
    // Played by hand because bindToButtonClick() leaves out the click sound.
    audio->playEffect(ZNAudioUtil::CLICK_SOUND, false);
    audio->stopBackGroundMusic();
    goMapScene();
}

void HomeScene::initUi() {
    _storyButtonBar = UIButtonLayer::create(STORY_BAR_LAYOUT, false);
    // Without the bar the captions have nowhere to appear, but the chain in
    // showConversationStart() still runs through its timing.
    if (_storyButtonBar == nullptr) {
        return;
    }
    addToUILayer(_storyButtonBar, STORY_BAR_Z_ORDER);
    _storyButtonBar->playUIAction(STORY_BAR_ANIMATION, false);
}

void HomeScene::showConversation() {
    // The two lists run in parallel, a line and its duration under the same index. Whatever fills,
    // clears or shortens one must do the same to the other.
    _storyLines.clear();
    _storyDurations.clear();
    for (const auto& caption : STORY) {
        _storyLines.emplace_back(caption.first);
        _storyDurations.push_back(caption.second);
    }
}

void HomeScene::showConversationStart() {
    if (_storyButtonBar != nullptr) {
        _storyButtonBar->stopAllActions();
    }
    if (_storyLines.empty() || _storyDurations.empty()) {
        return;
    }
    // Taken as a copy, since the erase below destroys the front element and the text is needed
    // later, inside the action.
    const std::string line = _storyLines.front();
    const float seconds = _storyDurations.front();
    _storyLines.erase(_storyLines.begin());
    _storyDurations.erase(_storyDurations.begin());
    // Tested after the removal, so the closing entry ends the chain without being shown. Of the
    // eight entries, the first shows an empty line for 1 s, the six sentences start at 1, 7, 12,
    // 18, 24 and 29 s, and the call at 35 s takes the last entry and returns.
    if (_storyLines.empty()) {
        return;
    }
    engine::ui::Text* caption = nullptr;
    if (_storyButtonBar != nullptr && _storyButtonBar->getRootNode() != nullptr) {
        Node* root = _storyButtonBar->getRootNode();
        if (Node* portrait = root->findByName(CAPTION_PORTRAIT)) {
            portrait->setVisible(false);
        }
        caption = findViewByName<engine::ui::Text*>(root, CAPTION_TEXT);
    }
    if (caption != nullptr) {
        ZNVisibleRect::setPosition(caption, CAPTION_POSITION, BORDER_CENTER, BORDER_BOTTOM);
        caption->setFontName(assetnames::NOTICE_FONT);
    }
    // The text is set from an action, after this method has returned; the weak reference turns
    // that step into a no-op if the label has gone by then or was not found at all.
    engine::WeakPtr<engine::ui::Text> shown(caption);
    // Each step sets its line, waits, then calls this method for the next one. The call comes from
    // the action and not from within itself, so the stack does not grow, and the chain lives only
    // as long as the title runs its actions.
    runAction(engine::Sequence::create(engine::CallFunc::create([shown, line] {
                                           if (engine::ui::Text* text = shown.get()) {
                                               text->setString(line);
                                           }
                                       }),
                                       engine::DelayTime::create(seconds),
                                       engine::CallFunc::create([this] { showConversationStart(); })));
}
