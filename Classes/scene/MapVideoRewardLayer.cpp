// The free-gift reward popup of the academy map: its entry, its button's stars, and the stars it pays to the
// wallet when it goes without its button.
#include "scene/MapVideoRewardLayer.h"

#include <string>
#include <utility>

#include "component/helper/NodeHelper.h"
#include "component/progress/CoinLayer.h"
#include "component/progress/KVRManager.h"
#include "depends/znlibrary/analytics/ZNAnalysis.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "engine/base/Log.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"

namespace {

constexpr int Z_ORDER = 200;
const char* const GOT_NAME = "got";
const char* const QUANTITY_NAME = "quantity";
const char* const IN_ANIMATION = "gift_in";
const char* const STANDBY_ANIMATION = "gift_standby";

}  // namespace

PopupSlot<MapVideoRewardLayer> MapVideoRewardLayer::m_pMapVideoRewardLayer;

MapVideoRewardLayer* MapVideoRewardLayer::showInNode(engine::Node* parent, CloseCallback callback) {
    if (m_pMapVideoRewardLayer.isEmpty() && parent != nullptr) {
        if (MapVideoRewardLayer* popup = create(parent, std::move(callback))) {
            PopupHelper::showOn(parent, Z_ORDER, popup, &MapVideoRewardLayer::showMapVideoRewardLayer,
                                &m_pMapVideoRewardLayer);
        }
    }
    ZNAudioUtil::getInstance()->playEffect(ZNAudioUtil::CLICK_SOUND, false);
    return m_pMapVideoRewardLayer.get();
}

MapVideoRewardLayer* MapVideoRewardLayer::create(engine::Node* parent, CloseCallback callback) {
    auto* popup = new MapVideoRewardLayer();
    return PopupHelper::created(popup, popup->init(parent, std::move(callback)));
}

bool MapVideoRewardLayer::init(engine::Node* /*parent*/, CloseCallback callback) {
    if (!initWithCSBFile(LAYOUT)) {
        return false;
    }
    _closeCallback = std::move(callback);
    _gotNode = findViewByName<engine::Node*>(getRootNode(), GOT_NAME);
    // The layout is shared with the other star gifts: it shows what this one grants.
    if (auto* quantity = findViewByName<engine::ui::Text*>(getRootNode(), QUANTITY_NAME)) {
        quantity->setString(std::to_string(REWARD_STARS));
    }
    return true;
}

void MapVideoRewardLayer::showMapVideoRewardLayer() {
    engine::ui::Timeline* timeline = getActionTimeLine();
    if (timeline == nullptr) {
        return;
    }
    NodeHelper::callOnceAtLastFrame(timeline, [timeline] { timeline->play(STANDBY_ANIMATION, true); });
    timeline->play(IN_ANIMATION, false);
}

void MapVideoRewardLayer::closeMapVideoRewardLayer() {
    if (_closing) {
        return;
    }
    _closing = true;
    engine::Node* runner = _gotNode != nullptr ? _gotNode : this;
    runner->runAction(engine::Sequence::create(engine::CallFunc::create([this] {
        if (m_pMapVideoRewardLayer.get() == this) {
            m_pMapVideoRewardLayer.clear();
        }
        removeFromParent();
    })));
    if (_closeCallback) {
        _closeCallback();
    }
}

void MapVideoRewardLayer::onButtonClick(engine::Ref* /*sender*/, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::ENDED || _closing || _paid) {
        return;  // a second tap before the popup has gone grants nothing more
    }
    _paid = true;
    closeMapVideoRewardLayer();
    CoinLayer::rewardInRunningScene(REWARD_STARS, ZNVisibleRect::getCenterOfScene());
    if (CoinLayer* counter = CoinLayer::findInRunningScene()) {
        counter->updateUI();
    }
    ZNAnalysis::getInstance()->sendEvent("SuccessGiftBoxID", "get rewarded gifts");
}

void MapVideoRewardLayer::onExit() {
    if (!_paid) {
        // The video was watched to the end: its stars are not lost with the popup.
        _paid = true;
        engine::log("The free gift's popup went without its button: %d stars go straight to the wallet.",
                    REWARD_STARS);
        KVRManager::getInstance()->addVGC(REWARD_STARS);
    }
    StudioLayer::onExit();
}
