// The animation cache.
#include "engine/nodes/AnimationCache.h"

#include "engine/base/Log.h"
#include "engine/nodes/Animation.h"

namespace engine {

namespace {
// Holds the single cache pointer in a function-local static, which getInstance() fills on first
// use and destroyInstance() empties; the named animations live in that one object.
AnimationCache*& instance() {
    static AnimationCache* cache = nullptr;
    return cache;
}
}  // namespace

AnimationCache* AnimationCache::getInstance() {
    if (!instance()) {
        instance() = new AnimationCache();
    }
    return instance();
}

void AnimationCache::destroyInstance() {
    delete instance();
    // Without this reset the next getInstance() would return the deleted cache instead of making a
    // new, empty one.
    instance() = nullptr;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) {
        log("Cannot keep a null animation under the name %s.", name.c_str());
        return;
    }
    _animations.insert(name, animation);
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    Animation* animation = _animations.at(name);
    if (!animation) {
        log("There is no animation named %s in the animation cache.", name.c_str());
    }
    return animation;
}

void AnimationCache::removeAnimation(const std::string& name) {
    _animations.erase(name);
}

}  // namespace engine
