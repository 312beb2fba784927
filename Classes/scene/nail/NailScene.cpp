// The nail salon's hand screen: its build, the grid panel and its slides, the prompts, the bar's moves and
// preview, the stage steps, the grid's item locks and picks (rings, nail shapes), the nails shown on the
// finger bones and the five-nail photo.
#include "scene/nail/NailScene.h"

#include <cmath>
#include <cstdio>

#include "component/helper/NodeHelper.h"
#include "component/helper/OneShotParticle.h"
#include "component/progress/CoinLayer.h"
#include "component/progress/KVRManager.h"
#include "component/progress/LVLayer.h"
#include "component/progress/LVManager.h"
#include "component/progress/ModuleSettlementLayer.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/component/ui/SceneSwitcher.h"
#include "depends/component/ui/UIButtonLayer.h"
#include "depends/module/support/ToolLayerBinding.h"
#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "depends/znlibrary/ads/ZNRewardManager.h"
#include "depends/znlibrary/analytics/ZNAnalysis.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "depends/znlibrary/systemfunction/ZNSystemFunction.h"
#include "engine/base/Log.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/platform/Clock.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Action.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "engine/skeleton/ArmatureDataManager.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Skin.h"
#include "engine/ui/Timeline.h"
#include "scene/activity/ActivityFrame.h"
#include "scene/nail/NailController.h"
#include "scene/nail/NailDesign.h"
#include "scene/nail/NailGridTap.h"

namespace {

// The first two go to loadTools when the shelf is made; SHELF_Y is the height of the shelf's
// bottom edge in the table's own space.
constexpr float SHELF_HEIGHT = 250;
constexpr float SHELF_MARGIN = 10;
constexpr float SHELF_Y = 120;
constexpr float GRID_OPEN_SCROLL = 0.5f;
constexpr float GRID_SLIDE_SCROLL = 0.1f;
constexpr float VOICE_LOCK = 4.0f;
// The wait between the tap and the video request. It is shorter than the one-second lock below, so
// the screen is still locked when the request goes out.
constexpr float REQUEST_DELAY = 0.25f;
constexpr float REQUEST_LOCK_SECONDS = 1.0f;
// Finger bones and prompts count from 1 to 5, while FingerType counts from 0: bone "3" is
// FingerType 2. The value 5 lies past the last finger and gets its own handling in
// nailDesignCallBack.
constexpr int FINGERS = 5;
constexpr float PHOTO_SCALE = 0.4f;
const engine::Vec2 HAND_AT(320, 350);
const engine::Vec2 PROMOTION_AT(0.03f, 0.22f);
// Taken off the backdrop's width and height to give the grid's size; GRID_SHIFT then moves the
// grid off the backdrop's middle.
const engine::Size GRID_INSET(40, 20);
const engine::Vec2 GRID_SHIFT(15, 0);

// The prompts' points in the hand's space, finger 1 to 5.
const engine::Vec2 PROMPT_AT[FINGERS] = {{260, 220}, {135, 370}, {5, 440}, {-155, 390}, {-275, 125}};

// applyItem draws an index with % 3, from this table and from the next, so a change in the number
// of lines needs a change there too.
const char* const RING_VOICES[] = {"sound/model/you_always_choose_best_for_me.mp3",
                                   "sound/model/it_fits_me_perfectly.mp3",
                                   "sound/model/it_looks_perfect_on_me.mp3"};
const char* const SHAPE_VOICES[] = {"sound/model/you_always_choose_best_for_me.mp3",
                                    "sound/model/great_choice.mp3", "sound/model/gorgeous.mp3"};

// uiClick compares these with the name of the clicked node, so they must equal the button names in
// the bar's layout.
const char* const BTN_NEXT = "btn_next";
const char* const BTN_MAP = "btn_map";
const char* const BTN_TABLE_BACK = "btn_table_back";
const char* const BTN_PHOTOS = "btn_photos";

// Used both to name a prompt and to find it again on the hand, so the two cannot drift apart. A
// result over 31 characters would be cut.
std::string promptName(int finger) {
    char name[32];
    std::snprintf(name, sizeof name, NailScene::PROMPT_NAME, finger);
    return name;
}

std::string boneName(int finger) {
    return std::to_string(finger);
}

void playEffect(const char* path) {
    ZNAudioUtil::getInstance()->playEffect(path, false);
}

// Does nothing when there is no scene switcher.
void enter(SceneSwitcher::SceneType type) {
    if (SceneSwitcher* switcher = SceneSwitcher::getInstance()) {
        switcher->enterScene(type, SceneSwitcher::ADS_DEFAULT);
    }
}

// The network is asked first; without it the ads manager is not consulted.
bool videoOffered() {
    return ZNSystemFunction().checkNetworkAvailable() &&
           ZNAdsManager::getInstance()->isRewardAvailable(ToolLocks::PLACEMENT);
}

// The skin a finger bone shows; null for a missing bone or a display of another kind.
engine::Skin* skinOf(engine::Armature* hand, const std::string& bone) {
    engine::Bone* found = hand == nullptr ? nullptr : hand->getBone(bone);
    return found == nullptr ? nullptr : dynamic_cast<engine::Skin*>(found->getDisplayRenderNode());
}

}  // namespace

// --- creation
// -------------------------------------------------------------------------------------------------

engine::Scene* NailScene::createScene() {
    return sceneHolding(SCENE_NAME, NailScene::create());
}

NailScene* NailScene::create() {
    auto* scene = new NailScene();
    return engine::finishCreate(scene, scene->initScene());
}

NailScene::NailScene() = default;

// The children go before the texture sweep: while they live they hold their textures, and the
// cache would count those as used. The armature info removed here was added in initModel.
NailScene::~NailScene() {
    ZNRewardManager::getInstance()->removeDelegate(this);
    NailController::getInstance()->clearData();
    engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(ARMATURE_FILE);
    removeAllChildren();
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

// Builds the screen in a fixed order: locks, router, table with its shelf, nails, prompts. Later
// steps use what earlier ones made, so they cannot be swapped freely.
bool NailScene::initScene() {
    if (!initWithNoFile()) {
        return false;
    }
    ToolLocks::Scene lent;
    lent.layer = this;
    lent.listener = this;
    // Reads _coinLayer when it is called, not now, so the locks get the counter current at that
    // moment, or null when there is none.
    lent.starCounter = [this] { return _coinLayer; };
    lendItemGrid(&lent, this);
    _locks.setScene(std::move(lent));

    setBackground(BACKGROUND);
    initArmature();
    ToolManager* router = ToolManager::getInstance();
    // The router is one object shared by the screens. It is emptied of tools and callbacks before
    // loadTools, so that nothing left by an earlier screen mixes with this screen's shelf.
    router->clear(true);
    router->clearToolfnCall();
    router->registerManager(getContentLayer(), ROUTER_Z);
    ToolPageControl* shelf = loadTools(TOOL_TABLE, SHELF_HEIGHT, SHELF_MARGIN);
    makeTable();
    if (shelf != nullptr) {
        shelf->setIndicate("content/public/point_1.png", "content/public/point_2.png");
        // Anchored at its bottom middle and added to the table as a child, the shelf moves along
        // when the preview slides the table.
        shelf->setAnchorPoint(engine::Vec2(0.5f, 0));
        shelf->setPosition(engine::Vec2(_tableSprite->getContentSize().width * 0.5f, SHELF_Y));
        shelf->setPage(START_PAGE);
        _tableSprite->addChild(shelf, TABLE_Z);
        setToolShelf(shelf);
    }

    NailController* nails = NailController::getInstance();
    // The stored nail data must be loaded before the nail is rendered from it.
    nails->loadData();
    // The first nails go through the same path as a design result. Type 5 with `all` set puts one
    // picture on all the finger bones, and the call also binds the router's callbacks to this
    // screen. The done button it shows is set again in onEnter.
    nailDesignCallBack(FingerLayer::FingerType(5), nails->renderNail(FingerLayer::FingerType(5)), true);
    LVManager::getInstance()->resetOperating(LVManager::NAIL);
    // Prompts are hung on the hand, so without a model there are none.
    initPrompt();
    return true;
}

void NailScene::makeTable() {
    _tableSprite = engine::Sprite::create("content/public/table.png");
    // With no picture an empty sprite is used, since initScene adds the shelf to _tableSprite
    // without a null test. Its width is 0, which puts the shelf at x = 0.
    if (_tableSprite == nullptr) {
        _tableSprite = engine::Sprite::create();
    }
    ZNVisibleRect::setPosition(_tableSprite, 320, 0, BORDER_CENTER, BORDER_BOTTOM);
    addToContentLayer(_tableSprite, TABLE_Z);
}

// Makes the hand and gives its finger bones a touch handler. When the armature cannot be made the
// model stays unset, and the methods here that use getModel() allow for null.
void NailScene::initModel() {
    // The file's data must be registered before the armature can be created by name.
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(ARMATURE_FILE);
    engine::Armature* hand = engine::Armature::create(ARMATURE);
    if (hand == nullptr) {
        engine::log("The hand armature \"%s\" of %s cannot be made.", ARMATURE, ARMATURE_FILE);
        return;
    }
    setModel(hand);
    NodeHelper* helper = NodeHelper::getInstance();
    helper->setBonesBlendFuncAlpha(hand);
    ZNVisibleRect::setPosition(hand, HAND_AT, BORDER_CENTER, BORDER_CENTER);
    addToContentLayer(hand, 0);
    for (int finger = 1; finger <= FINGERS; ++finger) {
        if (hand->getBone(boneName(finger)) == nullptr) {
            continue;  // the touch binding asserts on a missing bone
        }
        // The five bones share one handler; nailClick tells them apart by the name of the touched
        // node.
        helper->addBoneEvent(getUILayer(), hand, boneName(finger),
                             [this](NodeHelperTouch::_EventParams params) { nailClick(params); });
    }
}

void NailScene::replaceModel() {}

void NailScene::initSaveBoneNames(std::vector<std::string>* /*names*/) {}

void NailScene::initArmature() {}

void NailScene::initGridAndAdapter() {
    // Must run first: gridBackdrop searches the popup that initUi loads.
    initUi();
    engine::Node* backdrop = gridBackdrop();
    if (backdrop == nullptr) {
        engine::log("The grid popup %s has no node \"%s\": the hand screen has no item grid.", GRID_LAYOUT,
                    GRID_BACKDROP);
        return;
    }
    const engine::Size& size = backdrop->getContentSize();
    // A backdrop of 200 by 600 gives a grid of 160 by 580, placed at (100 + 15, 300) = (115, 300).
    if (GridView* grid = createItemGrid(
            backdrop, engine::Size(size.width - GRID_INSET.width, size.height - GRID_INSET.height))) {
        grid->setPosition(engine::Vec2(size.width / 2, size.height / 2) + GRID_SHIFT);
    }
}

// Makes the bar, the grid's popup and the star counter. Each is optional: one that fails to load
// stays null, and its users test for that.
void NailScene::initUi() {
    _buttonLayer = UIButtonLayer::create(BAR_LAYOUT, true);
    if (_buttonLayer != nullptr) {
        _buttonLayer->setCaptureLayers({getBgLayer(), getContentLayer()});
        _buttonLayer->setLogo(engine::Sprite::create(LOGO));
        _buttonLayer->setDelegate(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { uiClick(sender, type); });
        _buttonLayer->playUIAction("default", false);
        addToUILayer(_buttonLayer, BAR_Z);
        // Opening the preview hides the prompts, closes the grid and lowers the table; closing it
        // shows the prompts and raises the table by the same distance. The moves are relative, so
        // the table returns to its place only when each opening is followed by one closing. The
        // grid stays closed until a tool is picked again.
        _buttonLayer->setPreviewActionCallBack([this](bool opened) {
            setPromptVisible(!opened);
            if (opened) {
                hideGrid();
            }
            if (_tableSprite != nullptr) {
                _tableSprite->runAction(engine::MoveBy::create(
                    PREVIEW_SECONDS, engine::Vec2(0, opened ? -PREVIEW_DROP : PREVIEW_DROP)));
            }
        });
    }
    _gridPopup = StudioLayer::createWithCSB(GRID_LAYOUT);
    if (_gridPopup != nullptr) {
        addToUILayer(_gridPopup, GRID_POPUP_Z);
    }
    _coinLayer = CoinLayer::create(STAR_LAYOUT);
    if (_coinLayer != nullptr) {
        addToUILayer(_coinLayer, STAR_COUNTER_Z);
    }
}

// Looked up anew at each call; null when the popup did not load or its layout has no node of that
// name.
engine::Node* NailScene::gridBackdrop() const {
    engine::Node* root = _gridPopup == nullptr ? nullptr : _gridPopup->getRootNode();
    return root == nullptr ? nullptr : root->findByName(GRID_BACKDROP);
}

// --- prompts
// --------------------------------------------------------------------------------------------------

void NailScene::initPrompt() {
    engine::Armature* hand = getModel();
    if (hand == nullptr) {
        return;
    }
    NodeHelper* helper = NodeHelper::getInstance();
    for (int finger = 1; finger <= FINGERS; ++finger) {
        engine::Node* prompt = helper->loadRunCSBAction(PROMPT_LAYOUT, "standby", true, nullptr);
        if (prompt == nullptr) {
            continue;
        }
        // Fingers count from 1 and the array from 0: finger 1 takes PROMPT_AT[0], which is (260,
        // 220). The point is in the hand's space because the prompt becomes the hand's child.
        prompt->setPosition(PROMPT_AT[finger - 1]);
        prompt->setName(promptName(finger));
        hand->addChild(prompt, PROMPT_Z);
        _prompts.pushBack(prompt);
    }
}

// A prompt that nailClick took off the hand is still in _prompts; its flag changes here too, but
// with no parent it is not drawn.
void NailScene::setPromptVisible(bool visible) {
    for (engine::Node* prompt : _prompts) {
        prompt->setVisible(visible);
    }
}

void NailScene::removePrompt() {
    // Takes the prompts off the hand but leaves the list itself filled.
    for (engine::Node* prompt : _prompts) {
        prompt->removeFromParent();
    }
}

// --- the grid panel
// -------------------------------------------------------------------------------------------

std::string NailScene::getMakeUpRootPath() {
    return ROOT;
}

// A refill asked for under this name has no effect here. The real one is changeGridDataSuitble,
// which showGrid calls at moments of its own choosing: before a hidden grid appears, or halfway
// through a slide.
void NailScene::changeGridData(const std::string& /*category*/) {}

void NailScene::changeGridDataSuitble(const std::string& category) {
    MakeUpLayer::changeGridData(category);
}

// The category is the target path of the tool last picked for the grid; empty when none is, as
// after hideGrid.
std::string NailScene::pickedCategory() const {
    Tool* tool = getGridTool();
    return tool == nullptr ? std::string() : tool->getToolBean()->targetPath;
}

void NailScene::playGridPopup(const char* animation) {
    if (_gridPopup != nullptr && _gridPopup->getActionTimeLine() != nullptr) {
        _gridPopup->getActionTimeLine()->play(animation, false);
    }
}

// A hidden grid is filled and opened. An open one slides out, is refilled and slides back. During
// a slide a further call does nothing, because the running slide reads the category at its halfway
// point and so picks up the newer tool.
void NailScene::showGrid() {
    GridView* grid = getGridView();
    if (grid == nullptr || getGridAdapter() == nullptr) {
        return;
    }
    if (!grid->isVisible()) {
        changeGridDataSuitble(pickedCategory());
        playGridPopup("nail_popup_in");
        grid->setVisible(true);
        // The jump to the far end takes no time; the animated scroll back then runs the items past
        // the player as the grid opens.
        grid->scrollToRightAndBottom(0, false);
        grid->scrollToLeftAndTop(GRID_OPEN_SCROLL, true);
        return;
    }
    if (_gridSliding) {
        return;
    }
    // Blocks a second slide until the last step of the sequence clears it. The two moves are
    // relative and cancel out, so the grid ends exactly where it started.
    _gridSliding = true;
    grid->runAction(
        engine::Sequence::create(engine::MoveBy::create(GRID_SLIDE_SECONDS, engine::Vec2(GRID_SLIDE, 0)),
                                 engine::CallFunc::create([this] {
                                     // The category picked by now: a pick during the first half of the slide
                                     // wins.
                                     const std::string category = pickedCategory();
                                     // Empty when hideGrid dropped the tool during the first half;
                                     // the grid then keeps the items it has.
                                     if (!category.empty()) {
                                         changeGridDataSuitble(category);
                                     }
                                 }),
                                 engine::MoveBy::create(GRID_SLIDE_SECONDS, engine::Vec2(-GRID_SLIDE, 0)),
                                 engine::CallFunc::create([this] {
                                     if (GridView* view = getGridView()) {
                                         view->scrollToLeftAndTop(GRID_SLIDE_SCROLL, true);
                                     }
                                     _gridSliding = false;
                                 })));
}

// Safe to call repeatedly, as toolMove may do during one drag: once the grid is hidden, the
// closing animation does not start again.
void NailScene::hideGrid() {
    GridView* grid = getGridView();
    if (grid == nullptr || !grid->isVisible()) {
        return;
    }
    grid->setVisible(false);
    playGridPopup("nail_popup_out");
    // Dropping the tool empties pickedCategory until the next pick.
    setGridTool(nullptr);
}

void NailScene::pageChange(long /*page*/) {}

// --- the tools
// --------------------------------------------------------------------------------------------------

void NailScene::toolAdded(Tool* tool) {
    // This hook and the three after it hand over to _locks, which was given this screen at the
    // start of initScene, before the tools were loaded.
    _locks.toolAdded(tool);
}

bool NailScene::touchTool(Tool* tool) {
    return _locks.touchTool(tool);
}

void NailScene::toolCanNotUse(Tool* tool) {
    _locks.toolCanNotUse(tool);
}

void NailScene::updateToolRewardLock(engine::Sprite* badge) {
    _locks.updateToolRewardLock(badge);
}

void NailScene::toolBegin(Tool* tool) {
    MakeUpLayer::toolBegin(tool);
}

void NailScene::toolClick(Tool* tool) {
    MakeUpLayer::toolClick(tool);
}

void NailScene::toolEnd(Tool* /*tool*/) {}

// Closes the grid when a dragged tool passes quickly over it, so that the panel does not cover the
// hand.
void NailScene::toolMove(Tool* tool) {
    engine::Node* backdrop = gridBackdrop();
    engine::Touch* touch = tool == nullptr ? nullptr : tool->getCurrentTouch();
    if (backdrop == nullptr || touch == nullptr) {
        return;
    }
    const engine::Size& size = backdrop->getContentSize();
    // The backdrop's rectangle is turned into world space, the space of the touch location it is
    // compared with.
    const engine::Rect area =
        backdrop->getNodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
    // The step is the movement since the previous touch event, not since the drag began. A slow
    // drag therefore leaves the grid open however far it goes, and so does a diagonal step whose
    // two parts each stay within CLOSING_STEP.
    const engine::Vec2 step = touch->getDelta();
    if (area.containsPoint(touch->getLocation()) &&
        (std::abs(step.x) > CLOSING_STEP || std::abs(step.y) > CLOSING_STEP)) {
        hideGrid();
    }
}

// --- the grid's items
// -------------------------------------------------------------------------------------------

void NailScene::itemClick(GridView* grid, long index) {
    // Only two answers need more work here. For a locked item or a price just shown,
    // tapNailGridItem has already done everything.
    const NailGridTap tap = tapNailGridItem(*this, grid, index, _coinLayer);
    if (tap.answer == NailGridTap::Answer::VIDEO) {
        requestItemVideo(tap.category, tap.item, tap.point);
    } else if (tap.answer == NailGridTap::Answer::APPLY) {
        applyItem(grid, index, tap.category, tap.item);
    }
}

void NailScene::requestItemVideo(const std::string& category, long item, const engine::Vec2& point) {
    // The burst answers the tap even when no video can be offered.
    nailUnlockBurst(*this, point);
    if (!videoOffered()) {
        return;
    }
    // The request is this screen's own: its outcome reaches this screen alone (while it is on the stage),
    // and a video watched to the end after the screen left stores the unlock.
    engine::WeakPtr<NailScene> owner(this);
    NodeHelper* helper = NodeHelper::getInstance();
    // Category and item are copied into the closure, and the screen is held weakly: if it goes
    // during the wait, no video is requested.
    helper->delayInvoked(REQUEST_DELAY, [owner, category, item] {
        NailScene* screen = owner.get();
        if (screen == nullptr) {
            return;
        }
        ZNRewardManager::getInstance()->showRewardAd(category, item, screen, [category, item] {
            KVRManager::getInstance()->purchase(category, item);
        });
        ZNAudioUtil::getInstance()->pauseBackgroundMusic();
    });
    // Keeps further taps out while the request waits. The lock lasts 1 second against the 0.25 of
    // the delay, and the action below lifts it.
    helper->lockScreen(this);
    runAction(engine::Sequence::create(
        engine::DelayTime::create(REQUEST_LOCK_SECONDS),
        engine::CallFunc::create([this] { NodeHelper::getInstance()->unlockScreen(this); })));
}

// Counts an item once for as long as this screen lives, however often it is picked; the list of
// picked items belongs to the screen, so a new screen starts from none.
void NailScene::countFirstPick(const std::string& category, long item) {
    char key[128];
    // Category "a" and item 3 give "nail/a/3.png". It serves here as a key for comparison; no file
    // is opened.
    std::snprintf(key, sizeof key, "nail/%s/%ld.png", category.c_str(), item);
    for (const std::string& picked : _pickedItems) {
        if (picked == key) {
            return;
        }
    }
    _pickedItems.emplace_back(key);
    LVManager::getInstance()->commitOperating();
    engine::Chance::srand(unsigned(engine::Clock::time()));
    // The remainder runs from 0 to 99 and passes from 50 up, so about every second new item earns
    // one star, sent from the middle of the visible area.
    if (engine::Chance::rand() % 100 > 49 && _coinLayer != nullptr) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        _coinLayer->addCoinWithAction(1, engine::Vec2(visible.width * 0.5f, visible.height * 0.5f), false);
    }
}

// `index` is the place in the grid, which the base class needs; `item` is the number in the
// category, used for the count and the nail shape.
void NailScene::applyItem(GridView* grid, long index, const std::string& category, long item) {
    countFirstPick(category, item);
    ZNAudioUtil* audio = ZNAudioUtil::getInstance();
    if (category == RING) {
        audio->playModelEffect(RING_VOICES[engine::Chance::rand() % 3], VOICE_LOCK);
    } else if (category == SHAPE) {
        audio->playModelEffect(SHAPE_VOICES[engine::Chance::rand() % 3], VOICE_LOCK);
        updateNailShape(item);
    }
    // The base class's version is named outright, because a plain itemClick would come back to
    // this class and read the tap a second time.
    MakeUpLayer::itemClick(grid, index);
    playEffect(ZNAudioUtil::CLICK_SOUND);
}

void NailScene::updateNailShape(long shape) {
    NailController* nails = NailController::getInstance();
    // The shape has to be set before the nails are rendered below, or the skins would get the old
    // outline.
    nails->updateAllNailShape(int(shape));
    engine::Armature* hand = getModel();
    for (const auto& nail : nails->renderAllDesignNail()) {
        // The list is keyed by finger from 0 and the bones by name from "1", so key 2 goes to bone
        // "3". A nail without a picture or a skin is passed over.
        engine::Skin* skin = skinOf(hand, boneName(int(nail.first) + 1));
        if (skin != nullptr && nail.second != nullptr) {
            skin->setTexture(nail.second->getSprite()->getTexture());
        }
    }
}

// --- the hand
// ---------------------------------------------------------------------------------------------------

void NailScene::nailClick(NodeHelperTouch::_EventParams params) {
    auto* node = dynamic_cast<engine::Node*>(params.target);
    // Acts once per tap, when the finger lifts. _designBusy refuses a second finger while a design
    // screen is already on its way.
    if (!params.isTouchEnded() || _designBusy || node == nullptr) {
        return;
    }
    const std::string& name = node->getName();
    // The last character of the bone's name is the finger: '3' - '0' = 3. An empty name gives 0,
    // and other characters fall outside 1 to 5, so both are refused.
    const int finger = name.empty() ? 0 : name.back() - '0';
    if (finger < 1 || finger > FINGERS) {
        return;
    }
    const auto type = FingerLayer::FingerType(finger - 1);
    if (engine::Armature* hand = getModel()) {
        // The prompt goes at the first tap on its finger; on later taps it is simply not found.
        if (engine::Node* prompt = hand->getChildByName(promptName(finger))) {
            prompt->removeFromParent();
        }
    }
    NailDesign* design = NailDesign::create(type);
    if (design == nullptr) {
        engine::log("The design screen of finger %d cannot be made.", finger);
        return;
    }
    // The callback uses this screen directly. That holds because the design scene is pushed on
    // top, which leaves this one alive beneath it.
    design->setDelegate([this](FingerLayer::FingerType designed, engine::RenderTexture* nail, bool all) {
        nailDesignCallBack(designed, nail, all);
    });
    // Cleared by nailDesignCallBack when a result arrives, or by onEnter when none did.
    // _designOpened is never cleared in these methods, so the done button stays available after
    // the first visit.
    _designBusy = true;
    engine::Director::getInstance()->pushScene(sceneHolding(NailDesign::SCENE_NAME, design));
    _designOpened = true;
}

// Gives the shared router back to this screen. Without a parent it has been detached, so it is
// attached again and gets the shelf's tools; with one, only the callbacks are bound anew.
void NailScene::takeRouterBack() {
    ToolManager* router = ToolManager::getInstance();
    if (router->getParent() == nullptr) {
        router->registerManager(getContentLayer(), ROUTER_Z);
        registerShelfTools();
    }
    toollayer::bindRouterCallbacks(this);
    router->setToolClickCallback(toollayer::forwardTo<MakeUpLayer>(this, &MakeUpLayer::toolClick));
}

void NailScene::registerShelfTools() {
    ToolManager* router = ToolManager::getInstance();
    if (ToolPageControl* shelf = getToolShelf()) {
        for (int page = 1; page <= shelf->getPageCount(); ++page) {
            // Pages and positions both count from 1. A page ends at the first position that
            // returns no tool, so its length need not be known.
            for (int position = 1; Tool* tool = shelf->getTool(page, position); ++position) {
                router->registerTool(tool);
            }
        }
    }
}

// Receives a finished design, and at the build the starting nails. `all` puts the picture on all
// the fingers, otherwise only the finger of `type` changes. A null texture leaves the nails alone,
// but the router and the done button are still brought up to date.
void NailScene::nailDesignCallBack(FingerLayer::FingerType type, engine::RenderTexture* texture, bool all) {
    // Cleared here so that onEnter, on the return from the design screen, does not take the visit
    // for one without a result and rebuild the router again.
    _designBusy = false;
    takeRouterBack();

    engine::Armature* hand = getModel();
    const int typeNumber = int(type);
    // A design for the whole hand makes the remaining prompts pointless. A design for one finger
    // needs nothing here, since nailClick already removed that prompt.
    if (all && typeNumber != 5 && hand != nullptr) {
        for (int finger = 1; finger <= FINGERS; ++finger) {
            if (engine::Node* prompt = hand->getChildByName(promptName(finger))) {
                prompt->removeFromParent();
            }
        }
    }
    setDoneVisible(true);
    if (texture != nullptr && texture->getSprite() != nullptr) {
        engine::Sprite* holder =
            engine::Sprite::createWithSpriteFrame(texture->getSprite()->getSpriteFrame());
        for (int finger = 1; finger <= FINGERS && holder != nullptr; ++finger) {
            // For type 2 with `all` false, only finger 3 gets past this test.
            if (!all && finger != typeNumber + 1) {
                continue;
            }
            engine::Skin* skin = skinOf(hand, boneName(finger));
            if (skin == nullptr) {
                continue;
            }
            // At the build the skin takes the whole frame and is flipped, because a render
            // texture's picture is upside down. A later design swaps just the texture and relies
            // on the frame and flip set then.
            if (typeNumber == 5) {
                skin->setSpriteFrame(holder->getSpriteFrame());
                skin->setFlippedY(true);
            } else {
                skin->setTexture(holder->getTexture());
            }
        }
    }
    if (_coinLayer != nullptr) {
        // Stars may have been spent or won on the design screen, so the counter is read again.
        _coinLayer->updateUI();
    }
}

// Puts small upright copies of the five nails in a row for PHOTO_SECONDS, then takes them away.
void NailScene::addFiveFingerSprite() {
    NailController* nails = NailController::getInstance();
    engine::RenderTexture* second = nails->renderNail(FingerLayer::FingerType(2));
    if (second == nullptr || second->getSprite() == nullptr) {
        return;
    }
    const float width = second->getSprite()->getContentSize().width;
    // With a nail 550 wide and a visible width of 640, the gap is 200 and the centre 320. The
    // nails then stand at 530, 425, 320, 215 and 110: finger 1 on the right, finger 5 on the left,
    // 105 apart.
    const float gap = width - 350;
    const float centre = engine::Director::getInstance()->getVisibleSize().width * 0.5f;
    const float baseline = ZNVisibleRect::getDesignOffset().y;
    const float xs[FINGERS] = {centre + gap + 10, centre + gap / 2 + 5, centre, centre - gap / 2 - 5,
                               centre - gap - 10};
    engine::Armature* hand = getModel();
    std::vector<engine::WeakPtr<engine::Sprite>> made;
    for (int finger = 1; finger <= FINGERS; ++finger) {
        engine::Skin* skin = skinOf(hand, boneName(finger));
        if (skin == nullptr) {
            continue;
        }
        engine::Sprite* nail = engine::Sprite::createWithSpriteFrame(skin->getSpriteFrame());
        if (nail == nullptr) {
            continue;
        }
        // The skin's texture may have been swapped apart from its frame, so it is copied as well
        // and the photo shows what the finger shows.
        nail->setTexture(skin->getTexture());
        addToContentLayer(nail, 0, 0);
        // Anchored at the bottom middle, so the nails stand on one baseline whatever their
        // heights.
        nail->setAnchorPoint(engine::Vec2(0.5f, 0));
        nail->setScale(PHOTO_SCALE);
        nail->setFlippedY(true);
        nail->setVisible(true);
        nail->setPosition(engine::Vec2(xs[finger - 1], baseline));
        made.emplace_back(nail);
    }
    // The closure holds the nails weakly and does not touch the screen, so it can still run after
    // the screen has gone; nails already destroyed are skipped.
    NodeHelper::getInstance()->delayInvoked(PHOTO_SECONDS, [made] {
        for (const auto& nail : made) {
            if (engine::Sprite* sprite = nail.get()) {
                sprite->removeFromParent();
            }
        }
    });
}

// May be called at any time: without a bar, or without the button in its layout, nothing happens.
void NailScene::setDoneVisible(bool visible) {
    engine::Node* root = _buttonLayer == nullptr ? nullptr : _buttonLayer->getRootNode();
    if (engine::Node* done = root == nullptr ? nullptr : root->findByName(DONE_NAME)) {
        done->setVisible(visible);
    }
}

// --- the bar, the keys and the stage
// ----------------------------------------------------------------------------

void NailScene::uiClick(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (type != engine::ui::TouchEventType::ENDED || node == nullptr) {
        return;
    }
    const std::string& name = node->getName();
    if (name == BTN_NEXT) {
        // Leaving by this button goes through the settlement layer first; the sound and the change
        // of scene wait for its callback. The map button leaves at once.
        ModuleSettlementLayer::showInNode(this, [] {
            playEffect(DONE_SOUND);
            enter(SceneSwitcher::SCENE_MAKEUP);
        });
    } else if (name == BTN_MAP) {
        enter(SceneSwitcher::SCENE_MAP);
    } else if (name == BTN_TABLE_BACK) {
        hideGrid();
    } else if (name == BTN_PHOTOS) {
        addFiveFingerSprite();
    }
}

void NailScene::moduleTaskFinishCallBack(engine::Ref* /*sender*/) {}

// Leaves as the map button does, without the settlement layer.
bool NailScene::onBackKeyDown() {
    enter(SceneSwitcher::SCENE_MAP);
    return true;
}

// Runs at the first showing and again at each return from the design screen, so whatever is
// started here has to be undone in onExit.
void NailScene::onEnter() {
    MakeUpLayer::onEnter();
    if (_designBusy) {
        // The design screen left without a result (another bar button): the router is still a child of that
        // screen and holds its tools. It comes back emptied, with this screen's tools and callbacks.
        _designBusy = false;
        ToolManager* router = ToolManager::getInstance();
        // Emptied before it is attached, so that the design screen's tools are gone when this
        // shelf's tools are registered.
        router->clear(true);
        router->registerManager(getContentLayer(), ROUTER_Z);
        registerShelfTools();
        toollayer::bindRouterCallbacks(this);
        router->setToolClickCallback(toollayer::forwardTo<MakeUpLayer>(this, &MakeUpLayer::toolClick));
    }
    ZNAudioUtil::getInstance()->playBackGroundMusic(MUSIC);
    // Removed again in onExit, so this screen hears of videos only while it is on the stage.
    ZNRewardManager::getInstance()->addDelegate(this);
    if (_buttonLayer != nullptr && _buttonLayer->getLVLayer() != nullptr) {
        _buttonLayer->getLVLayer()->addTaskObserver();
    }
    // Replaces the state set at the build: the button stays hidden until a design screen has been
    // opened once.
    setDoneVisible(_designOpened);
    ZNAnalysis::getInstance()->beginEvent(ANALYTICS_EVENT);
}

void NailScene::onEnterTransitionDidFinish() {
    MakeUpLayer::onEnterTransitionDidFinish();
    // The bar's entrance plays once per screen, while the promotion and the lead-in voice below
    // come back after each return from a design.
    if (_firstEnter) {
        _firstEnter = false;
        if (_buttonLayer != nullptr) {
            _buttonLayer->playEnterAction();
        }
    }
    KVRManager* catalogue = KVRManager::getInstance();
    // The position is given before the view is shown, so that it appears in its place.
    catalogue->setPromotionViewPosition(true, PROMOTION_AT.x, PROMOTION_AT.y);
    catalogue->setPromotionVisiable(true, true);
    ZNAudioUtil::getInstance()->playModelEffect(LEAD_IN_VOICE, VOICE_LOCK);
}

// Also runs when a design screen is pushed on top, not just when the hand screen ends. It takes
// back the delegate, the task observer and the analytics event that onEnter started.
void NailScene::onExit() {
    ZNRewardManager::getInstance()->removeDelegate(this);
    if (_buttonLayer != nullptr && _buttonLayer->getLVLayer() != nullptr) {
        _buttonLayer->getLVLayer()->removeTaskObserver();
    }
    ZNAnalysis::getInstance()->endEvent(ANALYTICS_EVENT);
    MakeUpLayer::onExit();
}

// --- rewarded videos
// ----------------------------------------------------------------------------------------

void NailScene::onRewardAdsStateChanged() {
    // Both video callbacks pass straight to _locks. The purchase of a grid item is not made here
    // but in the closure that requestItemVideo hands to showRewardAd.
    _locks.onRewardAdsStateChanged();
}

void NailScene::onRewardAdsPlayed(const std::string& placement, int code, bool skipped,
                                  const std::string& rewardName, int rewardIndex) {
    _locks.onRewardAdsPlayed(placement, code, skipped, rewardName, rewardIndex);
}
