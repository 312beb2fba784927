// What the painting logics share about the bone canvases they paint on: the armature and bone a bean names,
// finding the canvas a bone shows (so that every tool working on one bone paints on one canvas), making a
// canvas, and fading one away. Static operations only; engine thread only.
#pragma once

#include <string>

#include "engine/skeleton/Bone.h"

struct ToolBean;
class SmearBone;

namespace engine {
class Armature;
}

class PaintingCanvas {
  public:
    // How long a canvas takes to fade away.
    static constexpr float FADE_SECONDS = 0.3f;

    // The bean's model as an armature; null (logged) when the bean has no model or it is no armature.
    static engine::Armature* armatureOf(const ToolBean* bean);
    // The armature's bone named by the bean; null when there is none (logged when `report`).
    static engine::Bone* boneOf(engine::Armature* armature, const ToolBean* bean, bool report);
    // The bone's shown display when it is a canvas of class T, else null.
    template <class T>
    static T* shownOn(engine::Bone* bone) {
        return bone ? dynamic_cast<T*>(bone->getDisplayRenderNode()) : nullptr;
    }
    // A new canvas installed on the bone, revealing `targetPath` under `brushPath`, its texture sampled
    // smoothly; null when either picture cannot be loaded.
    static SmearBone* makeOn(engine::Bone* bone, const std::string& targetPath, const std::string& brushPath);
    // The canvas picture fades out while tinting to black over `seconds`, then the canvas is cleared. The
    // canvas is taken on stage by hand for the fade when its armature is not, so that the fade runs.
    static void fadeOut(SmearBone* canvas, float seconds = FADE_SECONDS);
};
