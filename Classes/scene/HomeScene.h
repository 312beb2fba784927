// PLACEHOLDER title screen. The start-up replaces the launch splash with it, and the scene switcher builds it
// for scene type 0, so the game reaches a title; it shows only the game's name. The real title screen (its
// layout "res/home.csb", the play button, the first-run story, the quit dialog) replaces this class.
// Engine thread only.
#pragma once

#include "depends/component/ui/DGLayer.h"

namespace engine {
class Scene;
}  // namespace engine

class HomeScene : public DGLayer {
  public:
    // A scene named "HomeScene" holding a new title screen.
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(HomeScene)

    bool init() override;

  protected:
    HomeScene() = default;
};
