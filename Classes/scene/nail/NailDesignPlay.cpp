// The nail design screen at play and its finish: the tools' locks (the frame's), the bottles' voices and the
// grid's fast-stroke close, the grid items of each category with their locks and first-choice reward, the
// zoom prompt, the page changes, the finish that hands the nail and the router to the hand screen, the task
// reward and the stage hooks.
#include <cmath>
#include <string>

#include "component/helper/NodeHelper.h"
#include "component/helper/OneShotParticle.h"
#include "component/progress/CoinLayer.h"
#include "component/progress/KVRManager.h"
#include "component/progress/LVManager.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/component/ui/UIButtonLayer.h"
#include "depends/znlibrary/ads/ZNRewardManager.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "engine/base/Log.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerTouch.h"
#include "engine/scene/Touch.h"
#include "scene/activity/TaskReward.h"
#include "scene/nail/NailController.h"
#include "scene/nail/NailDesign.h"
#include "scene/nail/NailGridTap.h"
#include "scene/nail/NailLogics.h"

namespace {

// Drives one finger's design session. A tapped grid item is judged by tapNailGridItem, and the
// answer leads to a video request or to applyItem, which changes the grid tool's bottle or the
// finger's layers in NailController. Page changes rename the bar button, and uiClick then chooses
// between scrolling on and finishing by that name. Finishing clears the shared tool router,
// renders the nail, passes it to the delegate and pops the scene. Tool locks and video results are
// forwarded to _locks.
constexpr float VOICE_LOCK = 4.0f;
constexpr float ITEM_REQUEST_DELAY = 0.5f;
constexpr float REQUEST_LOCK_SECONDS = 1.0f;
constexpr float FIRST_SWEEP_SECONDS = 2.0f;
constexpr float REMOVER_BACK_SECONDS = 2.1f;
constexpr int PROMPT_Z = 100;
const engine::Vec2 PROMPT_AT(250, 700);
const char* const DONE_PICTURE = "ui/public/button/btn_done.png";
const char* const NEXT_PICTURE = "ui/public/button/btn_next.png";
const char* const PATTERN_VOICE = "sound/model/wow_stunning.mp3";
const char* const POLISH_VOICES[] = {"sound/model/my_favourite_color.mp3", "sound/model/perfect.mp3",
                                     "sound/model/love_it_so_much.mp3"};
const char* const GLITTER_VOICES[] = {"sound/model/my_favourite_color.mp3", "sound/model/perfect.mp3",
                                      "sound/model/wow_stunning.mp3"};
const char* const STICKER_VOICES[] = {"sound/model/love_it_so_much.mp3", "sound/model/perfect.mp3",
                                      "sound/model/you_always_choose_best_for_me.mp3"};
const char* const DECO_VOICES[] = {"sound/model/nice_choice.mp3", "sound/model/perfect.mp3"};

// The array's length is deduced as N, so a voice list can grow or shrink without a change to the
// draw. A plain pointer would not compile here, which keeps the modulus tied to the real length.
template <size_t N>
void sayOneOf(const char* const (&lines)[N]) {
    ZNAudioUtil::getInstance()->playModelEffect(lines[engine::Chance::rand() % N], VOICE_LOCK);
}

// "<folder>/<category>/<item>.png".
std::string itemPicture(const std::string& folder, const std::string& category, long item) {
    return folder + "/" + category + "/" + std::to_string(item) + ".png";
}

void playEffect(const char* path) {
    ZNAudioUtil::getInstance()->playEffect(path, false);
}

}  // namespace

// --- tools
// ----------------------------------------------------------------------------------------------------

void NailDesign::toolAdded(Tool* tool) {
    _locks.toolAdded(tool);
}

bool NailDesign::touchTool(Tool* tool) {
    return _locks.touchTool(tool);
}

void NailDesign::toolCanNotUse(Tool* tool) {
    _locks.toolCanNotUse(tool);
}

void NailDesign::updateToolRewardLock(engine::Sprite* badge) {
    _locks.updateToolRewardLock(badge);
}

void NailDesign::toolBegin(Tool* tool) {
    MakeUpLayer::toolBegin(tool);
    // The null test matters: a null tool would otherwise equal a shelf slot that yields null, and
    // a bottle would be switched with no tool in hand.
    if (tool != nullptr && tool == shelfTool(1, 1)) {
        bottleLogic(1)->setPowderEnable(false);
    } else if (tool != nullptr && tool == shelfTool(1, 2)) {
        bottleLogic(2)->setPowderEnable(true);
    }
}

// A slow stroke over the grid leaves it open; a fast one that is inside the backdrop closes it.
// Speed is judged by the touch's step since its previous event, not by the whole distance of the
// drag.
void NailDesign::toolMove(Tool* tool) {
    engine::Node* backdrop = gridBackdrop();
    engine::Touch* touch = tool == nullptr ? nullptr : tool->getCurrentTouch();
    if (backdrop != nullptr && touch != nullptr) {
        const engine::Size& size = backdrop->getContentSize();
        // The touch location is in world coordinates, so the backdrop's own rectangle is carried
        // into world space before the two are compared.
        const engine::Rect area =
            backdrop->getNodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
        const engine::Vec2 step = touch->getDelta();
        // Each axis is tested alone and must exceed CLOSING_STEP, so a diagonal step just under it
        // on both axes does not close the grid, although its length is greater.
        if (area.containsPoint(touch->getLocation()) &&
            (std::abs(step.x) > CLOSING_STEP || std::abs(step.y) > CLOSING_STEP)) {
            hideGrid();
        }
    }
    if (tool != nullptr && tool == shelfTool(1, 1)) {
        sayOneOf(POLISH_VOICES);
    } else if (tool != nullptr && tool == shelfTool(1, 2)) {
        sayOneOf(GLITTER_VOICES);
    }
}

// Does not call the base class, unlike toolBegin and toolClick, so nothing further happens on this
// screen when a tool is let go.
void NailDesign::toolEnd(Tool* /*tool*/) {}

void NailDesign::toolClick(Tool* tool) {
    MakeUpLayer::toolClick(tool);
}

// --- the grid's items
// -------------------------------------------------------------------------------------------

void NailDesign::itemClick(GridView* grid, long index) {
    // The other answers need no work here: a shown price or a refused tap has been dealt with by
    // the call. A purchase with coins comes back as APPLY, so the item is bought and applied in
    // the same tap.
    const NailGridTap tap = tapNailGridItem(*this, grid, index, _coinLayer);
    if (tap.answer == NailGridTap::Answer::VIDEO) {
        requestItemVideo(tap.category, tap.item, tap.point);
    } else if (tap.answer == NailGridTap::Answer::APPLY) {
        applyItem(grid, index, tap.category, tap.item);
    }
}

// The burst plays at once and the video is requested 0.5 s later. The screen stays locked for 1 s,
// so the lock covers the whole wait and another 0.5 s after the request.
void NailDesign::requestItemVideo(const std::string& category, long item, const engine::Vec2& point) {
    nailUnlockBurst(*this, point);
    // The request is this screen's own: its result reaches this screen alone, and a video watched to the end
    // after the screen went stores the unlock.
    engine::WeakPtr<NailDesign> owner(this);
    NodeHelper* helper = NodeHelper::getInstance();
    helper->delayInvoked(ITEM_REQUEST_DELAY, [owner, category, item] {
        // If the screen is gone when the delay ends, no video is requested and the background
        // music is not paused.
        NailDesign* screen = owner.get();
        if (screen == nullptr) {
            return;
        }
        ZNRewardManager::getInstance()->showRewardAd(category, item, screen, [category, item] {
            KVRManager::getInstance()->purchase(category, item);
        });
        ZNAudioUtil::getInstance()->pauseBackgroundMusic();
    });
    helper->lockScreen(this);
    runAction(engine::Sequence::create(
        engine::DelayTime::create(REQUEST_LOCK_SECONDS),
        engine::CallFunc::create([this] { NodeHelper::getInstance()->unlockScreen(this); })));
}

// Marks the choice, lets the base class handle the click, then applies the item by category. The
// first pattern, sticker or decoration of each category also counts as an operation and may bring
// a coin.
void NailDesign::applyItem(GridView* grid, long index, const std::string& category, long item) {
    if (KVRAdapter* adapter = getGridAdapter()) {
        adapter->setChoose(index);
    }
    MakeUpLayer::itemClick(grid, index);
    const std::string path = itemPicture("nail", category, item);
    NailController* nails = NailController::getInstance();
    Tool* tool = getGridTool();
    // Stays null when there is no tool or its logic is not a NailLogic_1; the polish and glitter
    // branches then skip the bottle and go on.
    auto* bottle = tool == nullptr ? nullptr : dynamic_cast<NailLogic_1*>(tool->getLogic());
    if (category == PURE) {
        // Items count from 1 and rows from 0, so item 3 uses row 2, both here and in _pureColors.
        updateToolHSB(tool, item - 1);
        if (bottle != nullptr) {
            bottle->setPowderEnable(false);
            // With six colours loaded, item 6 reads row 5, while items 0 and 7 are logged and
            // leave the bottle's colour alone. The size is cast to long so that both sides of the
            // comparison are signed.
            if (item >= 1 && item <= static_cast<long>(_pureColors.size())) {
                const engine::Color3B& colour = _pureColors[static_cast<size_t>(item - 1)];
                bottle->setPureColor(engine::Color4B(colour.r, colour.g, colour.b, 255));
            } else {
                engine::log("%s has no colour row %ld: the polish keeps its colour.", PURE_COLOUR_TABLE,
                            item);
            }
        }
    } else if (category == BLING) {
        updateToolHSB(tool, item - 1);
        if (bottle != nullptr) {
            bottle->setPowderEnable(true);
            bottle->setPowder(engine::Sprite::create(itemPicture("content/nail", BLING, item)));
        }
    } else if (category == PATTERN) {
        nails->setFingerPattern(_fingerType, path);
        ZNAudioUtil::getInstance()->playModelEffect(PATTERN_VOICE, VOICE_LOCK);
    } else if (category == STICKER) {
        sayOneOf(STICKER_VOICES);
        nails->addFingerSticker(_fingerType, path);
        showPromptDeco();
    } else if (category == DECO) {
        sayOneOf(DECO_VOICES);
        nails->addFingerDecorate(_fingerType, path);
        showPromptDeco();
    }
    // A category is rewarded once in this screen object's lifetime, however many of its items are
    // applied.
    bool rewarded = false;
    for (const std::string& done : _rewardedCategories) {
        rewarded = rewarded || done == category;
    }
    if (!rewarded) {
        if (category == PURE || category == BLING) {
            return;  // never rewarded, and silent
        }
        // Recorded before the draw, so a draw that gives no coin is not repeated at the category's
        // next item.
        _rewardedCategories.push_back(category);
        LVManager::getInstance()->commitOperating();
        engine::Chance::srand(unsigned(engine::Clock::time()));
        // The remainder runs from 0 to 99 and 50 to 99 win, an even chance: 73 brings one coin
        // from the middle of the visible area, 49 brings none.
        if (engine::Chance::rand() % 100 > 49 && _coinLayer != nullptr) {
            const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
            _coinLayer->addCoinWithAction(1, engine::Vec2(visible.width * 0.5f, visible.height * 0.5f),
                                          false);
        }
    }
    ZNAudioUtil::getInstance()->playModelEffect(ZNAudioUtil::CLICK_SOUND, VOICE_LOCK);
}

// --- the zoom prompt and the pages
// -----------------------------------------------------------------------------------------

void NailDesign::showPromptDeco() {
    if (!isPromptDecoPending()) {
        return;
    }
    // Cleared before anything can fail, so a layout that does not load is logged once and not
    // tried again at the next sticker.
    setPromptDecoPending(false);
    FingerLayer* finger = getFingerLayer();
    engine::Node* prompt =
        finger == nullptr ? nullptr
                          : NodeHelper::getInstance()->loadRunCSBAction(ZOOM_LAYOUT, "zoom", true, nullptr);
    // The order of the tests matters: without a finger layer the prompt is null too, so the second
    // test never reaches through a null finger.
    if (prompt == nullptr || finger->getFinger() == nullptr) {
        engine::log("The zoom prompt %s cannot be shown.", ZOOM_LAYOUT);
        return;
    }
    prompt->setAnchorPoint(engine::Vec2(0, 0));
    prompt->setPosition(PROMPT_AT);
    finger->getFinger()->addChild(prompt, PROMPT_Z);
    _promptDeco = prompt;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // The touch that dismisses the prompt must still do its normal work. It is not swallowed, and
    // the callback returns false so that the listener does not claim it.
    listener->setSwallowTouches(false);
    engine::WeakPtr<NailDesign> owner(this);
    listener->onTouchBegan = [owner](engine::Touch*, engine::Event*) {
        if (NailDesign* screen = owner.get()) {
            screen->removePromptDeco();
        }
        return false;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  prompt);
}

// Reached from a touch, a page change and the exit, in whatever order. Clearing the pointer makes
// a repeated call do nothing.
void NailDesign::removePromptDeco() {
    if (_promptDeco != nullptr) {
        _promptDeco->removeFromParent();
        _promptDeco = nullptr;
    }
}

void NailDesign::pageChange(long page) {
    MakeUpLayer::pageChange(page);
    ToolManager* router = ToolManager::getInstance();
    router->clearSavedTool();
    ToolPageControl* shelf = getToolShelf();
    // Pages count from 1, so on a shelf of four pages, page 4 turns the button into done and pages
    // 1 to 3 turn it back into next. The name must change along with the picture, because uiClick
    // acts on the name.
    if (shelf != nullptr && page == shelf->getPageCount()) {
        renameBarButton(NEXT_NAME, DONE_NAME, DONE_PICTURE);
    } else {
        renameBarButton(DONE_NAME, NEXT_NAME, NEXT_PICTURE);
    }
    // The remover table and the saved tool belong to the first page alone. The tool saved before
    // was dropped above, so coming back to page 1 starts without one.
    if (page == 1) {
        showRemoverTable();
        router->setShouldSavedTool(true);
    } else {
        hideRemoverTable();
        router->setShouldSavedTool(false);
    }
    removePromptDeco();
}

// --- the finish
// ------------------------------------------------------------------------------------------------

void NailDesign::startRender(bool all) {
    ToolManager* router = ToolManager::getInstance();
    // The router is shared, so it is emptied and unregistered before the delegate runs; otherwise
    // it would still hold this screen's tools while the next screen takes over.
    router->clear(true);
    router->clearToolfnCall();
    router->unregisterManager();
    NailController* nails = NailController::getInstance();
    engine::RenderTexture* nail = nails->renderNail(_fingerType);
    if (all) {
        nails->applyToAllNail(_fingerType);
    }
    if (_delegate) {
        // A copy is called, so the running function stays alive even if the call replaces or
        // clears _delegate.
        const Delegate delegate = _delegate;
        delegate(_fingerType, nail, all);
    }
}

void NailDesign::uiClick(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (type != engine::ui::TouchEventType::ENDED || node == nullptr) {
        return;
    }
    playEffect(ZNAudioUtil::CLICK_SOUND);
    const std::string name = node->getName();
    // Next only scrolls the shelf. Every other name goes to finish, which leaves the screen.
    if (name == NEXT_NAME) {
        if (ToolPageControl* shelf = getToolShelf()) {
            shelf->scrollToPage(shelf->getCurPageIndex() + 1, true);
        }
        return;
    }
    finish(name);
}

void NailDesign::buttonClick(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (type != engine::ui::TouchEventType::ENDED || node == nullptr) {
        return;
    }
    if (node->getName() == "public_btn_applyall") {
        startRender(true);
        engine::Director::getInstance()->popScene();
    } else if (node->getName() == "public_btn_done") {
        startRender(false);
        engine::Director::getInstance()->popScene();
    }
}

// A name other than apply-all and done still pops the scene and stores the flag, but renders
// nothing and does not call the delegate.
void NailDesign::finish(const std::string& name) {
    // Keep this screen until the pop is done: the delegate may drop the last other reference.
    retain();
    if (name == APPLY_ALL_NAME) {
        startRender(true);
    } else if (name == DONE_NAME) {
        startRender(false);
    }
    engine::Director::getInstance()->popScene();
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    settings->setBoolForKey(FINGER_TO_HAND, true);
    settings->flush();
    // Balances the retain above, but later than a plain release would, so the object still exists
    // while control returns through uiClick.
    autorelease();
}

void NailDesign::moduleTaskFinishCallBack(engine::Ref* /*sender*/) {
    TaskReward::grant(this, _coinLayer);
}

bool NailDesign::onBackKeyDown() {
    return true;
}

// --- the stage
// -------------------------------------------------------------------------------------------------

void NailDesign::onEnter() {
    MakeUpLayer::onEnter();
    ToolManager::getInstance()->setShouldSavedTool(true);
    // The opening sweep runs at the first entry only; coming back from a scene pushed on top does
    // not repeat it.
    if (_firstEnter) {
        _firstEnter = false;
        if (_buttonLayer != nullptr) {
            _buttonLayer->playEnterAction();
        }
        if (ToolPageControl* shelf = getToolShelf()) {
            shelf->scrollToPage(1, FIRST_SWEEP_SECONDS, nullptr);
        }
        hideRemoverTable();
        // The sweep to page 1 takes 2.0 s and the table returns at 2.1 s, just after the shelf has
        // come to rest.
        NodeHelper::getInstance()->delayInvoked(
            REMOVER_BACK_SECONDS, [this] { showRemoverTable(); }, this);
    }
    ZNAudioUtil::getInstance()->playBackGroundMusic(MUSIC);
}

void NailDesign::onEnterTransitionDidFinish() {
    MakeUpLayer::onEnterTransitionDidFinish();
    ZNAudioUtil::getInstance()->playModelEffect(LEAD_IN_VOICE, VOICE_LOCK);
}

void NailDesign::onExitTransitionDidStart() {}

void NailDesign::onExit() {
    // The prompt is a child of the finger, so it must be removed before the finger layer is handed
    // back, or it would travel with it.
    removePromptDeco();
    // Undoes what onEnter and page 1 switched on, since the manager outlives this screen.
    ToolManager::getInstance()->setShouldSavedTool(false);
    // The engine cleans the leaving scene up: the borrowed finger layer goes first, so that its stickers and
    // decorations keep their touch for the finger's next visit.
    handBackFingerLayer();
    MakeUpLayer::onExit();
}

// --- rewarded videos
// ----------------------------------------------------------------------------------------

void NailDesign::onRewardAdsStateChanged() {
    _locks.onRewardAdsStateChanged();
}

void NailDesign::onRewardAdsPlayed(const std::string& placement, int code, bool skipped,
                                   const std::string& rewardName, int rewardIndex) {
    _locks.onRewardAdsPlayed(placement, code, skipped, rewardName, rewardIndex);
}
