// The back massage's treatment: what the scene does when a tool comes into use, moves and is released, when
// a tool's logic reports a bone ("logic_done"), the sticker's peel, the oil's rubbing, the hot stones with
// their rings and their drop, the particles, and the payment step.
#include <cmath>

#include "component/effect/GameHitAreaLogics.h"
#include "component/helper/NodeHelper.h"
#include "component/helper/OneShotParticle.h"
#include "depends/component/runtimetool/tool_core/LogicData.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "engine/base/Log.h"
#include "engine/nodes/Animate.h"
#include "engine/nodes/Animation.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventCustom.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Touch.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "scene/BackSpaScene.h"

namespace {

constexpr float VOICE_LOCK = 4.0f;

// The three names from here on are prefixes to which the code appends a number: bone number 3
// gives "sticker_3", and the stone bones run from "stone_1" to STONES.
const char* const PIMPLE_MARKS = "pimple_marks_";
const char* const STICKER_BONE = "sticker_";
const char* const STONE_BONE = "stone_";
const char* const PUS = "content/backspa/pus.png";
const char* const STICKER = "content/backspa/sticker_u1.png";
const char* const STICKER_PEELED = "content/backspa/sticker_u2.png";
const char* const STONE = "content/backspa/stone_u.png";
const char* const DOT_RING = "content/backspa/dot_ring.png";
const char* const SPRAY_PARTICLE = "particle/spray_water.plist";
const char* const SPARKLE_PARTICLE = "particle/choose_bling.plist";
const char* const HOT_PARTICLE = "particle/backspa_hot.plist";
const char* const DONE_PARTICLE = "particle/back_spa_done.plist";
const char* const OIL_START = "oil_1";
const char* const OIL_END = "oil_2";
constexpr int OIL_TRACK = 1;

const char* const USE_NAIL = "sound/tool/use_nail.mp3";
const char* const EYEBALL_USE = "sound/tool/eyeball_use.mp3";
const char* const DROP = "sound/tool/drop.mp3";
const char* const PERFECT = "sound/model/perfect.mp3";
const char* const CONDITIONER = "sound/model/spa_conditioner.mp3";
const char* const HAIRDRIER = "sound/model/spa_hairdrier.mp3";
const char* const SCRUB = "sound/model/spa_scrub.mp3";
const char* const NICELY_DONE = "sound/model/nicely_done.mp3";

// Past these (after raising) the counter's effect comes with every further treatment.
constexpr int PIMPLES_BEFORE_MAGIC = 5;
constexpr int SPRAYS_BEFORE_MAGIC = 2;
constexpr int SPRAYS_BEFORE_SPARKLE = 2;
constexpr int STONES_BEFORE_MAGIC = 3;
constexpr int RELEASES_BEFORE_FINISH = 3;
// Compared with > after raising the counter, so the twentieth rub is the one that ends the oil.
constexpr int RUBS_BEFORE_END = 19;

constexpr float MESS_MOVE = 25.0f;
constexpr float PEEL_MOVE = 10.0f;
constexpr int UI_SPRITE_Z = 50;
constexpr int UI_LOW_Z = 0;
constexpr int DONE_PARTICLE_Z = 51;

void playEffect(const char* path) {
    ZNAudioUtil::getInstance()->playEffect(path, false);
}

void playVoice(const char* path) {
    ZNAudioUtil::getInstance()->playModelEffect(path, VOICE_LOCK);
}

void playMagic() {
    playEffect(BackSpaScene::MAGIC_SOUND);
}

// The sticker and hot-stone tools carry a pausable rect logic; any other logic is left alone.
void setLogicPause(Tool* tool, bool pause) {
    // A null tool gives a null logic, and dynamic_cast turns null into null, so both branches are
    // skipped and the call does nothing.
    OperateLogic* logic = tool == nullptr ? nullptr : tool->getLogic();
    if (auto* bringer = dynamic_cast<Logic_5_Ext*>(logic)) {
        bringer->setLogicPause(pause);
    } else if (auto* hider = dynamic_cast<Logic_6_Ext*>(logic)) {
        hider->setLogicPause(pause);
    }
}

void fadeIn(engine::Node* node, float seconds) {
    if (node != nullptr) {
        node->runAction(engine::FadeIn::create(seconds));
    }
}

}  // namespace

bool BackSpaScene::isAt(Tool* tool, int page, int position) const {
    // The page is compared as x and the position as y. The numbers passed in this file are small
    // whole ones, which a float holds exactly, so == is enough here.
    ToolPageControl* shelf = getToolShelf();
    return tool != nullptr && shelf != nullptr &&
           shelf->getPageIndexByTool(tool) == engine::Vec2(float(page), float(position));
}

engine::Vec2 BackSpaScene::onUiLayer(const engine::Vec2& world) const {
    return getUILayer()->convertToNodeSpace(world);
}

void BackSpaScene::pay(Tool* tool) {
    // No record of earlier payments is kept here, although the steps call this again for bones
    // they have already treated. Holding it to one payment per tool is left to ToolLocks::payOnce.
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    ToolLocks::payOnce(tool, engine::Vec2(visible.width / 2, visible.height / 2), getCoinLayer());
}

// --- use start, move, release -----------------------------------------------------------------------------

void BackSpaScene::toolBegin(Tool* tool) {
    removePrompt();
    // The overlay fades in with the press of this tool. It goes again either in startOil, which
    // cuts it off at once, or in toolEnd, which fades it out.
    if (isAt(tool, 2, 2)) {
        if (engine::Sprite* overlay = _oilOverlay.get()) {
            overlay->runAction(engine::FadeIn::create(0.5f));
        }
    } else if (isAt(tool, 3, 1)) {
        showTipDot();
    }
}

void BackSpaScene::toolMove(Tool* tool) {
    ToolPageControl* shelf = getToolShelf();
    // Runs for every tool's movement, so the two tools it concerns are picked out first. The touch
    // is then tested as well, since a tool may have none.
    if (tool == nullptr || shelf == nullptr ||
        (tool != shelf->getTool(1, 1) && tool != shelf->getTool(1, 2))) {
        return;
    }
    engine::Touch* touch = tool->getCurrentTouch();
    if (touch == nullptr) {
        return;
    }
    // The delta is the step since the last touch event, not the whole drag, so only a fast stroke
    // counts: a step of 30 on either axis passes, one of exactly 25 does not.
    const engine::Vec2 delta = touch->getDelta();
    // The model has no messy hair: a bone it lacks counts as shown, so this changes nothing here.
    if ((std::fabs(delta.x) > MESS_MOVE || std::fabs(delta.y) > MESS_MOVE) && isBoneShow("mess_hair") &&
        !isBoneShow("wet_hair")) {
        fadeBoneSkinOut("mess_hair", 0.65f);
        fadeBoneSkinIn("wet_hair", 0.65f);
    }
}

void BackSpaScene::toolEnd(Tool* tool) {
    if (tool == nullptr) {
        return;
    }
    if (isAt(tool, 1, 1)) {
        playVoice(PERFECT);
    } else if (isAt(tool, 1, 2)) {
        // Ends the pause that placeSticker set when it accepted a bone. Without this the logic
        // would still be paused at the tool's next use.
        setLogicPause(tool, false);
        if (engine::Sprite* use = tool->getUseSprite()) {
            // placeSticker left this sprite at opacity 0, so it can be put back at its origin
            // first and then fade in there, without a visible jump.
            use->setPosition(tool->getOriginUse());
            fadeIn(use, 1.0f);
        }
    } else if (isAt(tool, 2, 2)) {
        fadeIn(tool->getUseSprite(), 1.0f);
        if (engine::Sprite* overlay = _oilOverlay.get()) {
            overlay->runAction(engine::FadeOut::create(0.75f));
        }
        playVoice(CONDITIONER);
    } else if (isAt(tool, 3, 1)) {
        // Ends the pause from layStone. The rings go as well, because toolBegin draws a new set
        // for the places still free at the next press.
        setLogicPause(tool, false);
        hideTipDot();
        playVoice(HAIRDRIER);
    } else if (isAt(tool, 2, 1)) {
        suncreamFinshParticle();
        playVoice(SCRUB);
    }
}

// --- a bone reported by a tool's logic --------------------------------------------------------------------

void BackSpaScene::logicDone(engine::EventCustom* event) {
    // The user data is an untyped pointer and the cast is not checked at run time, so only events
    // that carry a LogicData may be sent to this handler.
    auto* data = event == nullptr ? nullptr : static_cast<LogicData*>(event->getUserData());
    ToolPageControl* shelf = getToolShelf();
    if (data == nullptr || data->tool == nullptr || shelf == nullptr) {
        return;
    }
    Tool* tool = data->tool;
    const std::string boneName = data->text;  // the report lives only for this call
    engine::Armature* model = getModel();
    engine::Bone* bone = model == nullptr ? nullptr : model->getBone(boneName);
    // The number is worked out from the reported name and later used to build the names of related
    // bones, such as a pimple's marks or a sticker's own bone.
    const int n = boneNumber(boneName);
    engine::SkeletonAnimation* oil = _oilSkeleton.get();
    if (tool == shelf->getTool(1, 1)) {
        treatPimple(tool, bone, n);
    } else if (isAt(tool, 1, 2)) {
        placeSticker(tool, boneName, n);
    } else if (isAt(tool, 2, 1)) {
        spray(tool, bone, boneName);
    } else if (isAt(tool, 2, 2) && oil != nullptr && !oil->isVisible()) {
        // The skeleton's visibility doubles as the "not started yet" flag: startOil shows it, so
        // later reports fall through. The null test here is also what lets startOil use the
        // skeleton without testing it again.
        startOil(tool);
    } else if (isAt(tool, 3, 1)) {
        layStone(tool, bone, boneName);
    }
}

void BackSpaScene::treatPimple(Tool* tool, engine::Bone* bone, int n) {
    pay(tool);
    // The tag on the bone is the only record that it has been treated. A repeated report stops
    // here and neither raises the counter nor makes a second sprite.
    if (bone == nullptr || bone->getTag() == PIMPLE_TAG) {
        return;
    }
    bone->setTag(PIMPLE_TAG);
    playEffect(USE_NAIL);
    // With the limit at 5, the first five pimples are silent here and the sixth plays the sound,
    // as does each one after it.
    if (++counters().pimple > PIMPLES_BEFORE_MAGIC) {
        playMagic();
    }
    fadeBoneSkinOut(PIMPLE_MARKS + std::to_string(n), 1.0f);
    engine::Sprite* pus = engine::Sprite::create(PUS);
    if (pus == nullptr) {
        return;
    }
    const engine::Vec2 at = onUiLayer(getBoneWorldPos(bone));
    pus->setPosition(at);
    // Starts at nothing so that the ScaleTo below has something to grow from.
    pus->setScale(0);
    addToUILayer(pus, UI_SPRITE_Z);
    // The move ends where the sprite already stands, so only the growth is seen. The sprite lives
    // 0.15 + 0.45 + 0.65 = 1.25 s and then removes itself, so nothing has to keep track of it.
    pus->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(0.1f, at), engine::ScaleTo::create(0.15f, 1.0f)),
        engine::DelayTime::create(0.45f), engine::FadeOut::create(0.65f), engine::RemoveSelf::create()));
}

void BackSpaScene::placeSticker(Tool* tool, const std::string& boneName, int n) {
    pay(tool);
    // The pause lasts until toolEnd, which limits a press to one sticker.
    setLogicPause(tool, true);
    if (engine::Sprite* use = tool->getUseSprite()) {
        // Hidden through opacity rather than visibility, because toolEnd brings the sprite back
        // with a fade.
        use->setOpacity(0);
    }
    ToolManager* router = ToolManager::getInstance();
    // Done before the bone is looked up, so the tool's after state is applied even when the model
    // turns out to have no place for a sticker.
    router->executeEffect(tool, tool->getAfterState(), router->getAfterNames(), router->isActive(tool));

    // A model without the sticker's bone, or a bone showing nothing, takes no sticker.
    const std::string stickerBone = STICKER_BONE + std::to_string(n);
    engine::Armature* model = getModel();
    engine::Bone* bone = model == nullptr ? nullptr : model->getBone(stickerBone);
    engine::Node* display = bone == nullptr ? nullptr : bone->getDisplayRenderNode();
    if (display == nullptr) {
        return;
    }
    // The centre is a point in the display node's own space. It goes through the node's transform
    // to world space and from there into the UI layer, where the sticker will be a child. The
    // member is set before showStickerPrompt runs.
    _stickerPosition = onUiLayer(bone->getDisplayNodeToWorldTransform().apply(display->getContentCentre()));
    engine::log("%s : %s", "logicDone", ("===============>bone index:" + std::to_string(n)).c_str());
    engine::Sprite* sticker = engine::Sprite::create(STICKER);
    if (sticker == nullptr) {
        return;
    }
    sticker->setPosition(_stickerPosition);
    addToUILayer(sticker, UI_LOW_Z);
    showStickerPrompt();
    // The handler outlives this call, so it holds its own copy of boneName. The reference passed
    // in points to a local of logicDone that is gone by the time a touch arrives.
    NodeHelper::getInstance()->addNodeEvent(
        sticker,
        [this, boneName](NodeHelper::_EventParams params) {
            auto* target = params.getRef<engine::Sprite*>();
            // Without a touch the delta is zero, which can never exceed PEEL_MOVE, so such an
            // event cannot start the peel.
            const engine::Vec2 delta =
                params.touch == nullptr ? engine::Vec2::ZERO : params.touch->getDelta();
            if (target != nullptr) {
                peelSticker(target, params.type, delta, boneName);
            }
        },
        true);
}

void BackSpaScene::peelSticker(engine::Sprite* sticker, int phase, const engine::Vec2& delta,
                               const std::string& boneName) {
    // Phase 1 is treated as the drag and phase 2 as the release. Only sideways movement counts, to
    // the left or to the right, and the tag is set at once so that the following drag events do
    // not start the peel again.
    if (phase == 1 && std::fabs(delta.x) > PEEL_MOVE && sticker->getTag() != PEELED_TAG) {
        sticker->setTag(PEELED_TAG);
        playEffect(DROP);
        // Two frames of 0.5 s make 1 s, then come a wait of 0.5 s and a slide of 1 s to the right
        // with a fade. The sticker removes itself 2.5 s after the peel began.
        engine::Animation* peel = engine::Animation::create();
        peel->addSpriteFrameWithFile(STICKER);
        peel->addSpriteFrameWithFile(STICKER_PEELED);
        peel->setDelayPerUnit(0.5f);
        sticker->runAction(
            engine::Sequence::create(engine::Animate::create(peel), engine::DelayTime::create(0.5f),
                                     engine::Spawn::create(engine::MoveBy::create(1.0f, engine::Vec2(800, 0)),
                                                           engine::FadeOut::create(1.0f)),
                                     engine::RemoveSelf::create()));
        // This is the bone the tool's logic reported, not the "sticker_" bone that gave the
        // sticker its position.
        fadeBoneSkinOut(boneName, 0.1f);
    } else if (phase == 2) {
        // With the limit at 3, the fourth release is the first to bring the finish. Its delay runs
        // on the scene, because the sticker removes itself and would take its own actions with it.
        if (++counters().stickerRelease > RELEASES_BEFORE_FINISH) {
            runAction(
                engine::Sequence::create(engine::DelayTime::create(0.5f), engine::CallFunc::create([this] {
                                             playMagic();
                                             stikerFinishParticle();
                                         })));
        }
        playVoice(NICELY_DONE);
    }
}

void BackSpaScene::spray(Tool* tool, engine::Bone* bone, const std::string& boneName) {
    pay(tool);
    if (bone == nullptr || bone->getTag() == SPRAYED_TAG) {
        return;
    }
    // Marked before the 3 s fade starts, so a report that comes while the bone is still fading is
    // not counted twice.
    bone->setTag(SPRAYED_TAG);
    RunCounters& counted = counters();
    // Both spray counters rise once per newly sprayed bone, and both limits are 2, so the sound
    // and the sparkle first come with the third bone.
    if (++counted.spraySound > SPRAYS_BEFORE_MAGIC) {
        playMagic();
    }
    fadeBoneSkinOut(boneName, 3.0f);
    if (engine::Sprite* use = tool->getUseSprite()) {
        if (engine::ParticleSystemQuad* water = oneShotParticle(SPRAY_PARTICLE)) {
            // The water is a child of the tool's sprite and so follows it. Its position must
            // therefore be given in that sprite's space.
            water->setPosition(use->convertToNodeSpace(tool->getReponsePos()));
            use->addChild(water);
        }
    }
    if (++counted.spraySparkle > SPRAYS_BEFORE_SPARKLE) {
        if (engine::ParticleSystemQuad* sparkle = oneShotParticle(SPARKLE_PARTICLE)) {
            ZNVisibleRect::setPosition(sparkle, 320, 480, BORDER_CENTER, BORDER_CENTER);
            addToContentLayer(sparkle, 0);
        }
    }
}

void BackSpaScene::startOil(Tool* tool) {
    pay(tool);
    if (engine::Sprite* use = tool->getUseSprite()) {
        // A fade-in from the last toolEnd may still be running on this sprite and would raise the
        // opacity again after it is set to 0. The same holds below for the overlay, which
        // toolBegin fades in over 0.5 s.
        use->stopAllActions();
        use->setOpacity(0);
    }
    if (engine::Sprite* overlay = _oilOverlay.get()) {
        overlay->stopAllActions();
        overlay->setOpacity(0);
    }
    engine::SkeletonAnimation* oil = _oilSkeleton.get();
    // From here on logicDone no longer calls startOil, so the listener below is added only once
    // while the skeleton stays visible.
    oil->setVisible(true);
    oil->setAnimation(OIL_TRACK, OIL_START, false);
    showOilPrompt();
    NodeHelper::getInstance()->addNodeEvent(
        oil, [this](NodeHelper::_EventParams params) { rubOil(params.type); }, true);
}

void BackSpaScene::rubOil(int phase) {
    engine::SkeletonAnimation* oil = _oilSkeleton.get();
    if (phase != 1 || oil == nullptr) {
        return;
    }
    if (++counters().oilRub > RUBS_BEFORE_END) {
        // The listener goes first, so no further rub can reach this branch and start the ending a
        // second time.
        engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(oil);
        oil->setAnimation(OIL_TRACK, OIL_END, false);
        // On the scene itself, so that nothing is called once the scene has gone.
        NodeHelper* helper = NodeHelper::getInstance();
        // The sound comes 1.5 s after the last rub and the particles 3 s after it, both counted
        // from now rather than one after the other.
        helper->delayInvoked(1.5f, playMagic, this);
        helper->delayInvoked(
            3.0f, [this] { oilFinishParticle(); }, this);
    }
}

void BackSpaScene::layStone(Tool* tool, engine::Bone* bone, const std::string& boneName) {
    // Tested before the pause, so passing over a place that already has its stone leaves the logic
    // running and the same press can still reach a free one.
    if (bone == nullptr || bone->getTag() == STONE_TAG) {
        engine::log("%s : %s", "logicDone", ("==================>:" + boneName).c_str());
        return;
    }
    setLogicPause(tool, true);
    bone->setTag(STONE_TAG);
    playEffect(EYEBALL_USE);
    if (++counters().stone > STONES_BEFORE_MAGIC) {
        playMagic();
    }
    engine::Sprite* stone = engine::Sprite::create(STONE);
    if (stone == nullptr) {
        // An empty sprite stands in for a picture that failed to load. The list must still reach
        // STONES, or the payment and the drop would never come.
        stone = engine::Sprite::create();
    }
    stone->setPosition(onUiLayer(getBoneWorldPos(bone)));
    addToUILayer(stone, UI_SPRITE_Z);
    if (engine::Sprite* use = tool->getUseSprite()) {
        use->setVisible(false);
    }
    showBone(boneName);
    // Hiding and showing again rebuilds the rings. The bone was tagged above, so hideTipDot leaves
    // it visible and showTipDot gives it no new ring.
    hideTipDot();
    showTipDot();
    addHotStoneParticle(stone);
    _placedStones.pushBack(stone);
    // Each bone adds one stone at most, thanks to its tag, so the count equals STONES just once,
    // with the last stone. Unlike the other steps, this one pays only then.
    if (_placedStones.size() == size_t(STONES)) {
        pay(tool);
        runAction(engine::Sequence::create(engine::DelayTime::create(1.5f),
                                           engine::CallFunc::create([this] { dropStone(); })));
    }
}

// --- the hot stones ---------------------------------------------------------------------------------------

void BackSpaScene::showTipDot() {
    // Once the stones have dropped, a new press of the tool must not bring the places back.
    if (_stoneDropped) {
        return;
    }
    engine::Armature* model = getModel();
    for (int i = 1; i <= STONES; ++i) {
        const std::string name = STONE_BONE + std::to_string(i);
        showBone(name);
        engine::Bone* bone = model == nullptr ? nullptr : model->getBone(name);
        if (bone == nullptr || bone->getTag() == STONE_TAG) {
            continue;
        }
        engine::Sprite* ring = engine::Sprite::create(DOT_RING);
        if (ring == nullptr) {
            continue;
        }
        ring->setPosition(onUiLayer(getBoneWorldPos(bone)));
        addToUILayer(ring, UI_LOW_Z);
        // One round takes 1.5 s: 1 s of growing and fading, then 0.5 s unseen. The two actions of
        // zero length reset the ring to scale 0 and full opacity, so later rounds grow from
        // nothing while the first grows from normal size. It ends only when the ring is removed.
        ring->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::Spawn::create(engine::ScaleTo::create(1.0f, 1.5f), engine::FadeOut::create(1.0f)),
            engine::DelayTime::create(0.5f), engine::ScaleTo::create(0, 0), engine::FadeIn::create(0))));
        _tipDots.pushBack(ring);
    }
}

void BackSpaScene::hideTipDot() {
    // The list of rings tells whether the places are on show. A second call in a row, as from
    // layStone and then toolEnd after the last stone, finds it empty and leaves the bones alone.
    if (_tipDots.empty()) {
        return;
    }
    for (engine::Sprite* ring : _tipDots) {
        ring->removeFromParent();
    }
    _tipDots.clear();
    // The places without a stone go; a laid stone's bone stays under its stone.
    engine::Armature* model = getModel();
    for (int i = 1; i <= STONES; ++i) {
        const std::string name = STONE_BONE + std::to_string(i);
        engine::Bone* bone = model == nullptr ? nullptr : model->getBone(name);
        if (bone != nullptr && bone->getTag() != STONE_TAG) {
            hideBone(name);
        }
    }
}

void BackSpaScene::dropStone() {
    // Set before anything moves, so showTipDot stays off during the drop as well as after it.
    _stoneDropped = true;
    for (int i = 1; i <= STONES; ++i) {
        // Here the bones under laid stones go too, as they would otherwise be uncovered when the
        // stones leave.
        hideBone(STONE_BONE + std::to_string(i));
    }
    for (size_t i = 0; i < _placedStones.size(); ++i) {
        engine::Sprite* stone = _placedStones.at(i);
        // The stones go one by one: the start times are 0, 1.5 and 3 s and so on, and each needs
        // 0.5 s to rise by 25 and 1 s to fall by 550, so one is gone when the next begins. The
        // scene runs the waits, the stone its own movement.
        runAction(engine::Sequence::create(
            engine::DelayTime::create(float(i) * 1.5f), engine::CallFunc::create([stone] {
                stone->runAction(engine::Sequence::create(engine::MoveBy::create(0.5f, engine::Vec2(0, 25)),
                                                          engine::MoveBy::create(1.0f, engine::Vec2(0, -550)),
                                                          engine::RemoveSelf::create()));
            })));
    }
}

// --- the particles ----------------------------------------------------------------------------------------

void BackSpaScene::addHotStoneParticle(engine::Node* stone) {
    if (stone == nullptr) {
        return;
    }
    if (engine::ParticleSystemQuad* steam = engine::ParticleSystemQuad::create(HOT_PARTICLE)) {
        steam->setPosition(stone->getContentCentre());
        // As a child the steam moves with the stone and goes when it is removed. The order of -1
        // puts it behind the stone.
        stone->addChild(steam, -1);
    }
}

void BackSpaScene::stikerFinishParticle() {
    if (engine::ParticleSystemQuad* done = oneShotParticle(DONE_PARTICLE)) {
        addToContentLayer(done, DONE_PARTICLE_Z);
        ZNVisibleRect::setPosition(done, 320, 480, BORDER_CENTER, BORDER_CENTER);
    }
}

void BackSpaScene::suncreamFinshParticle() {
    stikerFinishParticle();
}

void BackSpaScene::oilFinishParticle() {
    engine::SkeletonAnimation* oil = _oilSkeleton.get();
    // Called 3 s after the last rub, so the skeleton is looked up and tested again rather than
    // assumed to be there still.
    if (oil == nullptr) {
        return;
    }
    if (engine::ParticleSystemQuad* done = oneShotParticle(DONE_PARTICLE)) {
        done->setPosition(engine::Vec2(0, 300));
        // Being a child of the skeleton, the effect is placed in its space: 300 above its origin,
        // not above the screen's.
        oil->addChild(done);
    }
}
