// The activity grids' adapter: lock, watch-video and star-price badges by the catalogue's lock kind.
#include "depends/component/gridview/KVRAdapter.h"

#include <cstdio>

#include "component/progress/KVRManager.h"
#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "depends/znlibrary/systemfunction/ZNSystemFunction.h"
#include "engine/base/Log.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/Sprite.h"

using engine::Node;
using engine::Vec2;

namespace {

constexpr int VIDEO_UNLOCK = 1;
constexpr int STAR_UNLOCK = 2;
constexpr float WIDE_ITEM = 105.0f;
constexpr float WIDE_ITEM_SCALE = 1.5f;
constexpr const char* REWARD_PLACEMENT = "freeElement";
constexpr const char* DIGIT_ATLAS = "ui/public/lock_star_digit.png";
constexpr int DIGIT_WIDTH = 14;
constexpr int DIGIT_HEIGHT = 18;

// Does nothing when the item has no child with that tag.
void removeChildTagged(Node* item, int tag) {
    if (Node* child = item->getChildByTag(tag)) {
        item->removeChild(child);
    }
}

}  // namespace

// The picture paths must be set before any item is decorated, since addBadge loads them at that
// moment.
KVRAdapter* KVRAdapter::createWithFiles(GridView* grid, const std::string& lockImage,
                                        const std::string& videoImage, const std::string& starImage,
                                        const std::string& markImage) {
    auto* adapter = new KVRAdapter(grid, lockImage, markImage);
    adapter->setRewardPath(videoImage);
    adapter->setCoinPath(starImage);
    adapter->autorelease();
    return adapter;
}

KVRAdapter::KVRAdapter(GridView* grid, std::string lockImage, std::string markImage)
    : IAPAdapter(grid, std::move(lockImage), std::move(markImage)) {}

KVRAdapter::~KVRAdapter() = default;

Node* KVRAdapter::getItem(long i) const {
    if (i < 0 || i >= getCount()) {
        return nullptr;
    }
    return items().at(static_cast<size_t>(i));
}

// Runs from setData once the new category is current, and goes through the virtual setter, so a
// subclass that overrides it hears of the reset.
void KVRAdapter::categoryChanged() {
    setLastSelected(0);
}

// The result is 1-based while getItem takes a 0-based position, so getItem(getIndexByNode(item) -
// 1) leads back to the same item.
long KVRAdapter::getIndexByNode(Node* item) const {
    if (!item || isEmpty()) {
        return -1;
    }
    const long index = items().getIndex(item);
    return index < 0 ? -1 : index + 1;
}

// The grid lays its items out when it is next drawn, so the position holds only after that draw.
Vec2 KVRAdapter::getItemWorldPos(long n) const {
    Node* item = getItem(n - 1);
    if (!item) {
        engine::log(
            "KVRAdapter: there is no item at position %ld of %ld; the origin stands in for its place.", n,
            getCount());
        return Vec2::ZERO;
    }
    return item->convertToWorldSpace(item->getContentCentre());
}

// Returns null, leaving the item unbadged, when the picture does not load. The place is a fraction
// of the item's content size: on a 200 by 100 item, (0.75, 0.25) puts the badge's centre at (150,
// 25).
engine::Sprite* KVRAdapter::addBadge(Node* item, const std::string& picture, int tag, int zOrder,
                                     const Vec2& at, bool grows) {
    engine::Sprite* badge = engine::Sprite::create(picture);
    if (!badge) {
        return nullptr;
    }
    const engine::Size& size = item->getContentSize();
    badge->setPosition(size.width * at.x, size.height * at.y);
    // The limit is exclusive: an item exactly 105 wide keeps the badge at its normal size.
    if (grows && size.width > WIDE_ITEM) {
        badge->setScale(WIDE_ITEM_SCALE);
    }
    item->addChild(badge, zOrder, tag);
    return badge;
}

// Both badges are taken off first, so repeated calls never stack them and the item ends with at
// most one of the two.
void KVRAdapter::showVideoOrLock(Node* item, bool askNetwork) {
    removeChildTagged(item, VIDEO_TAG);
    removeChildTagged(item, LOCK_TAG);
    // The network is asked only when a video is available and askNetwork is set.
    const bool canWatch = ZNAdsManager::getInstance()->isRewardAvailable(REWARD_PLACEMENT) &&
                          (!askNetwork || ZNSystemFunction().checkNetworkAvailable());
    if (canWatch) {
        addBadge(item, _rewardPath, VIDEO_TAG, _rewardZorder, _rewardPosition, true);
    } else {
        addBadge(item, getLockImage(), LOCK_TAG, _lockZorder, _lockPosition, true);
    }
}

// A star price is a negative amount in the catalogue; zero or more gets no tag. An item that
// already has a tag keeps it, digits included, so a later change of price is not shown.
void KVRAdapter::showPrice(Node* item, long index) {
    const int price = KVRManager::getInstance()->getVGC(getType(), getItemNumber(index));
    if (price >= 0 || item->getChildByTag(COIN_TAG)) {
        return;
    }
    engine::Sprite* badge = addBadge(item, _coinPath, COIN_TAG, _coinZorder, _coinPosition, true);
    if (!badge) {
        return;
    }
    char digits[24];
    // The sign is dropped because the atlas starts at '0': a price of -30 is written as "30".
    // Widening before negating keeps the smallest int from overflowing.
    std::snprintf(digits, sizeof digits, "%lld", -static_cast<long long>(price));
    if (engine::LabelAtlas* label =
            engine::LabelAtlas::create(digits, DIGIT_ATLAS, DIGIT_WIDTH, DIGIT_HEIGHT, '0')) {
        label->setAnchorPoint(Vec2(0.5f, 0.5f));
        label->setPosition(badge->getContentCentre());
        // As a child of the badge, the number grows with it on wide items and goes away when it is
        // removed.
        badge->addChild(label);
    }
}

// Replaces the base version without calling it, so the selection mark is added here too, with its
// own z-order and position. Kinds other than 1 and 2 get no lock or price badge.
void KVRAdapter::itemView(Node* item, long index) {
    if (!item) {
        return;
    }
    const int kind = KVRManager::getInstance()->isFree(getType(), getItemNumber(index));
    if (kind == VIDEO_UNLOCK) {
        showVideoOrLock(item, true);
    } else if (kind == STAR_UNLOCK) {
        showPrice(item, index);
    }
    if (!getMarkImage().empty() && !item->getChildByTag(MARK_TAG)) {
        // The mark never grows with wide items, and stays hidden until showMark picks it.
        if (engine::Sprite* mark =
                addBadge(item, getMarkImage(), MARK_TAG, _selectedZorder, _selectedPosition, false)) {
            mark->setVisible(false);
        }
    }
}

// Star-priced items are left as they are: only kinds 0 and 1 change anything here.
void KVRAdapter::itemRefresh(Node* item, long index) {
    if (!item) {
        return;
    }
    const int kind = KVRManager::getInstance()->isFree(getType(), getItemNumber(index));
    if (kind == 0) {
        for (int tag : {LOCK_TAG, VIDEO_TAG, COIN_TAG}) {
            if (Node* badge = item->getChildByTag(tag)) {
                item->removeChild(badge);
                return;
            }
        }
    } else if (kind == VIDEO_UNLOCK) {
        // The network is not asked on a refresh, so an item first shown with a lock while offline
        // turns to the watch-video badge once a video counts as available.
        showVideoOrLock(item, false);
    }
}

void KVRAdapter::notify(Node* item, TouchEventType type) {
    if (_touchEventCall) {
        // Calls a copy, so the function may replace itself through setTouchEventCall without being
        // destroyed while it runs.
        const TouchEventCall call = _touchEventCall;
        call(item, type);
    }
}

// The base class handles the press first, so the touch function runs after it; the other two touch
// handlers keep the same order.
void KVRAdapter::itemDown(Node* item) {
    IAPAdapter::itemDown(item);
    notify(item, ITEM_DOWN);
}

void KVRAdapter::itemUp(Node* item) {
    IAPAdapter::itemUp(item);
    notify(item, ITEM_UP);
}

void KVRAdapter::itemCancel(Node* item) {
    IAPAdapter::itemCancel(item);
    notify(item, ITEM_CANCELLED);
}
