// The loading layer: its layout, its native ad and its game events.
#include "scene/LoadingLayer.h"

#include "component/progress/KVRManager.h"
#include "depends/component/data/GameData.h"
#include "depends/component/ui/StudioLayer.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Director.h"
#include "engine/ui/Timeline.h"

namespace {

// The native ad's rectangle in design units, and its placement.
constexpr int AD_X = 20;
constexpr int AD_Y = 320;
constexpr int AD_WIDTH = 600;
constexpr int AD_HEIGHT = 640;
const char* const AD_PLACEMENT = "main";

}  // namespace

LoadingLayer* LoadingLayer::createWithName(int unused) {
    auto* layer = new LoadingLayer();
    // The base's init is the only step that can fail, and it returns before _adInstance takes its
    // reference, so nothing else holds the layer deleted here.
    if (!layer->initWithName(unused)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LoadingLayer::initWithName(int /*unused*/) {
    if (!LoadingLayerBase::init()) {
        return false;
    }
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::LayerColor* cover = engine::LayerColor::create(engine::Color4B(255, 208, 234, 0));
    cover->setContentSize(visible);
    // The cover is placed by its anchor point, so the position at half the visible size centres it
    // on the screen.
    cover->setIgnoreAnchorPointForPosition(false);
    cover->setPosition(engine::Vec2(visible.width / 2, visible.height / 2));
    addChild(cover);
    return true;
}

void LoadingLayer::onEnter() {
    LoadingLayerBase::onEnter();
    // The layout is made anew at each entry and dropped in onExit. When it cannot be made, the
    // event, the ad and the flag below still go ahead.
    _layout = StudioLayer::createWithCSB(LAYOUT);
    if (_layout != nullptr) {
        _layout->setVisible(false);
        addChild(_layout);
    }
    KVRManager::getInstance()->sendGameEvent("LoadingStart");
    ZNAdsManager::getInstance()->showNativeAds(AD_X, AD_Y, AD_WIDTH, AD_HEIGHT, AD_PLACEMENT);
    GameData::getInstance()->setGetModuleDouble(false);
}

void LoadingLayer::onEnterTransitionDidFinish() {
    if (_layout == nullptr) {
        return;
    }
    _layout->setVisible(true);
    // A layout without a timeline still shows, as a still picture.
    if (engine::ui::Timeline* timeline = _layout->getActionTimeLine()) {
        timeline->play(STANDBY_ANIMATION, true);
    }
}

void LoadingLayer::onExit() {
    if (_layout != nullptr) {
        _layout->removeFromParent();
        // Cleared with the removal, because the parent's reference may have been the last and
        // getLayout hands this pointer out.
        _layout = nullptr;
    }
    ZNAdsManager::getInstance()->hideNativeAds();
    KVRManager::getInstance()->sendGameEvent("LoadingEnd");
    LoadingLayerBase::onExit();
}
