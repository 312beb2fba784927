// The rate-us popup: its gating by the stored flag and the run, the store page, and the reward step that a
// rating report posts to the engine thread.
#include "component/progress/RatingGuideLayer.h"

#include <utility>

#include "component/helper/NodeHelper.h"
#include "component/progress/ClockText.h"
#include "component/progress/CoinLayer.h"
#include "depends/component/ui/PopupHelper.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "depends/znlibrary/systemfunction/ZNSystemFunction.h"
#include "engine/base/Log.h"
#include "engine/platform/EngineThread.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Timeline.h"

using engine::Node;

namespace {

// The popup's life runs from showInNode through init and the entry animation to one exit,
// removeRatingBag, reached by the close button or the reward step. The rate button hands the phone
// a function that leads through postReward to takeReward on the engine thread. init has to succeed
// first, because it sets the weak reference that both the rate button and getRatingReward copy.
// Two flags outlive the popup and are read by showInNode: the stored one written by takeReward and
// the static one set by the close button.
constexpr const char* LAYOUT = "res/reputation.csb";
constexpr const char* CLOSE_NAME = "btn_close";
constexpr const char* RATE_NAME = "btn_reputation";
constexpr const char* ENTER_ANIMATION = "in";
constexpr const char* LEAVE_ANIMATION = "out";

}  // namespace

bool RatingGuideLayer::_closedThisRun = false;

RatingGuideLayer* RatingGuideLayer::showInNode(Node* parent, int unused) {
    // The default of true means a player with nothing stored under the key may be asked.
    const bool mayAsk = engine::UserDefault::getInstance()->getBoolForKey(RATED_FLAG_KEY, true);
    if (!mayAsk || _closedThisRun) {
        engine::log("--------------------<shouldShowRating>------ %d", mayAsk ? 1 : 0);
        engine::log("--------------------<ShouldHiddenRating>------ %d", _closedThisRun ? 1 : 0);
        return nullptr;
    }
    if (!parent) {
        engine::log("The rate-us popup needs a parent node; it is not shown.");
        return nullptr;
    }
    RatingGuideLayer* popup = create(parent, unused);
    if (!popup) {
        return nullptr;
    }
    return PopupHelper::showOn(parent, Z_ORDER, popup, &RatingGuideLayer::showRatingGuideLayer);
}

RatingGuideLayer* RatingGuideLayer::create(Node* parent, int unused) {
    auto* popup = new RatingGuideLayer();
    return PopupHelper::created(popup, popup->init(parent, unused));
}

bool RatingGuideLayer::init(Node* /*parent*/, int /*unused*/) {
    if (!initWithCSBFile(LAYOUT)) {
        return false;
    }
    _self = this;
    return true;
}

void RatingGuideLayer::onEnter() {
    StudioLayer::onEnter();
}

void RatingGuideLayer::showRatingGuideLayer() {
    engine::ui::Timeline* timeline = getActionTimeLine();
    if (!timeline) {
        return;
    }
    // Drops a callback still set on the timeline, so that the end of the entry animation cannot
    // set it off.
    timeline->clearLastFrameCallFunc();
    timeline->play(ENTER_ANIMATION, false);
}

void RatingGuideLayer::removeRatingBag() {
    if (_removing) {
        return;
    }
    // Set before "out" starts, so a second tap or a reward arriving during the animation neither
    // restarts it nor adds another removal.
    _removing = true;
    engine::ui::Timeline* timeline = getActionTimeLine();
    if (!timeline) {
        removeFromParent();
        return;
    }
    NodeHelper::callOnceAtLastFrame(timeline, [this] {
        // removeFromParent may give up the last reference to the popup while this callback is
        // still running; the guard keeps it alive to the end of the block.
        engine::RetainGuard keep(this);
        removeFromParent();
    });
    timeline->play(LEAVE_ANIMATION, false);
}

void RatingGuideLayer::getRatingReward() {
    postReward(_self);
}

void RatingGuideLayer::postReward(engine::WeakPtr<RatingGuideLayer> popup) {
    engine::EngineThread::post([popup] {
        // The weak reference is resolved when the step runs, not when it is posted, so a popup
        // destroyed in between gives null.
        if (RatingGuideLayer* shown = popup.get()) {
            shown->takeReward();
        }
    });
}

void RatingGuideLayer::takeReward() {
    // The phone reports every later rating too; one popup pays once.
    if (_rewarded) {
        return;
    }
    _rewarded = true;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // The flag is written out before the stars are paid: a stop between the two loses the reward
    // instead of letting a later run pay it again.
    store->setBoolForKey(RATED_FLAG_KEY, false);
    store->flush();
    CoinLayer::rewardInRunningScene(REWARD, ZNVisibleRect::getCenterOfScene());
    // Does nothing when the popup is already leaving; the stars above are paid all the same.
    removeRatingBag();
}

std::string RatingGuideLayer::getTimeString(long seconds) {
    return clocktext::hoursMinutesSeconds(seconds);
}

void RatingGuideLayer::onButtonClick(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* node = dynamic_cast<Node*>(sender);
    if (type != engine::ui::TouchEventType::ENDED || !node) {
        return;
    }
    if (node->getName() == CLOSE_NAME) {
        _closedThisRun = true;
        removeRatingBag();
    } else if (node->getName() == RATE_NAME) {
        // Kept by the phone beyond this popup's life: only the weak reference goes with it.
        engine::WeakPtr<RatingGuideLayer> popup = _self;
        ZNSystemFunction().go2MarketDetail([popup] { postReward(popup); });
    }
}
