// The release platform of this build, recorded once at launch and asked by the screens that offer
// platform-dependent buttons. Process-wide static state; engine thread only.
#pragma once

#include <cstdint>

class GamePlatform {
  public:
    // Release platforms 0 to 3. Given to isReleasePlatform, 1 stands for the group of platforms 2 and 3.
    using Platform = int32_t;

    // Records the platform. Meant to be called once: a second call asserts, and still replaces it.
    static void setPlatform(Platform platform);
    static Platform getReleasePlatform();
    // For 1: whether the platform is 2 or 3; for any other value: whether the platform equals it.
    static bool isReleasePlatform(Platform platform);
    // Back to platform 0, not yet recorded, as at program start. The game never calls it; the test support
    // does before each test.
    static void resetState();

  private:
    static Platform _eReleasePlatform;
    static bool _firstCallPending;
};
