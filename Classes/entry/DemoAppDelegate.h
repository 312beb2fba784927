// The application delegate the load hook makes until the game's own start-up is built: it fixes the design
// size and runs a demo scene that moves, fades, emits particles and writes text, so the library, our Java
// activity and the host can be proven end to end. Engine thread only.
#pragma once

#include "engine/platform/Application.h"

class DemoAppDelegate : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
