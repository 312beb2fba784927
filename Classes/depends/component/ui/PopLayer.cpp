// The modal pop layer: a swallowing touch listener at the layer's scene-graph priority while it is on the
// stage, and its six show and hide animations.
#include "depends/component/ui/PopLayer.h"

#include "engine/base/Log.h"
#include "engine/scene/ActionsComposite.h"
#include "engine/scene/ActionsInstant.h"
#include "engine/scene/ActionsInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerTouch.h"

using engine::Vec2;

namespace {

// Keeps a screen-sized colour layer that claims touches while visible, and animates it in and out.
// onEnter registers a touch listener and onExit takes it off, with _touchListener telling whether
// one is registered. The scale and fade shows start from centre(), while the slide sets an anchor
// of its own and is gated by _moveReady. The hides end in RemoveSelf, which gives up the parent's
// hold, so a caller that wants to show the layer again must retain it and add it anew.
constexpr uint8_t FADED_OPACITY = 160;

}  // namespace

PopLayer* PopLayer::create(const engine::Color4B& color) {
    auto* layer = new PopLayer();
    if (!layer->initWithColor(color)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool PopLayer::initWithColor(const engine::Color4B& color) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (!LayerColor::initWithColor(color, visible.width, visible.height)) {
        return false;
    }
    _visibleSize = visible;
    setContentSize(_visibleSize);
    // If the anchor were ignored, centre() would put the layer's lower left corner in the middle
    // of the screen.
    setIgnoreAnchorPointForPosition(false);
    centre();
    return true;
}

void PopLayer::onEnter() {
    LayerColor::onEnter();
    if (_touchListener) {
        return;
    }
    _touchListener = engine::EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(true);
    // The functions capture a bare this, which is why onExit has to take the listener off.
    _touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return touchBegan(touch, event);
    };
    _touchListener->onTouchEnded = [this](engine::Touch*, engine::Event*) {
        if (_touchEndedCallback) {
            // Copied first, so the function may set another callback while it runs.
            const TouchEndedCallback callback = _touchEndedCallback;
            callback(this);
        }
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        _touchListener, this);
}

void PopLayer::onExit() {
    if (_touchListener) {
        // There may be no director left at this point. The pointer is dropped either way, so the
        // next onEnter registers a new listener.
        if (engine::Director* director = engine::Director::existingInstance()) {
            director->getEventDispatcher()->removeEventListener(_touchListener);
        }
        _touchListener = nullptr;
    }
    LayerColor::onExit();
}

bool PopLayer::touchBegan(engine::Touch*, engine::Event*) {
    engine::log(".......................popLayer touch began.......................");
    return isVisible();
}

void PopLayer::centre() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setPosition(_visibleSize.width / 2, _visibleSize.height / 2);
}

void PopLayer::showWithScale(float duration) {
    centre();
    setVisible(true);
    setScale(0.0f);
    runAction(engine::ScaleTo::create(duration, 1.0f));
}

void PopLayer::hideWithScale(float duration) {
    runAction(engine::Sequence::create(engine::ScaleTo::create(duration, 0.0f), engine::Hide::create(),
                                       engine::RemoveSelf::create()));
}

void PopLayer::showWithMove(float duration) {
    if (!_moveReady) {
        return;
    }
    _moveReady = false;
    // Hung by its top left corner at the origin, the layer lies wholly below the screen: with a
    // height of 960 it spans -960 to 0, and moving up by 960 brings it to 0 to 960.
    setAnchorPoint(Vec2(0.0f, 1.0f));
    setPosition(Vec2::ZERO);
    setVisible(true);
    runAction(engine::MoveBy::create(duration, Vec2(0, _visibleSize.height)));
}

void PopLayer::hideWithMove(float duration) {
    // The way down equals the way up, so the layer ends where showWithMove starts it, and
    // _moveReady rises only then.
    runAction(engine::Sequence::create(engine::MoveBy::create(duration, Vec2(0, -_visibleSize.height)),
                                       engine::CallFunc::create([this] { _moveReady = true; }),
                                       engine::Hide::create(), engine::RemoveSelf::create()));
}

void PopLayer::showWithFade(float duration) {
    centre();
    setVisible(true);
    // The fade starts from the opacity the layer has: 255 dims to 160, while 0, as hideWithFade
    // leaves it, rises to 160.
    runAction(engine::FadeTo::create(duration, FADED_OPACITY));
}

void PopLayer::hideWithFade(float duration) {
    // The layer stays visible, and so goes on claiming touches, until Hide runs after the fade.
    runAction(engine::Sequence::create(engine::FadeOut::create(duration), engine::Hide::create(),
                                       engine::RemoveSelf::create(true)));
}
