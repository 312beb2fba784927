// The academy map's award popup: its draw, what it shows and what it grants.
#include "scene/MapAwardLayer.h"

#include <algorithm>
#include <string>

#include "component/helper/NodeHelper.h"
#include "component/progress/CoinLayer.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"
#include "scene/HomeDecoManager.h"

namespace {

constexpr int Z_ORDER = 200;
const char* const GET_BUTTON = "btn_get";
const char* const STAR_NAME = "award_star";
const char* const DECORATION_NAME = "award_deco";
const char* const QUANTITY_NAME = "quantity";
const char* const AWARD_NAME = "award_name";
const char* const STARS_TEXT = "星星";
const char* const DECORATION_TEXT = "寝室装饰";
const char* const IN_ANIMATION = "award_in";
const char* const STANDBY_ANIMATION = "award_standby";
const char* const OUT_ANIMATION = "award_out";

}  // namespace

// The one slot for every award popup in the program; showOn() is handed its address, and
// showInNode() reads it both to refuse a second popup and to give its answer.
PopupSlot<MapAwardLayer> MapAwardLayer::m_pMapAwardLayer;

MapAwardLayer::Award MapAwardLayer::drawAward() {
    NodeHelper* chance = NodeHelper::getInstance();
    Award award;
    // The empty check comes first, so with no decoration left the 0-or-1 draw is not made at all
    // and the award is stars.
    award.decoration =
        !HomeDecoManager::getInstance()->getNotExistHomeDecoIdx().empty() && chance->randomI(0, 1) == 1;
    if (!award.decoration) {
        award.stars = chance->randomI(MIN_STARS, MAX_STARS);
    }
    return award;
}

// While a popup is open the passed award is ignored and the open one is returned. With a null
// parent, or a layout that fails to load, nothing is put up and the slot's content is the answer.
MapAwardLayer* MapAwardLayer::showInNode(engine::Node* parent, const Award& award) {
    if (m_pMapAwardLayer.isEmpty() && parent != nullptr) {
        if (MapAwardLayer* popup = create(award)) {
            PopupHelper::showOn(parent, Z_ORDER, popup, &MapAwardLayer::showAward, &m_pMapAwardLayer);
        }
    }
    return m_pMapAwardLayer.get();
}

MapAwardLayer* MapAwardLayer::create(const Award& award) {
    auto* popup = new MapAwardLayer();
    return PopupHelper::created(popup, popup->init(award));
}

bool MapAwardLayer::init(const Award& award) {
    if (!initWithCSBFile(LAYOUT) || getRootNode() == nullptr) {
        engine::log("The map's award popup cannot be shown: its layout \"%s\" did not load.", LAYOUT);
        return false;
    }
    _award = award;
    if (!_award.decoration) {
        // Keeps a caller's own award within the range that drawAward() draws from: 0 stars become
        // 1, 25 become 10. A decoration's star count is left alone because nothing reads it.
        _award.stars = std::max(MIN_STARS, std::min(MAX_STARS, _award.stars));
    }
    engine::Node* root = getRootNode();
    // Each named node is looked up and checked on its own, so a layout lacking one still shows the
    // others.
    if (engine::Node* star = root->findByName(STAR_NAME)) {
        star->setVisible(!_award.decoration);
    }
    if (engine::Node* decoration = root->findByName(DECORATION_NAME)) {
        decoration->setVisible(_award.decoration);
    }
    if (auto* quantity = dynamic_cast<engine::ui::Text*>(root->findByName(QUANTITY_NAME))) {
        quantity->setString("+" + std::to_string(_award.decoration ? 1 : _award.stars));
    }
    if (auto* name = dynamic_cast<engine::ui::Text*>(root->findByName(AWARD_NAME))) {
        name->setString(_award.decoration ? DECORATION_TEXT : STARS_TEXT);
    }
    return true;
}

void MapAwardLayer::showAward() {
    engine::ui::Timeline* timeline = getActionTimeLine();
    if (timeline == nullptr) {
        return;
    }
    // The lambda holds the timeline and not the popup, and it is registered before the entry
    // starts, so standby follows the entry's last frame.
    NodeHelper::callOnceAtLastFrame(timeline, [timeline] { timeline->play(STANDBY_ANIMATION, true); });
    timeline->play(IN_ANIMATION, false);
}

void MapAwardLayer::onButtonClick(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    // The flag is tested together with the touch type and the name, so other buttons and the
    // earlier touch phases leave the award untaken.
    if (type != engine::ui::TouchEventType::ENDED || _taken || button == nullptr ||
        button->getName() != GET_BUTTON) {
        return;
    }
    _taken = true;  // a tap while it goes grants nothing more
    ZNAudioUtil::getInstance()->playEffect(ZNAudioUtil::CLICK_SOUND, false);
    // Granting comes before the exit animation, so the player has the award even if that animation
    // never reaches its end.
    grant();
    engine::ui::Timeline* timeline = getActionTimeLine();
    // Without a timeline there is no last frame to wait for, so the popup goes at once.
    if (timeline == nullptr) {
        removeFromParent();
        return;
    }
    // It goes on the step after the animation's end, outside the timeline that calls back.
    NodeHelper::callOnceAtLastFrame(timeline, [this] { runAction(engine::RemoveSelf::create()); });
    timeline->play(OUT_ANIMATION, false);
}

void MapAwardLayer::grant() {
    if (!_award.decoration) {
        CoinLayer::rewardInRunningScene(_award.stars, ZNVisibleRect::getCenterOfScene());
        if (CoinLayer* counter = CoinLayer::findInRunningScene()) {
            counter->updateUI();
        }
        return;
    }
    HomeDecoManager* decorations = HomeDecoManager::getInstance();
    // The owned count is the only sign of success used here: 4 before and 5 after is a grant, 4
    // and 4 means nothing was won, and then the gift count stays as it is.
    const size_t owned = decorations->getExistHomeDecoIdx().size();
    decorations->pkWinRandomIcon();
    if (decorations->getExistHomeDecoIdx().size() == owned) {
        engine::log("The map's award found no dormitory decoration left to grant.");
        return;
    }
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // A missing key reads as 0, so the first decoration stores 1. The flush follows directly to
    // write the new count out.
    store->setIntegerForKey(GIFTS_KEY, store->getIntegerForKey(GIFTS_KEY, 0) + 1);
    store->flush();
}
