// The photo screen (scene type 5): an empty screen without a layout of its own that hears the loading
// layer's rewarded-video results ("reward_callback") without acting on them, and returns to the map on the
// back key. Engine thread only.
#pragma once

#include "depends/component/ui/StudioLayer.h"

namespace engine {
class EventCustom;
class EventListenerCustom;
class Scene;
}  // namespace engine

class PhotoScene : public StudioLayer {
  public:
    // A scene holding a new photo screen.
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(PhotoScene)
    // Stops hearing "reward_callback" and drops the textures nothing uses any more.
    ~PhotoScene() override;

    bool init() override;

    // The handler of "reward_callback"; the result is not used.
    virtual void adsCallback(engine::EventCustom* event);
    virtual void adsNotificationCallback(engine::Ref* object);
    // To the map; the key goes no further.
    bool onBackKeyDown() override;

  protected:
    PhotoScene() = default;

  private:
    engine::EventListenerCustom* _rewardListener = nullptr;  // retained
};
