// The count-down gift: the stored start and claim, the 0.1 s refresh, the bag on the running scene and the
// claim of the three items.
#include "component/progress/CountDownRewardLayer.h"

#include <cstdio>
#include <utility>

#include "component/helper/NodeHelper.h"
#include "component/progress/CSVItem.h"
#include "component/progress/ClockText.h"
#include "component/progress/CoinLayer.h"
#include "component/progress/KVRManager.h"
#include "component/progress/StoredTime.h"
#include "component/progress/TableNumber.h"
#include "depends/component/ui/PopupHelper.h"
#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/Widget.h"

using engine::Node;

namespace {

// Runs a timed gift: a button with a clock, a bag that opens from it, and a one-time claim of
// three catalogue items. The start time is kept in the user store, so the wait goes on across
// restarts, and a scheduled refresh compares it with the current time until the wait is over. The
// bag sits on the running scene, not under the layer, so the two can disappear in either order and
// their callbacks hold weak pointers. A claim needs _timeOver, which only the refresh sets, and it
// ends with the layer removing itself.
constexpr const char* LAYOUT = "res/countdown.csb";
constexpr const char* BAG_LAYOUT = "res/quantity_countdown_bag.csb";

constexpr const char* BUTTON_NAME = "btn_countdown";
constexpr const char* COUNT_NAME = "count";
constexpr const char* COUNT_BACK_NAME = "name_bg";
constexpr const char* CLOSE_NAME = "btn_close";
constexpr const char* GET_NAME = "btn_get";

constexpr const char* ENTER_ANIMATION = "btn_in";
constexpr const char* BAG_IN = "in";
constexpr const char* BAG_OUT = "out";

constexpr const char* REFRESH_KEY = "count_down_refresh";
// The item's index is appended, so each scheduled popup step has its own key.
constexpr const char* SHOW_KEY_PREFIX = "key_for_aniamti_";
constexpr float REFRESH_SECONDS = 0.1f;
constexpr int BAG_Z_ORDER = 100;
constexpr const char* AD_PLACEMENT = "main";
// An item's picture: its category's icon folder and its id modulo 100.
constexpr const char* ICON_PICTURE = "content/makeup/%s/icon/%d.png";
constexpr int ICON_NUMBER_MODULO = 100;

void playEffect(const char* path) {
    ZNAudioUtil::getInstance()->playEffect(path, false);
}

engine::UserDefault* store() {
    return engine::UserDefault::getInstance();
}

int64_t nowSeconds() {
    return NodeHelper::getInstance()->currentTimeMillis() / 1000;
}

engine::Scene* runningScene() {
    return engine::Director::getInstance()->getRunningScene();
}

// A null root, a missing name and a node that is no widget all give null, so callers need a single
// test.
engine::ui::Widget* widgetIn(Node* root, const char* name) {
    return root ? dynamic_cast<engine::ui::Widget*>(root->findByName(name)) : nullptr;
}

// Item 22316 gives 22316 % 100 = 16, so the path ends in "icon/16.png" under the folder named by
// the item's sort.
std::string iconPicture(CSVItem* item) {
    char path[256];
    const int number = static_cast<int>(table::leadingInteger(item->getID()) % ICON_NUMBER_MODULO);
    std::snprintf(path, sizeof(path), ICON_PICTURE, item->getSort().c_str(), number);
    return path;
}

}  // namespace

// The list order is the order of the reward popups, one second apart; a longer list also keeps the
// layer on screen longer after a claim.
const std::vector<std::string>& CountDownRewardLayer::getGiftItems() {
    static const std::vector<std::string> items = {"22316", "22416", "22216"};
    return items;
}

CountDownRewardLayer* CountDownRewardLayer::showInNode(Node* parent, int unused) {
    // Once claimed, the gift is not offered again: no layer is built at all.
    if (store()->getBoolForKey(GET_FLAG_KEY, false)) {
        return nullptr;
    }
    if (!parent) {
        engine::log("The count-down gift needs a parent node; it is not shown.");
        return nullptr;
    }
    CountDownRewardLayer* layer = create(parent, unused);
    if (!layer) {
        return nullptr;
    }
    return PopupHelper::showOn(parent, Z_ORDER, layer, &CountDownRewardLayer::showCountDownRewardLayer);
}

CountDownRewardLayer* CountDownRewardLayer::create(Node* parent, int unused) {
    auto* layer = new CountDownRewardLayer();
    return PopupHelper::created(layer, layer->init(parent, unused));
}

bool CountDownRewardLayer::init(Node* /*parent*/, int /*unused*/) {
    return initWithCSBFile(LAYOUT);
}

void CountDownRewardLayer::showCountDownRewardLayer() {
    engine::ui::Timeline* timeline = getActionTimeLine();
    if (!timeline) {
        return;
    }
    // Drops a last-frame callback left from an earlier animation, so that it does not fire at the
    // end of this one.
    timeline->clearLastFrameCallFunc();
    timeline->play(ENTER_ANIMATION, false);
}

void CountDownRewardLayer::onEnter() {
    StudioLayer::onEnter();
    // A layer that enters again after the wait has ended does not restart the refresh.
    if (!_timeOver) {
        schedule([this](float dt) { refreshCountDownUI(dt); }, REFRESH_SECONDS, REFRESH_KEY);
    }
}

void CountDownRewardLayer::onExit() {
    unschedule(REFRESH_KEY);
    StudioLayer::onExit();
}

// The layer and the bag use the same node names for their clocks, so one method serves both. With
// no bag open the root is null and nothing happens.
void CountDownRewardLayer::showTime(Node* root, bool shown, const std::string& text) {
    if (!root) {
        return;
    }
    auto* count = dynamic_cast<engine::ui::Text*>(root->findByName(COUNT_NAME));
    if (count) {
        count->setVisible(shown);
        if (shown) {
            count->setString(text);
        }
    }
    if (Node* back = root->findByName(COUNT_BACK_NAME)) {
        back->setVisible(shown);
    }
}

void CountDownRewardLayer::refreshCountDownUI(float /*unused*/) {
    const int64_t now = nowSeconds();
    int64_t start = table::leadingInteger(store()->getStringForKey(RECORD_KEY, "0"));
    // A missing record reads as 0 and starts the wait now. The value is flushed at once so that a
    // restart continues this wait instead of beginning a new one.
    if (start == 0) {
        start = now;
        store()->setStringForKey(RECORD_KEY, std::to_string(start));
        store()->flush();
    }
    Node* bag = _bag.get();
    engine::ui::Widget* bagGet = widgetIn(bag, GET_NAME);
    const int64_t end = storedtime::sum(start, COUNT_DOWN_SECONDS);
    // The comparison is strict: if start were 1000 and the wait 60 s, second 1060 would still show
    // "00:00:00" and the gift would open at 1061.
    if (end < now) {
        showTime(getRootNode(), false, "");
        unschedule(REFRESH_KEY);
        // The hand goes on once: the refresh that opens a bag later runs this branch again.
        if (!_timeOver) {
            if (Node* button = widgetIn(getRootNode(), BUTTON_NAME)) {
                NodeHelper::getInstance()->addGuidanceToNode(button);
            }
        }
        // Set after the test above, which relies on the old value to add the guiding hand just
        // once. claimGift refuses to run until this is true.
        _timeOver = true;
        showTime(bag, false, "");
        if (bagGet) {
            bagGet->setEnabled(!_claimed);
        }
        return;
    }
    const std::string left = getTimeString(storedtime::difference(end, now));
    showTime(getRootNode(), true, left);
    showTime(bag, true, left);
    if (bagGet) {
        // Repeated on each refresh, so an open bag keeps its claim button disabled for as long as
        // the clock runs.
        bagGet->setEnabled(false);
    }
}

std::string CountDownRewardLayer::getTimeString(int64_t seconds) {
    return clocktext::hoursMinutesSeconds(seconds);
}

void CountDownRewardLayer::updateCountDownRecord() {
    store()->setStringForKey(RECORD_KEY, std::to_string(nowSeconds()));
    store()->flush();
}

void CountDownRewardLayer::onButtonClick(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* node = dynamic_cast<Node*>(sender);
    // A press reports several touch events; acting on the end alone opens the bag once per tap.
    if (type == engine::ui::TouchEventType::ENDED && node && node->getName() == BUTTON_NAME) {
        showCountDownRewardAnimation();
    }
}

void CountDownRewardLayer::showCountDownRewardAnimation() {
    engine::Scene* scene = runningScene();
    // One bag at a time: the pointer is cleared when the closing animation finishes, and until
    // then further taps on the button do nothing.
    if (_bag || !scene) {
        return;
    }
    ZNAdsManager::getInstance()->showFullAds(AD_PLACEMENT);
    playEffect(ZNAudioUtil::CLICK_SOUND);
    Node* bag = NodeHelper::getInstance()->loadCSB(BAG_LAYOUT);
    if (!bag) {
        return;
    }
    // The size must be set before the layout pass, which places the bag's widgets according to it.
    bag->setContentSize(engine::Director::getInstance()->getVisibleSize());
    engine::ui::doLayoutTree(bag);
    scene->addChild(bag, BAG_Z_ORDER);
    _bag = bag;
    engine::ui::Timeline* timeline = NodeHelper::getInstance()->getActionTimeLine(BAG_LAYOUT, bag);
    _bagTimeline = timeline;
    if (timeline) {
        timeline->play(BAG_IN, false);
    }
    // Fills in the clock without waiting for the next tick. After the wait has ended the schedule
    // is gone, so this call is the one that enables the claim button.
    refreshCountDownUI(0);

    // The bag calls the layer only while the layer exists; a bag left without it closes at any tap.
    engine::WeakPtr<CountDownRewardLayer> self(this);
    engine::WeakPtr<Node> open(bag);
    auto route = [self, open](engine::Ref* sender, engine::ui::TouchEventType touch) {
        if (CountDownRewardLayer* layer = self.get()) {
            layer->onCountDownBagButtonClick(sender, touch);
        } else if (Node* orphan = open.get(); orphan && touch == engine::ui::TouchEventType::ENDED) {
            orphan->removeFromParent();
        }
    };
    // Both buttons share one handler, which tells them apart by node name.
    for (const char* name : {CLOSE_NAME, GET_NAME}) {
        if (engine::ui::Widget* button = widgetIn(bag, name)) {
            button->addTouchEventListener(route);
        }
    }
}

void CountDownRewardLayer::onCountDownBagButtonClick(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* node = dynamic_cast<Node*>(sender);
    // Taps during the closing animation are ignored, so the bag cannot be claimed or closed again
    // on its way out.
    if (type != engine::ui::TouchEventType::ENDED || !node || _bagClosing) {
        return;
    }
    if (node->getName() == CLOSE_NAME) {
        removeCountDownBag();
    } else if (node->getName() == GET_NAME) {
        claimGift();
    }
}

void CountDownRewardLayer::removeCountDownBag() {
    closeBag(false);
}

void CountDownRewardLayer::claimGift() {
    // Guards against a second claim and against one before the refresh has found the wait over.
    if (_claimed || !_timeOver) {
        return;
    }
    _claimed = true;
    if (engine::ui::Widget* get = widgetIn(_bag.get(), GET_NAME)) {
        get->setEnabled(false);
    }
    playEffect(ZNAudioUtil::CLICK_SOUND);
    KVRManager* catalogue = KVRManager::getInstance();
    const std::vector<std::string>& items = getGiftItems();
    // Purchases are made here, at once; only the popups are delayed, by 0, 1 and 2 s. If the layer
    // goes away before its popups have shown, the items have still been purchased.
    for (size_t i = 0; i < items.size(); ++i) {
        CSVItem* item = catalogue->findCSVItem(items[i]);
        std::string picture;
        if (item) {
            picture = iconPicture(item);
        } else {
            engine::log("The count-down gift's item %s is not in the catalogue; it is skipped.",
                        items[i].c_str());
        }
        // With three items this is true for index 2, so the layer is removed 2 s after the claim.
        const bool last = i + 1 == items.size();
        // The last step removes the layer even when its item was skipped.
        scheduleOnce(
            [this, picture, last](float) {
                if (!picture.empty()) {
                    showGetAnimation(picture);
                }
                if (last) {
                    // Removal can drop the last reference to the layer while its own callback is
                    // still running; the guard keeps it alive until the block ends.
                    engine::RetainGuard keep(this);
                    removeFromParent();
                }
            },
            static_cast<float>(i), SHOW_KEY_PREFIX + std::to_string(i));
        if (item) {
            catalogue->purchase(items[i]);
        }
    }
    // Written after the purchase loop: until this flag is stored, showInNode goes on offering the
    // gift.
    store()->setBoolForKey(GET_FLAG_KEY, true);
    store()->flush();
    updateCountDownRecord();
    closeBag(true);
}

void CountDownRewardLayer::closeBag(bool claimed) {
    Node* bag = _bag.get();
    if (!bag || _bagClosing) {
        return;
    }
    _bagClosing = true;
    engine::WeakPtr<CountDownRewardLayer> self(this);
    engine::WeakPtr<Node> closing(bag);
    // Shared by the animated and the immediate close. The layer's bag state is cleared first, so
    // that the button can open a new bag, except after a claim, when its touch is switched off.
    // Either object may be gone by the time this runs, so each is checked separately.
    auto finish = [self, closing, claimed] {
        if (CountDownRewardLayer* layer = self.get()) {
            layer->_bag.reset();
            layer->_bagTimeline.reset();
            layer->_bagClosing = false;
            if (claimed) {
                if (engine::ui::Widget* button = widgetIn(layer->getRootNode(), BUTTON_NAME)) {
                    button->setTouchEnabled(false);
                }
            }
        }
        if (Node* node = closing.get()) {
            node->removeFromParent();
        }
    };
    engine::ui::Timeline* timeline = _bagTimeline.get();
    // With no animation there is no last frame to wait for, so the cleanup runs directly;
    // otherwise _bagClosing would stay set and block further taps.
    if (!timeline) {
        finish();
        return;
    }
    // Hooked before the animation starts, so its end is sure to reach the cleanup.
    NodeHelper::callOnceAtLastFrame(timeline, finish);
    timeline->play(BAG_OUT, false);
}

void CountDownRewardLayer::showGetAnimation(const std::string& picture) {
    // Each gift item is shown as a quantity of 1, with its picture in place of the star.
    CoinLayer::showAmountPopup(1, picture);
}
