// Release platform state: platform 0 until launch records another.
#include "component/config/GamePlatform.h"

#include "engine/base/Log.h"

// Holds the platform in two statics shared by all callers: setPlatform writes both, the queries
// read only the number, and resetState restores the starting pair.
GamePlatform::Platform GamePlatform::_eReleasePlatform = 0;
bool GamePlatform::_firstCallPending = true;

void GamePlatform::setPlatform(Platform platform) {
    ENGINE_ASSERT(_firstCallPending, "This Method Just Invoke Once.");
    _firstCallPending = false;
    _eReleasePlatform = platform;
}

void GamePlatform::resetState() {
    _eReleasePlatform = 0;
    _firstCallPending = true;
}

GamePlatform::Platform GamePlatform::getReleasePlatform() {
    return _eReleasePlatform;
}

bool GamePlatform::isReleasePlatform(Platform platform) {
    if (platform == 1) {
        // With platform 3 recorded, asking for 1 gives true; with 1 itself recorded it gives
        // false.
        return _eReleasePlatform == 2 || _eReleasePlatform == 3;
    }
    return _eReleasePlatform == platform;
}
