// The necklace designer: set-up, the steps and their grid, the items on the armature, paint mode, stickers,
// the finish, the rewarded videos and the stage entry and exit.
#include "scene/necklace/NecklaceDesignScene.h"

#include <cstdio>
#include <cstdlib>

#include "component/helper/NodeHelper.h"
#include "component/helper/OneShotParticle.h"
#include "component/progress/CoinLayer.h"
#include "component/progress/KVRManager.h"
#include "component/progress/LVManager.h"
#include "component/progress/ModuleSettlementLayer.h"
#include "depends/component/data/GameData.h"
#include "depends/component/gridview/GridView.h"
#include "depends/component/gridview/KVRAdapter.h"
#include "depends/component/gridview/RewardedItem.h"
#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_core/ToolBean.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/component/runtimetool/tool_effect/Logic_SmearClippingBone.h"
#include "depends/component/smearnode/SmearClippingBone.h"
#include "depends/component/ui/SceneSwitcher.h"
#include "depends/component/ui/StickerLayer.h"
#include "depends/component/ui/UIButtonLayer.h"
#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "depends/znlibrary/ads/ZNRewardManager.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "depends/znlibrary/systemfunction/ZNSystemFunction.h"
#include "depends/znlibrary/utils/CSVParse.h"
#include "engine/base/Log.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureDataManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Timeline.h"
#include "scene/activity/TaskReward.h"
#include "scene/necklace/NecklaceDataManager.h"

using engine::Vec2;

namespace {

// Walks the player through the categories in steps(), showing one category's items in the grid at
// a time. A tap goes to itemClick, which settles locks and prices and then either swaps pictures
// on the armature's bones (changeBoneDisplay) or loads the painter (dealPaintType). _iCurrentStep
// moves at once with the bar's buttons, while _currentCategory follows when the grid is refilled
// at the end of its slide. The painter is built by the first "pendant_1" pick, so that step must
// come before the two paint steps. The bar's buttons are renamed as they change role, and uiClick
// acts on the current name.
constexpr const char* LAYOUT = "make_necklace.csb";
constexpr const char* BAR_LAYOUT = "res/btn_ui.csb";
constexpr const char* STAR_LAYOUT = "res/star.csb";
constexpr const char* BACKGROUND = "bg/necklace_bg.png";
constexpr const char* LOGO = "ui/photo/photos_logo.png";
constexpr const char* ARMATURE_FILE = "animation/necklace/necklace.ExportJson";
constexpr const char* ARMATURE_NAME = "necklace";
constexpr const char* ROOT = "content/necklace";
constexpr const char* BUST_BONE = "bg_1";
constexpr const char* BUST_PICTURE = "content/necklace/bg_1.png";
constexpr const char* TABLE_NAME = "table";
constexpr const char* TASK_FINISH = "noti_task_finish";
constexpr const char* VIDEO_PLACEMENT = "freeElement";

constexpr const char* BTN_MAP = "btn_map";
constexpr const char* BTN_NEXT = "btn_next";
constexpr const char* BTN_DONE = "btn_done";
constexpr const char* BTN_PRE = "btn_pre";
constexpr const char* BTN_PRE_CUSTOM = "btn_pre_custom";
constexpr const char* BACK_PICTURE = "assets_ld/public/button/btn_back.png";
constexpr const char* DONE_PICTURE = "assets_ld/public/button/btn_done.png";
constexpr const char* MAP_PICTURE = "assets_ld/public/button/btn_map.png";
constexpr const char* NEXT_PICTURE = "assets_ld/public/button/btn_next.png";
constexpr const char* STAGE_NEXT_PICTURE = "res/assets_ld/public/button/btn_next.png";
constexpr const char* PREVIEW_BACK_PICTURE = "res/assets_ld/public/button/btn_back.png";

constexpr const char* CLICK_SOUND = "sound/ui/bt_common.mp3";
constexpr const char* UNLOCK_SOUND = "sound/ui/video_unlock.mp3";
constexpr const char* GOT_SOUND = "sound/ui/got.mp3";
constexpr const char* DONE_SOUND = "sound/ui/done.mp3";
constexpr const char* WELL_DONE_VOICE = "sound/voice/WELL_DONE.mp3";
constexpr float WELL_DONE_LOCK = 4.0f;
constexpr const char* MUSIC = "sound/bg/back_spa.mp3";
constexpr const char* UNLOCK_PARTICLE = "particle/unlock.plist";
constexpr const char* SPARKLE_PARTICLE = "particle/choose_bling.plist";
constexpr const char* LOCKED_ALERT = "视频暂时无法播放，请稍后再试！";
constexpr const char* SKIPPED_ALERT = "Sorry, the video is fail to play. Please try again later.";

constexpr const char* LOCK_PICTURE = "ui/public/lock.png";
constexpr const char* VIDEO_PICTURE = "ui/public/lock_getfree.png";
constexpr const char* STAR_PICTURE = "ui/public/lock_star.png";
constexpr const char* MARK_PICTURE = "ui/public/icon_select2.png";
constexpr float MARK_SCALE = 1.6f;
constexpr float ICON_SCALE = 0.7f;

constexpr const char* PAINTER_PICTURE = "tool_clear.png";
constexpr const char* PAINTER_BONE = "pendant_1_4";
constexpr const char* PAINTER_BRUSH = "content/necklace/bling_color/1.png";
constexpr const char* PAINTER_TARGET = "content/necklace/pendant_1/1_2.png";
constexpr const char* PAINTER_PARTICLE = "particle/paint_1.plist";
constexpr const char* PAINTER_LOOP = "sound/tool/towel_use.mp3";
const Vec2 PAINTER_AT(100.02f, 110.0f);
constexpr const char* COLOR_TABLE = "content/necklace/color/color.csv";
constexpr const char* PROMPT_LAYOUT = "hand.csb";
constexpr const char* PROMPT_ANIMATION = "smear";

// The same bone that PAINTER_BONE names: stickers lie over the area that is painted.
constexpr const char* STICKER_BONE = "pendant_1_4";
const engine::Rect STICKER_ACTIVE_RECT(40, 220, 450, 550);
// The largest 32-bit int, used as the sticker layer's z inside the armature so that it lies above
// the sparkles added there at 100.
constexpr int TOP_Z = 2147483647;

// itemClick reads a cell's state from its children with these tags, so they must agree with the
// tags on the badges and the mark in the cells.
constexpr int TAG_MARK = 10;
constexpr int TAG_LOCK = 20;
constexpr int TAG_VIDEO = 30;
constexpr int TAG_STAR = 40;

// Half the length of VIDEO_LOCK_SECONDS, so the screen is still locked when the delayed video
// request goes out.
constexpr float VIDEO_DELAY = 0.5f;
constexpr float VIDEO_LOCK_SECONDS = 1.0f;
constexpr float APPLY_LOCK_SECONDS = 0.8f;

// The bones that carry chosen items. replaceModel hides them all at the start, and
// changeBoneTexture shows a bone again when it gets a picture.
const char* const ITEM_BONES[] = {"chain",       "pendant_1_1", "pendant_1_2", "pendant_1_3", "pendant_1_4",
                                  "pendant_2_1", "pendant_2_2", "pendant_3_1", "pendant_3_2"};

std::string itemPicture(const std::string& category, long n) {
    char buffer[256];
    // Item 3 of "chain" gives "content/necklace/chain/3.png".
    std::snprintf(buffer, sizeof buffer, "%s/%s/%ld.png", ROOT, category.c_str(), n);
    return buffer;
}

std::string glitterPicture(long n) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "content/necklace/bling_color/%ld.png", n);
    return buffer;
}

void play(const char* sound) {
    ZNAudioUtil::getInstance()->playEffect(sound, false);
}

SceneSwitcher* switcher() {
    return SceneSwitcher::getInstance();
}

Logic_SmearClippingBone* painterLogic(Tool* painter) {
    // Null for a missing painter as well as for a tool with another kind of logic, so callers test
    // the result once and need no check of their own on the painter.
    return painter ? dynamic_cast<Logic_SmearClippingBone*>(painter->getLogic()) : nullptr;
}

}  // namespace

const std::vector<std::string>& NecklaceDesignScene::steps() {
    // The index is _iCurrentStep. uiClick compares it with fixed numbers: 1 is the first step with
    // a way back, 3 ("pendant_1") the last before painting, 5 ("bling_color") the one before the
    // stickers. Reordering the table means changing those numbers, and LAST_STEP has to stay the
    // last index, 6.
    static const std::vector<std::string> table = {"chain", "pendant_3",   "pendant_2",   "pendant_1",
                                                   "color", "bling_color", "neck_sticker"};
    return table;
}

engine::Scene* NecklaceDesignScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->setName("NecklaceDesignScene");
    // When the layer cannot be built the scene is still returned, empty.
    if (NecklaceDesignScene* layer = create()) {
        scene->addChild(layer);
    }
    return scene;
}

NecklaceDesignScene* NecklaceDesignScene::create() {
    auto* scene = new NecklaceDesignScene();
    if (!scene->init()) {
        // Deleted directly, because the object has not yet been handed to the release pool.
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

NecklaceDesignScene::~NecklaceDesignScene() {
    // init adds this observer, so a screen destroyed without having been on stage, where onExit
    // did not run, still has to take it off: the callback holds a bare pointer to the screen.
    engine::NotificationCenter::getInstance()->removeObserver(this, TASK_FINISH);
    ZNRewardManager::getInstance()->removeDelegate(this);
    // Gives back the reference that initGridAndAdapter took with setRetained.
    engine::clearRetained(_adapter);
}

// --- set-up -----------------------------------------------------------------------------------------------

bool NecklaceDesignScene::init() {
    // The layout comes first: the table, the timeline and the layers used below belong to this
    // base set-up.
    if (!initWithCSBFile(LAYOUT) || !getRootNode()) {
        return false;
    }
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* sender) { moduleTaskFinishCallBack(sender); }, TASK_FINISH);
    playLayoutAnimation("default");
    ToolManager* router = ToolManager::getInstance();
    // The router is shared between screens, so its tools and callbacks are cleared before it is
    // attached to this screen's content layer. The painter registers later, on the first
    // "pendant_1" pick.
    router->clear(true);
    router->clearToolfnCall();
    router->registerManager(getContentLayer(), 49);
    router->setShouldSavedTool(true);
    setBackground(BACKGROUND);
    initUi();
    // replaceModel works on the armature made here, so the two calls keep this order.
    initModel();
    replaceModel();
    initGridAndAdapter();
    // Starts the count that itemClick adds to, with one operation for the first pick in a
    // category.
    LVManager::getInstance()->resetOperating(LVManager::NECK_DES);
    return true;
}

void NecklaceDesignScene::initUi() {
    _buttonLayer = UIButtonLayer::create(BAR_LAYOUT, true);
    if (_buttonLayer) {
        // The background and content layers are handed over for the capture; the bar and the star
        // counter sit on the UI layer, which is not among them.
        _buttonLayer->setCaptureLayers({getBgLayer(), getContentLayer()});
        _buttonLayer->setLogo(engine::Sprite::create(LOGO));
        _buttonLayer->setDelegate(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { uiClick(sender, type); });
        _buttonLayer->playUIAction("default", false);
        _buttonLayer->setPreviewActionCallBack([this](bool started) { previewChanged(started); });
        addToUILayer(_buttonLayer, 101);
    }
    _coinLayer = CoinLayer::create(STAR_LAYOUT);
    if (_coinLayer) {
        addToUILayer(_coinLayer, 100);
    }
}

void NecklaceDesignScene::initModel() {
    engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
    // The armature's old information is dropped before the same file is added, so the order of the
    // two calls matters.
    armatures->removeArmatureFileInfo(ARMATURE_FILE);
    armatures->addArmatureFileInfo(ARMATURE_FILE);
    _necklaceArmature = engine::Armature::create(ARMATURE_NAME);
    // Without an armature the screen still opens. The methods that touch the armature test for
    // null and then do nothing.
    if (!_necklaceArmature) {
        return;
    }
    // The height 200 appears again in exitPaintMode, which moves the armature back after the zoom;
    // change both together.
    ZNVisibleRect::setPosition(_necklaceArmature, 320, 200, 1, 16);
    addToContentLayer(_necklaceArmature, 0, 0);
    NodeHelper::getInstance()->setBonesBlendFuncAlpha(_necklaceArmature);
}

void NecklaceDesignScene::replaceModel() {
    if (!_necklaceArmature) {
        return;
    }
    NodeHelper* helper = NodeHelper::getInstance();
    for (const char* bone : ITEM_BONES) {
        helper->hideBone(_necklaceArmature, bone);
    }
    engine::Bone* bust = _necklaceArmature->getBone(BUST_BONE);
    if (!bust) {
        return;
    }
    // The display is chosen before its render node is asked for, since the node fetched on the
    // next line is the one that receives the bust picture.
    bust->changeDisplayWithIndex(0, true);
    auto* skin = dynamic_cast<engine::Sprite*>(bust->getDisplayRenderNode());
    engine::Sprite* picture = engine::Sprite::create(BUST_PICTURE);
    if (skin && picture) {
        skin->setSpriteFrame(picture->getSpriteFrame());
    }
}

void NecklaceDesignScene::initGridAndAdapter() {
    engine::Node* table = findViewByName<engine::Node*>(getRootNode(), TABLE_NAME);
    // The grid and the adapter are each made once, so calling this again keeps what exists.
    // Without the table node neither is made, and changeGridData then logs and returns.
    if (!_gridView && table) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        const engine::Size tableSize = table->getContentSize();
        _gridView = GridView::create(engine::Size(visible.width, tableSize.height - 20));
        _gridView->setAnchorPoint(Vec2(0.5f, 0.5f));
        // The grid is 20 lower than the table and centred 10 above its middle, which leaves the
        // gap at the bottom. With a table height of 200 the grid is 180 high, centred at 110, and
        // reaches from 20 to 200.
        _gridView->setPosition(tableSize.width * 0.5f, tableSize.height / 2 + 10);
        _gridView->setDirection(GridView::HORIZONTAL, 1);
        _gridView->setVSpace(10);
        _gridView->setOnItemClick([this](GridView* grid, long n) { itemClick(grid, n); });
        table->addChild(_gridView);
    }
    if (!_adapter && _gridView) {
        engine::setRetained(_adapter, KVRAdapter::createWithFiles(_gridView, LOCK_PICTURE, VIDEO_PICTURE,
                                                                  STAR_PICTURE, MARK_PICTURE));
        _adapter->setSelectedZorder(-1);
        // Fills the grid for the first step. It has to follow the adapter's creation, because
        // changeGridData needs the adapter.
        changeGridData(steps()[_iCurrentStep]);
    }
}

// --- the grid ---------------------------------------------------------------------------------------------

void NecklaceDesignScene::changeGridData(const std::string& category) {
    // Fills the grid with one category and switches the tools to suit it. The special work for a
    // paint category happens on the change into or out of it, found by comparing with the category
    // shown before; a refill with the same category leaves prompts and paint as they are, apart
    // from "color" starting its zoom again.
    engine::Vector<engine::Node*> icons = getIconData(category);
    if (!_adapter) {
        engine::log("数据适配器Apdapter未初始化");
        return;
    }
    // The item numbers go along with the icons because a place in the grid and an item's number
    // need not be equal; itemClick translates with itemAt.
    _adapter->setData(icons, category, _iconCache.itemNumbers(category));
    if (category == "color") {
        enterPaintMode();
    } else if (category == "neck_sticker") {
        ZNSystemFunction().setMultipleTouchEnabled(true);
        // The painter must stop being the active tool here, since touches are now meant for the
        // stickers.
        ToolManager::getInstance()->exitActive();
    }
    // Copied before the member changes at the end. showGrid passes _currentCategory itself as the
    // argument, and then old and new are equal and none of the four changes below applies.
    const std::string old = _currentCategory;
    if (old == "color" && category != "color") {
        removeSmearPrompt(PURE_PROMPT_KEY, false);
    }
    if (old == "bling_color" && category != "bling_color") {
        // Removal comes before showing, because showSmearPrompt refuses while a hand is up. Going
        // back from "bling_color" to "color", the call inside enterPaintMode does not last: either
        // it is refused or its hand is removed here, and the call below puts up the right one.
        removeSmearPrompt(BLING_PROMPT_KEY, false);
    }
    if (old != "color" && category == "color") {
        showSmearPrompt(PURE_PROMPT_KEY);
        // Item 1 is loaded without a tap, so the painter has a colour as soon as the step opens.
        // It also shows the next button, which makes the paint steps optional.
        dealPaintType(category, 1);
    }
    if (old != "bling_color" && category == "bling_color") {
        showSmearPrompt(BLING_PROMPT_KEY);
        dealPaintType(category, 1);
    }
    _currentCategory = category;
}

void NecklaceDesignScene::itemClick(GridView* /*grid*/, long n) {
    if (!_adapter) {
        return;
    }
    // Read before it is overwritten: the star branch compares it with the new place to tell a
    // first tap from the confirming one.
    const long last = _adapter->getLastSelected();
    _adapter->setLastSelected(n);
    const std::string category = _adapter->getType();
    // Places count from 1 and the adapter's items from 0, so place 1 is item 0 here.
    engine::Node* cell = _adapter->getItem(n - 1);
    if (!cell) {
        return;  // a place the grid does not show
    }
    // From here on `item` goes to the catalogue, the pictures and the rewards, while `n` stays the
    // place for calls to the adapter.
    const long item = _iconCache.itemAt(category, n);
    if (cell->getChildByTag(TAG_LOCK)) {
        ZNSystemFunction().popAlertDialog(LOCKED_ALERT, "");
        return;
    }
    if (cell->getChildByTag(TAG_VIDEO)) {
        play(UNLOCK_SOUND);
        particleOnUi(UNLOCK_PARTICLE, _adapter->getItemWorldPos(n));
        if (ZNSystemFunction().checkNetworkAvailable() &&
            ZNAdsManager::getInstance()->isRewardAvailable(VIDEO_PLACEMENT)) {
            // The request runs after a delay in which the scene may go; the weak pointer then
            // yields null as the delegate instead of a dangling one.
            engine::WeakPtr<NecklaceDesignScene> self(this);
            NodeHelper::getInstance()->delayInvoked(
                VIDEO_DELAY,
                [self, category, item] {
                    // A video watched after the scene has gone still keeps its unlock.
                    ZNRewardManager::getInstance()->showRewardAd(
                        category, item, self.get(),
                        [category, item] { KVRManager::getInstance()->purchase(category, item); });
                    ZNAudioUtil::getInstance()->pauseBackgroundMusic();
                },
                this);
            NodeHelper::getInstance()->lockScreen(this);
            // Releases the lock after a second even if no result arrives. onRewardAdsPlayed
            // releases it as well.
            unlockAfter(VIDEO_LOCK_SECONDS, this);
        }
        // The item is not applied on this tap, whether or not a video is available. After a
        // watched video onRewardAdsPlayed calls itemClick again.
        return;
    }
    if (cell->getChildByTag(TAG_STAR)) {
        const Vec2 pos = _adapter->getItemWorldPos(n);
        KVRManager* catalogue = KVRManager::getInstance();
        const int price = catalogue->getVGC(category, item);
        // The first tap on a priced item marks it and shows the price; a second tap on the same
        // place buys. A tap on another place in between starts the question over.
        if (last != n) {
            _adapter->setChoose(n);
            if (_coinLayer) {
                _coinLayer->showConfirmText(price, pos);
            }
            play(UNLOCK_SOUND);
            particleOnUi(UNLOCK_PARTICLE, pos);
            return;
        }
        // Prices are negative amounts. With 30 stars and a price of -50 the sum is -20 and nothing
        // is bought; with 60 it is 10, and addVGC(-50) below takes the stars away.
        if (catalogue->getTotalVGC() + price < 0) {
            return;
        }
        catalogue->purchase(category, item);
        catalogue->addVGC(price);
        if (_coinLayer) {
            _coinLayer->showText(price, pos);
        }
        // The purchase is recorded before the redraw, so the cells are refreshed from the new
        // state. The bought item is then applied in the same tap.
        if (_gridView) {
            _gridView->refresh();
        }
        if (_coinLayer) {
            _coinLayer->updateUI();
        }
    }
    // Apply.
    _chosenCategories[category] = true;
    // Matches both "color" and "bling_color", the two categories the painter handles; the others
    // change bones or add stickers. A new category with "color" in its name would land here as
    // well.
    if (category.find("color") != std::string::npos) {
        dealPaintType(category, item);
    } else {
        changeBoneDisplay(category, item);
    }
    play(CLICK_SOUND);
    // Runs after changeBoneDisplay on purpose: for "pendant_1" that call creates the painter whose
    // old results are cleared in here.
    chooseSparkles(category, item);
    // Stars (1 or 2) and the operation are given for the first item applied in a category; later
    // picks in it earn nothing.
    if (!_rewardedCategories.count(category)) {
        _rewardedCategories[category] = true;
        if (_coinLayer) {
            const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
            _coinLayer->addCoinWithAction(NodeHelper::getInstance()->randomI(1, 2),
                                          Vec2(visible.width / 2, visible.height / 2), false);
        }
        LVManager::getInstance()->commitOperating();
    }
    // A lock without a target, unlike the video's, which holds this scene. The timer below has to
    // release it with the same null target.
    NodeHelper::getInstance()->lockScreen(nullptr);
    unlockAfter(APPLY_LOCK_SECONDS, nullptr);
    _adapter->setChoose(n);
    // Looked up after setChoose has moved the choice to this cell; a cell without a mark is left
    // alone.
    if (engine::Node* mark = cell->getChildByTag(TAG_MARK)) {
        mark->setScale(MARK_SCALE);
    }
}

void NecklaceDesignScene::chooseSparkles(const std::string& category, long n) {
    if (category == "pendant_3") {
        addSparkle(Vec2(-200, 530), 1.0f);
        addSparkle(Vec2(190, 540), 1.0f);
    } else if (category == "pendant_2") {
        addSparkle(Vec2(-130, 450), 1.5f);
        addSparkle(Vec2(150, 450), 1.5f);
    } else if (category == "pendant_1") {
        // Another pendant throws away the paint and the stickers made for the old shape, while
        // tapping the same one keeps them. After pendant 1, picking 2 clears; picking 2 again does
        // not.
        if (Logic_SmearClippingBone* logic = painterLogic(_painter.get()); logic && _pendantIndex != n) {
            logic->clearResults();
            if (StickerLayer* stickers = _stickerContainer.get()) {
                stickers->removeFromParent();
            }
            // Emptied so that the next sticker pick builds a new layer, cut to the new pendant's
            // stencil.
            _stickerContainer.reset();
        }
        _pendantIndex = n;
        addSparkle(Vec2(0, 320), 1.5f);
    }
}

void NecklaceDesignScene::addSparkle(const Vec2& at, float scale) {
    if (!_necklaceArmature) {
        return;
    }
    if (engine::ParticleSystemQuad* sparkle = oneShotParticle(SPARKLE_PARTICLE)) {
        sparkle->setScale(scale);
        sparkle->setPosition(at);
        // A child of the armature, so the positions are in its own space and the sparkle follows
        // its zoom.
        _necklaceArmature->addChild(sparkle, 100);
    }
}

void NecklaceDesignScene::changeBoneDisplay(const std::string& category, long n) {
    // uiClick hides the next button on reaching a step with nothing chosen; applying an item
    // brings it back.
    if (engine::ui::Button* next = barButton(BTN_NEXT)) {
        next->setVisible(true);
    }
    if (category == "chain") {
        changeBoneTexture("chain", itemPicture(category, n));
    } else if (category == "pendant_2" || category == "pendant_3") {
        // The two bones of these categories share one picture, so both are changed together.
        const std::string picture = itemPicture(category, n);
        changeBoneTexture(category + "_1", picture);
        changeBoneTexture(category + "_2", picture);
    } else if (category == "pendant_1") {
        // Must come before the stencil is set below, which needs the painter's logic. Later picks
        // find the painter already made.
        initPainter();
        for (int k = 1; k <= 4; ++k) {
            char picture[256];
            // Three pictures serve four bones: for item 2, bones 1 to 4 get 2_1, 2_2, 2_3 and 2_3
            // again. The fourth is the bone that is painted.
            std::snprintf(picture, sizeof picture, "%s/%s/%ld_%d.png", ROOT, category.c_str(), n,
                          k < 4 ? k : 3);
            char bone[32];
            std::snprintf(bone, sizeof bone, "pendant_1_%d", k);
            changeBoneTexture(bone, picture);
        }
        char stencil[128];
        std::snprintf(stencil, sizeof stencil, "content/necklace/pendant_1/%ld_2.png", n);
        if (Logic_SmearClippingBone* logic = painterLogic(_painter.get())) {
            logic->setStencil(engine::Sprite::create(stencil));
        }
        // Kept for initStickerContainer, which may run several steps later and needs the outline
        // of the pendant picked last.
        _stencilPath = stencil;
    } else if (category == "neck_sticker") {
        // The layer is built on the first sticker after a pendant change. If it cannot be built,
        // the pick adds nothing.
        if (!_stickerContainer.get()) {
            initStickerContainer();
        }
        if (StickerLayer* stickers = _stickerContainer.get()) {
            stickers->addSticker(itemPicture(category, n));
        }
    }
}

void NecklaceDesignScene::changeBoneTexture(const std::string& boneName, const std::string& path) {
    if (!_necklaceArmature) {
        engine::log("没有初始化模特...");
        return;
    }
    // Shown before its display node is fetched, since replaceModel hid the item bones at the
    // start.
    NodeHelper::getInstance()->showBone(_necklaceArmature, boneName);
    engine::Bone* bone = _necklaceArmature->getBone(boneName);
    engine::Sprite* picture = bone ? engine::Sprite::create(path) : nullptr;
    if (picture) {
        // Only a picture display takes the new frame: the pendant's canvas keeps what was painted.
        if (auto* display = dynamic_cast<engine::Sprite*>(bone->getDisplayRenderNode())) {
            display->setSpriteFrame(picture->getSpriteFrame());
        }
    }
    // Drops the replaced picture's texture once nothing else uses it. It acts on the whole cache,
    // so a texture loaded ahead but not yet in use goes too.
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

// --- icons ------------------------------------------------------------------------------------------------

engine::Vector<engine::Node*> NecklaceDesignScene::getIconData(const std::string& category) {
    // Icons are loaded on a category's first visit and come from the cache afterwards.
    return isIconLoaded(category) ? getIconDataInMap(category) : loadIconData(category);
}

bool NecklaceDesignScene::isIconLoaded(const std::string& category) const {
    return _iconCache.isLoaded(category);
}

engine::Vector<engine::Node*> NecklaceDesignScene::getIconDataInMap(const std::string& category) const {
    return _iconCache.icons(category);
}

engine::Vector<engine::Node*> NecklaceDesignScene::loadIconData(const std::string& category) {
    engine::Vector<engine::Node*> icons = _iconCache.load(category, getIconPath(category));
    for (engine::Node* icon : icons) {
        // Scaled once at loading; the icons taken from the cache later keep this scale.
        icon->setScale(ICON_SCALE);
    }
    return icons;
}

std::string NecklaceDesignScene::getRootPath() {
    return ROOT;
}

std::string NecklaceDesignScene::getIconPath(const std::string& category) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "%s/%s/icon", ROOT, category.c_str());
    return buffer;
}

std::string NecklaceDesignScene::getIconName(const std::string& category, long n) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "dress/%s/icon/%ld.png", category.c_str(), n);
    return buffer;
}

void NecklaceDesignScene::showGrid() {
    if (!_gridView) {
        return;
    }
    // Shared by both cases: a hidden grid is refilled at once, a visible one first slides out and
    // is refilled while out of view.
    auto refill = [this] {
        changeGridData(_currentCategory);
        playLayoutAnimation("in");
        _gridView->setVisible(true);
        _gridView->scrollToLeftAndTop(0.5f, true);  // from its far end back to its start
    };
    if (!_gridView->isVisible()) {
        refill();
    } else if (engine::ui::Timeline* timeline = getActionTimeLine()) {
        timeline->setLastFrameCallFunc([this, refill] {
            // Cleared first, because refill plays "in" on the same timeline, and the end of that
            // animation would otherwise start another refill.
            getActionTimeLine()->clearLastFrameCallFunc();
            refill();
        });
        playLayoutAnimation("out");
    }
    _gridView->setVisible(true);
    _gridView->refresh();
}

void NecklaceDesignScene::hideGrid() {
    playLayoutAnimation("out");
    if (_gridView) {
        // Hidden at once, without waiting for the slide, so the next showGrid takes the direct
        // path.
        _gridView->setVisible(false);
    }
}

// --- steps ------------------------------------------------------------------------------------------------

engine::ui::Button* NecklaceDesignScene::barButton(const std::string& name) const {
    // Finds a button by its present name. The button at step 0 called BTN_MAP answers to
    // BTN_PRE_CUSTOM at step 1, so a null result often just means that it has another role now.
    return _buttonLayer ? findViewByName<engine::ui::Button*>(_buttonLayer->getRootNode(), name) : nullptr;
}

void NecklaceDesignScene::playLayoutAnimation(const std::string& name) {
    if (engine::ui::Timeline* timeline = getActionTimeLine()) {
        timeline->play(name, false);
    }
}

void NecklaceDesignScene::slideGridToStep() {
    if (engine::ui::Timeline* timeline = getActionTimeLine()) {
        // The step is read when the slide ends, not when it starts: two quick taps on next fill
        // the grid with the step finally reached. Without a timeline the grid keeps its category.
        timeline->setLastFrameCallFunc([this] {
            getActionTimeLine()->clearLastFrameCallFunc();
            changeGridData(steps()[static_cast<size_t>(_iCurrentStep)]);
            playLayoutAnimation("in");
        });
    }
    playLayoutAnimation("out");
}

void NecklaceDesignScene::uiClick(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    // Acts on the release of a touch, and ignores a sender that is not a node, since the name
    // decides everything below.
    if (type != engine::ui::TouchEventType::ENDED || !button) {
        return;
    }
    const std::string name = button->getName();
    if (name == BTN_MAP) {
        if (SceneSwitcher* scenes = switcher()) {
            scenes->enterScene(SceneSwitcher::SCENE_MAP, SceneSwitcher::ADS_DEFAULT);
        }
    } else if (name == BTN_NEXT) {
        play(CLICK_SOUND);
        ++_iCurrentStep;
        // Tested before the index is used on steps(), which has no entry past the last step.
        if (_iCurrentStep > LAST_STEP) {
            finish();
            return;
        }
        const std::string& category = steps()[static_cast<size_t>(_iCurrentStep)];
        // Hidden until something is picked, unless this step already had a pick. For the paint
        // steps dealPaintType shows it again when the slide ends.
        button->setVisible(isChosen(category));
        slideGridToStep();
        if (_iCurrentStep == 1) {
            // From step 1 on, the map button serves as the back button; the name changes along
            // with the picture because the next tap is judged by the name.
            if (engine::ui::Button* back = barButton(BTN_MAP)) {
                back->loadTextures(BACK_PICTURE, "", "");
                back->setName(BTN_PRE_CUSTOM);
            }
        } else if (_iCurrentStep == LAST_STEP) {
            if (engine::ui::Button* next = barButton(BTN_NEXT)) {
                next->setName(BTN_DONE);
                next->loadTextures(DONE_PICTURE, "", "");
                // Overrides the visibility set above: the last step can be finished without a
                // sticker.
                next->setVisible(true);
            }
        }
    } else if (name == BTN_PRE_CUSTOM) {
        // Keeps the index from going below 0, where steps() has no entry.
        if (_iCurrentStep <= 0) {
            return;
        }
        play(CLICK_SOUND);
        --_iCurrentStep;
        slideGridToStep();
        if (isChosen(steps()[static_cast<size_t>(_iCurrentStep)])) {
            if (engine::ui::Button* next = barButton(BTN_NEXT)) {
                next->setVisible(true);
            }
        }
        engine::log("=======>iCurrentStep=%d", _iCurrentStep);
        if (_iCurrentStep == 0) {
            if (auto* back = dynamic_cast<engine::ui::Button*>(button)) {
                back->loadTextures(MAP_PICTURE, "", "");
                back->setName(BTN_MAP);
            }
        } else if (_iCurrentStep == 3) {
            // Step 3 is reached backwards from "color", so the zoom and the prompts of painting
            // are undone here.
            exitPaintMode();
        } else if (_iCurrentStep == 5) {
            // Back from the last step the done button becomes next again; its name has to return
            // too, or a tap would run the done branch.
            if (engine::ui::Button* done = barButton(BTN_DONE)) {
                done->setName(BTN_NEXT);
                done->loadTextures(NEXT_PICTURE, "", "");
                done->setVisible(true);
            }
        }
    } else if (name == BTN_DONE) {
        ZNAudioUtil::getInstance()->playModelEffect(WELL_DONE_VOICE, WELL_DONE_LOCK);
        if (engine::ui::Button* back = barButton(BTN_PRE_CUSTOM)) {
            // After done, the back button gets a third role: its next tap restores the zoom and
            // the grid at the same step instead of going one step back.
            back->setName(BTN_PRE);
        }
        playLayoutAnimation("out");
        exitPaintMode();
    } else if (name == BTN_PRE) {
        enterPaintMode();
        playLayoutAnimation("in");
    }
}

void NecklaceDesignScene::previewChanged(bool started) {
    if (started) {
        return;
    }
    if (engine::ui::Button* back = barButton(BTN_MAP)) {
        back->setName(BTN_PRE_CUSTOM);
        back->loadTextures(PREVIEW_BACK_PICTURE, "", "");
        back->setVisible(true);
    }
}

void NecklaceDesignScene::finish() {
    // Another tap on next raises the index before calling here, so it is set back to one past the
    // end each time and cannot grow.
    _iCurrentStep = LAST_STEP + 1;
    // The callback captures nothing from the scene, so it does not depend on the scene still
    // existing. It adds 5 to 10 stars for the necklace before changing the scene.
    ModuleSettlementLayer::showInNode(this, [] {
        play(DONE_SOUND);
        GameData::getInstance()->insertMFinishedStar(GameData::NECKLACE,
                                                     NodeHelper::getInstance()->randomI(5, 10));
        if (SceneSwitcher* scenes = switcher()) {
            scenes->enterScene(SceneSwitcher::SCENE_SPA, SceneSwitcher::ADS_DEFAULT);
        }
    });
}

// --- paint mode -------------------------------------------------------------------------------------------

void NecklaceDesignScene::enterPaintMode() {
    if (_necklaceArmature) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        const float height = _necklaceArmature->getContentSize().height;
        // Centres the enlarged height on the screen and lifts it by 200. For example, with a
        // visible height of 960, an armature height of 400 and a scale of 1.5, y is (960 - 600) /
        // 2 + 200 = 380.
        const Vec2 target(visible.width / 2, (visible.height - height * ZOOM_SCALE) / 2 + 200);
        // Both targets are absolute, so entering paint mode twice ends in the same place at the
        // same scale.
        _necklaceArmature->runAction(engine::Spawn::create(engine::ScaleTo::create(ZOOM_SECONDS, ZOOM_SCALE),
                                                           engine::MoveTo::create(ZOOM_SECONDS, target)));
    }
    showSmearPrompt(PURE_PROMPT_KEY);
}

void NecklaceDesignScene::exitPaintMode() {
    // Either prompt may be up when painting ends. Nothing is stored, so a hint the player has not
    // acted on can appear again.
    removeSmearPrompt(PURE_PROMPT_KEY, false);
    removeSmearPrompt(BLING_PROMPT_KEY, false);
    if (_necklaceArmature) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        _necklaceArmature->runAction(
            engine::Spawn::create(engine::ScaleTo::create(ZOOM_SECONDS, 1.0f),
                                  engine::MoveTo::create(ZOOM_SECONDS, Vec2(visible.width / 2, 200))));
    }
}

void NecklaceDesignScene::initPainter() {
    // One painter serves all pendants; a later pick changes its stencil, not the tool.
    if (_painter.get() || !_necklaceArmature) {
        return;
    }
    Tool* painter = Tool::create(PAINTER_PICTURE, PAINTER_PICTURE, PAINTER_PICTURE);
    if (!painter) {
        return;
    }
    ToolManager* router = ToolManager::getInstance();
    painter->setDefaultState(router->addDefaultEffect("DefaultShadow_3"));
    painter->setBeforeState(router->addBeforeEffect("none"));
    painter->setUsingState(router->addUsingEffect("UsingShadow_3"));
    painter->setAfterState(router->addAfterEffect("AfterShadow_4"));
    painter->setClickState(router->addClickEffect("ClickShadow_2"));
    // The logic is set before setLogicData supplies its data, and painterLogic later expects
    // exactly this kind.
    painter->setLogicCode(router->addLogic("Logic_SmearClippingBone"));
    painter->setResponsePoint(Vec2(0.5f, 0.5f));
    painter->setDragPoint(Vec2(0.5f, 0.5f));
    painter->setToolTag("painter");
    painter->setPosition(PAINTER_AT);
    addToContentLayer(painter);
    ToolBean bean;
    bean.model.reset(_necklaceArmature);
    bean.boneName = PAINTER_BONE;
    // Starting values for the brush and the target; dealPaintType replaces them when a colour or
    // glitter is loaded.
    bean.brushPath = PAINTER_BRUSH;
    bean.targetPath = PAINTER_TARGET;
    bean.particle = PAINTER_PARTICLE;
    bean.soundLoop = PAINTER_LOOP;
    painter->setLogicData(bean);
    router->registerTool(painter);
    // Stored after everything else, so a painter found in the member has been configured and
    // registered.
    _painter.reset(painter);
}

void NecklaceDesignScene::dealPaintType(const std::string& category, long n) {
    // Done before the painter is checked, so the player can go on even when there is nothing to
    // paint with.
    if (engine::ui::Button* next = barButton(BTN_NEXT)) {
        next->setVisible(true);
    }
    Tool* painter = _painter.get();
    if (!painter) {
        return;
    }
    // Makes the painter the active tool; opening the sticker category ends this with exitActive.
    ToolManager::getInstance()->enterActive(painter);
    Logic_SmearClippingBone* logic = painterLogic(painter);
    SmearClippingBone* canvas = logic ? logic->getCanvas() : nullptr;
    if (!canvas) {
        return;
    }
    if (category == "color") {
        canvas->setPowderEnable(false);
        parsePureColors();
        // Items count from 1: item 1 is the first entry, read from row 1 of the table. A number
        // outside the list leaves the previous target in place.
        if (n >= 1 && static_cast<size_t>(n) <= _pureColors.size()) {
            logic->setTarget(_pureColors[static_cast<size_t>(n - 1)]);
        }
    } else if (n > LAST_GLITTER_BRUSH) {
        // Items above LAST_GLITTER_BRUSH serve as the picture to be painted in, with powder
        // switched off in both the canvas and the logic.
        canvas->setPowderEnable(false);
        logic->setPowderEnable(false);
        logic->setTarget(glitterPicture(n));
    } else {
        // The lower numbers are brushes: the picture becomes the paint itself, and powder is
        // needed for it.
        canvas->setPowderEnable(true);
        canvas->setAntiAliasingPaint(true);
        logic->setPaint(glitterPicture(n));
    }
}

void NecklaceDesignScene::parsePureColors() {
    // An empty list means not read yet or failed, so a failed read is tried again at the next
    // colour.
    if (!_pureColors.empty()) {
        return;
    }
    CSVParse* table = CSVParse::create(COLOR_TABLE);
    if (!table) {
        return;
    }
    // Columns are found by their heading in row 0, so their order in the table is free. If one of
    // the three is missing, no colours are loaded.
    const int r = table->findColsData(0, "R");
    const int g = table->findColsData(0, "G");
    const int b = table->findColsData(0, "B");
    if (r < 0 || g < 0 || b < 0) {
        return;
    }
    for (uint32_t row = 1; row < table->getRows(); ++row) {
        auto byte = [&](int col) {
            // Values should lie within 0 to 255, because the cast keeps the low eight bits: 300
            // would become 44. Text that is not a number gives 0.
            return static_cast<uint8_t>(std::atoi(table->getData(row, uint32_t(col))));
        };
        _pureColors.emplace_back(byte(r), byte(g), byte(b), 255);
    }
}

void NecklaceDesignScene::showSmearPrompt(const std::string& key) {
    engine::Layer* ui = getUILayer();
    // One hand at a time, whichever category it belongs to. A key that has not been stored counts
    // as true, so a new player sees the hint.
    if (ui->getChildByTag(PROMPT_TAG) ||
        !engine::UserDefault::getInstance()->getBoolForKey(key.c_str(), true)) {
        return;
    }
    if (engine::Node* hand =
            NodeHelper::getInstance()->loadRunCSBAction(PROMPT_LAYOUT, PROMPT_ANIMATION, true, nullptr)) {
        ui->addChild(hand, 0, PROMPT_TAG);
    }
}

void NecklaceDesignScene::removeSmearPrompt(const std::string& key, bool store) {
    // Storing means the player has understood the hint: showSmearPrompt stays silent for this key
    // from then on, in later visits too. The flush writes it out at once.
    if (store) {
        engine::UserDefault* settings = engine::UserDefault::getInstance();
        settings->setBoolForKey(key.c_str(), false);
        settings->flush();
    }
    // Both hints share one tag, so this removes the hand on screen even if it was shown for the
    // other key.
    if (engine::Node* hand = getUILayer()->getChildByTag(PROMPT_TAG)) {
        hand->removeFromParent();
    }
}

void NecklaceDesignScene::toolBegin(Tool* /*tool*/) {
    // The first stroke ends the hint for good, stored under the category on show.
    if (_currentCategory == "bling_color") {
        removeSmearPrompt(BLING_PROMPT_KEY, true);
    } else if (_currentCategory == "color") {
        removeSmearPrompt(PURE_PROMPT_KEY, true);
    }
}

void NecklaceDesignScene::initStickerContainer() {
    engine::Bone* bone = _necklaceArmature ? _necklaceArmature->getBone(STICKER_BONE) : nullptr;
    // The bone's display gives the layer its size, so without one no sticker layer is made and the
    // pick is ignored.
    engine::Node* display = bone ? bone->getDisplayRenderNode() : nullptr;
    if (!display) {
        return;
    }
    StickerLayer* stickers = StickerLayer::create(display->getContentSize(), _stencilPath);
    if (!stickers) {
        return;
    }
    stickers->setActiveRect(STICKER_ACTIVE_RECT);
    // Position and scale are taken once from the bone. As a child of the armature the layer
    // follows the zoom, but not a later movement of the bone itself.
    const engine::BaseData info = bone->getWorldInfo();
    // The size of its stencil, centred on the bone as the pendant's pictures are.
    stickers->setContentSize(display->getContentSize());
    stickers->setAnchorPoint(Vec2(0.5f, 0.5f));
    stickers->setScale(info.scaleX);
    stickers->setPosition(info.x, info.y);
    _necklaceArmature->addChild(stickers, TOP_Z);
    _stickerContainer.reset(stickers);
}

// --- rewarded videos, the task, the saved designs
// -----------------------------------------------------------

void NecklaceDesignScene::onRewardAdsPlayed(const std::string& /*placement*/, int code, bool skipped,
                                            const std::string& rewardName, int rewardIndex) {
    // Comes before the outcome is looked at, so a failed or skipped video releases the screen too.
    NodeHelper::getInstance()->unlockScreen(this);
    ZNAudioUtil* audio = ZNAudioUtil::getInstance();
    // Other codes grant nothing; they fall through to the music at the end.
    if (code == 1 || code == 5) {
        if (!skipped) {
            audio->resumeBackgroundMusic();
            play(GOT_SOUND);
            KVRManager::getInstance()->purchase(rewardName, rewardIndex);
            // Refreshed before the item is chosen: itemClick looks for the video badge in the
            // cell, and one still there would ask for another video.
            if (_gridView) {
                _gridView->refresh();
            }
            // Applied only where the grid still shows the unlocked item.
            rewardeditem::choose(_adapter, rewardName, rewardIndex,
                                 [this](long place) { itemClick(_gridView, place); });
        } else if (NodeHelper::getInstance()->isAndroidSystem()) {
            ZNSystemFunction().popAlertDialog(SKIPPED_ALERT, "");
        }
    }
    // Reached on all paths, since the music was paused when the video was requested.
    audio->resumeBackgroundMusic();
}

void NecklaceDesignScene::onRewardAdsStateChanged() {
    if (_gridView) {
        // The cells are drawn again because the availability of videos has changed.
        _gridView->refresh();
    }
}

void NecklaceDesignScene::moduleTaskFinishCallBack(engine::Ref* /*sender*/) {
    TaskReward::grant(this, _coinLayer);
}

void NecklaceDesignScene::showNecklaceSaveTips() {}

void NecklaceDesignScene::onTipsButtonClick(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (type != engine::ui::TouchEventType::ENDED || !button || button->getName() != BTN_DONE) {
        return;
    }
    // Nothing here makes the render texture or the tips node: without them there is nothing to save.
    engine::Node* tips = _tipsNode.get();
    if (!_necklaceTexture || !tips) {
        return;
    }
    if (engine::Image* image = _necklaceTexture->newImage()) {
        // The image passes to the store, which releases it; it must not be released or used here
        // afterwards.
        NecklaceDataManager::getInstance()->saveCustomNecklace(image);
    }
    engine::log("结算");
    tips->removeFromParent();
}

// --- stage
// --------------------------------------------------------------------------------------------------

bool NecklaceDesignScene::onBackKeyDown() {
    if (SceneSwitcher* scenes = switcher()) {
        scenes->enterScene(SceneSwitcher::SCENE_MAP, SceneSwitcher::ADS_DEFAULT);
    }
    // The key counts as handled even if no scene change could be started.
    return true;
}

void NecklaceDesignScene::onEnter() {
    StudioLayer::onEnter();
    // A bar still showing done from the last step gets its next button back, hidden until an item
    // is picked.
    if (engine::ui::Button* done = barButton(BTN_DONE)) {
        done->setName(BTN_NEXT);
        done->loadTextures(STAGE_NEXT_PICTURE, "", "");
        done->setVisible(false);
    }
    ToolManager::getInstance()->setToolBeginCallback([this](Tool* tool) { toolBegin(tool); });
    // Paired with the removal in onExit, so video results reach this screen while it is on stage.
    ZNRewardManager::getInstance()->addDelegate(this);
}

void NecklaceDesignScene::onEnterTransitionDidFinish() {
    StudioLayer::onEnterTransitionDidFinish();
    if (_buttonLayer) {
        _buttonLayer->playEnterAction();
    }
    // Played after the transition, so the grid's entrance is seen from its start.
    playLayoutAnimation("in");
    ZNAudioUtil::getInstance()->playBackGroundMusic(MUSIC);
    KVRManager* catalogue = KVRManager::getInstance();
    catalogue->setPromotionViewPosition(true, 0.03f, 0.22f);
    catalogue->setPromotionVisiable(true, true);
}

void NecklaceDesignScene::onExit() {
    engine::NotificationCenter::getInstance()->removeObserver(this, TASK_FINISH);
    ZNRewardManager::getInstance()->removeDelegate(this);
    ZNAudioUtil::getInstance()->stopAllEffect();
    // The timer from unlockAfter runs on this scene and may not finish once the scene is left;
    // without this call the lock set by itemClick could outlive the screen.
    NodeHelper::getInstance()->unlockScreen(nullptr);
    StudioLayer::onExit();
}

void NecklaceDesignScene::unlockAfter(float seconds, engine::Node* target) {
    engine::WeakPtr<engine::Node> locked(target);
    // An empty weak pointer can mean that no target was given or that the target has gone. This
    // flag tells them apart, so a lost target does not release the lock that has none.
    const bool onScene = target != nullptr;
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                       engine::CallFunc::create([locked, onScene] {
                                           if (onScene && !locked.get()) {
                                               return;
                                           }
                                           NodeHelper::getInstance()->unlockScreen(locked.get());
                                       })));
}

void NecklaceDesignScene::particleOnUi(const std::string& file, const Vec2& world) {
    if (engine::ParticleSystemQuad* particle = oneShotParticle(file)) {
        // The place comes in world coordinates from the grid and must be converted, because the
        // particle becomes a child of the UI layer.
        particle->setPosition(getUILayer()->convertToNodeSpace(world));
        addToUILayer(particle, 100);
    }
}
