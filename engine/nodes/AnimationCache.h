// Named frame animations, kept for the whole process (scenes fill it and later scenes replace entries by
// name). Singleton on the engine thread; destroyInstance() for a fresh engine in tests.
#pragma once

#include <string>

#include "engine/base/Map.h"

namespace engine {

class Animation;

class AnimationCache {
  public:
    static AnimationCache* getInstance();
    static void destroyInstance();

    // Replaces an animation kept under the same name.
    void addAnimation(Animation* animation, const std::string& name);
    // Null (logged) when there is none.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    size_t getAnimationCount() const { return _animations.size(); }

  private:
    AnimationCache() = default;

    Map<std::string, Animation*> _animations;
};

}  // namespace engine
