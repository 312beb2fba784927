// The registered scene switcher.
#include "depends/component/ui/SceneSwitcher.h"

#include "engine/base/Log.h"

namespace {

// Keeps one unowned switcher pointer, set by registerSwitcher, read by getInstance and cleared by
// the destructor.
SceneSwitcher* registered = nullptr;

}  // namespace

SceneSwitcher* SceneSwitcher::getInstance() {
    if (registered == nullptr) {
        engine::log("No scene switcher is registered yet: the move between screens is dropped.");
    }
    return registered;
}

SceneSwitcher::~SceneSwitcher() {
    // A replaced switcher destroyed later must leave the newer one registered.
    if (registered == this) {
        registered = nullptr;
    }
}

void SceneSwitcher::registerSwitcher(SceneSwitcher* switcher) {
    registered = switcher;
}
