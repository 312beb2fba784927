// Decoration ownership: the stored flags and their two lists.
#include "scene/HomeDecoManager.h"

#include <string>

#include "depends/component/data/InstanceSlot.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"

HomeDecoManager* HomeDecoManager::getInstance() {
    return InstanceSlot<HomeDecoManager, AtExit::FREE>::get([] { return new HomeDecoManager(); });
}

void HomeDecoManager::destroyInstance() {
    InstanceSlot<HomeDecoManager, AtExit::FREE>::drop();
}

std::string HomeDecoManager::keyOf(int id) {
    // Id 12 is stored under "key_deco_12". Changing this form would lose the decorations already
    // saved on a device.
    return "key_deco_" + std::to_string(id);
}

void HomeDecoManager::initData() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    for (int part = 0; part < PART_COUNT; ++part) {
        // Written before the scan below, so the default decorations always land in the owned list,
        // even at the first start. For other ids a key not yet stored reads as not owned.
        store->setBoolForKey(keyOf(DEFAULT_DECO_IDS[part]), true);
        _decorationedIdx[part] = DEFAULT_DECO_IDS[part];
    }
    store->flush();
    // Rebuilt from nothing, so that each id stands in exactly one list even if this ran twice.
    _existHomeDecoIdx.clear();
    _notExistHomeDecoIdx.clear();
    for (int id = FIRST_DECO_ID; id <= LAST_DECO_ID; ++id) {
        (store->getBoolForKey(keyOf(id), false) ? _existHomeDecoIdx : _notExistHomeDecoIdx).push_back(id);
    }
}

void HomeDecoManager::pkWinRandomIcon() {
    if (_notExistHomeDecoIdx.empty()) {
        return;
    }
    // The remainder keeps the position inside the list: with 5 entries left, a draw of 13 gives
    // position 3. An empty list would mean dividing by zero, hence the return above.
    size_t position = static_cast<size_t>(engine::Chance::rand()) % _notExistHomeDecoIdx.size();
    int id = _notExistHomeDecoIdx[position];
    engine::log("-----------------debug-------------send present %d", id);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(keyOf(id), true);
    store->flush();
    _existHomeDecoIdx.push_back(id);
    // Only the other list has changed since the draw, so the position still points at the same id.
    _notExistHomeDecoIdx.erase(_notExistHomeDecoIdx.begin() + static_cast<std::ptrdiff_t>(position));
}
