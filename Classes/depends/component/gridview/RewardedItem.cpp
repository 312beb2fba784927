// The rewarded fallback of the activity grids: the place of a video-unlocked item, if the grid shows it.
#include "depends/component/gridview/RewardedItem.h"

#include "depends/component/gridview/IAPAdapter.h"

namespace rewardeditem {

long placeOf(const IAPAdapter* adapter, const std::string& category, long item) {
    if (adapter == nullptr || item < 1 || adapter->getType() != category) {
        return 0;
    }
    return adapter->getPlaceOfItem(item);
}

bool choose(const IAPAdapter* adapter, const std::string& category, long item,
            const std::function<void(long place)>& choose) {
    const long place = placeOf(adapter, category, item);
    if (place == 0 || !choose) {
        return false;
    }
    choose(place);
    return true;
}

}  // namespace rewardeditem
