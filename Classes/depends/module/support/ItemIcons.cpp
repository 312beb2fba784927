// The grid icons of each category: loaded once from the icon folder, with the item each place shows.
#include "depends/module/support/ItemIcons.h"

#include "depends/component/gridview/KVRAdapter.h"
#include "depends/module/support/ItemPictures.h"
#include "depends/znlibrary/utils/FileUtility.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"

// Keeps two parallel lists per category, the icon nodes and the catalogue number behind each
// place. load fills an entry once and the other methods only read it; looking up an unknown
// category creates no entry.
engine::Vector<engine::Node*> ItemIcons::icons(const std::string& category) const {
    auto it = _entries.find(category);
    return it == _entries.end() ? engine::Vector<engine::Node*>() : it->second.icons;
}

std::vector<long> ItemIcons::itemNumbers(const std::string& category) const {
    auto it = _entries.find(category);
    return it == _entries.end() ? std::vector<long>() : it->second.items;
}

// If pictures 1, 2 and 4 load and 3 does not, the numbers are {1, 2, 4}: position 3 answers 4,
// while position 5 is outside and answers 5.
long ItemIcons::itemAt(const std::string& category, long position) const {
    auto it = _entries.find(category);
    if (it == _entries.end() || position < 1 || position > static_cast<long>(it->second.items.size())) {
        return position;
    }
    return it->second.items[static_cast<size_t>(position - 1)];
}

void ItemIcons::showIn(KVRAdapter* adapter, const engine::Vector<engine::Node*>& icons,
                       const std::string& category) const {
    if (!adapter) {
        ENGINE_ASSERT(false, "数据适配器Apdapter未初始化");
        return;
    }
    // The numbers come from this category's entry, so `icons` must be in the order load gave them.
    adapter->setData(icons, category, itemNumbers(category));
    adapter->defaultChoose();
}

engine::Vector<engine::Node*> ItemIcons::load(const std::string& category, const std::string& folder,
                                              const Dress& dress) {
    auto found = _entries.find(category);
    // The category alone decides: a later call with another folder or `dress` still gets the first
    // call's nodes.
    if (found != _entries.end()) {
        return found->second.icons;
    }
    const int count = FileUtility::getImgFileCount(folder);
    engine::log("icon count = %d", count);
    Entry entry;
    for (int n = 1; n <= count; ++n) {
        if (engine::Sprite* icon = engine::Sprite::create(ItemPictures::icon(folder, n))) {
            engine::Node* item = dress ? dress(icon, n) : icon;
            // Both lists grow together, and a null from `dress` falls back to the plain icon, so
            // places and numbers stay aligned.
            entry.icons.pushBack(item != nullptr ? item : icon);
            entry.items.push_back(n);
        }
    }
    // An empty folder stores an empty entry too, so it counts as loaded and is not tried again.
    return _entries.emplace(category, std::move(entry)).first->second.icons;
}
