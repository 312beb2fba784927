// The contest: creation and the stage callbacks, the venue choice with its star prices, the princess and the
// rival, the contest layout with its two bars counted in frames, and the decision. The result popup and its
// rewards are in PKSceneResult.cpp.
#include "scene/pk/PKScene.h"

#include <cstdio>

#include "component/helper/NodeHelper.h"
#include "component/helper/OneShotParticle.h"
#include "component/progress/CoinLayer.h"
#include "component/progress/KVRManager.h"
#include "component/progress/LVManager.h"
#include "depends/component/data/GameData.h"
#include "depends/component/ui/UIButtonLayer.h"
#include "depends/znlibrary/analytics/ZNAnalysis.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "engine/base/Log.h"
#include "engine/base/WeakPtr.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Action.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"
#include "scene/activity/ActivityFrame.h"
#include "scene/activity/Princess.h"
#include "scene/pk/ChooseLayer.h"

using engine::Vec2;

namespace {

// Runs the contest as a chain of steps, each leading to the next. init reads the level and sets
// both scores and targets; the carousel, shown once the transition ends, calls bgSelectedFunc,
// which takes payment where needed, brings in the contestants and a second later starts
// initProgress. From there update advances both bars through stepSide, and the side holding the
// winning score calls compareModelScore once its bar stops, which ends the updates and opens the
// result. Scores and targets are shared by these steps and must be in place before update is
// scheduled.
const char* const CHOOSING_BACKGROUND = "bg/pk_bg/pk1.jpg";
const char* const VENUE_BACKGROUND = "bg/pk_bg/pk%d.jpg";
const char* const BAR_LAYOUT = "res/btn_ui.csb";
const char* const STAR_LAYOUT = "res/star.csb";
const char* const ANALYTICS_EVENT = "CompetingID";
const char* const FONT = "res/assets_ld/minijiantikatong.TTF";
const char* const LEAD_IN = "sound/model/pk_leadinline.mp3";
const char* const PRICE_SOUND = "sound/ui/video_unlock.mp3";
const char* const CHOSEN_SOUND = "sound/ui/magic.mp3";
const char* const WIN_VOICE = "sound/ui/win4.mp3";
const char* const DEFEAT_VOICE = "sound/ui/fail1.mp3";
const char* const UNLOCK_PARTICLE = "particle/unlock.plist";
const char* const TRAIL_PARTICLE = "particle/star_follow.plist";
const char* const RIVAL_PICTURE = "content/pk/model/%d.png";
const char* const CATEGORY = "bg";
constexpr float TITLE_SIZE = 50.0f;
constexpr float VOICE_SECONDS = 4.0f;
constexpr float MODEL_SCALE = 0.9f;
constexpr float SLIDE_SECONDS = 0.5f;
// Horizontal points a score text moves for each percent its bar gains.
constexpr float TEXT_STEP = 3.65f;
constexpr int LEVEL_FIVE = 5;

// The rivals' display names on "name_2", drawn by rand() % 9.
const char* const RIVAL_NAMES[] = {"Amber", "Bianca",  "Celeste", "Daphne", "Elsa",
                                   "Fiona", "Giselle", "Helena",  "Iris"};

}  // namespace

engine::Scene* PKScene::createScene() {
    return sceneHolding(SCENE_NAME, PKScene::create());
}

PKScene* PKScene::create() {
    auto* layer = new PKScene();
    return engine::finishCreate(layer, layer->init());
}

PKScene::~PKScene() {
    if (playerParticle != nullptr) {
        playerParticle->removeFromParent();
    }
    if (rivalParticle != nullptr) {
        rivalParticle->removeFromParent();
    }
    engine::clearRetained(captureTexture);
}

// Multiplies before dividing, since in whole numbers score / 1000 would be 0 for any score below
// 1000. A score of 730 gives 69350 / 1000 = 69.
int PKScene::targetOf(int score) {
    return score * MAX_PERCENT / 1000;
}

// At level 3 this gives 750 to 800, and so a target of 71 to 76.
int PKScene::drawRivalScore(int atLevel) {
    return atLevel * 100 + 450 + engine::Chance::uniformInt(0, 50);
}

// Sets scores and targets together because they serve different ends: the target stops the bar,
// while the score is the final text and decides the winner. Percents and counts already reached
// are left as they are.
void PKScene::setScores(int player, int rival) {
    playerScore = player;
    rivalScore = rival;
    playerTarget = targetOf(player);
    rivalTarget = targetOf(rival);
}

bool PKScene::init() {
    if (!DGLayer::init()) {
        return false;
    }
    setBackground(CHOOSING_BACKGROUND);
    initUi();
    // Has to be read before the next line, which draws the rival's score from it.
    level = LVManager::getInstance()->getLevel();
    setScores(GameData::getInstance()->getPkTotalScore(), drawRivalScore(level));
    LVManager::getInstance()->resetOperating(LVManager::PK);
    return true;
}

void PKScene::initUi() {
    buttonLayer = UIButtonLayer::create(BAR_LAYOUT, true);
    if (buttonLayer != nullptr) {
        buttonLayer->setCaptureLayers({getBgLayer(), getContentLayer()});
        buttonLayer->setDelegate(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { btnClick(sender, type); });
        buttonLayer->playUIAction("default", false);
        addToUILayer(buttonLayer, BAR_Z);
        buttonLayer->setPreviewActionCallBack([this](bool shown) { previewChanged(shown); });
    }
    coinLayer = CoinLayer::create(STAR_LAYOUT);
    if (coinLayer != nullptr) {
        addToUILayer(coinLayer, BAR_Z);
    }
    if (buttonLayer != nullptr) {
        if (engine::Node* done = buttonLayer->getRootNode()->findByName("btn_done")) {
            done->setVisible(false);
        }
    }
}

void PKScene::onEnter() {
    StudioLayer::onEnter();
    // Paired with the endEvent in onExit, which must use the same name.
    ZNAnalysis::getInstance()->beginEvent(ANALYTICS_EVENT);
}

void PKScene::onEnterTransitionDidFinish() {
    StudioLayer::onEnterTransitionDidFinish();
    if (isFirstEnter) {
        isFirstEnter = false;
        if (buttonLayer != nullptr) {
            buttonLayer->playEnterAction();
        }
    }
    if (engine::Label* title = engine::Label::createWithTTF(TITLE, FONT, TITLE_SIZE)) {
        title->setAnchorPoint(Vec2(0.5f, 0.5f));
        title->setName(TITLE_NAME);
        title->setAlignment(engine::TextHAlignment::RIGHT, engine::TextVAlignment::BOTTOM);
        title->enableOutline(engine::Color4B(244, 58, 141, 255), 2);
        ZNVisibleRect::setPosition(title, 320, 200, BORDER_CENTER, BORDER_TOP);
        addToUILayer(title, TITLE_Z);
    }
    // The dimmed carousel is at z 99, under the title (100) and the two bars (110), so these stay
    // bright and in front of it.
    chooseLayer = ChooseLayer::create();
    if (chooseLayer != nullptr) {
        addToUILayer(chooseLayer, CHOOSER_Z);
        chooseLayer->selectCallback = [this](int tag, Vec2 position, float scale) {
            bgSelectedFunc(tag, position, scale);
        };
    }
    KVRManager* catalogue = KVRManager::getInstance();
    catalogue->setPromotionViewPosition(true, 0.03f, 0.22f);
    catalogue->setPromotionVisiable(true, true);
    ZNAudioUtil::getInstance()->playModelEffect(LEAD_IN, VOICE_SECONDS);
}

void PKScene::onExit() {
    // Covers a scene left during the one-second wait between a win and getPkReward.
    settlePendingWin();
    ZNAnalysis::getInstance()->endEvent(ANALYTICS_EVENT);
    StudioLayer::onExit();
}

// --- the venue -------------------------------------------------------------------------------------------

void PKScene::showVenuePrice(int price, const Vec2& position) {
    // Serves both the first tap on a locked venue and a later tap without enough stars. The
    // position is the world centre handed over by the carousel and is used unchanged as a position
    // in the UI layer.
    if (coinLayer != nullptr) {
        coinLayer->showConfirmText(price, position);
    }
    ZNAudioUtil::getInstance()->playEffect(PRICE_SOUND, false);
    if (engine::ParticleSystemQuad* burst = oneShotParticle(UNLOCK_PARTICLE)) {
        burst->setPosition(position);
        addToUILayer(burst, TITLE_Z);
    }
}

void PKScene::bgSelectedFunc(int tag, Vec2 position, float /*scale*/) {
    KVRManager* catalogue = KVRManager::getInstance();
    if (catalogue->isFree(CATEGORY, tag) == 2) {
        const int price = catalogue->getVGC(CATEGORY, tag);
        // lockedTag remembers the one venue whose price was shown last. Tapping 3, then locked 4,
        // then 3 again shows the price of 3 once more instead of buying it.
        if (lockedTag != tag) {
            showVenuePrice(price, position);
            lockedTag = tag;
            return;
        }
        // The price is negative, so the sum is what would remain: 20 stars and a price of -30 give
        // -10 and the purchase is refused, while 30 stars give 0 and it goes through. lockedTag is
        // kept, so once there are enough stars the next tap buys at once.
        if (catalogue->getTotalVGC() + price < 0) {
            showVenuePrice(price, position);
            return;
        }
        // The venue is unlocked and the stars are taken before the star display is refreshed
        // below. From here a bought venue goes on exactly like a free one.
        catalogue->purchase(CATEGORY, tag);
        catalogue->addVGC(price);
        if (coinLayer != nullptr) {
            coinLayer->showText(price, position);
            coinLayer->updateUI();
        }
    }
    ZNAudioUtil::getInstance()->playEffect(CHOSEN_SOUND, false);
    if (engine::Node* title = getUILayer()->getChildByName(TITLE_NAME)) {
        title->removeFromParent();
    }
    // This runs inside the carousel's own touch callback. ChooseLayer::touchEvent holds the
    // carousel and a copy of the callback until the call returns, so removing it here does not
    // destroy the running code. The pointer is cleared because the carousel is gone afterwards.
    if (chooseLayer != nullptr) {
        chooseLayer->removeFromParent();
        chooseLayer = nullptr;
    }
    char background[32];
    // Venue 1 uses the same picture as the choosing screen, so picking it leaves the background
    // looking unchanged.
    std::snprintf(background, sizeof background, VENUE_BACKGROUND, tag);
    setBackground(background);
    initPkModel();
    // The delay of 1 s outlasts the slide of 0.5 s, so both contestants are in place before the
    // bars appear.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(PROGRESS_DELAY), engine::CallFunc::create([this] { initProgress(); })}));
}

// --- the contestants ---------------------------------------------------------------------------------------

void PKScene::initPkModel() {
    const int id = GameData::getInstance()->getModeId();
    model = Princess::showOn(getContentLayer(), MODEL_Z);
    if (model != nullptr) {
        model->setSkin(std::to_string(id));
        model->setScale(MODEL_SCALE);
        ZNVisibleRect::setPosition(model, -200, 180, BORDER_LEFT, BORDER_BOTTOM);
        model->runAction(engine::MoveBy::create(SLIDE_SECONDS, Vec2(400, 0)));
        model->addAnimation(0, Princess::LOOP, true, 0);
        // The delayed call goes through the NodeHelper singleton and not through the princess
        // herself, so she may be gone when it fires; the weak pointer then gives null and nothing
        // is done. Otherwise it ends the looping animation just as her slide is over.
        engine::WeakPtr<engine::SkeletonAnimation> shown(model);
        NodeHelper::getInstance()->delayInvoked(
            SLIDE_SECONDS,
            [shown] {
                if (engine::SkeletonAnimation* still = shown.get()) {
                    still->clearTrack(0);
                }
            },
            nullptr);
        Princess::dress(model, getDressRootPath());
    }

    // Each level has two rival pictures of its own: level 1 draws 1 or 2, level 3 draws 5 or 6.
    const int n = engine::Chance::uniformInt(2 * level - 1, 2 * level);
    char picture[48];
    std::snprintf(picture, sizeof picture, RIVAL_PICTURE, n);
    _rival = engine::Sprite::create(picture);
    if (_rival != nullptr) {
        addToContentLayer(_rival, RIVAL_Z);
        _rival->setAnchorPoint(Vec2(0.5f, 0));
        ZNVisibleRect::setPosition(_rival, -400, 160, BORDER_RIGHT, BORDER_BOTTOM);
        _rival->runAction(engine::MoveBy::create(SLIDE_SECONDS, Vec2(-400, 0)));
    }
}

// --- the bars ----------------------------------------------------------------------------------------------

void PKScene::initProgress() {
    NodeHelper* helper = NodeHelper::getInstance();
    _progressLayout = helper->loadCSB(LAYOUT);
    // Without the layout the contest stops here: update is never scheduled, so no decision
    // follows.
    if (_progressLayout == nullptr) {
        return;
    }
    pkTimeline = helper->getActionTimeLine(LAYOUT, _progressLayout);
    if (pkTimeline != nullptr) {
        pkTimeline->play("vs_in", false);
    }
    addToContentLayer(_progressLayout, LAYOUT_Z);

    playerBar = findViewByName<engine::ui::Slider*>(_progressLayout, "Slider_1");
    rivalBar = findViewByName<engine::ui::Slider*>(_progressLayout, "Slider_2");
    // Matches the value at which playerPercent and rivalPercent start, so the first step moves a
    // bar from 4 to 5 without a jump.
    for (engine::ui::Slider* bar : {playerBar, rivalBar}) {
        if (bar != nullptr) {
            bar->setPercent(START_PERCENT);
        }
    }
    playerScoreText = findViewByName<engine::ui::Text*>(_progressLayout, "score_1");
    rivalScoreText = findViewByName<engine::ui::Text*>(_progressLayout, "score_2");
    if (auto* name = findViewByName<engine::ui::Text*>(_progressLayout, "name_1")) {
        name->setFontName(FONT);
        name->setString(PLAYER_NAME);
    }
    if (auto* name = findViewByName<engine::ui::Text*>(_progressLayout, "name_2")) {
        name->setFontName(FONT);
        // The 9 is the length of RIVAL_NAMES and has to change with it: too small leaves names
        // undrawn, too large reads past the end.
        name->setString(RIVAL_NAMES[engine::Chance::rand() % 9]);
    }
    // Comes after the bars and texts have been looked up, since update hands these pointers to
    // stepSide. A part missing from the layout stays null and is skipped there, while the counting
    // and the decision go on.
    scheduleUpdate();
    if (buttonLayer != nullptr) {
        for (const char* hidden : {"btn_next", "btn_done"}) {
            if (engine::Node* button = buttonLayer->getRootNode()->findByName(hidden)) {
                button->setVisible(false);
            }
        }
    }
    scoreParticle_1();
    scoreParticle_2();
    helper->lockScreen(nullptr);
}

void PKScene::scoreParticle_1() {
    if (playerScoreText == nullptr) {
        return;
    }
    // As a child of the score text the trail travels with it through the small moves made in
    // stepSide, which also hides it when the side stops.
    playerParticle = engine::ParticleSystemQuad::create(TRAIL_PARTICLE);
    if (playerParticle != nullptr) {
        playerScoreText->addChild(playerParticle);
        playerParticle->setPosition(playerScoreText->getPosition() + Vec2(-47, 55));
    }
}

void PKScene::scoreParticle_2() {
    if (rivalScoreText == nullptr) {
        return;
    }
    rivalParticle = engine::ParticleSystemQuad::create(TRAIL_PARTICLE);
    // The rival's trail is hung in the same way and differs only in its sideways offset.
    if (rivalParticle != nullptr) {
        rivalScoreText->addChild(rivalParticle);
        rivalParticle->setPosition(rivalScoreText->getPosition() + Vec2(55, 55));
    }
}

// Advances one side by a percent on each fifth call. The counters are references to that side's
// members, so both sides share this code and keep separate progress. With a score of 730 the
// target is 69: starting at 4, the percent passes it on step 66, after 330 frames, when the count
// would read 660; the stop then puts the bar back to 69 and the text to 730.
void PKScene::stepSide(int& frames, int& percent, int& count, int target, int score, engine::ui::Slider* bar,
                       engine::ui::Text* text, engine::ParticleSystemQuad* particle, bool decides) {
    frames += 1;
    if (frames % FRAMES_PER_STEP != 0) {
        return;
    }
    percent += 1;
    count += 1;
    if (bar != nullptr) {
        bar->setPercent(percent);
    }
    if (text != nullptr) {
        text->setString(std::to_string(count * 10));
        text->runAction(engine::MoveBy::create(0, Vec2(TEXT_STEP, 0)));
    }
    // Sets the final look of a side. Stopping the text's actions also drops the move queued just
    // above, so the text does not advance on a stopping step. A stopped side is still stepped
    // while updates run, and this puts it back each time.
    auto stop = [&](int at, const std::string& shown) {
        if (bar != nullptr) {
            bar->setPercent(at);
        }
        if (text != nullptr) {
            text->setString(shown);
            text->stopAllActions();
        }
        if (particle != nullptr) {
            particle->setVisible(false);
        }
    };
    if (percent > target) {
        stop(target, std::to_string(score));
        // isCompared lets only one decision through, even if the other side also stops later in
        // the same update.
        if (!isCompared && decides) {
            isCompared = true;
            compareModelScore();
        }
    } else if (percent > MAX_PERCENT || count > MAX_COUNT) {
        // Reached only with a target above 95, for example 104 for a score of 1100. The display is
        // held at 95 and 950 without deciding, and the steps go on until the percent passes the
        // target and the branch above ends the contest.
        stop(MAX_PERCENT, std::to_string(MAX_COUNT));
    }
}

void PKScene::update(float /*dt*/) {
    // The player is stepped first and decides a tie, since >= is used here and < for the rival.
    // unscheduleUpdate does not cut short the call in progress, so the rival is still stepped in
    // the frame in which the player's side decides.
    stepSide(playerFrames, playerPercent, playerCount, playerTarget, playerScore, playerBar, playerScoreText,
             playerParticle, playerScore >= rivalScore);
    // At level 5 the score drawn in init (950 to 1000), or one given to setScores, is replaced on
    // every frame by a new draw of 850 to 900. The winner is settled by the draw in force when a
    // bar stops; rivalTarget is not recalculated.
    if (level == LEVEL_FIVE) {
        rivalScore = 850 + engine::Chance::uniformInt(0, 50);
    }
    stepSide(rivalFrames, rivalPercent, rivalCount, rivalTarget, rivalScore, rivalBar, rivalScoreText,
             rivalParticle, playerScore < rivalScore);
}

void PKScene::compareModelScore() {
    // Ends the stepping first, so the bars and scores stay as they are behind the popup.
    unscheduleUpdate();
    ZNAudioUtil* audio = ZNAudioUtil::getInstance();
    // Must agree with the `decides` arguments in update, where a tie also goes to the player.
    if (playerScore >= rivalScore) {
        initPopup(true);
        // Waits a second so that the popup is seen before the reward step starts; a defeat
        // schedules nothing.
        scheduleOnce([this](float) { getPkReward(); }, REWARD_DELAY, REWARD_KEY);
        audio->playModelEffect(WIN_VOICE, VOICE_SECONDS);
    } else {
        initPopup(false);
        audio->playModelEffect(DEFEAT_VOICE, VOICE_SECONDS);
    }
}
