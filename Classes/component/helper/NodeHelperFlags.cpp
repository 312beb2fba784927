// The scene helper's stored first-time flags, in the engine's stored settings.
#include "component/helper/NodeHelperFlags.h"

#include "engine/platform/UserDefault.h"

bool NodeHelperFlags::isFirstTimeToDo(const std::string& key) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const bool first = store->getBoolForKey(key, true);
    if (first) {
        store->setBoolForKey(key, false);
        store->flush();
    }
    return first;
}
