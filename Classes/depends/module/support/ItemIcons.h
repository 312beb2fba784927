// The item grid's icons of every category an activity has shown, loaded once per category from the numbered
// pictures of the category's icon folder ("<folder>/1.png" up to the folder's file count, as the asset
// listing reports it). A picture that does not load is left out, so later icons move up one place; the list
// therefore also keeps which catalogue item each place shows, and the grid's clicks, prices and badges go
// through it. Entries are never replaced or removed. Engine thread only.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Vector.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}  // namespace engine

class KVRAdapter;

class ItemIcons {
  public:
    // Makes the grid item of a loaded icon (the icon itself, or a node holding it) for catalogue item
    // `number`.
    using Dress = std::function<engine::Node*(engine::Sprite* icon, int number)>;

    bool isLoaded(const std::string& category) const { return _entries.count(category) != 0; }
    // The icons of a category loaded so far; empty when it is not loaded.
    engine::Vector<engine::Node*> icons(const std::string& category) const;
    // The catalogue item number of each place of the category's icons, in order; empty when not loaded.
    std::vector<long> itemNumbers(const std::string& category) const;
    // The catalogue item number shown at 1-based `position` of the category's grid; the position itself
    // when the category is not loaded or the position lies outside its icons.
    long itemAt(const std::string& category, long position) const;

    // Loads the category's icons from `folder` (logging "icon count = %d") unless it is loaded already, and
    // answers its items: each icon, or what `dress` makes of it.
    engine::Vector<engine::Node*> load(const std::string& category, const std::string& folder,
                                       const Dress& dress = nullptr);
    // The adapter shows `icons` as the category (with the item number of each place) and marks the
    // category's remembered item; asserts "数据适配器Apdapter未初始化" without an adapter.
    void showIn(KVRAdapter* adapter, const engine::Vector<engine::Node*>& icons,
                const std::string& category) const;

  private:
    struct Entry {
        engine::Vector<engine::Node*> icons;  // retains its nodes
        std::vector<long> items;
    };
    std::unordered_map<std::string, Entry> _entries;
};
