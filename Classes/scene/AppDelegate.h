// The application delegate: the object through which the engine starts the game, asks for its drawing
// surface and reports the trips to the background and back. The launch prepares every process-wide table
// and service in a fixed order and runs the splash; when the splash is done the title replaces it directly
// (the only scene change that bypasses the scene switcher). Made by the library's load hook, it lives until
// the process ends. Engine thread only.
#pragma once

#include "engine/platform/Application.h"

class AppDelegate : public engine::Application {
  public:
    static constexpr float DESIGN_WIDTH = 640.0f;
    static constexpr float DESIGN_HEIGHT = 960.0f;
    // The name of the drawing view the delegate makes when the director has none.
    static constexpr const char* VIEW_NAME = "TAVI0002";

    AppDelegate() = default;
    ~AppDelegate() override = default;

    // RGBA 8888, a 24-bit depth buffer and an 8-bit stencil buffer.
    void initGLContextAttrs() override;
    // The launch, in order: view, design size, search paths, the catalogue (rewarded-video unlocks locked
    // again), the level tables, the default clothes, the platform, the default decorations, ads let
    // through, debug aids and statistics off, 1/60 s frames, the splash. Always true.
    bool applicationDidFinishLaunching() override;
    // Stops the frame loop, pauses the music (the engine's audio) and sends "AppResume".
    void applicationDidEnterBackground() override;
    // Restarts the frame loop, resumes the music and clears the free store's video-in-progress flag.
    void applicationWillEnterForeground() override;

    // What the splash calls when it is done: the cross-promotion view, then the title at once.
    static void splashFinished();
};
