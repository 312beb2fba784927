// The fallback every activity grid takes when a watched item video comes back: the item it unlocked is
// chosen only while the grid still shows that item's category, at the place that shows the item. A grid
// moved on to another category, or an item no place shows (an index past the category's items, an icon that
// did not load), chooses nothing; the unlock itself is the listener's to store either way. Engine thread
// only.
#pragma once

#include <functional>
#include <string>

class IAPAdapter;

namespace rewardeditem {

// The 1-based place of the adapter that shows catalogue item `item` of `category`; 0 without an adapter,
// while it shows another category, or when no place shows the item.
long placeOf(const IAPAdapter* adapter, const std::string& category, long item);

// Calls choose(place) with placeOf(adapter, category, item) when that is a place; answers whether it did.
bool choose(const IAPAdapter* adapter, const std::string& category, long item,
            const std::function<void(long place)>& choose);

}  // namespace rewardeditem
