// The star counter: its touch area on the star, the flying reward star, the amount popup and the price hint.
#include "component/progress/CoinLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "component/config/AssetNames.h"
#include "component/helper/NodeHelper.h"
#include "component/helper/OneShotParticle.h"
#include "component/progress/KVRManager.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "engine/base/Log.h"
#include "engine/base/WeakPtr.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerTouch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Timeline.h"

using engine::Node;
using engine::Vec2;

namespace {

// Shows the wallet total on a star and plays the effects of earning and spending. When the entry
// animation ends, the counter measures the star once for its touch area and for the point that
// rewards fly to. A reward credits the wallet first and refreshes the label only when the flying
// star lands, so the number on screen can trail the wallet for about a second. The flying star,
// popup and hint are children of the running scene and remove themselves, so they can outlive the
// counter.
constexpr const char* STAR_NAME = "star";
constexpr const char* TOTAL_NAME = "star_digit";
constexpr const char* ENTER_ANIMATION = "star_in";
constexpr const char* PULSE_ANIMATION = "star";

constexpr const char* POPUP_LAYOUT = "res/get.csb";
constexpr const char* POPUP_STAR = "star";
constexpr const char* POPUP_ICON = "dress_icon";
constexpr const char* POPUP_QUANTITY = "quantity";
constexpr const char* POPUP_ANIMATION = "in";

constexpr const char* FLYING_STAR = "ui/public/lock_star.png";
constexpr const char* STAR_PARTICLE = "particle/star_2.plist";
// Far above POPUP_Z_ORDER (200), so the flying star and the particle draw over the amount popup.
constexpr int FLY_Z_ORDER = 65534;
constexpr float FLY_START_SCALE = 1.5f;
constexpr float FLY_SECONDS = 0.75f;
constexpr float FADE_SECONDS = 0.25f;
constexpr float LINGER_SECONDS = 0.5f;
constexpr float PARTICLE_SECONDS = 0.1f;

constexpr float HINT_FONT_SIZE = 30.0f;
constexpr int HINT_OUTLINE = 2;
constexpr float HINT_RISE = 150.0f;
constexpr float HINT_SECONDS = 2.0f;
constexpr float HINT_EASE_RATE = 0.6f;
constexpr const char* COLLECT_MORE = "去搜集更多星星吧!";
constexpr const char* TAP_AGAIN = "再次点击购买!";

constexpr const char* TAP_SOUND = "sound/ui/get_star.mp3";
constexpr const char* PAY_SOUND = "sound/ui/pay_to_unlock.mp3";
constexpr const char* FLASH_SOUND = "sound/ui/the stars flash.mp3";

void playEffect(const char* path) {
    ZNAudioUtil::getInstance()->playEffect(path, false);
}

engine::Scene* runningScene() {
    return engine::Director::getInstance()->getRunningScene();
}

// The counter depth first under node (node first) that is shown, given that node's ancestors are.
CoinLayer* findShownCounter(Node* node) {
    // A hidden node ends the search of its whole subtree, which is how a counter under a hidden
    // ancestor is passed over. The null test also covers a call with no running scene.
    if (!node || !node->isVisible()) {
        return nullptr;
    }
    if (auto* counter = dynamic_cast<CoinLayer*>(node)) {
        // Both class and node name must match; a counter that was renamed is not returned, but its
        // children are still searched.
        if (counter->getName() == CoinLayer::COMMON_NAME) {
            return counter;
        }
    }
    for (Node* child : node->getChildren()) {
        if (CoinLayer* found = findShownCounter(child)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

CoinLayer* CoinLayer::create(const std::string& path) {
    auto* layer = new CoinLayer();
    if (!layer->initWithLayout(path)) {
        // The layer has not reached the release pool yet, so a failed one is deleted directly.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CoinLayer* CoinLayer::findInRunningScene() {
    return findShownCounter(runningScene());
}

void CoinLayer::rewardInRunningScene(int n, const Vec2& point) {
    if (n <= 0) {
        return;
    }
    if (CoinLayer* counter = findInRunningScene()) {
        // addCoinWithAction credits the wallet itself, hence the return before addVGC below;
        // running both would pay the reward twice.
        counter->addCoinWithAction(n, point, false);
        return;
    }
    engine::log("No star counter is shown in the running scene: %d stars go straight to the wallet.", n);
    KVRManager::getInstance()->addVGC(n);
}

bool CoinLayer::initWithLayout(const std::string& path) {
    if (!initWithCSBFile(path)) {
        return false;
    }
    _totalLabel = findViewByName<engine::ui::TextAtlas*>(getRootNode(), TOTAL_NAME);
    if (_totalLabel) {
        _totalLabel->setString(std::to_string(KVRManager::getInstance()->getTotalVGC()));
    }
    setName(COMMON_NAME);
    // Without a timeline setUpTouch never runs: the counter still shows its total but takes no
    // touches, and its fly target stays at (0, 0).
    if (engine::ui::Timeline* timeline = getActionTimeLine()) {
        timeline->play(ENTER_ANIMATION, false);
        // The star moves with the entry animation, so its position is read only at the last frame;
        // measured earlier, the touch area and fly target could be fixed in the wrong place.
        NodeHelper::callOnceAtLastFrame(timeline, [this] { setUpTouch(); });
    }
    return true;
}

void CoinLayer::onEnter() {
    StudioLayer::onEnter();
}

void CoinLayer::onExit() {
    StudioLayer::onExit();
}

void CoinLayer::setUpTouch() {
    auto* star = findViewByName<engine::ui::Widget*>(getRootNode(), STAR_NAME);
    if (!star) {
        return;
    }
    // Taken once in world space. Code that moves the counter after this point must measure again,
    // or stars fly to the old place.
    _flyTarget = star->convertToWorldSpace(star->getContentCentre());

    // Alpha 0 keeps the area invisible. As a child of the star it takes on the star's transform,
    // so the two corners converted below give its real extent on screen.
    engine::LayerColor* area =
        engine::LayerColor::create(engine::Color4B(255, 0, 0, 0), TOUCH_WIDTH, TOUCH_HEIGHT);
    area->setPosition(Vec2(0, 0));
    star->addChild(area);
    const Vec2 from = area->convertToWorldSpace(Vec2(0, 0));
    const Vec2 to = area->convertToWorldSpace(Vec2(TOUCH_WIDTH, TOUCH_HEIGHT));
    // min and abs keep the rectangle's size positive even when a transform swaps the corners: x
    // values 200 and 50 give an origin of 50 and a width of 150.
    _touchArea = engine::Rect(std::min(from.x, to.x), std::min(from.y, to.y), std::abs(to.x - from.x),
                              std::abs(to.y - from.y));

    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Swallowing applies to touches that onStarTouched accepts by returning true; refused ones go
    // on to the nodes below.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        return onStarTouched(touch->getLocation());
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  area);
}

bool CoinLayer::onStarTouched(const Vec2& location) {
    // A counter that is not shown takes no touches, so the screen below it keeps them.
    if (!isNodeVisiable(this) || !_touchArea.containsPoint(location)) {
        return false;
    }
    playEffect(TAP_SOUND);
    if (engine::ui::Timeline* timeline = getActionTimeLine()) {
        timeline->play(PULSE_ANIMATION, false);
    }
    return true;
}

void CoinLayer::updateUI() {
    if (engine::ui::Timeline* timeline = getActionTimeLine()) {
        timeline->play(PULSE_ANIMATION, false);
    }
    if (_totalLabel) {
        // The total is read from the wallet, not added up here, so late or repeated calls still
        // show the right number.
        _totalLabel->setString(std::to_string(KVRManager::getInstance()->getTotalVGC()));
    }
}

void CoinLayer::addCoinWithAction(int n, const Vec2& point, bool alreadyCredited) {
    if (n <= 0) {
        return;
    }
    showText(n, point);
    engine::Scene* scene = runningScene();
    engine::Sprite* star = scene ? engine::Sprite::create(FLYING_STAR) : nullptr;
    if (star) {
        star->setScale(FLY_START_SCALE);
        // point is in world space while the star becomes a child of the scene, so it is converted
        // to the scene's own space; the particle needs the same.
        star->setPosition(scene->convertToNodeSpace(point));
        scene->addChild(star, FLY_Z_ORDER);
    }
    if (scene) {
        if (engine::ParticleSystemQuad* sparkle = oneShotParticle(STAR_PARTICLE, PARTICLE_SECONDS)) {
            sparkle->setPosition(scene->convertToNodeSpace(point));
            scene->addChild(sparkle, FLY_Z_ORDER);
        }
    }
    playEffect(FLASH_SOUND);
    // The credit does not wait for the flight, so leaving the screen while the star is in the air
    // loses nothing. A caller that has already paid passes true to avoid a second credit.
    if (!alreadyCredited) {
        KVRManager::getInstance()->addVGC(n);
    }
    // No star means no arrival callback, so the label is refreshed here instead.
    if (!star) {
        updateUI();
        return;
    }
    // The counter may go before the star arrives (a screen that removes it); the star then only sounds.
    engine::WeakPtr<CoinLayer> counter(this);
    // Move, spin and shrink from 1.5 to 1.0 run together for 0.75 s, then the fade takes 0.25 s.
    // The total updates at 1.0 s, hide() is called at 1.5 s, and the star then removes itself. The
    // target is read now, so a reward given before the entry animation ends flies to (0, 0).
    star->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(FLY_SECONDS, scene->convertToNodeSpace(_flyTarget)),
                              engine::RotateBy::create(FLY_SECONDS, 360.0f),
                              engine::ScaleTo::create(FLY_SECONDS, 1.0f)),
        engine::FadeOut::create(FADE_SECONDS), engine::CallFunc::create([counter] {
            if (CoinLayer* shown = counter.get()) {
                shown->updateUI();
            }
            playEffect(TAP_SOUND);
        }),
        engine::DelayTime::create(LINGER_SECONDS), engine::CallFunc::create([counter] {
            if (CoinLayer* shown = counter.get()) {
                shown->hide();
            }
        }),
        engine::RemoveSelf::create()));
}

void CoinLayer::showText(int n, const Vec2& /*point*/) {
    // addCoinWithAction passes only positive amounts, so the payment sound is for callers that
    // show a price directly.
    if (n < 0) {
        playEffect(PAY_SOUND);
    }
    showAmountPopup(n);
}

void CoinLayer::showAmountPopup(int quantity, const std::string& picture, int zOrder) {
    engine::Scene* scene = runningScene();
    Node* popup = scene ? NodeHelper::getInstance()->loadCSB(POPUP_LAYOUT) : nullptr;
    if (!popup) {
        return;
    }
    scene->addChild(popup, zOrder);
    Node* icon = popup->findByName(POPUP_ICON);
    // The layout carries both a star and an icon, and one of them is hidden: the icon for a plain
    // star amount, the star when a picture is given.
    if (picture.empty()) {
        if (icon) {
            icon->setVisible(false);
        }
    } else {
        if (Node* star = popup->findByName(POPUP_STAR)) {
            star->setVisible(false);
        }
        // The icon may be a sprite or an image widget, and each loads its picture by its own call.
        // A missing icon fails both casts, leaving just the amount.
        if (auto* sprite = dynamic_cast<engine::Sprite*>(icon)) {
            sprite->setTexture(picture);
        } else if (auto* image = dynamic_cast<engine::ui::ImageView*>(icon)) {
            image->loadTexture(picture);
        }
    }
    if (auto* text = dynamic_cast<engine::ui::Text*>(popup->findByName(POPUP_QUANTITY))) {
        text->setString(std::to_string(quantity));
    }
    engine::ui::Timeline* timeline = NodeHelper::getInstance()->getActionTimeLine(POPUP_LAYOUT, popup);
    if (!timeline) {
        return;
    }
    // This callback is what takes the popup off the scene, so the "in" animation must play to its
    // last frame.
    NodeHelper::callOnceAtLastFrame(timeline, [popup] { popup->removeFromParent(); });
    timeline->play(POPUP_ANIMATION, false);
}

void CoinLayer::showConfirmText(int price, const Vec2& point) {
    engine::Scene* scene = runningScene();
    if (!scene) {
        return;
    }
    const int64_t total = KVRManager::getInstance()->getTotalVGC();
    // Prices may come in negative, so the absolute value is compared, widened first so that the
    // lowest int does not overflow. With price -30, a total of 20 gives the collect-more text,
    // while 30 is enough and gives the tap-again text.
    const char* text = total < std::llabs(static_cast<long long>(price)) ? COLLECT_MORE : TAP_AGAIN;
    engine::Label* label =
        engine::Label::createWithTTF(text, assetnames::NOTICE_FONT, HINT_FONT_SIZE, engine::Size::ZERO,
                                     engine::TextHAlignment::RIGHT, engine::TextVAlignment::BOTTOM);
    if (!label) {
        return;
    }
    // Anchored at its right edge, the label ends at the point and longer text grows to the left.
    label->setAnchorPoint(Vec2(1.0f, 0.5f));
    label->enableOutline(engine::Color4B(244, 58, 141, 255), HINT_OUTLINE);
    label->setPosition(scene->convertToNodeSpace(point));
    scene->addChild(label);
    label->runAction(engine::Sequence::create(
        engine::EaseOut::create(engine::MoveBy::create(HINT_SECONDS, Vec2(0, HINT_RISE)), HINT_EASE_RATE),
        engine::RemoveSelf::create()));
}

void CoinLayer::show() {
    if (engine::ui::Timeline* timeline = getActionTimeLine()) {
        timeline->play(ENTER_ANIMATION, false);
    }
}

void CoinLayer::hide() {}
