// The sign-in popup: the stored streak and claim day, the seven day buttons, the claim through the star
// counter, and the single popup that closes once.
#include "component/progress/DailyBoundsLayer.h"

#include <string>

#include "component/progress/CoinLayer.h"
#include "component/progress/KVRManager.h"
#include "component/progress/StoredTime.h"
#include "component/progress/TableNumber.h"
#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "depends/znlibrary/analytics/ZNAnalysis.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerTouch.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"

using engine::Node;
using engine::Vec2;

namespace {

// Read by initWithCSBFile() in init(); a layout that cannot be loaded makes init() answer false,
// and showInNode() then answers null.
constexpr const char* LAYOUT = "res/daliybonus.csb";
constexpr const char* PANEL_NAME = "Panel";
constexpr const char* GET_NAME = "btn_get";
constexpr const char* CLOSE_NAME = "btn_close";
constexpr const char* DAY_MARK = "day";
constexpr const char* QUANTITY_NAME = "quantity";
constexpr const char* TODAY_NAME = "today";
constexpr const char* TOMORROW = "明天";

// Indexed by day - 1 in getDayReward(), so day 3 reads entry 2 and pays 6 stars. The list needs
// one amount for each of the DAYS: missing ones would be zeros, days that pay nothing.
constexpr int REWARDS[DailyBoundsLayer::DAYS] = {2, 4, 6, 8, 10, 15, 20};

constexpr float FADE_IN_SECONDS = 0.2f;
constexpr float FADE_OUT_SECONDS = 0.45f;
// The wait before the fade-out after a claim; with the 0.45 s fade the callback runs about 1.1 s
// after the press.
constexpr float CLOSE_AFTER_CLAIM_SECONDS = 0.65f;

// The native ad shown under the popup.
constexpr int AD_X = 50;
constexpr int AD_Y = -20;
constexpr int AD_SIDE_MARGIN = 100;
constexpr int AD_HEIGHT = 210;
constexpr const char* AD_PLACEMENT = "daily";

engine::UserDefault* store() {
    return engine::UserDefault::getInstance();
}

// A stored decimal text, "0" when absent; a text without a leading number counts as 0.
int64_t storedNumber(const char* key) {
    return table::leadingInteger(store()->getStringForKey(key, "0"));
}

// Flushes after each write, so both values of a claim are flushed before getDailyReward() starts
// the closing.
void storeNumber(const char* key, int64_t value) {
    store()->setStringForKey(key, std::to_string(value));
    store()->flush();
}

// dayName(3) is "day_3", the name of that day's button in the layout. The name contains DAY_MARK,
// by which onButtonClick() knows the day buttons.
std::string dayName(int day) {
    return "day_" + std::to_string(day);
}

}  // namespace

PopupSlot<DailyBoundsLayer> DailyBoundsLayer::m_pDBLayer;

DailyBoundsLayer* DailyBoundsLayer::showInNode(CoinLayer* counter, bool onlyIfClaimable, Callback callback) {
    if (!counter) {
        engine::log("The sign-in popup needs the scene's star counter to sit on; it is not shown.");
        return nullptr;
    }
    if (m_pDBLayer.isEmpty()) {
        // Nothing is built when it would not be shown, so the slot never names a popup that is not on
        // screen.
        if (onlyIfClaimable && !isBoundsTime()) {
            if (callback) {
                callback();
            }
            return nullptr;
        }
        DailyBoundsLayer* popup = create(std::move(callback));
        if (!popup) {
            return nullptr;
        }
        // The slot's address goes along because the popup is read back from the slot just below:
        // it must be filled when this call returns.
        PopupHelper::showOn(counter, Z_ORDER, popup, nullptr, &m_pDBLayer);
    }
    DailyBoundsLayer* shown = m_pDBLayer.get();
    shown->showDailyBounds();
    return shown;
}

DailyBoundsLayer* DailyBoundsLayer::create(Callback callback) {
    auto* popup = new DailyBoundsLayer();
    return PopupHelper::created(popup, popup->init(std::move(callback)));
}

int DailyBoundsLayer::getDayReward(int day) {
    // The range test guards the table: day 0 or 8 answers 0 instead of reading outside it.
    return day >= 1 && day <= DAYS ? REWARDS[day - 1] : 0;
}

bool DailyBoundsLayer::init(Callback callback) {
    if (!initWithCSBFile(LAYOUT)) {
        return false;
    }
    _closeCallback = std::move(callback);

    // The popup takes every touch its buttons leave; while nothing can be claimed such a touch closes it.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        // Asked at each touch, since a claim changes the answer. A touch right after a claim does
        // not shorten the 0.65 s wait, because closeDailyBounds() ignores every call after the
        // first.
        if (!isBoundsTime()) {
            closeDailyBounds(0);
        }
        // True claims the touch, and with swallowing on nothing below the popup receives it, also
        // while the day can still be claimed.
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  this);
    if (auto* get = findViewByName<engine::ui::Widget*>(getRootNode(), GET_NAME)) {
        // getDailyReward() does not ask isBoundsTime() itself; the button's state is what keeps a
        // second claim of the same day out.
        get->setEnabled(isBoundsTime());
    }
    _panel = findViewByName<Node*>(getRootNode(), PANEL_NAME);
    return true;
}

Node* DailyBoundsLayer::dayButton(int day) const {
    return findViewByName<Node*>(getRootNode(), dayName(day));
}

void DailyBoundsLayer::showDailyBounds() {
    const int claimed = getSavedDaily();
    // A skipped day does not break the cycle: the next claim is the next day of it.
    if (isStepOverDay()) {
        updateDaily(claimed);
    }
    for (int day = 1; day <= DAYS; ++day) {
        auto* button = dynamic_cast<engine::ui::Widget*>(dayButton(day));
        if (!button) {
            continue;
        }
        // With 3 days claimed, days 1 to 3 are disabled and 4 to 7 enabled. After the seventh
        // claim the streak is 0, so all seven are enabled again.
        button->setEnabled(day > claimed);
        if (auto* quantity = findViewByName<engine::ui::Text*>(button, QUANTITY_NAME)) {
            quantity->setString(std::to_string(getDayReward(day)));
        }
    }
    // While closing, the panel's actions hold the sequence that ends in finishClosing(). Stopping
    // them here would leave the popup on screen, its callback never run.
    if (_panel && !_closing) {
        _panel->stopAllActions();
        _panel->setOpacity(0);
        _panel->runAction(engine::FadeIn::create(FADE_IN_SECONDS));
    }
    // claimed is 0..6, so next is 1..7 and always a day of the cycle: 3 claimed plays "day4_in"
    // and marks the button "day_4".
    const int next = claimed + 1;
    if (engine::ui::Timeline* timeline = getActionTimeLine()) {
        timeline->play("day" + std::to_string(next) + "_in", false);
    }
    if (!isBoundsTime()) {
        if (auto* today = findViewByName<engine::ui::Text*>(dayButton(next), TODAY_NAME)) {
            today->setString(TOMORROW);
        }
    }
}

void DailyBoundsLayer::getDailyReward(const Vec2& point) {
    // Read before updateDaily() moves the streak; the amount, the event and the stored value all
    // rest on this one number.
    const int day = getSavedDaily() + 1;
    const int stars = getDayReward(day);
    ZNAnalysis::getInstance()->sendEvent("DailyBounds", "DailyBounds" + std::to_string(day));
    // showInNode() puts the popup on a counter, which then takes the stars itself. With any other
    // parent the stars go through the running scene instead.
    if (auto* counter = dynamic_cast<CoinLayer*>(getParent())) {
        counter->addCoinWithAction(stars, point, false);
    } else {
        CoinLayer::rewardInRunningScene(stars, point);
    }
    updateTodayAwayFrom();
    // On the seventh claim day is 7, which updateDaily() stores as 0: the streak goes from 6 to 0
    // and the next claim is day 1 with 2 stars.
    updateDaily(day);
    closeDailyBounds(CLOSE_AFTER_CLAIM_SECONDS);
}

void DailyBoundsLayer::closeDailyBounds(float delay) {
    if (_closing) {
        return;
    }
    _closing = true;
    // The fade runs on the panel, or on the popup itself when the layout has no panel. A fade-in
    // still running is stopped first, or both would set the opacity.
    Node* runner = _panel ? _panel : this;
    runner->stopAllActions();
    runner->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                               engine::FadeOut::create(FADE_OUT_SECONDS),
                                               engine::CallFunc::create([this] { finishClosing(); })));
}

void DailyBoundsLayer::finishClosing() {
    // The callback or removeFromParent() may release the last reference to the popup; the guard
    // keeps it alive until this method returns.
    engine::RetainGuard keep(this);
    // Cleared first, so a callback that opens the popup again builds a new one.
    if (m_pDBLayer.get() == this) {
        m_pDBLayer.clear();
    }
    const Callback callback = _closeCallback;
    if (callback) {
        // Runs while the popup still has its parent; the removal comes last.
        callback();
    }
    removeFromParent();
}

bool DailyBoundsLayer::isBoundsTime() {
    const int64_t last = storedNumber(LAST_DAY_KEY);
    return last == 0 || last != todayAwayFrom();
}

bool DailyBoundsLayer::isStepOverDay() {
    const int64_t last = storedNumber(LAST_DAY_KEY);
    // With a last claim on day 19000, day 19001 gives 1 and is no skip; day 19002 gives 2 and is
    // one.
    return last != 0 && storedtime::difference(todayAwayFrom(), last) > 1;
}

int DailyBoundsLayer::getSavedDaily() {
    // Checked as 64 bits before narrowing, so a huge stored number cannot wrap into 0..6.
    const int64_t claimed = storedNumber(STREAK_KEY);
    return claimed >= 0 && claimed < DAYS ? static_cast<int>(claimed) : 0;
}

void DailyBoundsLayer::updateDaily(int n) {
    storeNumber(STREAK_KEY, n >= 0 && n < DAYS ? n : 0);
}

int64_t DailyBoundsLayer::todayAwayFrom() {
    // The division drops the rest: second 86399 is still day 0, second 86400 is day 1.
    return static_cast<int64_t>(engine::Clock::time()) / SECONDS_PER_DAY;
}

void DailyBoundsLayer::updateTodayAwayFrom() {
    storeNumber(LAST_DAY_KEY, todayAwayFrom());
}

void DailyBoundsLayer::onEnter() {
    StudioLayer::onEnter();
    KVRManager::getInstance()->sendGameEvent("SignInStart");
    // A visible width of 1136 gives an ad width of 1036.
    const int width =
        static_cast<int>(engine::Director::getInstance()->getVisibleSize().width - AD_SIDE_MARGIN);
    ZNAdsManager::getInstance()->showNativeAds(AD_X, AD_Y, width, AD_HEIGHT, AD_PLACEMENT);
}

void DailyBoundsLayer::onExit() {
    // Tied to leaving the scene, not to closeDailyBounds(), so the ad also goes when the popup is
    // taken away without its fade.
    ZNAdsManager::getInstance()->hideNativeAds();
    KVRManager::getInstance()->sendGameEvent("SignInEnd");
    StudioLayer::onExit();
}

void DailyBoundsLayer::onButtonClick(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (type != engine::ui::TouchEventType::ENDED || !button) {
        return;
    }
    const std::string& name = button->getName();
    // The day buttons only show the state of the cycle; a press on one does nothing, and the claim
    // goes through "btn_get" alone.
    if (name.find(DAY_MARK) != std::string::npos) {
        return;
    }
    if (name == CLOSE_NAME) {
        button->setEnabled(false);
        closeDailyBounds(0);
    } else if (name == GET_NAME) {
        // Disabled at once: the popup stays for the wait and the fade, and a second press in that
        // time would claim another day.
        button->setEnabled(false);
        Vec2 from;
        // The same day getDailyReward() works out again from the still unchanged streak, so the
        // stars start at the button being claimed. Without that button the start point keeps its
        // default.
        if (Node* day = dayButton(getSavedDaily() + 1)) {
            from = day->convertToWorldSpace(day->getContentCentre());
        }
        getDailyReward(from);
    }
}
