// The dormitory's room and its modes: the stored part ids, the room armature with the parts' hit areas, the
// button bar and the star counter, decorating and viewing with the princess, the stage callbacks and the
// finished task's reward. The list, the exchanges and the gift boxes are in HomeDecoSceneList.cpp.
#include "scene/homedeco/HomeDecoScene.h"

#include "component/helper/NodeHelper.h"
#include "component/helper/OneShotParticle.h"
#include "component/progress/CoinLayer.h"
#include "component/progress/KVRManager.h"
#include "component/progress/LVManager.h"
#include "depends/component/data/GameData.h"
#include "depends/component/ui/SceneSwitcher.h"
#include "depends/component/ui/UIButtonLayer.h"
#include "depends/znlibrary/analytics/ZNAnalysis.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureDataManager.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "scene/HomeDecoManager.h"
#include "scene/activity/ActivityFrame.h"
#include "scene/activity/Princess.h"
#include "scene/activity/TaskReward.h"

using engine::Vec2;

namespace {

const char* const BAR_LAYOUT = "res/btn_ui.csb";
const char* const STAR_LAYOUT = "res/star.csb";
const char* const LOGO = "ui/photo/photos_logo.png";
const char* const TABLE_PICTURE = "homedeco/homedeco_table.png";
const char* const ANALYTICS_EVENT = "DormitoryID";
const char* const MUSIC = "sound/bg/home.mp3";
const char* const LEAD_IN = "sound/model/homedeco_leadinline.mp3";
const char* const DONE_SOUND = "sound/ui/done.mp3";
const char* const FINISH_PARTICLE = "particle/finish_2.plist";
const char* const TASK_FINISHED = "noti_task_finish";
const char* const DONE_PICTURE = "ui/public/button/btn_done.png";
const char* const MAP_PICTURE = "ui/public/button/btn_map.png";
// The first three values order the content layer, where the room sits at 0: table, then princess
// at 51, then the hit areas at 100 over both. The next three order the UI layer, so 100 there does
// not compete with 100 here.
constexpr int TABLE_Z = 7;
constexpr int HIT_AREA_Z = 100;
constexpr int PRINCESS_Z = 51;
constexpr int BAR_Z = 100;
constexpr int COUNTER_Z = 110;
constexpr int PARTICLE_Z = 100;
constexpr float PRINCESS_SCALE = 0.9f;
constexpr float PRINCESS_SLIDE = 400.0f;

void enterMap() {
    if (SceneSwitcher* switcher = SceneSwitcher::getInstance()) {
        switcher->enterScene(SceneSwitcher::SCENE_MAP, SceneSwitcher::ADS_DEFAULT);
    }
}

void playEffect(const char* path) {
    ZNAudioUtil::getInstance()->playEffect(path, false);
}

}  // namespace

// The defaults are the ones decoration ownership grants at launch, in the same part order.
static_assert(HomeDecoScene::PART_COUNT == HomeDecoManager::PART_COUNT, "one placed id per part");
// The row order has to follow DEFAULT_DECO_IDS. Each name serves as the UserDefault key of the
// placed id, the bone name before "_1", the picture folder under "content/homedeco/" and the tail
// of the hit area's "layer_" name. Changing a name therefore means changing the armature and the
// folders too, and it loses the player's stored choice.
const std::array<HomeDecoScene::Part, HomeDecoScene::PART_COUNT> HomeDecoScene::PARTS = {{
    {"bed", HomeDecoManager::DEFAULT_DECO_IDS[0], Vec2(450, 520)},
    {"cabinet", HomeDecoManager::DEFAULT_DECO_IDS[1], Vec2(120, 450)},
    {"carpet", HomeDecoManager::DEFAULT_DECO_IDS[2], Vec2(350, 230)},
    {"curtain", HomeDecoManager::DEFAULT_DECO_IDS[3], Vec2(350, 750)},
    {"floor", HomeDecoManager::DEFAULT_DECO_IDS[4], Vec2(250, 200)},
    {"painting", HomeDecoManager::DEFAULT_DECO_IDS[5], Vec2(100, 780)},
    {"wall_paper", HomeDecoManager::DEFAULT_DECO_IDS[6], Vec2(150, 600)},
}};

engine::Scene* HomeDecoScene::createScene() {
    return sceneHolding(SCENE_NAME, HomeDecoScene::create());
}

HomeDecoScene* HomeDecoScene::create() {
    auto* layer = new HomeDecoScene();
    return engine::finishCreate(layer, layer->init());
}

// The store is filled before init runs, so initArmature finds a non-zero id for each part on a
// first visit as well.
HomeDecoScene::HomeDecoScene() {
    initSavedDecoIndex();
}

// The children go before removeUnusedTextures, because a texture still held by a sprite counts as
// used and would stay in the cache.
HomeDecoScene::~HomeDecoScene() {
    engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(ARMATURE_FILE);
    removeAllChildren();
    engine::TextureCache::getInstance()->removeUnusedTextures();
    // False when init stopped at its base class, as nothing was registered then.
    if (_observing) {
        engine::NotificationCenter::getInstance()->removeObserver(this, TASK_FINISHED);
    }
    engine::setRetained(_photoTexture, static_cast<engine::RenderTexture*>(nullptr));
}

// 0 stands for "nothing stored"; initArmature skips a part with that id.
int HomeDecoScene::storedIdOf(const std::string& partName) {
    return engine::UserDefault::getInstance()->getIntegerForKey(partName, 0);
}

// Id 12 gives "opened_12". The key carries no part name, so ids have to be unique across all
// parts.
std::string HomeDecoScene::openedKeyOf(int id) {
    return "opened_" + std::to_string(id);
}

// Runs at each construction and can be repeated without harm. The first pass fills in only missing
// choices; the second marks the defaults as opened even when the player has placed something else,
// so they stay opened after a change.
void HomeDecoScene::initSavedDecoIndex() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    for (const Part& part : PARTS) {
        // A missing key and a stored 0 look the same here, and both get the default. Any other id
        // is the player's choice and is kept.
        if (store->getIntegerForKey(part.name, 0) == 0) {
            store->setIntegerForKey(part.name, part.defaultId);
            store->flush();
        }
    }
    for (const Part& part : PARTS) {
        store->setBoolForKey(openedKeyOf(part.defaultId), true);
        store->flush();
    }
}

bool HomeDecoScene::init() {
    if (!DGLayer::init()) {
        return false;
    }
    initUi();
    initArmature();
    initScrollView();
    initHomeDecoEniments();
    setEventTouchListener();

    engine::Sprite* table = engine::Sprite::create(TABLE_PICTURE);
    if (table != nullptr) {
        addToContentLayer(table, TABLE_Z);
        // moveListBy finds the table by this name to move it along with the list.
        table->setName(TABLE_NAME);
        table->setAnchorPoint(Vec2(0.5f, 0.5f));
        ZNVisibleRect::setPosition(table, 320, 0, BORDER_CENTER, BORDER_BOTTOM);
    }
    // The callback holds a bare pointer to this room, so the destructor has to take the observer
    // out again; _observing tells it to.
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* sender) { moduleTaskFinishCallBack(sender); }, TASK_FINISHED);
    _observing = true;
    LVManager::getInstance()->resetOperating(LVManager::HOME_DECO);
    return true;
}

void HomeDecoScene::initUi() {
    _buttonLayer = UIButtonLayer::create(BAR_LAYOUT, true);
    if (_buttonLayer != nullptr) {
        _buttonLayer->setLogo(engine::Sprite::create(LOGO));
        // Only the background and content layers are passed. The bar itself and the star counter
        // live in the UI layer and are not among them.
        _buttonLayer->setCaptureLayers({getBgLayer(), getContentLayer()});
        _buttonLayer->setDelegate(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { uiClick(sender, type); });
        _buttonLayer->playUIAction("default", false);
        addToUILayer(_buttonLayer, BAR_Z);
        // The bar's preview has renamed its next button already; made sure of here.
        renameBarButton("btn_next", "btn_done", DONE_PICTURE);
        _buttonLayer->setPreviewActionCallBack([](bool) {});
    }
    _coinLayer = CoinLayer::create(STAR_LAYOUT);
    if (_coinLayer != nullptr) {
        addToUILayer(_coinLayer, COUNTER_Z);
    }
}

// uiClick chooses its action by the button's name, so a rename changes what the button does, not
// just its picture. If no button is called `from`, nothing happens, which makes a repeated call
// harmless.
void HomeDecoScene::renameBarButton(const std::string& from, const std::string& to,
                                    const std::string& picture) {
    if (_buttonLayer == nullptr) {
        return;
    }
    if (auto* button = findViewByName<engine::ui::Button*>(_buttonLayer->getRootNode(), from)) {
        button->setName(to);
        button->loadTextures(picture, "", "");
    }
}

// Builds the room from the stored ids. The armature file has to be registered before create can
// find the armature, and the room has to be placed and added to the content layer before the loop,
// because the hit areas are worked out from its world position.
void HomeDecoScene::initArmature() {
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(ARMATURE_FILE);
    _room = engine::Armature::create(ARMATURE);
    if (_room == nullptr) {
        return;
    }
    NodeHelper::getInstance()->setBonesBlendFuncAlpha(_room);
    ZNVisibleRect::setPosition(_room, 320, 480, BORDER_CENTER, BORDER_CENTER);
    addToContentLayer(_room, 0);
    for (const Part& part : PARTS) {
        const int id = storedIdOf(part.name);
        if (id == 0) {
            continue;  // the armature's own display, and no hit area
        }
        engine::Bone* bone = _room->getBone(std::string(part.name) + "_1");
        // A missing bone, an empty display or a display that is not a sprite all end as null, and
        // the part then keeps its own look and gets no hit area.
        auto* sprite =
            bone != nullptr ? dynamic_cast<engine::Sprite*>(bone->getDisplayRenderNode()) : nullptr;
        if (sprite == nullptr) {
            continue;
        }
        // For "bed" with id 7 this is "content/homedeco/bed/7.png".
        sprite->setTexture("content/homedeco/" + std::string(part.name) + "/" + std::to_string(id) + ".png");
        const engine::BoneData* data = bone->getBoneData();
        // The bone's x and y are in the armature's space. The result is used below as a position
        // in the content layer, which relies on that layer's space matching world space.
        const Vec2 point = _room->convertToWorldSpace(Vec2(data->x, data->y));
        // Read after the texture change, so the hit area follows the chosen picture and not the
        // armature's own.
        const engine::Size size = sprite->getContentSize();
        // Alpha 0 keeps the area invisible while it still has a place and a size to test touches
        // against.
        engine::LayerColor* area = engine::LayerColor::create(engine::Color4B(200, 200, 0, 0));
        area->setContentSize(size);
        addToContentLayer(area, HIT_AREA_Z);
        area->setName("layer_" + std::string(part.name));
        // The layer is placed by its lower left corner, so half the size is taken off to centre it
        // on the bone. A 200 by 100 picture at (300, 400) gets its corner at (200, 350).
        area->setPosition(point - Vec2(size.width * 0.5f, size.height * 0.5f));
    }
}

// Acts only when a touch ends on the button, and goes by the button's current name. One button can
// thus mean "btn_done" while decorating and "btn_next" while viewing; the names are put back by
// backHomedecorate.
void HomeDecoScene::uiClick(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (type != engine::ui::TouchEventType::ENDED || node == nullptr) {
        return;
    }
    const std::string name = node->getName();
    if (name == "btn_done") {
        // Input stays locked for MODE_SECONDS, the same time the list takes to drop and the
        // princess to slide in, so no second tap can start another relative move halfway.
        NodeHelper::getInstance()->lockScreen(nullptr);
        showPhotoButton();
        initModel();
        runAction(engine::Sequence::create(
            engine::DelayTime::create(MODE_SECONDS),
            engine::CallFunc::create([] { NodeHelper::getInstance()->unlockScreen(nullptr); })));
        playEffect(ZNAudioUtil::CLICK_SOUND);
        clickDoneParticle();
    } else if (name == "btn_pre") {
        backHomedecorate();
        if (_princess != nullptr && _princess->getParent() != nullptr) {
            // Removed without cleanup because the princess is shared with other scenes and must
            // stay usable. The pointer is kept, which is why the parent is checked before removing
            // her.
            _princess->removeFromParentAndCleanup(false);
        }
        playEffect(ZNAudioUtil::CLICK_SOUND);
    } else if (name == "btn_next") {
        GameData::getInstance()->insertMFinishedStar(GameData::DRESS,
                                                     NodeHelper::getInstance()->randomI(5, 10));
        playEffect(DONE_SOUND);
        enterMap();
    } else if (name == "btn_map") {
        enterMap();
        playEffect(ZNAudioUtil::CLICK_SOUND);
    }
}

// The move is relative, so each drop needs one rise of the same distance; two drops in a row would
// leave list and table too low. Either one may be missing.
void HomeDecoScene::moveListBy(float dy) {
    if (_scrollList != nullptr) {
        _scrollList->runAction(engine::MoveBy::create(MODE_SECONDS, Vec2(0, dy)));
    }
    if (engine::Node* table = getContentLayer()->getChildByName(TABLE_NAME)) {
        table->runAction(engine::MoveBy::create(MODE_SECONDS, Vec2(0, dy)));
    }
}

void HomeDecoScene::showPhotoButton() {
    moveListBy(-LIST_DROP);
}

void HomeDecoScene::clickDoneParticle() {
    if (engine::ParticleSystemQuad* particle = oneShotParticle(FINISH_PARTICLE)) {
        addToUILayer(particle, PARTICLE_Z);
        ZNVisibleRect::setPosition(particle, 50, 50, BORDER_RIGHT, BORDER_TOP);
    }
}

// Returns from viewing to decorating in two steps: the bar leaves at once, and after BACK_DELAY
// the list rises and the bar comes back with its decorating buttons. The renames run in the same
// call as "btn_in", so no frame is drawn between them.
void HomeDecoScene::backHomedecorate() {
    if (_buttonLayer != nullptr) {
        _buttonLayer->playUIAction("btn_out", false);
    }
    // The delay runs on the running scene, not on this room, so the room may be gone when it
    // fires; the weak pointer is null then.
    engine::WeakPtr<HomeDecoScene> self(this);
    NodeHelper::getInstance()->delayInvoked(
        BACK_DELAY,
        [self] {
            HomeDecoScene* scene = self.get();
            if (scene == nullptr) {
                return;
            }
            // Undoes the drop made by showPhotoButton.
            scene->moveListBy(LIST_DROP);
            if (scene->_buttonLayer != nullptr) {
                scene->_buttonLayer->playUIAction("btn_in", false);
            }
            scene->renameBarButton("btn_pre", "btn_map", MAP_PICTURE);
            scene->renameBarButton("btn_next", "btn_done", DONE_PICTURE);
        },
        engine::Director::getInstance()->getRunningScene());
}

void HomeDecoScene::initModel() {
    engine::SkeletonAnimation* model = Princess::showOn(getContentLayer(), PRINCESS_Z);
    _princess = model;
    if (model == nullptr) {
        return;
    }
    // She may arrive with actions from an earlier scene or visit, and a leftover move would add to
    // the slide below.
    model->stopAllActions();
    model->setScale(PRINCESS_SCALE);
    // Starts 200 beyond the left edge; the slide of 400 brings her to 200 inside it.
    ZNVisibleRect::setPosition(model, -200, 120, BORDER_LEFT, BORDER_BOTTOM);
    model->runAction(engine::MoveBy::create(MODE_SECONDS, Vec2(PRINCESS_SLIDE, 0)));
    model->addAnimation(0, Princess::LOOP, true, 0);
    engine::WeakPtr<engine::SkeletonAnimation> held(model);
    // The loop plays only while she slides in: track 0 is cleared when the move ends. She is held
    // weakly because the timer belongs to the scene and may outlast her.
    NodeHelper::getInstance()->delayInvoked(
        MODE_SECONDS,
        [held] {
            if (engine::SkeletonAnimation* later = held.get()) {
                later->clearTrack(0);
            }
        },
        engine::Director::getInstance()->getRunningScene());
    Princess::dress(model, getDressRootPath());
}

// Screen height relative to 960, times the design scale: a frame 1920 high with a design scale of
// 0.5 gives 2 * 0.5 = 1.
float HomeDecoScene::getScale() const {
    return ZNVisibleRect::getFrameSize().height / 960.0f * ZNVisibleRect::getRealDesignScale();
}

// The event begun here is ended in onExit under the same id, so the two have to stay paired.
void HomeDecoScene::onEnter() {
    ZNAnalysis::getInstance()->beginEvent(ANALYTICS_EVENT);
    StudioLayer::onEnter();
    ZNAudioUtil::getInstance()->playBackGroundMusic(MUSIC);
}

void HomeDecoScene::onEnterTransitionDidFinish() {
    StudioLayer::onEnterTransitionDidFinish();
    // The bar's entrance plays once per room object, while the promotion view and the lead-in
    // voice below come again each time a transition into the room finishes.
    if (_isFirstEnter) {
        _isFirstEnter = false;
        if (_buttonLayer != nullptr) {
            _buttonLayer->playEnterAction();
        }
    }
    KVRManager* catalogue = KVRManager::getInstance();
    catalogue->setPromotionViewPosition(true, 0.03f, 0.22f);
    catalogue->setPromotionVisiable(true, true);
    ZNAudioUtil::getInstance()->playModelEffect(LEAD_IN, VOICE_LOCK_SECONDS);
}

void HomeDecoScene::onExit() {
    ZNAnalysis::getInstance()->endEvent(ANALYTICS_EVENT);
    StudioLayer::onExit();
}

// Reached through the TASK_FINISHED observer added in init; the sender is not used. _coinLayer is
// null when its layout could not be loaded, and is passed on as it is.
void HomeDecoScene::moduleTaskFinishCallBack(engine::Ref*) {
    // The decoration now (listed from the next visit on); the stars 2 s later, or as the room leaves the
    // stage if that comes first.
    TaskReward::grant(this, _coinLayer);
}
