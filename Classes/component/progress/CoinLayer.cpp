// The star counter: its touch area on the star, the flying reward star, the amount popup and the price hint.
#include "component/progress/CoinLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "component/helper/NodeHelper.h"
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
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Timeline.h"

using engine::Node;
using engine::Vec2;

namespace {

constexpr const char* kStarName = "star";
constexpr const char* kTotalName = "star_digit";
constexpr const char* kEnterAnimation = "star_in";
constexpr const char* kPulseAnimation = "star";

constexpr const char* kPopupLayout = "res/get.csb";
constexpr const char* kPopupQuantity = "quantity";
constexpr const char* kPopupAnimation = "in";
constexpr int kPopupZOrder = 200;

constexpr const char* kFlyingStar = "ui/public/lock_star.png";
constexpr const char* kStarParticle = "particle/star_2.plist";
constexpr int kFlyZOrder = 65534;
constexpr float kFlyStartScale = 1.5f;
constexpr float kFlySeconds = 0.75f;
constexpr float kFadeSeconds = 0.25f;
constexpr float kLingerSeconds = 0.5f;
constexpr float kParticleSeconds = 0.1f;

constexpr const char* kHintFont = "res/assets_ld/minijiantikatong.TTF";
constexpr float kHintFontSize = 30.0f;
constexpr int kHintOutline = 2;
constexpr float kHintRise = 150.0f;
constexpr float kHintSeconds = 2.0f;
constexpr float kHintEaseRate = 0.6f;
constexpr const char* kCollectMore = "去搜集更多星星吧!";
constexpr const char* kTapAgain = "再次点击购买!";

constexpr const char* kTapSound = "sound/ui/get_star.mp3";
constexpr const char* kPaySound = "sound/ui/pay_to_unlock.mp3";
constexpr const char* kFlashSound = "sound/ui/the stars flash.mp3";

void playEffect(const char* path) {
    ZNAudioUtil::getInstance()->playEffect(path, false);
}

engine::Scene* runningScene() {
    return engine::Director::getInstance()->getRunningScene();
}

// The counter depth first under node (node first) that is shown, given that node's ancestors are.
CoinLayer* findShownCounter(Node* node) {
    if (!node || !node->isVisible()) {
        return nullptr;
    }
    if (auto* counter = dynamic_cast<CoinLayer*>(node)) {
        if (counter->getName() == CoinLayer::kCommonName) {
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
    _totalLabel = findViewByName<engine::ui::TextAtlas*>(getRootNode(), kTotalName);
    if (_totalLabel) {
        _totalLabel->setString(std::to_string(KVRManager::getInstance()->getTotalVGC()));
    }
    setName(kCommonName);
    if (engine::ui::Timeline* timeline = getActionTimeLine()) {
        timeline->play(kEnterAnimation, false);
        timeline->setLastFrameCallFunc([this, timeline] {
            timeline->clearLastFrameCallFunc();
            setUpTouch();
        });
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
    auto* star = findViewByName<engine::ui::Widget*>(getRootNode(), kStarName);
    if (!star) {
        return;
    }
    const engine::Size& size = star->getContentSize();
    _flyTarget = star->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));

    engine::LayerColor* area =
        engine::LayerColor::create(engine::Color4B(255, 0, 0, 0), kTouchWidth, kTouchHeight);
    area->setPosition(Vec2(0, 0));
    star->addChild(area);
    const Vec2 from = area->convertToWorldSpace(Vec2(0, 0));
    const Vec2 to = area->convertToWorldSpace(Vec2(kTouchWidth, kTouchHeight));
    _touchArea = engine::Rect(std::min(from.x, to.x), std::min(from.y, to.y), std::abs(to.x - from.x),
                              std::abs(to.y - from.y));

    auto* listener = engine::EventListenerTouchOneByOne::create();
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
    playEffect(kTapSound);
    if (engine::ui::Timeline* timeline = getActionTimeLine()) {
        timeline->play(kPulseAnimation, false);
    }
    return true;
}

void CoinLayer::updateUI() {
    if (engine::ui::Timeline* timeline = getActionTimeLine()) {
        timeline->play(kPulseAnimation, false);
    }
    if (_totalLabel) {
        _totalLabel->setString(std::to_string(KVRManager::getInstance()->getTotalVGC()));
    }
}

void CoinLayer::addCoinWithAction(int n, const Vec2& point, bool alreadyCredited) {
    if (n <= 0) {
        return;
    }
    showText(n, point);
    engine::Scene* scene = runningScene();
    engine::Sprite* star = scene ? engine::Sprite::create(kFlyingStar) : nullptr;
    if (star) {
        star->setScale(kFlyStartScale);
        star->setPosition(scene->convertToNodeSpace(point));
        scene->addChild(star, kFlyZOrder);
    }
    if (scene) {
        if (engine::ParticleSystemQuad* sparkle = engine::ParticleSystemQuad::create(kStarParticle)) {
            sparkle->setPosition(scene->convertToNodeSpace(point));
            sparkle->setDuration(kParticleSeconds);
            scene->addChild(sparkle, kFlyZOrder);
        }
    }
    playEffect(kFlashSound);
    if (!alreadyCredited) {
        KVRManager::getInstance()->addVGC(n);
    }
    if (!star) {
        updateUI();
        return;
    }
    // The counter may go before the star arrives (a screen that removes it); the star then only sounds.
    engine::WeakPtr<CoinLayer> counter(this);
    star->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(kFlySeconds, scene->convertToNodeSpace(_flyTarget)),
                              engine::RotateBy::create(kFlySeconds, 360.0f),
                              engine::ScaleTo::create(kFlySeconds, 1.0f)),
        engine::FadeOut::create(kFadeSeconds), engine::CallFunc::create([counter] {
            if (CoinLayer* shown = counter.get()) {
                shown->updateUI();
            }
            playEffect(kTapSound);
        }),
        engine::DelayTime::create(kLingerSeconds), engine::CallFunc::create([counter] {
            if (CoinLayer* shown = counter.get()) {
                shown->hide();
            }
        }),
        engine::RemoveSelf::create()));
}

void CoinLayer::showText(int n, const Vec2& /*point*/) {
    if (n < 0) {
        playEffect(kPaySound);
    }
    engine::Scene* scene = runningScene();
    Node* popup = scene ? NodeHelper::getInstance()->loadCSB(kPopupLayout) : nullptr;
    if (!popup) {
        return;
    }
    scene->addChild(popup, kPopupZOrder);
    if (auto* quantity = findViewByName<engine::ui::Text*>(popup, kPopupQuantity)) {
        quantity->setString(std::to_string(n));
    }
    engine::ui::Timeline* timeline = NodeHelper::getInstance()->getActionTimeLine(kPopupLayout, popup);
    if (!timeline) {
        return;
    }
    timeline->setLastFrameCallFunc([popup, timeline] {
        timeline->clearLastFrameCallFunc();
        popup->removeFromParent();
    });
    timeline->play(kPopupAnimation, false);
}

void CoinLayer::showConfirmText(int price, const Vec2& point) {
    engine::Scene* scene = runningScene();
    if (!scene) {
        return;
    }
    const int64_t total = KVRManager::getInstance()->getTotalVGC();
    const char* text = total < std::llabs(static_cast<long long>(price)) ? kCollectMore : kTapAgain;
    engine::Label* label =
        engine::Label::createWithTTF(text, kHintFont, kHintFontSize, engine::Size::ZERO,
                                     engine::TextHAlignment::RIGHT, engine::TextVAlignment::BOTTOM);
    if (!label) {
        return;
    }
    label->setAnchorPoint(Vec2(1.0f, 0.5f));
    label->enableOutline(engine::Color4B(244, 58, 141, 255), kHintOutline);
    label->setPosition(scene->convertToNodeSpace(point));
    scene->addChild(label);
    label->runAction(engine::Sequence::create(
        engine::EaseOut::create(engine::MoveBy::create(kHintSeconds, Vec2(0, kHintRise)), kHintEaseRate),
        engine::RemoveSelf::create()));
}

void CoinLayer::show() {
    if (engine::ui::Timeline* timeline = getActionTimeLine()) {
        timeline->play(kEnterAnimation, false);
    }
}

void CoinLayer::hide() {}
