// The offer wall's reward: checked on the Java thread, recorded and announced on the engine thread, paid
// once by the screens' popup.
#include "scene/IntegralWallReward.h"

#include <climits>
#include <cstdint>
#include <string>

#include "component/helper/NodeHelper.h"
#include "depends/component/data/GameData.h"
#include "depends/znlibrary/moregame/ZNMGManager.h"
#include "engine/base/Log.h"
#include "engine/platform/EngineThread.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"

namespace {

const char* const QUANTITY_NAME = "quantity";
const char* const GET_NAME = "btn_get";
const char* const IN_ANIMATION = "gift_in";
const char* const CLICK_ANIMATION = "gift_click";

std::string quantityText() {
    // Reads the stored total and not the latest payment, so after rewards of 30 and 20 the popup
    // says "+50".
    return "+" + std::to_string(SingleTon<GameData>::getInstance()->getIntegralWallRewardNumber());
}

}  // namespace

void IntegralWallReward::openWall() {
    // A plain function: the report may come long after the screen that opened the wall has gone.
    ZNMGManager::getInstance()->showIntegralWall(&IntegralWallReward::receiveReward);
}

void IntegralWallReward::receiveReward(int amount) {
    // Zero and negative reports end here, so recordReward() only ever adds and cannot lower a
    // waiting sum.
    if (amount <= 0) {
        engine::log("The offer wall reported %d stars: refused, a reward must be above 0.", amount);
        return;
    }
    if (amount > MAX_REWARD) {
        engine::log("The offer wall reported %d stars: capped at %d.", amount, MAX_REWARD);
        amount = MAX_REWARD;
    }
    // Only the checked number crosses over, by value. GameData is read and changed on the engine
    // thread alone, which is why recordReward() needs no lock.
    engine::EngineThread::post([amount] { recordReward(amount); });
}

void IntegralWallReward::recordReward(int amount) {
    GameData* data = SingleTon<GameData>::getInstance();
    // Rewards that arrive before the last one is paid add up, so none is lost.
    const int64_t waiting = data->getIntegralWallReward() ? data->getIntegralWallRewardNumber() : 0;
    // Added in 64 bits because the sum may pass the int range: with INT_MAX waiting, 5 more would
    // overflow an int, whereas here the total is cut back to INT_MAX.
    const int64_t total = waiting + amount;
    data->setIntegralWallReward(true);
    data->setIntegralWallRewardNumber(static_cast<int>(total > INT_MAX ? INT_MAX : total));
    // Posted last: observers open the popup, which reads the stored number straight away.
    engine::NotificationCenter::getInstance()->postNotification(REWARD_NOTIFICATION);
}

bool IntegralWallReward::isRewardPending() {
    return SingleTon<GameData>::getInstance()->getIntegralWallReward();
}

void IntegralWallReward::payPendingReward(const Pay& pay) {
    GameData* data = SingleTon<GameData>::getInstance();
    const int stars = data->getIntegralWallRewardNumber();
    // The amount is read first and the record cleared before paying, so a second call finds 0 and
    // cannot pay the same stars again. The record is cleared even when pay is empty.
    data->setIntegralWallRewardNumber(0);
    data->setIntegralWallReward(false);
    if (pay) {
        pay(stars);
    }
}

engine::Node* IntegralWallReward::showRewardPopup(engine::Node* parent, Pay pay) {
    if (parent == nullptr) {
        engine::log("The offer wall's reward popup has no screen to go on.");
        return nullptr;
    }
    NodeHelper* helper = NodeHelper::getInstance();
    // One popup for each parent: a reward that arrives while it is open only refreshes the number.
    // The popup keeps the pay function it was opened with.
    if (engine::Node* open = parent->getChildByName(POPUP_NAME)) {
        if (auto* quantity = helper->findViewByName<engine::ui::Text*>(open, QUANTITY_NAME)) {
            quantity->setString(quantityText());
        }
        return open;
    }
    engine::Node* popup = helper->loadCSB(POPUP_LAYOUT);
    if (popup == nullptr) {
        return nullptr;
    }
    popup->setName(POPUP_NAME);
    popup->setContentSize(engine::Director::getInstance()->getVisibleSize());
    // The children are laid out again for the size just set; without this they would keep the
    // layout file's arrangement.
    engine::ui::doLayoutTree(popup);
    parent->addChild(popup, INT_MAX);
    engine::ui::Timeline* timeline = helper->getActionTimeLine(POPUP_LAYOUT, popup);
    if (timeline != nullptr) {
        timeline->play(IN_ANIMATION, false);
    }
    if (auto* quantity = helper->findViewByName<engine::ui::Text*>(popup, QUANTITY_NAME)) {
        quantity->setString(quantityText());
    }
    auto* get = helper->findViewByName<engine::ui::Button*>(popup, GET_NAME);
    if (get == nullptr) {
        return popup;
    }
    get->addTouchEventListener([popup, timeline, pay](engine::Ref*, engine::ui::TouchEventType type) {
        if (type != engine::ui::TouchEventType::ENDED) {
            return;
        }
        // Pays what is stored when the animation ends, not what was shown at the tap, so a reward
        // recorded in between is included.
        auto payAndClose = [popup, pay] {
            payPendingReward(pay);
            popup->removeFromParent();
        };
        if (timeline == nullptr) {
            payAndClose();
            return;
        }
        // A second tap while "gift_click" plays starts it again; the callback still runs once, at its end.
        NodeHelper::callOnceAtLastFrame(timeline, payAndClose);
        // Started only after the callback is registered, so the end of the animation cannot be
        // missed.
        timeline->play(CLICK_ANIMATION, false);
    });
    return popup;
}
