// The make-up's steps: a tapped grid item (badges, the blusher's pictures, voices, sparkles, the first use of
// a category), the tools' steps by shelf page (step hints, item numbers, release voices), the eyebrow preset,
// the cotton pad, the eyelash style of page 5, and the page change (zoom, done-button pulse, remover set-up).
#include <iterator>

#include "component/effect/GamePaintingLogics.h"
#include "component/helper/NodeHelper.h"
#include "component/helper/OneShotParticle.h"
#include "component/progress/CoinLayer.h"
#include "component/progress/KVRManager.h"
#include "component/progress/LVManager.h"
#include "depends/component/data/GameData.h"
#include "depends/component/gridview/GridView.h"
#include "depends/component/gridview/KVRAdapter.h"
#include "depends/component/runtimetool/tool_core/LogicData.h"
#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/component/runtimetool/tool_core/ToolPageControl.h"
#include "depends/component/runtimetool/tool_effect/Logic_12.h"
#include "depends/component/runtimetool/tool_effect/Logic_MakeUp.h"
#include "depends/component/smearnode/SmearBone.h"
#include "depends/component/ui/UIButtonLayer.h"
#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "depends/znlibrary/ads/ZNRewardManager.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "depends/znlibrary/systemfunction/ZNSystemFunction.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventCustom.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "engine/skeleton/Armature.h"
#include "scene/MakeUpScene.h"
#include "scene/activity/RemoverTable.h"

namespace {

constexpr float VOICE_LOCK = 4.0f;
constexpr float VIDEO_REQUEST_DELAY = 0.5f;
// Longer than VIDEO_REQUEST_DELAY, so the screen is still locked when the half-second-late video
// request goes out. Keep it the larger of the two, or a second tap could land before the request.
constexpr float VIDEO_LOCK_SECONDS = 1.0f;
constexpr int PARTICLE_Z = 100;
constexpr int HINT_Z = 100;
constexpr float PULSE_SECONDS = 0.55f;
constexpr float PULSE_SCALE = 1.2f;
const engine::Vec2 ACCESSORY_STARS_AT(320, 750);
const char* const MAKEUP_ROOT = "content/makeup";

const char* const ITEM_VOICES[] = {
    "sound/model/nice_choice.mp3",          "sound/model/it_fits_me_perfectly.mp3",
    "sound/model/i_look_different_now.mp3", "sound/model/i'm_looking_good.mp3",
    "sound/model/what_a_look.mp3",          "sound/model/you_always_choose_best_for_me.mp3",
    "sound/model/my_favourite_color_2.mp3"};
const char* const ACCESSORY_VOICES[] = {"sound/model/it_looks_perfect_on_me.mp3",
                                        "sound/model/this_is_made_for_me.mp3",
                                        "sound/model/classy.mp3",
                                        "sound/model/charming.mp3",
                                        "sound/model/elegant.mp3",
                                        "sound/model/perfect.mp3",
                                        "sound/model/love_it_so_much.mp3",
                                        "sound/model/stunning.mp3",
                                        "sound/model/you_always_choose_best_for_me.mp3"};
const char* const STEP_VOICES[] = {"sound/model/it_fits_me_perfectly.mp3",
                                   "sound/model/splendid.mp3",
                                   "sound/model/gorgeous.mp3",
                                   "sound/model/you_always_choose_best_for_me.mp3",
                                   "sound/model/my_favourite_color_2.mp3",
                                   "sound/model/classy.mp3",
                                   "sound/model/i_look_different_now.mp3",
                                   "sound/model/love_it_so_much.mp3",
                                   "sound/model/it_looks_perfect_on_me.mp3",
                                   "sound/model/wow_stunning.mp3"};
// The categories whose first item in a visit may give a star.
const char* const STAR_CATEGORIES[] = {"hair_style", "necklace", "earings", "headwear", "eye"};

// The tool at the shelf's places whose release plays a step voice, besides (4, 3..9), (6, 1..7), (7, 1..7).
constexpr int VOICED_PLACES[][2] = {{2, 1}, {2, 2}, {3, 1}, {3, 2}, {5, 1}, {8, 1}};

template <size_t N>
const char* drawLine(const char* const (&lines)[N]) {
    // The size comes from the array itself, so a line can be added to a voice table without
    // touching this code. The cast comes before the remainder, which keeps the index within 0 to N
    // - 1 whatever the draw: with 7 lines, a draw of 16 picks index 2.
    return lines[static_cast<size_t>(engine::Chance::rand()) % N];
}

// "makeup/eyelashes/<style>/1.png".
std::string eyelashStyle(int style) {
    return "makeup/eyelashes/" + std::to_string(style) + "/1.png";
}

// "makeup/eyelash/<style>/<item>.png".
std::string eyelashPicture(int style, int item) {
    // Style 3 with item 2 gives "makeup/eyelash/3/2.png". The folder differs from eyelashStyle's
    // "eyelashes" by its ending only, so the two are easily mixed up.
    return "makeup/eyelash/" + std::to_string(style) + "/" + std::to_string(item) + ".png";
}

bool isStarCategory(const std::string& category) {
    for (const char* name : STAR_CATEGORIES) {
        if (category == name) {
            return true;
        }
    }
    return false;
}

void playVoice(const char* line) {
    ZNAudioUtil::getInstance()->playModelEffect(line, VOICE_LOCK);
}

}  // namespace

// --- places ----------------------------------------------------------------------------------------------

int MakeUpScene::currentPage() const {
    ToolPageControl* shelf = getToolShelf();
    return shelf == nullptr ? 0 : shelf->getCurPageIndex();
}

// Both results are zeroed first, so a missing shelf or tool yields (0, 0), which none of the
// callers' page tests match. Callers rely on this: once a page test has passed, they use the tool
// without a null check of their own.
void MakeUpScene::placeOf(Tool* tool, int* page, int* position) const {
    *page = 0;
    *position = 0;
    ToolPageControl* shelf = getToolShelf();
    if (shelf == nullptr || tool == nullptr) {
        return;
    }
    // The shelf packs the pair into a vector: x is the page, y the position on it.
    const engine::Vec2 place = shelf->getPageIndexByTool(tool);
    *page = static_cast<int>(place.x);
    *position = static_cast<int>(place.y);
}

Logic_11_Remover* MakeUpScene::getRemoverLogic() const {
    Tool* remover = _remover.get();
    return remover == nullptr ? nullptr : dynamic_cast<Logic_11_Remover*>(remover->getLogic());
}

// --- a grid item ----------------------------------------------------------------------------------------

void MakeUpScene::itemClick(GridView* grid, long place) {
    KVRAdapter* adapter = getGridAdapter();
    if (adapter == nullptr) {
        return;
    }
    // Read before setLastSelected overwrites it, because the star-price step compares the two to
    // tell a first tap from the confirming one. With the order swapped, the first tap would
    // already buy.
    const long previous = adapter->getLastSelected();
    adapter->setLastSelected(place);
    const std::string category = adapter->getType();
    // A place that shows no item (a replayed tap after the grid changed) has nothing to read or apply.
    engine::Node* node = adapter->getItem(place - 1);
    if (node == nullptr) {
        return;
    }
    // From here on two numbers are in use: the place addresses the grid and its adapter, the item
    // is what gets unlocked, bought and applied. They must not be swapped.
    const long item = getItemIndex(category, place);
    if (node->getChildByTag(IAPAdapter::LOCK_TAG) != nullptr) {
        return;
    }
    ZNAudioUtil* audio = ZNAudioUtil::getInstance();
    const engine::Vec2 at = adapter->getItemWorldPos(place);
    // The position is captured by reference, so this may only be called while itemClick is still
    // running. Do not hand it to a delayed callback. The adapter gives a world position, hence the
    // conversion into the UI layer's space.
    auto unlockBurst = [this, audio, &at] {
        audio->playEffect(VIDEO_SOUND, false);
        if (engine::ParticleSystemQuad* burst = oneShotParticle(UNLOCK_PARTICLE)) {
            burst->setPosition(getUILayer()->convertToNodeSpace(at));
            addToUILayer(burst, PARTICLE_Z, 0);
        }
    };
    if (node->getChildByTag(KVRAdapter::VIDEO_TAG) != nullptr) {
        unlockBurst();
        // Without a network or a ready video the tap still ends at the return below: the burst has
        // played, but nothing is requested and the item is not applied.
        if (ZNSystemFunction().checkNetworkAvailable() &&
            ZNAdsManager::getInstance()->isRewardAvailable(VIDEO_PLACEMENT)) {
            // The request is the scene's own, as its tools' are: its outcome reaches this scene alone, and a
            // video watched to the end after the scene has gone still stores the item's unlock.
            NodeHelper* helper = NodeHelper::getInstance();
            engine::WeakPtr<MakeUpScene> self(this);
            helper->delayInvoked(
                VIDEO_REQUEST_DELAY,
                [self, category, item] {
                    // The delay runs on the running scene, not on this object, so the make-up may
                    // be gone half a second later. The weak pointer then gives null and no video
                    // is asked for.
                    if (MakeUpScene* scene = self.get()) {
                        ZNRewardManager::getInstance()->showRewardAd(category, item, scene, [category, item] {
                            KVRManager::getInstance()->purchase(category, item);
                        });
                        ZNAudioUtil::getInstance()->pauseBackgroundMusic();
                    }
                },
                engine::Director::getInstance()->getRunningScene());
            // The lock and its release name the same owner. The release is an action of this
            // scene, so it has to be left to run its second out.
            helper->lockScreen(this);
            runAction(engine::Sequence::create(
                engine::DelayTime::create(VIDEO_LOCK_SECONDS),
                engine::CallFunc::create([this] { NodeHelper::getInstance()->unlockScreen(this); })));
        }
        return;  // the video's result unlocks the item and taps it again
    }
    if (node->getChildByTag(KVRAdapter::COIN_TAG) != nullptr) {
        KVRManager* catalogue = KVRManager::getInstance();
        const int price = catalogue->getVGC(category, item);
        const int total = catalogue->getTotalVGC();
        CoinLayer* counter = getCoinLayer();
        // First tap on a priced item: it is only marked and its price shown. Tapping place 4 after
        // place 2 stops here; tapping 4 again finds previous equal to place and goes on to buy.
        if (previous != place) {
            adapter->setChoose(place);
            if (counter != nullptr) {
                counter->showConfirmText(price, at);
            }
            unlockBurst();
            return;
        }
        // The price is a negative amount, which is why it is added both here and in addVGC. With 3
        // stars and a price of -5 the sum is -2 and the tap ends; with exactly 5 the sum is 0 and
        // the purchase goes through.
        if (total + price < 0) {
            return;
        }
        catalogue->purchase(category, item);
        catalogue->addVGC(price);
        if (counter != nullptr) {
            counter->showText(price, at);
        }
        // Refreshed only after the purchase is recorded, so that the grid is redrawn from the new
        // state. The node fetched above is not used past this point.
        if (GridView* view = getGridView()) {
            view->refresh();
        }
        if (counter != nullptr) {
            counter->updateUI();
        }
    }
    // Must come before the base layer's itemClick, which applies the item: for "hair_style" this
    // call hides the hair bones, and in the other order it would hide the style just put on.
    itemChosen(category, item);
    MakeUpLayer::itemClick(grid, place);
}

void MakeUpScene::itemChosen(const std::string& category, long item) {
    // A tap replayed after a video finds no grid tool once the page changed: the blusher has none to dress.
    Tool* tool = getGridTool();
    // Matched anywhere in the category's name, unlike the exact comparisons further down. Item 3
    // gives "content/makeup/blusher_3_d.png" at rest and "content/makeup/blusher_brush3_s.png" in
    // use; only the first has an underscore before the number.
    if (category.find("blush_brush") != std::string::npos && tool != nullptr) {
        const long n = item;
        tool->updateNormalImg(std::string(MAKEUP_ROOT) + "/blusher_" + std::to_string(n) + "_d.png");
        tool->updateUseImg(std::string(MAKEUP_ROOT) + "/blusher_brush" + std::to_string(n) + "_s.png");
    }
    const int page = currentPage();
    const char* itemLine = drawLine(ITEM_VOICES);
    if (page == 1) {
        playVoice(itemLine);
    }
    const char* accessoryLine = drawLine(ACCESSORY_VOICES);
    if (page == 9) {
        playVoice(accessoryLine);
        if (engine::ParticleSystemQuad* stars = oneShotParticle(ACCESSORY_PARTICLE)) {
            ZNVisibleRect::setPosition(stars, ACCESSORY_STARS_AT.x, ACCESSORY_STARS_AT.y, BORDER_CENTER,
                                       BORDER_CENTER);
            addToUILayer(stars, PARTICLE_Z, 0);
        }
    }
    engine::ParticleSystemQuad* first = oneShotParticle(SPARKLE_PARTICLE);
    engine::ParticleSystemQuad* second = oneShotParticle(SPARKLE_PARTICLE);
    engine::Armature* model = getModel();
    // The particles become children of the model, so the positions given below are in the model's
    // own space and the sparkles follow its zoom and movement.
    auto sparkle = [model](engine::ParticleSystemQuad* particle, const engine::Vec2& at) {
        if (model != nullptr && particle != nullptr) {
            particle->setPosition(at);
            model->addChild(particle, PARTICLE_Z);
        }
    };
    if (category == "earings") {
        playVoice(accessoryLine);
        sparkle(first, engine::Vec2(-150, 200));
        sparkle(second, engine::Vec2(200, 200));
    } else if (category == "necklace") {
        playVoice(accessoryLine);
        sparkle(first, engine::Vec2(0, 0));
    } else if (category == "hair_style") {
        NodeHelper* helper = NodeHelper::getInstance();
        // The towel and both hair bones are cleared together, since a style may use one bone or
        // two (see zoomFor). Otherwise the second part of the former style could stay visible
        // under a style that has none.
        for (const char* bone : {"towel_on_hair", "hair_style_1", "hair_style_2"}) {
            helper->hideBone(model, bone);
        }
    }
    // Only the first item applied from a category counts as an operation and gets the chance of a
    // star. Later items of the same category skip the whole block, even when the first draw gave
    // nothing.
    if (_usedCategories.count(category) == 0) {
        LVManager::getInstance()->commitOperating();
        _usedCategories[category] = true;
        if (isStarCategory(category)) {
            engine::Chance::srand(unsigned(engine::Clock::time()));
            // The remainder runs from 0 to 99, and 50 to 99 win: an even chance. A draw ending in
            // 49 gives nothing, one ending in 50 gives a star.
            if (engine::Chance::rand() % 100 > 49) {
                if (CoinLayer* counter = getCoinLayer()) {
                    counter->addCoinWithAction(1, ZNVisibleRect::getCenterOfScene(), false);
                } else {
                    // With no counter to show the star arriving, it is added straight to the total
                    // so that it is not lost.
                    KVRManager::getInstance()->addVGC(1);
                }
            }
        }
    }
    ZNAudioUtil::getInstance()->playEffect(ZNAudioUtil::CLICK_SOUND, false);
}

// --- the tools ---------------------------------------------------------------------------------------------

void MakeUpScene::toolBegin(Tool* tool) {
    MakeUpLayer::toolBegin(tool);
    if (tool == nullptr) {
        return;
    }
    int page = 0;
    int position = 0;
    placeOf(tool, &page, &position);
    removePrompt();
    if (page == 2 || page == 3) {
        showStepHint(page);
    }
    if (page == 8 || page == 9) {
        if (auto* logic = dynamic_cast<Logic_MakeUp*>(tool->getLogic())) {
            logic->updateIndex(position);
        }
    } else if (page == 6 && position != 1 && position != 10) {
        if (auto* logic = dynamic_cast<Logic_10_Type*>(tool->getLogic())) {
            // On page 6 the positions run in two groups that share item numbers: 2 to 5 keep their
            // own number, 6 to 9 become 1 to 4. Position 7, for example, gives item 2. Positions 1
            // and 10 are left out by the test above.
            logic->updateIndex(position <= 5 ? position : position - 5);
        }
    } else if (tool == _remover.get() && currentPage() == 2) {
        // With paint type 0 on this page the cotton pad paints the plain eyebrow back in.
        if (Logic_11_Remover* remover = getRemoverLogic()) {
            // The pad lies on the remover table and not on the shelf, so the page had to come from
            // currentPage. setUpRemover empties this list at each page change, so it holds only
            // canvases added since then.
            for (SmearBone* canvas : remover->getScibbleNodes()) {
                canvas->setTarget(PLAIN_EYEBROW);
            }
        }
    }
}

void MakeUpScene::toolClick(Tool* tool) {
    MakeUpLayer::toolClick(tool);
    removePrompt();
    int page = 0;
    int position = 0;
    placeOf(tool, &page, &position);
    if (page == 8 || page == 9) {
        if (auto* logic = dynamic_cast<Logic_MakeUp*>(tool->getLogic())) {
            logic->updateIndex(position);
        }
    }
}

void MakeUpScene::toolMove(Tool* tool) {
    if (tool == nullptr) {
        return;
    }
    NodeHelper* helper = NodeHelper::getInstance();
    engine::Touch* touch = tool->getCurrentTouch();
    if (touch != nullptr && _gridBackdrop != nullptr &&
        helper->getNodeRect(_gridBackdrop).containsPoint(touch->getLocation())) {
        // The finger's own position decides here, while the step hint below goes by the tool's
        // response point, which may lie away from the finger.
        hideGrid();
    }
    engine::Node* hint = getContentLayer()->getChildByName(STEP_HINT_NAME);
    if (hint != nullptr && helper->getNodeRect(hint).containsPoint(tool->getReponsePos())) {
        hint->removeFromParent();
    }
}

void MakeUpScene::toolEnd(Tool* tool) {
    MakeUpLayer::toolEnd(tool);
    removeStepHint();
    const char* line = drawLine(STEP_VOICES);
    int page = 0;
    int position = 0;
    placeOf(tool, &page, &position);
    bool voiced = false;
    for (const auto& place : VOICED_PLACES) {
        voiced = voiced || (page == place[0] && position == place[1]);
    }
    // Together with the table this decides who speaks: (4, 3) does and (4, 2) does not, (2, 2)
    // does and (2, 3) does not. A tool off the shelf is at (0, 0) and stays silent.
    voiced = voiced || (page == 4 && position >= 3 && position <= 9) ||
             ((page == 6 || page == 7) && position >= 1 && position <= 7);
    if (voiced) {
        playVoice(line);
    }
}

void MakeUpScene::showStepHint(int page) {
    const bool brow = page == 2;
    engine::Sprite* hint =
        engine::Sprite::create(brow ? "ui/makeup/brow_indicate.png" : "ui/makeup/eyelash_indicate.png");
    if (hint == nullptr) {
        return;
    }
    // No pointer to the hint is kept. toolMove and removeStepHint find it by this name, and either
    // may remove it first, so both accept that it is already gone.
    hint->setName(STEP_HINT_NAME);
    ZNVisibleRect::setPosition(hint, 320, brow ? 675 : 580, BORDER_CENTER, BORDER_CENTER);
    addToContentLayer(hint, HINT_Z);
    // Three blinks within one second, then three seconds at rest: a four-second cycle that runs
    // until the hint is removed.
    hint->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::Blink::create(1.0f, 3), engine::DelayTime::create(3.0f))));
}

void MakeUpScene::removeStepHint() {
    if (engine::Node* hint = getContentLayer()->getChildByName(STEP_HINT_NAME)) {
        hint->removeFromParent();
    }
}

bool MakeUpScene::changeRougeIndex(Tool* tool) {
    return takesPlaceAsItem(tool, 6);
}

bool MakeUpScene::changeLipRougeIndex(Tool* tool) {
    return takesPlaceAsItem(tool, 7);
}

bool MakeUpScene::takesPlaceAsItem(Tool* tool, int page) {
    ToolPageControl* shelf = getToolShelf();
    if (shelf == nullptr || tool == nullptr) {
        return false;
    }
    for (int position = 1; position <= 7; ++position) {
        if (shelf->getTool(page, position) == tool) {
            if (auto* logic = dynamic_cast<Logic_MakeUp*>(tool->getLogic())) {
                logic->updateIndex(position);
            }
            // True means the tool was found at one of the places, even if its logic is of another
            // type and took no item number.
            return true;
        }
    }
    return false;
}

// --- the build's steps -----------------------------------------------------------------------------------

void MakeUpScene::presetEyebrow() {
    ToolPageControl* shelf = getToolShelf();
    Tool* tool = shelf == nullptr ? nullptr : shelf->getTool(2, 2);
    auto* logic = tool == nullptr ? nullptr : dynamic_cast<Logic_12*>(tool->getLogic());
    if (logic == nullptr) {
        return;
    }
    // The item is chosen before the target path is read below, so that the path is the one for
    // item 1.
    logic->updateIndex(1);
    if (SmearBone* canvas = logic->getCanvas()) {
        canvas->clearSelf();
        canvas->setTarget(logic->getTargetPath());
        canvas->drawSelf();
        // Set after the whole eyebrow has been drawn, so the canvas is left with the tool's own
        // brush in paint mode for the player's strokes.
        canvas->setPaint(tool->getToolBean()->brushPath, SmearNode::PAINT);
    }
    // Stored even when the tool has no canvas yet, under the tool's target path as the key.
    GameData::getInstance()->insertIndexData(tool->getToolBean()->targetPath, 1);
}

void MakeUpScene::initRemover() {
    _remover.reset(removertable::addRemover(_removerTable, REMOVER_PICTURES, "Logic_11_Remover",
                                            "sound/tool/select_1.mp3", getModel()));
}

void MakeUpScene::logicDone(engine::EventCustom* event) {
    auto* data = event == nullptr ? nullptr : static_cast<LogicData*>(event->getUserData());
    Tool* tool = data == nullptr ? nullptr : data->tool;
    int page = 0;
    int position = 0;
    placeOf(tool, &page, &position);
    // This also turns away an event without data or without a tool, since placeOf reports page 0
    // for those. Below it both the tool and the shelf are known to exist.
    if (page != 5) {
        return;
    }
    if (tool->getPrecentEnable()) {
        ToolLocks::payOnce(tool, ZNVisibleRect::getCenterOfScene(), getCoinLayer());
    }
    tool->getUseSprite()->setVisible(false);
    // On page 5 the tool's position is the eyelash style itself. It selects the picture drawn on
    // the face here and the pictures of the page 6 tools below.
    const int style = position;
    engine::Armature* model = getModel();
    engine::Bone* bone = model == nullptr ? nullptr : model->getBone(tool->getToolBean()->boneName);
    if (auto* canvas = bone == nullptr ? nullptr : dynamic_cast<SmearBone*>(bone->getDisplayRenderNode())) {
        canvas->clearSelf();
        canvas->setTarget(eyelashStyle(style));
        canvas->drawSelf();
    }
    ToolPageControl* shelf = getToolShelf();
    for (int k = 2; k <= 5; ++k) {
        Tool* eyelash = shelf->getTool(6, k);
        if (eyelash == nullptr) {
            continue;
        }
        if (auto* logic = dynamic_cast<Logic_10_Type*>(eyelash->getLogic())) {
            logic->setType(style);
        }
        // Pictures are numbered one below the position: with style 3, position 2 uses
        // "makeup/eyelash/3/1.png" and position 5 uses "makeup/eyelash/3/4.png".
        eyelash->updateUseImg(eyelashPicture(style, k - 1));
    }
}

// --- the page change ---------------------------------------------------------------------------------------

void MakeUpScene::pageChange(long page) {
    MakeUpLayer::pageChange(page);
    removePrompt();
    ToolManager::getInstance()->clearSavedTool();
    // Has to run before pulseDoneButton, which looks the button up by the name given here.
    updateDoneButton(page);
    zoomFor(page);
    pulseDoneButton(page);
    setUpRemover(page);
    if (page == 1 || page == 10 || page == 11) {
        hideRemoverTable();
    } else {
        showRemoverTable();
    }
}

void MakeUpScene::zoomFor(long page) {
    engine::Armature* model = getModel();
    if (model == nullptr) {
        return;
    }
    // A zoom still under way has a scale in between: it starts nothing.
    const float scale = model->getScale();
    // The scales are compared exactly, so the model must rest at CLOSE_SCALE or FAR_SCALE for a
    // zoom to start. Going from page 9 to 10 zooms out; going on to 11 finds FAR_SCALE and does
    // nothing.
    if (page > 9 && scale == CLOSE_SCALE) {
        NodeHelper* helper = NodeHelper::getInstance();
        helper->hideBone(model, "towel_on_hair");
        helper->showBone(model, "hair_style_1");
        const int64_t style = GameData::getInstance()->getIndexByType("hair_style");
        // Styles 4 to 10 and those from 12 up also show the second hair bone; 1 to 3 and 11 get by
        // with the first.
        if (style > 3 && style != 11) {
            helper->showBone(model, "hair_style_2");
        }
        model->runAction(
            engine::Spawn::create(engine::MoveBy::create(ZOOM_SECONDS, engine::Vec2(0, ZOOM_RISE)),
                                  engine::ScaleTo::create(ZOOM_SECONDS, FAR_SCALE)));
    } else if (page <= 9 && scale == FAR_SCALE) {
        // The exact opposite of the move above, so a zoom out and back ends where it began. The
        // moves are relative: running one twice in a row would shift the model by another 50
        // points. The hair bones are left as they are.
        model->runAction(
            engine::Spawn::create(engine::MoveBy::create(ZOOM_SECONDS, engine::Vec2(0, -ZOOM_RISE)),
                                  engine::ScaleTo::create(ZOOM_SECONDS, CLOSE_SCALE)));
    }
}

void MakeUpScene::pulseDoneButton(long page) {
    UIButtonLayer* bar = getButtonLayer();
    if (bar == nullptr) {
        return;
    }
    if (page == 12) {
        bar->playUIAction(DONE_NAME, engine::RepeatForever::create(engine::Sequence::create(
                                         engine::ScaleTo::create(PULSE_SECONDS, PULSE_SCALE),
                                         engine::ScaleTo::create(PULSE_SECONDS, 1.0f))));
        return;
    }
    // The button was named for the page already: leaving the last page, the pulsing button is
    // "btn_next_operation" again, and its pulse stops under either name.
    engine::Node* root = bar->getRootNode();
    for (const char* name : {DONE_NAME, NEXT_OPERATION_NAME}) {
        if (engine::Node* button = root == nullptr ? nullptr : root->findByName(name)) {
            button->stopAllActions();
            // An action stopped in mid-pulse leaves the button at whatever scale it had reached,
            // up to 1.2, so the size is reset after the stop.
            button->setScale(1.0f);
        }
    }
}

void MakeUpScene::setUpRemover(long page) {
    Logic_11_Remover* remover = getRemoverLogic();
    ToolPageControl* shelf = getToolShelf();
    if (remover == nullptr || shelf == nullptr) {
        return;
    }
    std::vector<std::string>& names = remover->getPendingNames();
    names.clear();
    // Pages count from 1 and the vector from 0, so page 1 reads entry 0. A page outside the shelf
    // leaves the list empty, as it was just cleared.
    if (page >= 1 && page <= static_cast<long>(shelf->getPages().size())) {
        for (engine::Node* child : shelf->getPages().at(page - 1)->getChildren()) {
            if (auto* tool = dynamic_cast<Tool*>(child)) {
                // One name is added for each tool, so two tools working on the same bone put it in
                // the list twice.
                names.push_back(tool->getToolBean()->boneName);
            }
        }
    }
    remover->getScibbleNodes().clear();
    // On page 2 the pad paints instead of erasing; toolBegin supplies the plain eyebrow as what it
    // paints. The two page tests belong together and must change together.
    remover->setPaintType(page == 2 ? SmearNode::PAINT : SmearNode::ERASE);
}
