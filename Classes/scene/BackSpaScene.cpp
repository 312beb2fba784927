// The back-massage activity on its frame: creation, the model and the oil skeleton, the oil overlay, the oil
// and sticker prompts, the page change, the run's state, and the bone and animation utilities.
#include "scene/BackSpaScene.h"

#include <cstdlib>

#include "component/helper/NodeHelper.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/component/ui/UIButtonLayer.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "engine/nodes/Animate.h"
#include "engine/nodes/Animation.h"
#include "engine/nodes/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Action.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerTouch.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/ArmatureDataManager.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {

// The armature's two pages: their frames name the bones' displays, so they come before the armature.
const char* const MODEL_PAGES[] = {"animation/backspa/backspa0.plist", "animation/backspa/backspa1.plist"};
// Half of the 640 x 960 design size, so the model stands at the design centre.
const engine::Vec2 MODEL_AT(320, 480);
const engine::Vec2 OIL_SKELETON_AT(330, 230);
constexpr int MODEL_Z = -1;
constexpr int OIL_SKELETON_Z = 0;
// A negative order draws the overlay before its parent's own picture, so the glow shows from
// behind the use sprite.
constexpr int OIL_OVERLAY_Z = -1;
const char* const HIDDEN_AT_BUILD[] = {"oil_spread_1", "oil_spread_2"};

constexpr float PULSE_SCALE = 1.2f;
// Seconds for each half of the pulse: 0.55 growing and 0.55 shrinking make a cycle of 1.1 s.
constexpr float PULSE_HALF = 0.55f;
const char* const BTN_NEXT = "btn_next";

// What must outlast a visit: the counters and whether each prompt is still owed. It sits outside
// the scene class's members because each visit makes a new scene.
struct RunState {
    BackSpaScene::RunCounters counters;
    bool oilPromptPending = true;
    bool stickerPromptPending = true;
};

RunState& run() {
    // Built at the first call and kept until the process ends, so each scene made later shares the
    // same counters and flags.
    static RunState state;
    return state;
}

}  // namespace

void BackSpaScene::resetState() {
    // The state is overwritten in place, so references handed out by runCounters() stay valid and
    // read the fresh values: oilRub is 1 again, the other counters 0, and both prompts are
    // pending.
    run() = RunState();
}

const BackSpaScene::RunCounters& BackSpaScene::runCounters() {
    return run().counters;
}

BackSpaScene::RunCounters& BackSpaScene::counters() {
    return run().counters;
}

int BackSpaScene::boneNumber(const std::string& boneName) {
    // The search runs from the end, so "oil_spread_2" gives "2" rather than "spread_2".
    // "sticker_3" gives 3, a plain "7" gives 7, and "stone_" leaves no digits, for which atoi
    // returns 0.
    const size_t underscore = boneName.rfind('_');
    const std::string digits = underscore == std::string::npos ? boneName : boneName.substr(underscore + 1);
    return std::atoi(digits.c_str());
}

// --- creation ---------------------------------------------------------------------------------------------

engine::Scene* BackSpaScene::createScene() {
    return sceneHolding(ActivityRow::BACK_SPA.sceneName, BackSpaScene::create());
}

BackSpaScene* BackSpaScene::create() {
    auto* scene = new BackSpaScene();
    return engine::finishCreate(scene, scene->initScene());
}

BackSpaScene::BackSpaScene() : ActivityFrame<SpaLayer>(ActivityRow::BACK_SPA) {}

bool BackSpaScene::initScene() {
    // The frame is built only when the base set-up succeeds; either failure makes create() return
    // null.
    return initWithNoFile() && buildFrame();
}

// --- the model --------------------------------------------------------------------------------------------

void BackSpaScene::initModel() {
    engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
    // The old entry is dropped first so that the add below reads the file again instead of finding
    // it already loaded.
    armatures->removeArmatureFileInfo(MODEL_FILE);
    for (const char* page : MODEL_PAGES) {
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(page);
    }
    armatures->addArmatureFileInfo(MODEL_FILE);
    // A model that cannot be made leaves the scene without one, and the build goes on. Code that
    // uses getModel() must therefore expect null, as runBoneAction and stopBoneAllAction do.
    if (engine::Armature* model = engine::Armature::create(MODEL_NAME)) {
        ZNVisibleRect::setPosition(model, MODEL_AT, BORDER_CENTER, BORDER_CENTER);
        addToContentLayer(model, MODEL_Z);
        NodeHelper::getInstance()->setBonesBlendFuncAlpha(model);
        setModel(model);
    }
    if (engine::SkeletonAnimation* oil =
            engine::SkeletonAnimation::createWithFile(OIL_SKELETON, OIL_ATLAS, 1.0f)) {
        ZNVisibleRect::setPosition(oil, OIL_SKELETON_AT, BORDER_CENTER, BORDER_CENTER);
        addToUILayer(oil, OIL_SKELETON_Z);
        oil->setVisible(false);
        // Only a weak pointer is kept, since the UI layer owns the skeleton; it stays empty when
        // the skeleton could not be loaded.
        _oilSkeleton.reset(oil);
    }
}

void BackSpaScene::replaceModel() {}

void BackSpaScene::preHideModel() {
    for (const char* bone : HIDDEN_AT_BUILD) {
        hideBone(bone);
    }
    for (int n = 1; n <= STONES; ++n) {
        hideBone("sticker_" + std::to_string(n));
        hideBone("stone_" + std::to_string(n));
    }
}

// --- the build's own steps --------------------------------------------------------------------------------

void BackSpaScene::buildSceneSteps() {
    initOilOverlay();
    initUi();
    initAnimation();
}

void BackSpaScene::initOilOverlay() {
    // The shelf has to exist by now. When the shelf, the tool at (2, 2), its use sprite or the
    // picture is missing, the step ends quietly and getOilOverlay() returns null.
    ToolPageControl* shelf = getToolShelf();
    Tool* oil = shelf == nullptr ? nullptr : shelf->getTool(2, 2);
    engine::Sprite* use = oil == nullptr ? nullptr : oil->getUseSprite();
    if (use == nullptr) {
        return;
    }
    engine::Sprite* overlay = engine::Sprite::create(OIL_OVERLAY);
    if (overlay == nullptr) {
        return;
    }
    // The overlay is the use sprite's child, so its position is in that sprite's own space: the
    // content centre puts it in the middle and it moves along with the tool.
    overlay->setPosition(use->getContentCentre());
    overlay->setOpacity(0);
    use->addChild(overlay, OIL_OVERLAY_Z);
    _oilOverlay.reset(overlay);
}

void BackSpaScene::initAnimation() {}

// --- the prompts ------------------------------------------------------------------------------------------

void BackSpaScene::showToolPrompt(bool* pending, engine::WeakPtr<engine::Node>* slot, const char* name,
                                  int page, int position) {
    ToolPageControl* shelf = getToolShelf();
    Tool* tool = shelf == nullptr ? nullptr : shelf->getTool(page, position);
    // A missing shelf or tool returns with the flag untouched, so the prompt can still come later.
    // Once the tool is found the flag is spent before the hand is loaded, so a layout that fails
    // to load uses up the prompt for the run.
    if (!*pending || tool == nullptr) {
        return;
    }
    *pending = false;
    engine::Node* hand =
        NodeHelper::getInstance()->loadRunCSBAction(HAND_LAYOUT, SMEAR_ANIMATION, true, nullptr);
    if (hand == nullptr) {
        return;
    }
    slot->reset(hand);
    hand->setName(name);
    addToUILayer(hand, PROMPT_Z);
    hand->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The scene's child layers lie at its origin: world coordinates are the UI layer's own.
    hand->setPosition(tool->getReponsePos());
    // Any touch takes the prompt away and goes on to the shelf, the tools and the scene.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    // The callback captures the address of a scene member (_oilPrompt or _stickerPrompt), so the
    // listener must not outlive the scene. It is bound to the hand, which hangs on the scene's UI
    // layer.
    listener->onTouchBegan = [slot](engine::Touch*, engine::Event*) {
        removeToolPrompt(slot);
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  hand);
}

void BackSpaScene::removeToolPrompt(engine::WeakPtr<engine::Node>* slot) {
    // The slot is emptied before the node is removed, so a second call, or one made during the
    // removal, finds nothing to do. The node may be destroyed by removeFromParent and is not used
    // afterwards.
    if (engine::Node* prompt = slot->get()) {
        slot->reset();
        prompt->removeFromParent();
    }
}

void BackSpaScene::showOilPrompt() {
    showToolPrompt(&run().oilPromptPending, &_oilPrompt, OIL_PROMPT_NAME, 2, 2);
}

void BackSpaScene::removeOilPrompt() {
    removeToolPrompt(&_oilPrompt);
}

void BackSpaScene::showStickerPrompt() {
    showToolPrompt(&run().stickerPromptPending, &_stickerPrompt, STICKER_PROMPT_NAME, 1, 2);
}

void BackSpaScene::removeStickerPrompt() {
    removeToolPrompt(&_stickerPrompt);
}

// --- the page change --------------------------------------------------------------------------------------

void BackSpaScene::pageChange(long page) {
    ActivityFrame<SpaLayer>::pageChange(page);
    ToolManager::getInstance()->clearSavedTool();
    if (UIButtonLayer* bar = getButtonLayer()) {
        if (page == LAST_PAGE) {
            // The button grows to 1.2 in 0.55 s and returns to 1.0 in 0.55 s, over and over, until
            // another page is chosen.
            bar->playUIAction(BTN_NEXT, engine::RepeatForever::create(engine::Sequence::create(
                                            engine::ScaleTo::create(PULSE_HALF, PULSE_SCALE),
                                            engine::ScaleTo::create(PULSE_HALF, 1.0f))));
        } else if (engine::Node* next = bar->findViewByName<engine::Node*>(bar->getRootNode(), BTN_NEXT)) {
            next->stopAllActions();
            // A pulse stopped midway would leave the button at some size between 1.0 and 1.2, so
            // its scale is put back by hand.
            next->setScale(1.0f);
        }
    }
    // A hand points at a tool of the page being left, so each page change takes the prompts away.
    // The run's pending flags are not restored, so an oil or sticker prompt removed here does not
    // come back in this run.
    removePrompt();
    removeOilPrompt();
    removeStickerPrompt();
}

// --- bone and animation utilities -------------------------------------------------------------------------

engine::Vec2 BackSpaScene::getBoneWorldPos(engine::Bone* bone) const {
    engine::Node* display = bone == nullptr ? nullptr : bone->getDisplayRenderNode();
    if (display == nullptr) {
        // The result does not tell a missing display from one that really lies at (0, 0); a caller
        // that cares has to check the bone first.
        return engine::Vec2::ZERO;
    }
    return bone->getDisplayNodeToWorldTransform().apply(display->getContentCentre());
}

void BackSpaScene::runBoneAction(const std::string& boneName, engine::Action* action) {
    engine::Armature* model = getModel();
    if (model == nullptr) {
        return;
    }
    // The bone is shown even when the action is null or the bone has no display; only the
    // animation is skipped then.
    showBone(boneName);
    engine::Bone* bone = model->getBone(boneName);
    engine::Node* display = bone == nullptr ? nullptr : bone->getDisplayRenderNode();
    if (display != nullptr && action != nullptr) {
        if (!display->isRunning()) {
            display->onEnter();  // displays lie outside the scene graph: their actions run once entered
        }
        display->runAction(action);
    }
}

void BackSpaScene::stopBoneAllAction(const std::string& boneName) {
    engine::Armature* model = getModel();
    engine::Bone* bone = model == nullptr ? nullptr : model->getBone(boneName);
    engine::Node* display = bone == nullptr ? nullptr : bone->getDisplayRenderNode();
    if (display == nullptr) {
        return;
    }
    display->onEnter();
    display->stopAllActions();
    // Leaving the display exited makes isRunning() false, so the next runBoneAction enters it
    // again before running its action.
    display->onExit();
}

void BackSpaScene::addAnimationToCache(const std::string& key, const std::vector<std::string>& pictures,
                                       float secondsPerFrame, unsigned loops, bool restoreOriginalFrame) {
    engine::Animation* animation = engine::Animation::create();
    for (const std::string& picture : pictures) {
        animation->addSpriteFrameWithFile(picture);
    }
    // The delay applies to each picture: four pictures at 0.25 s make a loop of one second.
    animation->setDelayPerUnit(secondsPerFrame);
    animation->setLoops(loops);
    animation->setRestoreOriginalFrame(restoreOriginalFrame);
    engine::AnimationCache::getInstance()->addAnimation(animation, key);
}

engine::Animate* BackSpaScene::getAnimateByKey(const std::string& key) {
    engine::Animation* animation = engine::AnimationCache::getInstance()->getAnimation(key);
    // Each call wraps the cached animation in a new action, because an action drives one node at a
    // time while the frames can be shared. The key must have been stored by addAnimationToCache or
    // other code beforehand.
    return animation == nullptr ? nullptr : engine::Animate::create(animation);
}
