// The dress-up room: construction, the category bar and the grid's slides, the buttons and the preview, the
// stage callbacks and the task reward; then the item taps with their locks and the clothes rules.
#include "scene/dressup/DressUpScene.h"

#include <ctime>

#include "component/helper/NodeHelper.h"
#include "component/helper/OneShotParticle.h"
#include "component/progress/CoinLayer.h"
#include "component/progress/KVRManager.h"
#include "component/progress/LVManager.h"
#include "component/progress/ModuleSettlementLayer.h"
#include "depends/component/data/GameData.h"
#include "depends/component/gridview/RewardedItem.h"
#include "depends/component/ui/SceneSwitcher.h"
#include "depends/component/ui/UIButtonLayer.h"
#include "depends/znlibrary/ads/RewardCodes.h"
#include "depends/znlibrary/ads/ZNRewardManager.h"
#include "depends/znlibrary/analytics/ZNAnalysis.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "depends/znlibrary/spine/SpineUtils.h"
#include "depends/znlibrary/systemfunction/ZNSystemFunction.h"
#include "engine/base/Log.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Action.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Timeline.h"
#include "scene/HomeDecoManager.h"
#include "scene/activity/ActivityFrame.h"
#include "scene/activity/Princess.h"
#include "scene/activity/TaskReward.h"

using engine::Vec2;

namespace {

const char* const BACKGROUND = "bg/dress_bg.jpg";
const char* const BAR_LAYOUT = "res/btn_ui.csb";
const char* const STAR_LAYOUT = "res/star.csb";
const char* const LOGO = "ui/photo/photos_logo.png";
const char* const UNICORN_FOLDER = "animation/public/unicorn/";
const char* const EVENT_MARK = "Dress up";
const char* const ANALYTICS_EVENT = "DressUpID";
const char* const MUSIC = "sound/bg/nail.mp3";
const char* const LEAD_IN = "sound/model/dress_leadinline.mp3";
const char* const DONE_SOUND = "sound/ui/done.mp3";
const char* const VIDEO_SOUND = "sound/ui/video_unlock.mp3";
const char* const GOT_SOUND = "sound/got.mp3";
const char* const UNLOCK_PARTICLE = "particle/unlock.plist";
const char* const STAR_PARTICLE = "particle/dressup_star.plist";
const char* const BLING_PARTICLE = "particle/choose_bling.plist";
const char* const SCROLL_VIEW = "dress_ScrollView";
const char* const TABLE = "dress_table_bg2";
const char* const TASK_FINISHED = "noti_task_finish";
const char* const EYE_FOLDER = "content/makeup/eye/";
const char* const DRESS_ANIMATION = "aniDress0";
const char* const HAIR_ANIMATION = "aniHair";
constexpr float UNICORN_Y = 550.0f;
constexpr int BAR_Z = 101;
constexpr int COUNTER_Z = 110;
constexpr int UNLOCK_BURST_Z = 100;
constexpr int MARK_Z = -1;
constexpr float GRID_V_SPACE = 10.0f;

// The voice lines of a garment put on, drawn by rand() % 10.
const char* const VOICES[] = {
    "sound/model/it_looks_perfect_on_me.mp3",
    "sound/model/this_is_made_for_me.mp3",
    "sound/model/classy.mp3",
    "sound/model/charming.mp3",
    "sound/model/elegant.mp3",
    "sound/model/perfect.mp3",
    "sound/model/love_it_so_much.mp3",
    "sound/model/stunning.mp3",
    "sound/model/you_always_choose_best_for_me.mp3",
    "sound/model/it_fits_me_perfectly.mp3",
};

// Where a category's burst shows on her, in the skeleton's own coordinates.
struct Burst {
    const char* category;
    const char* particle;
    Vec2 point;
};
// The names must match the category names exactly as the game data spells them, "earings"
// included. That category has two entries, one for each point, and burstFor plays every entry that
// matches.
const Burst BURSTS[] = {
    {"hair_style", STAR_PARTICLE, Vec2(30, 788)},  {"top", STAR_PARTICLE, Vec2(20, 588)},
    {"coat", STAR_PARTICLE, Vec2(20, 588)},        {"bottoms", STAR_PARTICLE, Vec2(50, 400)},
    {"dress", STAR_PARTICLE, Vec2(0, 488)},        {"socks", STAR_PARTICLE, Vec2(0, 100)},
    {"handbag", BLING_PARTICLE, Vec2(200, 400)},   {"necklace", BLING_PARTICLE, Vec2(50, 588)},
    {"shoes", BLING_PARTICLE, Vec2(0, 100)},       {"headwear", BLING_PARTICLE, Vec2(0, 788)},
    {"bracelet", BLING_PARTICLE, Vec2(-100, 400)}, {"earings", BLING_PARTICLE, Vec2(-25, 670)},
    {"earings", BLING_PARTICLE, Vec2(75, 670)},
};

ZNAudioUtil* audio() {
    return ZNAudioUtil::getInstance();
}

void playEffect(const char* path) {
    audio()->playEffect(path, false);
}

void enterMap() {
    if (SceneSwitcher* switcher = SceneSwitcher::getInstance()) {
        switcher->enterScene(SceneSwitcher::SCENE_MAP, SceneSwitcher::ADS_DEFAULT);
    }
}

// Code 5 counts as a played video as well, the same rule that ToolLocks.cpp keeps under
// REWARD_PLAYED_AS_WELL.
bool isPlayed(int code) {
    return code == RewardCodes::REWARD_PLAYED || code == 5;
}

}  // namespace

engine::Scene* DressUpScene::createScene() {
    return sceneHolding(SCENE_NAME, DressUpScene::create());
}

DressUpScene* DressUpScene::create() {
    auto* layer = new DressUpScene();
    return engine::finishCreate(layer, layer->init());
}

DressUpScene::~DressUpScene() {
    // _listening is set in init only after both registrations, so a room whose init failed early
    // does not try to remove itself from lists it never joined.
    if (_listening) {
        ZNRewardManager::getInstance()->removeDelegate(this);
        engine::NotificationCenter::getInstance()->removeObserver(this, TASK_FINISHED);
    }
    // The children go before the cache is cleaned, because a texture that one of them still holds
    // counts as used and would stay in memory.
    removeAllChildren();
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

bool DressUpScene::init() {
    // The layout screen, then initModel, replaceModel and initGridAndAdapter; a layout that cannot be read
    // leaves no root, and the room cannot be shown without it.
    if (!initWithCSBFile(LAYOUT) || getRootNode() == nullptr) {
        return false;
    }
    setEventMark(EVENT_MARK);
    setBackground(BACKGROUND);

    const int level = LVManager::getInstance()->getLevel();
    // The unicorn's look follows the player's level through the folder name: level 2 loads
    // "animation/public/unicorn/2/skeleton.json" and the atlas beside it. A level whose folder
    // cannot be loaded leaves _unicorn null, and the room goes on without it.
    const std::string folder = UNICORN_FOLDER + std::to_string(level);
    const std::string skeleton = folder + "/skeleton.json";
    const std::string atlas = folder + "/skeleton.atlas";
    _unicorn = engine::SkeletonAnimation::createWithFile(skeleton, atlas, 1.0f);
    if (_unicorn != nullptr) {
        placeUnicornOffScreen();
        // Hidden until the first preview; previewChanged shows it and lets it walk in.
        _unicorn->setVisible(false);
        NodeHelper::getInstance()->addNodeMoveEvent(_unicorn, [](NodeHelper::_EventParams) {});
        addToContentLayer(_unicorn, 0, UNICORN_TAG);
        _unicorn->setAnimation(0, "animation", true);
    }

    initUi();
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* sender) { moduleTaskFinishCallBack(sender); }, TASK_FINISHED);
    ZNRewardManager::getInstance()->addDelegate(this);
    // From here on the destructor has two registrations to undo. Both refer to this object, so
    // they must not outlive it.
    _listening = true;
    LVManager::getInstance()->resetOperating(LVManager::DRESS);
    playLayoutAnimation("default", true);
    return true;
}

void DressUpScene::placeUnicornOffScreen() {
    // Called at the start and again before every preview, so each walk begins at the same place
    // wherever the last one ended.
    if (_unicorn != nullptr) {
        ZNVisibleRect::setPosition(_unicorn, -_unicorn->getContentSize().width, UNICORN_Y, BORDER_RIGHT,
                                   BORDER_CENTER);
    }
}

void DressUpScene::initUi() {
    _buttonLayer = UIButtonLayer::create(BAR_LAYOUT, true);
    if (_buttonLayer != nullptr) {
        _buttonLayer->setCaptureLayers({getBgLayer(), getContentLayer()});
        _buttonLayer->setLogo(engine::Sprite::create(LOGO));
        _buttonLayer->setDelegate(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { uiClick(sender, type); });
        _buttonLayer->playUIAction("default", false);
        addToUILayer(_buttonLayer, BAR_Z);
        // The bar reports when the preview starts and when it ends, and previewChanged moves the
        // panel, the grid and the unicorn to match.
        _buttonLayer->setPreviewActionCallBack([this](bool shown) { previewChanged(shown); });
    }
    // The layout's buttons reach onButtonClick (and so uiClick), its check boxes onCheckBoxClick: the
    // screen's own routing.
    setClickForBtns(getRootNode(), nullptr);
    setClickForCheckBoxs(getRootNode(), nullptr);
    if (auto* scroll = findViewByName<engine::ui::ScrollView*>(getRootNode(), SCROLL_VIEW)) {
        scroll->setScrollBarEnabled(false);
    }
    _coinLayer = CoinLayer::create(STAR_LAYOUT);
    if (_coinLayer != nullptr) {
        addToUILayer(_coinLayer, COUNTER_Z);
    }
}

void DressUpScene::initModel() {
    engine::SkeletonAnimation* model = Princess::showOn(getContentLayer(), 0);
    // Without a princess no model is set. The methods that dress her test getSkeletonModel() for
    // null, so the panel can still be used.
    if (model == nullptr) {
        return;
    }
    setSkeletonModel(model);
    model->setScale(1.1f);
    ZNVisibleRect::setPosition(model, 250, 50, BORDER_CENTER, BORDER_CENTER);
    // The loop is queued on track 0, the same track on which changeClothesWithSpine later queues
    // its short movements, so each of them returns to this loop.
    model->addAnimation(0, Princess::LOOP, true, 0);
}

void DressUpScene::replaceModel() {
    engine::SkeletonAnimation* model = getSkeletonModel();
    if (model == nullptr) {
        return;
    }
    // Hidden first, dressed afterwards. In the other order these calls would blank the clothes
    // that Princess::dress has just put on.
    setSlotsAlpha("headwear", 0);
    setSlotsAlpha("bottoms", 0);
    setSlotsAlpha("dress", 0);
    GameData* data = GameData::getInstance();
    Princess::dress(model, getDressRootPath());

    // Only when a made-up face has been stored do the brow, make-up and eye slots change;
    // otherwise she keeps the face she came with. The brow slot is made transparent and the stored
    // face is drawn in the "make_up" slot.
    if (engine::Sprite* face = data->getMakeUpSprite()) {
        if (engine::Slot* brow = model->findSlot("f_brow")) {
            brow->getColor().a = 0;
        }
        if (engine::Slot* makeUp = model->findSlot("make_up")) {
            makeUp->getColor().a = 1;
            if (engine::Sprite* drawn = getScaleSprite(face, 1.0f)) {
                SpineUtils::changeDisplayByRendertextrure(model, "make_up", drawn->getTexture());
            }
        }
        long eye = static_cast<long>(data->getIndexByType("eye"));
        // Eye number 0 means that none was chosen and falls back to the first: 0 gives
        // "content/makeup/eye/1.png" and 4 gives "content/makeup/eye/4.png".
        const std::string picture = EYE_FOLDER + std::to_string(eye == 0 ? 1 : eye) + ".png";
        engine::Slot* eyeSlot = model->findSlot("eye");
        // The file is looked for before it is loaded. When it is missing the texture stays null,
        // and the eye slot is left as it was.
        engine::Texture2D* texture = engine::FileUtils::getInstance()->isFileExist(picture)
                                         ? engine::TextureCache::getInstance()->addImage(picture)
                                         : nullptr;
        if (eyeSlot != nullptr && texture != nullptr) {
            eyeSlot->getColor().a = 1;
            SpineUtils::changeDisplay(model, "eye", texture);
        }
    }
    // These two remember the last top and bottoms apart from the shared data, which is set to 0
    // while a dress is worn. changeClothesWithSpine needs them to bring back the other half of an
    // outfit.
    _topIndex = static_cast<long>(data->getIndexByType("top"));
    _bottomsIndex = static_cast<long>(data->getIndexByType("bottoms"));
}

// Draws the sprite once into a texture of its scaled size and returns the sprite of that texture.
// The sprite passed in is changed for good: its anchor, position and scale are overwritten.
engine::Sprite* DressUpScene::getScaleSprite(engine::Sprite* sprite, float scale) {
    if (sprite == nullptr) {
        ENGINE_ASSERT(false, "getScaleSprite needs a sprite");
        return nullptr;
    }
    // With anchor and position at zero the picture starts in the target's corner. A centred anchor
    // would leave most of it outside the texture.
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setPosition(Vec2::ZERO);
    const engine::Size& size = sprite->getContentSize();
    // The size is cut to whole pixels: a picture 301 wide at scale 0.5 gives a target 150 wide.
    const int w = static_cast<int>(size.width * scale);
    const int h = static_cast<int>(size.height * scale);
    sprite->setScale(scale);
    engine::RenderTexture* target = engine::RenderTexture::create(w, h);
    if (target == nullptr) {
        return nullptr;
    }
    target->begin();
    target->visitAsRoot(sprite);
    target->end();
    target->getTexture()->setAntiAliasTexParameters();
    return target->getSprite();
}

void DressUpScene::setSlotsAlpha(const std::string& type, float alpha) {
    Princess::setSlotsAlpha(getSkeletonModel(), type, alpha);
}

std::string DressUpScene::getDressRootPath() {
    return Princess::rootOf(getCurrentCategory());
}

void DressUpScene::initGridAndAdapter() {
    engine::Node* table = getRootNode() ? getRootNode()->findByName(TABLE) : nullptr;
    // Grid and adapter are each made only when they are missing, so a second call builds nothing
    // twice. Without the table node there is no grid, and without a grid no adapter.
    if (getGridView() == nullptr && table != nullptr) {
        const engine::Size& size = table->getContentSize();
        // The grid is 50 lower than the table, and its centre lies 25 to the right of the table's.
        // A table of 300 by 600 gets a grid of 300 by 550 centred at (175, 300).
        GridView* grid = GridView::create(engine::Size(size.width, size.height - 50));
        grid->setAnchorPoint(Vec2(0.5f, 0.5f));
        grid->setPosition(Vec2(size.width * 0.5f + 25, size.height / 2));
        table->addChild(grid);
        grid->setDirection(GridView::VERTICAL, 1);
        grid->setVSpace(GRID_V_SPACE);
        grid->setOnItemClick([this](GridView* tapped, long index) { itemClick(tapped, index); });
        setGridView(grid);
    }
    if (getGridAdapter() == nullptr && getGridView() != nullptr) {
        KVRAdapter* adapter =
            KVRAdapter::createWithFiles(getGridView(), "ui/public/lock.png", "ui/public/lock_getfree.png",
                                        "ui/public/lock_star.png", "ui/public/icon_select.png");
        adapter->setSelectedZorder(MARK_Z);
        setGridAdapter(adapter);  // the grid holds the adapter; this layer keeps a weak reference
        // Comes after setGridAdapter, because changeGridData gets the adapter through
        // getGridAdapter() to mark the worn item.
        changeGridData(FIRST_CATEGORY);
    }
}

void DressUpScene::playLayoutAnimation(const std::string& name, bool loop) {
    if (engine::ui::Timeline* timeline = getActionTimeLine()) {
        timeline->play(name, loop);
    }
}

void DressUpScene::scrollGridFromFarEnd() {
    if (GridView* grid = getGridView()) {
        // The grid jumps to its far end without any time passing, then scrolls back to the start,
        // so the player sees the items run past and learns that there are more.
        grid->scrollToRightAndBottom(0, true);
        grid->scrollToLeftAndTop(SCROLL_SECONDS, true);
    }
}

// --- the panel -------------------------------------------------------------------------------------------

void DressUpScene::changeGridData(const std::string& type) {
    // The base class goes first so that the mark below is set on the new category and not on the
    // one being left. Index 0 means that nothing of the category is worn, and then no item is
    // marked.
    DressLayer::changeGridData(type);
    const long worn = static_cast<long>(GameData::getInstance()->getIndexByType(type));
    KVRAdapter* adapter = getGridAdapter();
    if (worn != 0 && adapter != nullptr) {
        adapter->setChoose(worn);
    }
}

void DressUpScene::showGrid() {
    GridView* grid = getGridView();
    if (grid == nullptr) {
        return;
    }
    if (grid->isVisible()) {
        if (_isGridMoving) {
            return;  // the running slide fills the grid with the category current at its middle
        }
        // Set before the slide starts and cleared in its last step. While it is on, a further tap
        // on a category starts no second slide, whose moves would add to this one's.
        _isGridMoving = true;
        // The grid moves out by SLIDE_DISTANCE, is refilled there, and comes back by the same
        // distance, so it ends where it began. The category is read at the turning point, not at
        // the tap: with two quick taps the grid comes back with the second category.
        grid->runAction(engine::Sequence::create(
            {engine::MoveBy::create(SLIDE_SECONDS, Vec2(SLIDE_DISTANCE, 0)),
             engine::CallFunc::create([this] { changeGridData(getCurrentCategory()); }),
             engine::MoveBy::create(SLIDE_SECONDS, Vec2(-SLIDE_DISTANCE, 0)),
             engine::CallFunc::create([this] {
                 _isGridMoving = false;
                 if (GridView* shown = getGridView()) {
                     shown->scrollToLeftAndTop(SCROLL_SECONDS, true);
                 }
             })}));
        return;
    }
    // A hidden grid needs no slide. It is filled before it becomes visible, so the former
    // category's items are not seen.
    changeGridData(getCurrentCategory());
    playLayoutAnimation("dress_popup_in", false);
    grid->setVisible(true);
    scrollGridFromFarEnd();
}

void DressUpScene::hideGrid() {
    GridView* grid = getGridView();
    if (grid == nullptr || !grid->isVisible()) {
        return;
    }
    playLayoutAnimation("dress_popup_out", false);
    // The grid stays visible while the panel slides out and is hidden after HIDE_GRID_DELAY. The
    // delayed call is tied to no node and may run after the room has gone, so it holds the grid
    // weakly.
    engine::WeakPtr<GridView> hidden(grid);
    NodeHelper::getInstance()->delayInvoked(
        HIDE_GRID_DELAY,
        [hidden] {
            if (GridView* later = hidden.get()) {
                later->setVisible(false);
            }
        },
        nullptr);
}

void DressUpScene::onCheckBoxClick(engine::Ref* sender, engine::ui::CheckBox::EventType) {
    auto* box = dynamic_cast<engine::ui::CheckBox*>(sender);
    if (box == nullptr) {
        return;
    }
    // The box has already switched when this runs. Selected means that the player tapped a new
    // category; not selected means a tap on the current one, which moves the item panel in or out
    // instead.
    if (box->isSelected()) {
        setCurrentCategory(box->getName());
        // Category names are also the names of the check boxes. The loop clears every box it
        // finds, the tapped one included, so the tapped one has to be selected again afterwards.
        for (const std::string& category : GameData::getInstance()->getTypeNames()) {
            if (auto* other = findViewByName<engine::ui::CheckBox*>(getRootNode(), category)) {
                other->setSelected(false);
            }
        }
        box->setSelected(true);
        if (KVRAdapter* adapter = getGridAdapter()) {
            // The remembered place belongs to the old category. Left standing, it could make the
            // first tap on a star item at the same place count as the second, confirming tap, and
            // itemClick would buy it at once.
            adapter->setLastSelected(0);
        }
        playEffect(ZNAudioUtil::CLICK_SOUND);
        showGrid();
        return;
    }
    playLayoutAnimation(_isItemPanelIn ? "item_out" : "item_in", false);
    _isItemPanelIn = !_isItemPanelIn;
    // The tap has just cleared the box. Setting it again keeps the current category marked.
    box->setSelected(true);
}

void DressUpScene::onButtonClick(engine::Ref* sender, engine::ui::TouchEventType type) {
    uiClick(sender, type);
}

// Both the button bar and the layout's own buttons end here, told apart by node name alone. Only
// the release counts, so one press acts once, and an unknown name does nothing.
void DressUpScene::uiClick(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (type != engine::ui::TouchEventType::ENDED || node == nullptr) {
        return;
    }
    const std::string& name = node->getName();
    if (name == "btn_next") {
        // The stars are recorded and the scene changes only when the settlement layer runs this
        // callback, not at the tap itself. The callback captures nothing from the room.
        ModuleSettlementLayer::showInNode(this, [] {
            GameData::getInstance()->insertMFinishedStar(GameData::DRESS,
                                                         NodeHelper::getInstance()->randomI(5, 10));
            playEffect(DONE_SOUND);
            if (SceneSwitcher* switcher = SceneSwitcher::getInstance()) {
                switcher->replaceScene(SceneSwitcher::SCENE_PK);
            }
        });
    } else if (name == "btn_map") {
        enterMap();
    } else if (name == "btn_table_back") {
        hideGrid();
    } else if (name == "btn_pre") {
        if (GridView* grid = getGridView()) {
            // Shows the grid again with its scroll. previewChanged leaves that to this button and
            // does not touch the grid when a preview ends.
            grid->setVisible(true);
            scrollGridFromFarEnd();
        }
    }
}

void DressUpScene::previewChanged(bool shown) {
    playLayoutAnimation(shown ? "dress_popup_out" : "dress_popup_in", false);
    GridView* grid = getGridView();
    if (shown && grid != nullptr) {
        grid->setVisible(false);  // leaving the preview leaves the grid alone: "btn_pre" has shown it
    }
    if (_unicorn == nullptr) {
        return;
    }
    // The same distance is used for coming in and for going out, so the walk out undoes the walk
    // in.
    const float walk = _unicorn->getContentSize().width + UNICORN_WALK_EXTRA;
    if (!shown) {
        _unicorn->runAction(engine::Sequence::create(
            {engine::MoveBy::create(UNICORN_WALK_SECONDS, Vec2(walk, 0)), engine::Hide::create()}));
        return;
    }
    // Put back at the starting point while still hidden; Show is the first step of the walk that
    // follows.
    placeUnicornOffScreen();
    engine::SkeletonAnimation* unicorn = _unicorn;
    _unicorn->runAction(engine::Sequence::create(
        {engine::Show::create(), engine::MoveBy::create(UNICORN_WALK_SECONDS, Vec2(-walk, 0)),
         engine::CallFunc::create([unicorn] {
             // Gives "animation2" or "animation3". It is queued on track 0 behind the loop started
             // in init, so the change waits for that loop instead of cutting it off.
             const std::string name = "animation" + std::to_string(2 + engine::Chance::rand() % 2);
             unicorn->addAnimation(0, name, true, 0);
         })}));
}

bool DressUpScene::onBackKeyDown() {
    enterMap();
    return true;
}

void DressUpScene::onEnter() {
    DressLayer::onEnter();
    ZNAnalysis::getInstance()->beginEvent(ANALYTICS_EVENT);
    audio()->playBackGroundMusic(MUSIC);
}

void DressUpScene::onEnterTransitionDidFinish() {
    DressLayer::onEnterTransitionDidFinish();
    // The bar and the panel slide in only the first time. The promotion view and the spoken line
    // below come each time a transition into the room ends.
    if (_isFirstEnter) {
        _isFirstEnter = false;
        if (_buttonLayer != nullptr) {
            _buttonLayer->playEnterAction();
        }
        playLayoutAnimation("dress_popup_in", false);
    }
    KVRManager* catalogue = KVRManager::getInstance();
    catalogue->setPromotionViewPosition(true, 0.03f, 0.22f);
    catalogue->setPromotionVisiable(true, true);
    audio()->playModelEffect(LEAD_IN, VOICE_LOCK_SECONDS);
}

void DressUpScene::onExit() {
    ZNAnalysis::getInstance()->endEvent(ANALYTICS_EVENT);
    DressLayer::onExit();
}

void DressUpScene::moduleTaskFinishCallBack(engine::Ref*) {
    // The decoration now; the stars 2 s later, or as the room leaves the stage if that comes first.
    TaskReward::grant(this, _coinLayer);
}

// --- items -----------------------------------------------------------------------------------------------

int DressUpScene::drawContestScore(int level, int count) {
    struct Band {
        int lastLowCount;  // categories up to this count score in the low band
        int lowBase;
        int highBase;
        int highWidth;
    };
    static const Band BANDS[] = {
        {2, 450, 600, 200}, {3, 550, 700, 200}, {4, 650, 800, 200}, {5, 750, 900, 100}};
    // Levels outside the table are pulled to its ends: 1 and below use the first band, 4 and above
    // the last.
    const int row = level <= 1 ? 0 : (level >= 4 ? 3 : level - 1);
    const Band& band = BANDS[row];
    if (count <= band.lastLowCount) {
        return band.lowBase + engine::Chance::uniformInt(1, 100);
    }
    return band.highBase + engine::Chance::uniformInt(1, band.highWidth);
}

void DressUpScene::unlockBurstAt(const Vec2& worldPoint) {
    if (engine::ParticleSystemQuad* burst = oneShotParticle(UNLOCK_PARTICLE)) {
        // The burst becomes a child of the UI layer, so the world point has to be turned into that
        // layer's coordinates first.
        burst->setPosition(getUILayer()->convertToNodeSpace(worldPoint));
        addToUILayer(burst, UNLOCK_BURST_Z);
    }
}

// Decides what a tap on a place in the grid means. A locked item ignores it, a video item asks for
// its video, and a star item needs two taps. A free item, or one just bought, is put on. itemClick
// also runs for an item whose video has been watched, called from onRewardAdsPlayed.
void DressUpScene::itemClick(GridView* grid, long index) {
    KVRAdapter* adapter = getGridAdapter();
    if (adapter == nullptr) {
        return;
    }
    // Read before it is overwritten in the next line, because the star branch compares the two to
    // tell a second tap from a first.
    const long last = adapter->getLastSelected();
    adapter->setLastSelected(index);
    const std::string type = adapter->getType();
    // Places count from 1 while the adapter counts its items from 0, so place 1 is getItem(0).
    engine::Node* item = adapter->getItem(index - 1);
    if (item == nullptr) {
        return;  // no item at that place
    }
    // Two numbers are in play from here on: index is the place in the grid and goes to the
    // adapter, while number is the item's own number within its category and goes to the catalogue
    // and the video request. Mixing them up would unlock or charge for another item.
    const long number = getItemIndex(type, index);
    if (item->getChildByTag(IAPAdapter::LOCK_TAG) != nullptr) {
        return;
    }
    if (item->getChildByTag(KVRAdapter::VIDEO_TAG) != nullptr) {
        playEffect(VIDEO_SOUND);
        unlockBurstAt(adapter->getItemWorldPos(index));
        // The delayed call is tied to no node, so it may run after the player has left. The weak
        // pointer then gives null and no video is asked for.
        engine::WeakPtr<DressUpScene> self(this);
        NodeHelper::getInstance()->delayInvoked(
            VIDEO_DELAY,
            [self, type, number] {
                DressUpScene* scene = self.get();
                if (scene == nullptr) {
                    return;
                }
                // The outcome is this room's alone; when it has gone by then, a watched video's unlock is
                // still stored.
                ZNRewardManager::getInstance()->showRewardAd(type, number, scene, [type, number] {
                    KVRManager::getInstance()->purchase(type, number);
                });
                // onRewardAdsPlayed starts the music again, whatever the outcome.
                audio()->pauseBackgroundMusic();
            },
            nullptr);
        NodeHelper::getInstance()->lockScreen(this);
        // Frees the screen after VIDEO_LOCK_SECONDS even if no result has come by then. The action
        // runs on this layer, so the bare this is valid when it fires.
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(VIDEO_LOCK_SECONDS),
             engine::CallFunc::create([this] { NodeHelper::getInstance()->unlockScreen(this); })}));
        return;
    }
    if (item->getChildByTag(KVRAdapter::COIN_TAG) != nullptr) {
        const Vec2 at = adapter->getItemWorldPos(index);
        // The first tap on a star item only marks it and shows its price; a second tap on the same
        // place buys it. Tapping place 3, then 5, then 3 again buys nothing, because each tap
        // differs from the one before.
        if (index != last) {
            adapter->setChoose(index);
            if (_coinLayer != nullptr) {
                _coinLayer->showConfirmText(KVRManager::getInstance()->getVGC(type, number), at);
            }
            playEffect(VIDEO_SOUND);
            unlockBurstAt(at);
            return;
        }
        // When the stars do not suffice the tap ends here, so the item is not worn and its
        // category does not count as used.
        if (!buyWithStars(type, number, at)) {
            return;
        }
    }
    // Reached by free items and by items just bought. Only a category's first item counts towards
    // the contest score, so trying ten dresses counts once.
    if (_usedTypes.find(type) == _usedTypes.end()) {
        firstUseOf(type);
    }
    burstFor(type);
    // The 10 is the number of entries in VOICES, so the two have to change together; a larger
    // number would read past the end of the array.
    audio()->playModelEffect(VOICES[engine::Chance::rand() % 10], VOICE_LOCK_SECONDS);
    playEffect(ZNAudioUtil::CLICK_SOUND);
    // The base class handles the tap last, so a tap that returned early above does not reach it.
    DressLayer::itemClick(grid, index);
}

bool DressUpScene::buyWithStars(const std::string& type, long item, const Vec2& at) {
    KVRManager* catalogue = KVRManager::getInstance();
    const int price = catalogue->getVGC(type, item);
    // The price comes as a negative number, so it is added and not subtracted. With a price of
    // -30, a wallet of 30 gives 0 and the purchase goes through, while 29 gives -1 and nothing is
    // changed.
    if (catalogue->getTotalVGC() + price < 0) {
        return false;
    }
    catalogue->purchase(type, item);
    catalogue->addVGC(price);
    if (_coinLayer != nullptr) {
        _coinLayer->showText(price, at);
    }
    if (GridView* grid = getGridView()) {
        // The refresh follows the purchase, so the grid is redrawn from the new state of the
        // catalogue.
        grid->refresh();
    }
    if (_coinLayer != nullptr) {
        // Comes after addVGC, so that the counter shows the wallet with the price already taken.
        _coinLayer->updateUI();
    }
    return true;
}

void DressUpScene::firstUseOf(const std::string& type) {
    // Marked at once, so the next item of the same category skips this method and neither the
    // operation nor the contest count goes up twice.
    _usedTypes[type] = true;
    LVManager::getInstance()->commitOperating();
    engine::Chance::srand(static_cast<unsigned>(engine::Clock::time()));
    // The remainders 50 to 99 pass, half of the hundred, so about every second new category brings
    // one star. The draw stands first in the condition and is made even without a star counter,
    // which keeps the sequence of later draws the same.
    if (engine::Chance::rand() % 100 > 49 && _coinLayer != nullptr) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        _coinLayer->addCoinWithAction(1, Vec2(visible.width / 2, visible.height / 2), false);
    }
    ++_usedTypeCount;
    _level = LVManager::getInstance()->getLevel();
    // The score is drawn afresh at each new category and replaces the former one; nothing is added
    // up. At level 1, the second category gives 451 to 550 and the third 601 to 800.
    GameData::getInstance()->setPkTotalScore(drawContestScore(_level, _usedTypeCount));
}

void DressUpScene::burstFor(const std::string& type) {
    engine::SkeletonAnimation* model = getSkeletonModel();
    if (model == nullptr) {
        return;
    }
    // The loop goes on after a match, because a category may have more than one entry. A category
    // without an entry, or a particle that cannot be made, shows nothing.
    for (const Burst& burst : BURSTS) {
        if (type != burst.category) {
            continue;
        }
        if (engine::ParticleSystemQuad* particle = oneShotParticle(burst.particle)) {
            particle->setPosition(burst.point);
            // As a child of the model, the burst uses the skeleton's own coordinates and follows
            // her position and scale.
            model->addChild(particle);
        }
    }
}

// Keeps the outfit consistent before the base class changes the picture: a dress excludes top and
// bottoms, and a top or bottoms excludes the dress. The slots on screen and the indices in
// GameData change together, so what is shown and what is stored agree.
void DressUpScene::changeClothesWithSpine(const std::string& type, long index, bool hideMissing) {
    engine::SkeletonAnimation* model = getSkeletonModel();
    if (model == nullptr) {
        DressLayer::changeClothesWithSpine(type, index, hideMissing);  // asserts
        return;
    }
    GameData* data = GameData::getInstance();
    // Picks "aniDress01" or "aniDress02". The draw is made for every category, also for those that
    // go on to use another animation or none.
    std::string animation = DRESS_ANIMATION + std::to_string(1 + engine::Chance::rand() % 2);
    if (type == "hair_style") {
        animation = engine::Chance::rand() % 2 == 0 ? HAIR_ANIMATION : "";
    } else if (type == "dress") {
        // The slots and the shared indices of top and bottoms are cleared, but _topIndex and
        // _bottomsIndex are not. They keep the last pair for the moment when the dress is taken
        // off again.
        setSlotsAlpha("top", 0);
        setSlotsAlpha("bottoms", 0);
        data->insertIndexData("top", 0);
        data->insertIndexData("bottoms", 0);
    } else if (type == "top" || type == "bottoms") {
        setSlotsAlpha("dress", 0);
        data->insertIndexData("dress", 0);
        const bool top = type == "top";
        (top ? _topIndex : _bottomsIndex) = index;
        const std::string other = top ? "bottoms" : "top";
        const long otherIndex = top ? _bottomsIndex : _topIndex;
        // The base class is called by name on purpose. This class's own version would in turn put
        // back the first half, and top and bottoms would call each other without end.
        DressLayer::changeClothesWithSpine(other, otherIndex, false);
        data->insertIndexData(other, otherIndex);
    } else if (type == "headwear") {
        // All headwear slots are cleared first, so that a slot the new piece does not use cannot
        // keep showing part of the old one.
        setSlotsAlpha("headwear", 0);
    } else if (type == "shoes") {
        // The second shoe's own slot, then the category's slots; the shared index stays as it was.
        Princess::showShoes(model, getDressRootPath(), index);
        DressLayer::changeClothesWithSpine(type, index, false);
        return;
    }
    if (!animation.empty()) {
        // The short movement plays once, and the idle loop is queued behind it on the same track,
        // so she returns to it by herself. The two mix times blend the change in both directions.
        model->addAnimation(0, animation, false, 0);
        model->addAnimation(0, Princess::LOOP, true, 0);
        model->setMix(animation, Princess::LOOP, DRESS_MIX_SECONDS);
        model->setMix(Princess::LOOP, animation, DRESS_MIX_SECONDS);
    }
    // Stores the choice that changeGridData reads later to mark the worn item. For a top or
    // bottoms the other half was already stored above.
    data->insertIndexData(type, index);
    DressLayer::changeClothesWithSpine(type, index, hideMissing);
}

void DressUpScene::onRewardAdsPlayed(const std::string&, int code, bool skipped,
                                     const std::string& rewardName, int rewardIndex) {
    // Done before the outcome is examined, because each of the early returns below would otherwise
    // leave the screen locked and the music paused.
    NodeHelper::getInstance()->unlockScreen(this);
    audio()->resumeBackgroundMusic();
    // A video that could not be shown and one that was broken off end alike: the player is told,
    // and nothing is unlocked.
    if (code == RewardCodes::REWARD_NOT_SHOWN || (isPlayed(code) && skipped)) {
        ZNSystemFunction().popAlertDialog(VIDEO_ALERT, "");
        return;
    }
    if (!isPlayed(code)) {
        return;  // no network: the reward manager has told the player
    }
    playEffect(GOT_SOUND);
    // The unlock is stored whether or not the item can still be put on, so a change of category
    // during the video does not lose it.
    KVRManager::getInstance()->purchase(rewardName, rewardIndex);
    GridView* grid = getGridView();
    if (grid != nullptr) {
        // Refreshed before the item is chosen below. itemClick looks at the item's badges, and one
        // still carrying its video badge would ask for the video again instead of being worn.
        grid->refresh();
    }
    // Put on only while the grid still shows the item's category, at the place that shows it.
    rewardeditem::choose(getGridAdapter(), rewardName, rewardIndex,
                         [this, grid](long place) { itemClick(grid, place); });
}

// Redraws the shown items when the availability of videos changes, so their badges need no tap to
// be brought up to date.
void DressUpScene::onRewardAdsStateChanged() {
    if (GridView* grid = getGridView()) {
        grid->refresh();
    }
}
