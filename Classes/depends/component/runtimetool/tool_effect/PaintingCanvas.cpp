// Finding, making and fading the bone canvases the painting logics share.
#include "depends/component/runtimetool/tool_effect/PaintingCanvas.h"

#include "depends/component/runtimetool/tool_core/ToolBean.h"
#include "depends/component/smearnode/SmearBone.h"
#include "engine/base/Log.h"
#include "engine/base/WeakPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/skeleton/Armature.h"

// Leads from a bean to its armature, then to the named bone, and puts a canvas there; each lookup
// answers null on failure, and boneOf accepts a null armature, so the two can be chained. Fading
// works on the canvas's inner picture, with a final callback that clears the canvas itself.
engine::Armature* PaintingCanvas::armatureOf(const ToolBean* bean) {
    auto* armature = bean ? dynamic_cast<engine::Armature*>(bean->model.get()) : nullptr;
    if (!armature) {
        engine::log("传入数据与逻辑处理类所需数据不符...");
    }
    return armature;
}

engine::Bone* PaintingCanvas::boneOf(engine::Armature* armature, const ToolBean* bean, bool report) {
    engine::Bone* bone = armature && bean ? armature->getBone(bean->boneName) : nullptr;
    if (!bone && report) {
        engine::log("逻辑要操作的骨骼不存在：%s", bean ? bean->boneName.c_str() : "");
    }
    return bone;
}

SmearBone* PaintingCanvas::makeOn(engine::Bone* bone, const std::string& targetPath,
                                  const std::string& brushPath) {
    SmearBone* canvas = SmearBone::createWithBone(bone, targetPath, brushPath);
    if (canvas) {
        canvas->antiAliasing();
    }
    return canvas;
}

namespace {

// Tag of the fade on a canvas picture: a new fade replaces one still running.
constexpr int FADE_ACTION_TAG = 0x5E4A;

bool armatureOnStage(SmearBone* canvas) {
    engine::Bone* bone = canvas->getBone();
    return bone && bone->getArmature() && bone->getArmature()->isRunning();
}

}  // namespace

void PaintingCanvas::fadeOut(SmearBone* canvas, float seconds) {
    if (!canvas) {
        return;
    }
    // Actions run only on nodes on stage; a display is on stage only while its armature is.
    if (!canvas->isRunning()) {
        canvas->onEnter();
        canvas->onEnterTransitionDidFinish();
    }
    engine::WeakPtr<SmearBone> weak(canvas);
    // Held weakly because the bone's display list may drop the canvas before the fade ends; the
    // callback then does nothing.
    auto* clear = engine::CallFunc::create([weak] {
        SmearBone* faded = weak.get();
        if (!faded) {
            return;
        }
        faded->clearSelf();
        // Undoes the entry made by hand. If the armature has come on stage during the fade, the
        // canvas stays running with it.
        if (faded->isRunning() && !armatureOnStage(faded)) {
            faded->onExitTransitionDidStart();
            faded->onExit();
        }
    });
    engine::Sprite* picture = canvas->getSprite();
    // The replaced fade never reaches its callback, so only the new one clears the canvas and
    // takes it off stage.
    picture->stopActionByTag(FADE_ACTION_TAG);
    // Fade and tint share one duration, so with 0.3 s both end together and the clearing follows,
    // when the picture is already invisible.
    engine::Action* fade = engine::Sequence::create(
        {engine::Spawn::create(
             {engine::FadeOut::create(seconds), engine::TintTo::create(seconds, engine::Color3B(0, 0, 0))}),
         clear});
    fade->setTag(FADE_ACTION_TAG);
    picture->runAction(fade);
}
