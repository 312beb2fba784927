// Transitions: a scene that plays for a duration on its own per-frame update, shows the outgoing then the
// incoming scene, and asks the director to hand over when done. A transition dropped before it finished
// exits and cleans up the scenes it holds (the outgoing one only when it left the stack).
#include "engine/scene/Transition.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Check.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine {

// Plays the change from one scene to another as a scene of its own. initWithDuration() retains the
// incoming scene, start() takes the outgoing one and resets the clock, update() turns elapsed time
// into a fraction for onProgress() and reports the end to the director once, and handOver() closes
// the outgoing scene. Until `_handedOver` is set, the transition answers for both scenes and
// passes its own exit and cleanup on to them; afterwards it leaves them alone. The fade only adds
// an overlay whose opacity follows the fraction.
TransitionScene* TransitionScene::create(float duration, Scene* scene) {
    auto* transition = new TransitionScene();
    if (!transition->initWithDuration(duration, scene)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    ENGINE_CHECK_RETURN(scene, false, "TransitionScene was given no incoming scene.");
    ENGINE_CHECK_RETURN(!dynamic_cast<TransitionScene*>(scene), false,
                        "TransitionScene refused another transition as its incoming scene.");
    if (!Scene::init()) {
        return false;
    }
    // A negative duration becomes 0, which makes the first update() finish the transition.
    _duration = std::max(0.0f, duration);
    setRetained(_inScene, scene);
    return true;
}

TransitionScene::~TransitionScene() {
    clearRetained(_inScene);
    clearRetained(_outScene);
}

void TransitionScene::start(Scene* outgoing) {
    setRetained(_outScene, outgoing);
    _elapsed = 0.0;
    _finished = false;
    // Puts subclasses in their starting state before the first update(), so a fade begins with a
    // clear overlay.
    onProgress(0.0f);
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    scheduleUpdate();
    // The incoming scene is not a child, so Scene::onEnter() does not reach it.
    if (_inScene && !_handedOver) {
        _inScene->onEnter();
    }
}

// The transition's own notices do not reach the scenes it shows; it sends theirs itself.
void TransitionScene::onEnterTransitionDidFinish() {
    Scene::onEnterTransitionDidFinish();
}

void TransitionScene::onExitTransitionDidStart() {
    Scene::onExitTransitionDidStart();
}

void TransitionScene::onExit() {
    Scene::onExit();
    if (_handedOver) {
        return;
    }
    // The running checks keep a scene that has already exited from getting onExit twice.
    if (_outScene && _outScene->isRunning()) {
        _outScene->onExit();
    }
    if (_inScene && _inScene->isRunning()) {
        // The incoming scene has had no exit notice yet and needs both; the outgoing one got its
        // first when the transition began.
        _inScene->onExitTransitionDidStart();
        _inScene->onExit();
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (!_handedOver) {
        Director* director = Director::existingInstance();
        // Without a director there is no stack to hold the outgoing scene, so it is cleaned up
        // too.
        if (_outScene && !(director && director->isSceneInStack(_outScene))) {
            _outScene->cleanup();
        }
        if (_inScene) {
            _inScene->cleanup();
        }
    }
    clearRetained(_outScene);
}

void TransitionScene::update(float dt) {
    if (_finished) {
        return;
    }
    _elapsed += static_cast<double>(dt);
    const double duration = static_cast<double>(_duration);
    // The tolerance absorbs rounding: 0.9999995 s of a 1 s transition counts as done. A duration
    // of 0 is done at once, so the division below is not reached.
    bool done = _elapsed + Scheduler::TIME_TOLERANCE >= duration;
    float fraction = done ? 1.0f : static_cast<float>(_elapsed / duration);
    onProgress(fraction);
    if (done) {
        // Set before calling out, so a further update() cannot report the end a second time.
        _finished = true;
        Director::getInstance()->finishTransition(this);
    }
}

void TransitionScene::handOver() {
    if (_handedOver) {
        return;
    }
    // Set first, so that a later onExit() or cleanup() of the transition does not shut down the
    // incoming scene, which lives on.
    _handedOver = true;
    unscheduleUpdate();
    Director* director = Director::getInstance();
    if (Scene* out = _outScene) {
        // Clearing the member may drop the last reference, and the scene must survive its own
        // onExit() and cleanup().
        RetainGuard keep(out);
        clearRetained(_outScene);
        out->onExit();
        if (!director->isSceneInStack(out)) {
            out->cleanup();
        }
    }
    if (_inScene) {
        _inScene->onEnterTransitionDidFinish();
    }
}

Scene* TransitionScene::getShownScene() const {
    // With a duration of 2, the outgoing scene shows at 0.99 s and the incoming one from 1.0 s.
    // With no outgoing scene or no duration, the incoming one shows from the start.
    if (_outScene && _duration > 0.0f && _elapsed < static_cast<double>(_duration) * 0.5) {
        return _outScene;
    }
    return _inScene;
}

void TransitionScene::visit(Renderer* renderer, const AffineTransform& parentTransform,
                            uint32_t parentFlags) {
    if (Scene* shown = getShownScene()) {
        shown->visit(renderer, parentTransform, parentFlags);
    }
    Scene::visit(renderer, parentTransform, parentFlags);
}

// --- fade ------------------------------------------------------------------------------------------------

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* fade = new TransitionFade();
    if (!fade->initWithDuration(duration, scene, color)) {
        delete fade;
        return nullptr;
    }
    fade->autorelease();
    return fade;
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    if (!TransitionScene::initWithDuration(duration, scene)) {
        return false;
    }
    _color = color;
    return true;
}

void TransitionFade::onProgress(float fraction) {
    // Rises to 1 at the midpoint and falls again: fractions 0.25 and 0.75 both give 0.5, which
    // rounds to 128. The peak falls where getShownScene() switches, so the opaque overlay hides
    // the cut.
    float level = fraction <= 0.5f ? fraction * 2.0f : (1.0f - fraction) * 2.0f;
    _overlayOpacity = static_cast<uint8_t>(std::lround(std::clamp(level, 0.0f, 1.0f) * 255.0f));
}

void TransitionFade::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    TransitionScene::visit(renderer, parentTransform, parentFlags);
    // Comes last, so that the overlay lies over both the shown scene and the transition's
    // children.
    drawOverlay(renderer, parentTransform);
}

}  // namespace engine
