// The spa activity: its model (the armature, the skins, the bones hidden at the start), the frame
// animations it keeps in the engine's cache and runs on bones, and the treatment steps at each tool event
// and page change.
#include "scene/SpaScene.h"

#include <cmath>
#include <cstdio>

#include "component/helper/NodeHelper.h"
#include "component/helper/OneShotParticle.h"
#include "component/progress/CoinLayer.h"
#include "component/progress/KVRManager.h"
#include "component/progress/LVManager.h"
#include "depends/component/data/GameData.h"
#include "depends/component/runtimetool/tool_core/LogicData.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/component/runtimetool/tool_effect/Logic_1.h"
#include "depends/component/runtimetool/tool_effect/Logic_2_ext.h"
#include "depends/component/ui/UIButtonLayer.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "engine/base/WeakPtr.h"
#include "engine/nodes/Animate.h"
#include "engine/nodes/Animation.h"
#include "engine/nodes/AnimationCache.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Action.h"
#include "engine/scene/ActionsComposite.h"
#include "engine/scene/ActionsInstant.h"
#include "engine/scene/ActionsInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventCustom.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "engine/skeleton/ArmatureDataManager.h"
#include "engine/skeleton/Bone.h"

namespace {

const engine::Vec2 MODEL_AT(320, 350);
constexpr int MODEL_Z = -1;
const engine::Vec2 HINT_AT(305, 470);
constexpr int HINT_Z = 100;
const engine::Vec2 PARTICLE_AT(320, 480);
constexpr int PARTICLE_Z = 100;
constexpr float WET_FADE = 0.65f;
constexpr float FADE_IN = 0.3f;
constexpr float FADE_OUT = 0.5f;
constexpr float DRIER_WAIT = 0.1f;
constexpr float HINT_BLINK_SECONDS = 1.0f;
constexpr int HINT_BLINKS = 3;
constexpr float HINT_PAUSE = 3.0f;
constexpr float PULSE_SECONDS = 0.55f;
constexpr float PULSE_SCALE = 1.2f;
// The acne step pays its stars on one draw in two, independent of the catalogue's own draw.
constexpr int ACNE_DRAW = 100;
// Remainders 50 to 99 pay and 0 to 49 do not, which makes 50 of the 100.
constexpr int ACNE_PAYS_ABOVE = 49;

const char* const BTN_NEXT = "btn_next";
const char* const LEFT_EYE_MASK = "LeftEyeMask";
const char* const RIGHT_EYE_MASK = "RightEyeMask";
const char* const EYEBROW_VOICE = "sound/voice/spa_eyebrow_remove.mp3";
const char* const EYE_MASK_VOICE = "sound/voice/big_love.mp3";
const char* const EYES_OPEN_LINE = "sound/voice/spa_remove_eyemask.mp3";

// A voice line and its blanks: a blank plays nothing and still holds the voice lock.
std::vector<std::string> line(const char* path, int blanks) {
    // The spoken line is always entry 0 and the blanks follow it. As pickVoice draws evenly, two
    // blanks give the line one draw in three and one blank gives it one in two.
    std::vector<std::string> list{path};
    list.insert(list.end(), size_t(blanks), " ");
    return list;
}

// One shelf address and the entries pickVoice draws from while the tool there is moved.
struct ToolVoice {
    int page;
    int position;
    std::vector<std::string> voice;
};

// The moves' voice lists, in the order a tool is looked up.
const std::vector<ToolVoice>& moveVoices() {
    // Built on the first call and kept until the process ends, so the pointer moveVoiceOf returns
    // into this table stays valid.
    static const std::vector<ToolVoice> voices = {
        {1, 1, line("sound/model/spa_shampoo.mp3", 2)},
        {1, 2, line("sound/model/spa_shampoo_showerhead.mp3", 2)},
        {2, 2, line("sound/model/spa_conditioner_showerhead.mp3", 2)},
        {3, 1, line("sound/model/spa_hairdrier.mp3", 2)},
        {4, 1, line("sound/model/spa_cleanser.mp3", 2)},
        {4, 2, line("sound/model/spa_cleanser_showerhead.mp3", 2)},
        {5, 1, line("sound/model/spa_scrub.mp3", 2)},
        {5, 2, line("sound/model/great.mp3", 2)},
        {6, 1, line("sound/model/spa_steamer.mp3", 2)},
        {6, 2, line("sound/model/spa_remove_acne.mp3", 1)},
        {6, 3, line("sound/model/spa_hairdrier.mp3", 1)},
        {7, 1, line("sound/model/spa_facial_mask.mp3", 1)},
        {7, 2, line("sound/model/spa_facial_mask_showerhead.mp3", 1)},
        {9, 2, line("sound/model/spa_eyebrow_remove.mp3", 2)},
    };
    return voices;
}

const std::vector<std::string>& towelVoice() {
    static const std::vector<std::string> voice = line("sound/model/nicely_done.mp3", 2);
    return voice;
}
const std::vector<std::string>& darkCircleVoice() {
    static const std::vector<std::string> voice = line("sound/model/spa_dark_circles.mp3", 1);
    return voice;
}
const std::vector<std::string>& eyebrowDoneVoice() {
    static const std::vector<std::string> voice = line("sound/model/spa_eyebrow_done.mp3", 2);
    return voice;
}
const std::vector<std::string>& creamVoice() {
    static const std::vector<std::string> voice = line("sound/model/perfect.mp3", 1);
    return voice;
}
const std::vector<std::string>& powderVoice() {
    static const std::vector<std::string> voice = line("sound/model/spa_powder.mp3", 2);
    return voice;
}
const std::vector<std::string>& eyesCloseVoice() {
    static const std::vector<std::string> voice = line("sound/model/big_love.mp3", 1);
    return voice;
}
const std::vector<std::string>& eyesOpenVoice() {
    static const std::vector<std::string> voice = line("sound/model/spa_remove_eyemask.mp3", 1);
    return voice;
}

// The skins of every model, in the order they are set: bone, picture in the model folder.
const char* const SKINS[][2] = {
    {"brow_1", "brow_1.png"},
    {"brow_2", "brow_2.png"},
    {"conditioner_on_hair", "conditioner_on_hair.png"},
    {"dry_hair", "dry_hair.png"},
    {"h_eyebrow", "h_eyebrow.png"},
    {"h_model_spa", "h_model_spa.png"},
    {"h_white_eye", "h_white_eye.png"},
    {"mess_hair", "mess_hair.png"},
    {"towel_on_hair", "towel_on_hair.png"},
    {"wet_hair", "wet_hair_1.png"},
    {"water_run", "water_run_1.png"},
};

// "mess_hair" is not in this list. It has to stay showing while "wet_hair" is hidden, because
// toolMove and pageChange wet the hair only from that state.
const char* const HIDDEN_AT_START[] = {
    "water_drop",  "water_run",    "towel_on_hair", "dry_hair",   "wet_hair", "cream",
    "facial_mask", "facial_scrub", "eye_mask_1",    "eye_mask_2", "h_eyelid", "conditioner_on_hair",
};

}  // namespace

engine::Scene* SpaScene::createScene() {
    return sceneHolding(ActivityRow::SPA.sceneName, SpaScene::create());
}

SpaScene* SpaScene::create() {
    auto* scene = new SpaScene();
    return engine::finishCreate(scene, scene->initScene());
}

SpaScene::SpaScene() : ActivityFrame<SpaLayer>(ActivityRow::SPA) {}

bool SpaScene::initScene() {
    // The order matters: when the base set-up fails, buildFrame is not run at all and create gets
    // the failure.
    return initWithNoFile() && buildFrame();
}

std::string SpaScene::modelFolder() {
    return "animation/spa/replace/model" + std::to_string(GameData::getInstance()->getModeId());
}

int SpaScene::eyeNumber(int modelNumber) {
    static const int EYES[] = {1, 4, 3, 6, 5};
    // The range is tested before the table is read, so model 2 gives 4 and model 4 gives 6, while
    // 0 or 6 gives 0 without touching the array.
    return modelNumber >= 1 && modelNumber <= 5 ? EYES[modelNumber - 1] : 0;
}

// --- the model --------------------------------------------------------------------------------------------

void SpaScene::initModel() {
    engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
    // Dropping the entry before adding it is what forces the file to be read again; both must come
    // before the armature is created by name.
    armatures->removeArmatureFileInfo(MODEL_FILE);
    armatures->addArmatureFileInfo(MODEL_FILE);
    engine::Armature* model = engine::Armature::create(MODEL_NAME);
    if (model == nullptr) {
        // The model stays unset here, so the bone helpers below have to cope with a null
        // getModel(), and they do so by returning early.
        return;
    }
    setModel(model);
    ZNVisibleRect::setPosition(model, MODEL_AT, BORDER_CENTER, BORDER_CENTER);
    addToContentLayer(model, MODEL_Z, 0);
    NodeHelper::getInstance()->setBonesBlendFuncAlpha(model);
}

void SpaScene::replaceModel() {
    const std::string folder = modelFolder();
    for (const auto& skin : SKINS) {
        // For model 3 the first skin comes from "animation/spa/replace/model3/brow_1.png". A new
        // skin needs a picture of the same name in each model's folder.
        changeBoneSkin(skin[0], folder + "/" + skin[1]);
    }
    const int eye = eyeNumber(GameData::getInstance()->getModeId());
    // A model number outside 1 to 5 keeps the eye the armature came with; model 2 gets
    // "content/makeup/eye/4.png".
    if (eye != 0) {
        changeBoneSkin("h_eye", "content/makeup/eye/" + std::to_string(eye) + ".png");
    }
}

void SpaScene::preHideModel() {
    for (const char* bone : HIDDEN_AT_START) {
        hideBone(bone);
    }
}

// --- the build's own steps
// ----------------------------------------------------------------------------------

void SpaScene::buildSceneSteps() {
    // The preset finds its tool through the shelf, so the shelf has to be in place by now; without
    // it the preset is silently skipped.
    presetTool();
    initUi();
    initAnimation();
}

void SpaScene::presetTool() {
    Tool* conditioner = toolAt(2, 1);
    // A tool without a logic fails the cast as well, so the target path is changed only where a
    // Logic_1 is there to use it.
    if (conditioner != nullptr && dynamic_cast<Logic_1*>(conditioner->getLogic()) != nullptr) {
        conditioner->getToolBean()->targetPath = modelFolder() + "/conditioner_on_hair.png";
    }
}

void SpaScene::initAnimation() {
    const std::string folder = modelFolder() + "/";
    std::vector<std::string> water;
    for (int i = 1; i <= 6; ++i) {
        water.push_back(folder + "water_run_" + std::to_string(i) + ".png");
    }
    // Six frames of 0.15 s make a round of 0.9 s. It has no end of its own, so toolEnd must stop
    // it.
    addAnimationToCache(KEY_WATER_RUN, water, 0.15f, -1, false);
    std::vector<std::string> eyelids;
    for (int i = 1; i <= 3; ++i) {
        eyelids.push_back(folder + "h_eyelid" + std::to_string(i) + ".png");
    }
    // With 0 loops the three frames take no time: closeEyes lands on the third picture at once,
    // and the reversed action in openEyes lands on the first.
    addAnimationToCache(KEY_CLOSE_EYE, eyelids, 0.2f, 0, false);
    // Both frames are wet-hair pictures, since this runs on the "wet_hair" bone while the drier is
    // in use. A round takes 0.3 s and repeats until toolEnd stops it.
    addAnimationToCache(KEY_DRIER_HAIR, {folder + "wet_hair_1.png", folder + "wet_hair_2.png"}, 0.15f, -1,
                        false);
    // Two frames of 0.2 s played twice last 0.8 s. This one ends by itself, so no step has to stop
    // it.
    addAnimationToCache(KEY_TWEEZERS, {"content/spa/tweezers_u1.png", "content/spa/tweezers_u2.png"}, 0.2f, 2,
                        false);
}

// --- frame animations on bones
// ------------------------------------------------------------------------------

void SpaScene::addAnimationToCache(const std::string& key, const std::vector<std::string>& framePaths,
                                   float delayPerFrame, int loops, bool restore) {
    engine::Animation* animation = engine::Animation::create();
    for (const std::string& path : framePaths) {
        animation->addSpriteFrameWithFile(path);  // a picture that does not load is left out
    }
    animation->setDelayPerUnit(delayPerFrame);
    // The -1 passed for an endless animation wraps to the largest unsigned value here, while 0 and
    // 2 go through unchanged.
    animation->setLoops(static_cast<unsigned>(loops));
    animation->setRestoreOriginalFrame(restore);
    engine::AnimationCache::getInstance()->addAnimation(animation, key);
}

engine::Animate* SpaScene::getAnimateByKey(const std::string& key) const {
    engine::Animation* animation = engine::AnimationCache::getInstance()->getAnimation(key);
    // The cached animation is shared, but each call builds its own action. The null for an unknown
    // key may be handed straight to runBoneAction, which accepts it.
    return animation == nullptr ? nullptr : engine::Animate::create(animation);
}

void SpaScene::runBoneAction(const std::string& boneName, engine::Action* action) {
    engine::Armature* model = getModel();
    if (model == nullptr) {
        return;
    }
    // The bone is shown before the action is checked, so a null action still leaves the bone
    // visible, only without movement.
    showBone(boneName);
    engine::Bone* bone = model->getBone(boneName);
    engine::Node* display = bone == nullptr ? nullptr : bone->getDisplayRenderNode();
    if (display == nullptr || action == nullptr) {
        return;
    }
    // Displays run actions only while on stage; one of a model off stage is taken on stage for it.
    if (!display->isRunning()) {
        // The display is left on stage afterwards, because the action goes on running after this
        // method has returned.
        display->onEnter();
    }
    display->runAction(action);
}

void SpaScene::stopBoneAllAction(const std::string& boneName) {
    engine::Armature* model = getModel();
    engine::Bone* bone = model == nullptr ? nullptr : model->getBone(boneName);
    engine::Node* display = bone == nullptr ? nullptr : bone->getDisplayRenderNode();
    if (display == nullptr) {
        return;
    }
    // The state is noted first so that a display which was off stage is put back off, and one that
    // was running is left running.
    const bool wasRunning = display->isRunning();
    if (!wasRunning) {
        display->onEnter();
    }
    // Stopping neither hides the bone nor resets its picture. A caller that wants it gone has to
    // hide it as well, as toolEnd does for the water.
    display->stopAllActions();
    if (!wasRunning) {
        display->onExit();
    }
}

void SpaScene::resetEyeMask() {
    fadeBoneSkinOut("eye_mask_1", FADE_OUT);
    fadeBoneSkinOut("eye_mask_2", FADE_OUT);
    // The eyes open here without particle, voice or stars, because leaving the page is not the
    // same as finishing the masks. Clearing the flag lets the next visit start from open eyes.
    if (_eyesClosed) {
        _eyesClosed = false;
        openEyes(false);
    }
    // The three positions are the tools that toolBegin and logicDone treat as eye masks; an empty
    // position is skipped.
    for (int position = 1; position <= 3; ++position) {
        Tool* tool = toolAt(EYE_MASK_PAGE, position);
        if (tool == nullptr) {
            continue;
        }
        for (const char* name : {LEFT_EYE_MASK, RIGHT_EYE_MASK}) {
            if (engine::Node* mask = tool->getChildByName(name)) {
                // Opacity and visibility are separate, and a mask left with either one off would
                // not be seen, so both are restored.
                mask->setOpacity(255);
                mask->setVisible(true);
            }
        }
    }
}

void SpaScene::closeEyes() {
    // An opening that is still on the bone would otherwise run beside the closing and could set
    // its own frame last.
    stopBoneAllAction("h_eyelid");
    runBoneAction("h_eyelid", getAnimateByKey(KEY_CLOSE_EYE));
}

void SpaScene::openEyes(bool withCelebration) {
    // The opening is the cached closing played backwards, so the two share their pictures. Without
    // that cache entry nothing happens here, the celebration included.
    engine::Animate* close = getAnimateByKey(KEY_CLOSE_EYE);
    if (close == nullptr) {
        return;
    }
    // The callbacks run from an action on the bone's display, so they hold the scene weakly and do
    // nothing once it is gone.
    engine::WeakPtr<SpaScene> weak(this);
    engine::Vector<engine::FiniteTimeAction*> steps;
    steps.pushBack(close->reverse());
    steps.pushBack(engine::CallFunc::create([weak] {
        if (SpaScene* scene = weak.get()) {
            scene->stopBoneAllAction("h_eyelid");
        }
    }));
    // The celebration is a step of the same sequence, which places it after the eyelids have
    // opened.
    if (withCelebration) {
        steps.pushBack(engine::CallFunc::create([weak] {
            if (SpaScene* scene = weak.get()) {
                scene->addParticle(BLING_PARTICLE);
                ZNAudioUtil::getInstance()->playModelEffect(EYES_OPEN_LINE, VOICE_LOCK);
            }
        }));
    }
    runBoneAction("h_eyelid", engine::Sequence::create(steps));
}

// --- helpers of the steps
// ------------------------------------------------------------------------------------

Tool* SpaScene::toolAt(int page, int position) const {
    ToolPageControl* shelf = getToolShelf();
    return shelf == nullptr ? nullptr : shelf->getTool(page, position);
}

bool SpaScene::isTool(const Tool* tool, int page, int position) const {
    // The null test is needed: an empty address makes toolAt return null, and a null tool would
    // otherwise match it.
    return tool != nullptr && toolAt(page, position) == tool;
}

void SpaScene::pickVoice(const std::vector<std::string>& list) {
    // An empty list would make the remainder below a division by zero.
    if (list.empty()) {
        return;
    }
    // With three entries a draw of 7 picks 7 % 3 = 1, which is a blank in the lists made by
    // line().
    const std::string& entry = list[size_t(engine::Chance::rand()) % list.size()];
    ZNAudioUtil::getInstance()->playModelEffect(entry, VOICE_LOCK);
}

const std::vector<std::string>* SpaScene::moveVoiceOf(const Tool* tool) const {
    // The tool is compared with the shelf's tool at each address in turn, and the first match
    // wins. A second row for the same address would never be reached.
    for (const ToolVoice& voice : moveVoices()) {
        if (isTool(tool, voice.page, voice.position)) {
            return &voice.voice;
        }
    }
    return nullptr;
}

void SpaScene::payStars(Tool* tool, const engine::Vec2& from) {
    ToolLocks::payOnce(tool, from, getCoinLayer());
}

void SpaScene::payAcneStars(Tool* tool) {
    // The flag is the once-only gate: while it is off, further reports from the tool count no
    // operation and pay nothing.
    if (tool == nullptr || !tool->getPrecentEnable()) {
        return;
    }
    // The flag goes off before the draw, so a losing draw uses up the chance too and the tool
    // cannot draw again on its next report.
    tool->setPrecentEnable(false);
    // The operation is committed ahead of the draw, so it counts whether or not stars are paid.
    LVManager::getInstance()->commitOperating();
    const int stars = KVRManager::getInstance()->getVGC(tool->getConfigData("coin"), 0);
    // A draw of 149 leaves 49 and pays nothing; 150 leaves 50 and pays.
    if (engine::Chance::rand() % ACNE_DRAW <= ACNE_PAYS_ABOVE) {
        return;
    }
    // Without a coin layer on this scene the stars go through the running scene instead, so a won
    // draw is not lost.
    if (CoinLayer* counter = getCoinLayer()) {
        counter->addCoinWithAction(stars, tool->getReponsePos(), false);
    } else {
        CoinLayer::rewardInRunningScene(stars, tool->getReponsePos());
    }
}

engine::Vec2 SpaScene::visibleCentre() {
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    return engine::Vec2(size.width / 2, size.height / 2);
}

void SpaScene::addParticle(const char* file) {
    engine::ParticleSystemQuad* particle = oneShotParticle(file);
    if (particle == nullptr) {
        return;
    }
    ZNVisibleRect::setPosition(particle, PARTICLE_AT, BORDER_CENTER, BORDER_CENTER);
    addToUILayer(particle, PARTICLE_Z, 0);
}

void SpaScene::showHint() {
    engine::Sprite* hint = engine::Sprite::create(HINT_PICTURE);
    if (hint == nullptr) {
        return;
    }
    // The name is the only link to the hint: toolMove and removeHint find it by this name, and no
    // pointer is kept.
    hint->setName(HINT_NAME);
    ZNVisibleRect::setPosition(hint, HINT_AT, BORDER_CENTER, BORDER_CENTER);
    addToContentLayer(hint, HINT_Z);
    // One round is three blinks in 1 s and then 3 s of rest, so it repeats every 4 s until the
    // hint is removed.
    hint->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::Blink::create(HINT_BLINK_SECONDS, HINT_BLINKS), engine::DelayTime::create(HINT_PAUSE)})));
}

void SpaScene::removeHint() {
    // toolEnd calls this for whatever tool is released, so finding no hint is the normal case and
    // does nothing.
    if (engine::Node* hint = getContentLayer()->getChildByName(HINT_NAME)) {
        hint->removeFromParent();
    }
}

void SpaScene::pulseNextButton(bool on) {
    UIButtonLayer* bar = getButtonLayer();
    if (bar == nullptr) {
        return;
    }
    if (on) {
        // Growing to 1.2 and shrinking back take 0.55 s each, a beat of 1.1 s that lasts until
        // this method is called with false.
        bar->playUIAction(BTN_NEXT, engine::RepeatForever::create(engine::Sequence::create(
                                        {engine::ScaleTo::create(PULSE_SECONDS, PULSE_SCALE),
                                         engine::ScaleTo::create(PULSE_SECONDS, 1.0f)})));
    } else if (auto* next = bar->findViewByName<engine::Node*>(bar->getRootNode(), BTN_NEXT)) {
        // The pulse can be stopped at any size between 1.0 and 1.2, so the scale has to be reset
        // after the stop.
        next->stopAllActions();
        next->setScale(1.0f);
    }
}

// --- the treatment steps
// -------------------------------------------------------------------------------------

void SpaScene::toolBegin(Tool* tool) {
    if (!touchTool(tool)) {
        SpaLayer::toolBegin(tool);  // a refused tool is handed back
        return;
    }
    // On the eye-mask page eyeMaskDone decides about the eyelids. Closing them here would disagree
    // with _eyesClosed.
    if (_spaPage != EYE_MASK_PAGE) {
        closeEyes();
    }
    // The water is started only here, at the beginning of a use. If the first shower head starts
    // on messy hair and wets it by moving, the water shows from the next use on.
    if ((isTool(tool, 1, 2) || isTool(tool, 2, 2)) && shows("wet_hair")) {
        runBoneAction("water_run", getAnimateByKey(KEY_WATER_RUN));
    } else if (isTool(tool, 3, 1) && shows("wet_hair")) {
        runBoneAction("wet_hair", getAnimateByKey(KEY_DRIER_HAIR));
    } else if (isTool(tool, 9, 2)) {
        ZNAudioUtil::getInstance()->playModelEffect(EYEBROW_VOICE, VOICE_LOCK);
    } else if (isTool(tool, 8, 1) || isTool(tool, 8, 2) || isTool(tool, 8, 3)) {
        ZNAudioUtil::getInstance()->playModelEffect(EYE_MASK_VOICE, VOICE_LOCK);
    } else if (isTool(tool, 9, 1)) {
        // The hint lasts until the tool is moved onto it or released, whichever comes first.
        showHint();
    }
}

void SpaScene::toolMove(Tool* tool) {
    if (tool == nullptr) {
        return;
    }
    if (engine::Node* hint = getContentLayer()->getChildByName(HINT_NAME)) {
        const engine::Size& size = hint->getContentSize();
        // The hint's box is taken to world space so that it can be compared with the tool's
        // response point.
        const engine::Rect box =
            hint->getNodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
        if (box.containsPoint(tool->getReponsePos())) {
            hint->removeFromParent();
        }
    }
    // Only these two tools wet the hair by moving; the second shower head, at (2, 2), does not.
    if (isTool(tool, 1, 1) || isTool(tool, 1, 2)) {
        const engine::Touch* touch = tool->getCurrentTouch();
        // Without a current touch the movement counts as zero, so the hair stays as it is.
        const engine::Vec2 delta = touch == nullptr ? engine::Vec2() : touch->getDelta();
        // Each axis is tested alone and must exceed 25: a move of (30, 4) wets the hair, while
        // (20, 20) does not, although it is about 28 long. Testing both bones keeps later fast
        // moves from starting the fades again.
        if ((std::fabs(delta.x) > FAST_MOVE || std::fabs(delta.y) > FAST_MOVE) && shows("mess_hair") &&
            !shows("wet_hair")) {
            fadeBoneSkinOut("mess_hair", WET_FADE);
            fadeBoneSkinIn("wet_hair", WET_FADE);
        }
    }
    // This draws on every move, and the voice lock is what spaces the lines out. A blank drawn
    // while the lock is free uses up that turn in silence.
    if (const std::vector<std::string>* voice = moveVoiceOf(tool)) {
        pickVoice(*voice);
    }
}

void SpaScene::toolEnd(Tool* tool) {
    removeHint();
    // This mirrors the test in toolBegin, so the eyelids closed at the start of a use open again
    // at its end.
    if (_spaPage != EYE_MASK_PAGE) {
        openEyes(false);
    }
    if (isTool(tool, 1, 2) || isTool(tool, 2, 2)) {
        // Both calls are needed: stopping alone would leave the last water frame on the model.
        // They run even if no water was started, which does no harm.
        stopBoneAllAction("water_run");
        hideBone("water_run");
    } else if (isTool(tool, 3, 1) && shows("wet_hair")) {
        // Unlike the water, the bone is not hidden, because the hair has to stay on the head after
        // the drier stops.
        stopBoneAllAction("wet_hair");
    } else if (isTool(tool, 3, 2)) {
        pickVoice(towelVoice());
    } else if (isTool(tool, 9, 1)) {
        addParticle(BLING_PARTICLE);
        pickVoice(darkCircleVoice());
    } else if (isTool(tool, 9, 2)) {
        pickVoice(eyebrowDoneVoice());
    } else if (isTool(tool, 10, 1)) {
        addParticle(CREAM_PARTICLE);
        pickVoice(creamVoice());
    } else if (isTool(tool, 10, 2)) {
        pickVoice(powderVoice());
    }
}

void SpaScene::logicDone(engine::EventCustom* event) {
    // The cast is unchecked, so whoever sends this event must attach a LogicData as its user data.
    // A missing event, payload or tool ends the step.
    const auto* data = event == nullptr ? nullptr : static_cast<const LogicData*>(event->getUserData());
    Tool* tool = data == nullptr ? nullptr : data->tool;
    if (tool == nullptr) {
        return;
    }
    if (isTool(tool, 1, 1) || isTool(tool, 4, 1)) {
        // The partner is the tool at position 2 of the same page: (1, 1) leads to (1, 2), and (4,
        // 1) to (4, 2).
        Tool* shower = toolAt(isTool(tool, 1, 1) ? 1 : 4, 2);
        auto* washer = shower == nullptr ? nullptr : dynamic_cast<Logic_2_ext*>(shower->getLogic());
        // The results are handed over only if the shower's logic is a Logic_2_ext and the
        // reporting tool has a logic; otherwise the report has no effect here.
        if (washer != nullptr && tool->getLogic() != nullptr) {
            washer->addNode(tool->getLogic()->getLogicResults());
        }
    } else if (isTool(tool, 3, 1) && shows("wet_hair")) {
        // The fades overlap so that the head is not left bare: dry hair comes in from 0 to 0.3 s,
        // while wet hair goes out from 0.1 to 0.6 s.
        fadeBoneSkinIn("dry_hair", FADE_IN);
        engine::WeakPtr<SpaScene> weak(this);
        runAction(
            engine::Sequence::create({engine::DelayTime::create(DRIER_WAIT), engine::CallFunc::create([weak] {
                                          if (SpaScene* scene = weak.get()) {
                                              scene->fadeBoneSkinOut("wet_hair", FADE_OUT);
                                          }
                                      })}));
    } else if (isTool(tool, 3, 2)) {
        // Both hair bones are faded because the towel can be used before or after the drier has
        // done its work.
        fadeBoneSkinOut("wet_hair", FADE_OUT);
        fadeBoneSkinOut("dry_hair", FADE_OUT);
        fadeBoneSkinIn("towel_on_hair", FADE_IN);
        payStars(tool, visibleCentre());
    } else if (isTool(tool, 8, 1) || isTool(tool, 8, 2) || isTool(tool, 8, 3)) {
        eyeMaskDone(tool);
    } else if (isTool(tool, 9, 2)) {
        // This animation runs on the tool's own sprite and not on a bone, so it needs neither
        // runBoneAction nor a model.
        if (engine::Animate* pinch = getAnimateByKey(KEY_TWEEZERS)) {
            tool->getUseSprite()->runAction(pinch);
        }
    } else if (isTool(tool, 6, 2)) {
        payAcneStars(tool);
    }
}

void SpaScene::eyeMaskDone(Tool* tool) {
    // One mask is enough to count as masked. Putting on the first closes the eyes, a second
    // changes nothing, taking one off changes nothing, and taking off the last opens them and
    // pays.
    const bool masked = shows("eye_mask_1") || shows("eye_mask_2");
    if (!_eyesClosed && masked) {
        // The flag records the last change acted on, so repeated reports with the same masks do
        // not replay the voice or the animation.
        _eyesClosed = true;
        closeEyes();
        pickVoice(eyesCloseVoice());
    } else if (_eyesClosed && !masked) {
        _eyesClosed = false;
        openEyes(true);
        pickVoice(eyesOpenVoice());
        payStars(tool, visibleCentre());
    }
}

void SpaScene::pageChange(long page) {
    // The page being left is saved before the base class acts, since the choices below depend on
    // both the old and the new page.
    const long old = _spaPage;
    SpaLayer::pageChange(page);
    ToolManager::getInstance()->clearSavedTool();
    // The comparison covers jumps as well as single steps. A change from page 3 to page 3 matches
    // neither this branch nor the next.
    if (old == 3 && page > 3) {
        fadeBoneSkinIn("towel_on_hair", FADE_IN);
        for (const char* bone : {"wet_hair", "mess_hair", "dry_hair"}) {
            fadeBoneSkinOut(bone, FADE_OUT);
        }
    } else if (old == 3 && page <= 2) {
        // The wet hair must return here, because the shower heads on pages 1 and 2 run their water
        // only while it shows.
        fadeBoneSkinIn("wet_hair", FADE_IN);
        for (const char* bone : {"towel_on_hair", "mess_hair", "dry_hair"}) {
            fadeBoneSkinOut(bone, FADE_OUT);
        }
    } else if (old == 1 && page != 1) {
        // Someone may leave page 1 without having wet the hair, so it is done here; hair that is
        // already wet is left alone.
        if (shows("mess_hair") && !shows("wet_hair")) {
            fadeBoneSkinOut("mess_hair", FADE_OUT);
            fadeBoneSkinIn("wet_hair", FADE_IN);
        }
    } else if (old == EYE_MASK_PAGE && page != EYE_MASK_PAGE) {
        // Leaving in either direction resets the masks, so a later visit finds them on their tools
        // again.
        resetEyeMask();
    }
    // Pages other than the last pass false, which also ends a pulse left from the last page when
    // the player goes back.
    pulseNextButton(page == LAST_PAGE);
    // The page is stored last, so until this point the field still names the page being left.
    // toolBegin and toolEnd read it to decide who controls the eyelids.
    _spaPage = page;
}
