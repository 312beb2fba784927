// Layout screens: loading and wiring a layout, click sounds, the background picture and screen time.
#include "depends/component/ui/StudioLayer.h"

#include <cstdio>

#include "depends/znlibrary/analytics/ZNAnalysis.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Component.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Timeline.h"

using engine::Node;
using engine::Ref;
using engine::ui::Button;
using engine::ui::CheckBox;
using engine::ui::TouchEventType;

namespace {

constexpr int ROOT_Z_ORDER = 100;
constexpr float BACKGROUND_SCALE = 1.05f;
constexpr const char* AUDIO_SUFFIX = "_Audio";

// Calls visit for node and every node below it, parents before children.
template <class Visit>
void forEachInTree(Node* node, const Visit& visit) {
    // A null node ends the walk at once, so the routing calls accept the null root of a layout
    // that could not be read.
    if (!node) {
        return;
    }
    visit(node);
    // The walk recurses while it iterates over the child list, so a visitor must not add or remove
    // nodes in the tree. The visitors in use only set listeners.
    for (Node* child : node->getChildren()) {
        forEachInTree(child, visit);
    }
}

}  // namespace

StudioLayer* StudioLayer::createWithCSB(const std::string& file) {
    auto* layer = new StudioLayer();
    // Until autorelease() is called the new layer belongs to this function alone, so a failed init
    // is cleaned up with a plain delete.
    if (!layer->initWithCSBFile(file)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

StudioLayer* StudioLayer::create(const std::string& file) {
    auto* layer = new StudioLayer();
    if (!layer->initWithFile(file)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

StudioLayer::~StudioLayer() = default;

// Returns false only when the base layer fails to initialise. An unreadable layout returns true
// before any routing, leaving root and timeline null.
bool StudioLayer::initWithCSBFile(const std::string& file) {
    if (!DGLayer::init()) {
        return false;
    }
    _rootNode = engine::ui::LayoutReader::createNode(file);
    if (!_rootNode) {
        return true;
    }
    // The size has to be set before doLayoutTree, which arranges the children against the root's
    // current size.
    _rootNode->setContentSize(engine::Director::getInstance()->getVisibleSize());
    engine::ui::doLayoutTree(_rootNode);
    addToUILayer(_rootNode, ROOT_Z_ORDER, 0);
    // The null callbacks select the fallback listeners, which lead to onClick and onCBClick.
    setClickForBtns(_rootNode, nullptr);
    setClickForCheckBoxs(_rootNode, nullptr);
    _timeline = engine::ui::LayoutReader::createTimeline(file);
    if (_timeline) {
        _rootNode->runAction(_timeline);
    }
    return true;
}

bool StudioLayer::initWithFile(const std::string& file) {
    if (!DGLayer::init()) {
        return false;
    }
    _rootNode = engine::ui::LayoutReader::createNode(file);
    if (_rootNode) {
        addToUILayer(_rootNode, ROOT_Z_ORDER, 0);
    }
    return true;
}

// When the sprite cannot be created, _background stays null, so the next call tries to create it
// again. Once it exists, a call swaps the texture and leaves scale, position and z order as they
// were.
void StudioLayer::setBackground(const std::string& path) {
    if (_background) {
        _background->setTexture(path);
        return;
    }
    engine::Sprite* sprite = engine::Sprite::create(path);
    if (!sprite) {
        return;
    }
    sprite->setScale(BACKGROUND_SCALE);
    ZNVisibleRect::setPositionAdapted(sprite, ZNVisibleRect::getDesignCenter(), BORDER_CENTER, BORDER_CENTER);
    _background = sprite;
    addToBgLayer(sprite, 0, 0);
}

void StudioLayer::setCheckBoxCallback(CheckBoxCallback callback) {
    _checkBoxCallback = std::move(callback);
}

int64_t StudioLayer::systemTimeMillis() {
    int64_t seconds = 0;
    int64_t microseconds = 0;
    engine::Clock::timeOfDay(&seconds, &microseconds);
    // The division drops the fraction of a millisecond: 12 s and 345678 µs give 12000 + 345 =
    // 12345.
    return seconds * 1000 + microseconds / 1000;
}

void StudioLayer::setClickForBtns(Node* node, TouchCallback callback) {
    // Capturing callback by reference works because the walk finishes before this method returns.
    // The inner listener outlives the call, so it captures only the layer pointer; the buttons
    // must therefore not fire after the layer is gone.
    forEachInTree(node, [this, &callback](Node* each) {
        if (auto* button = dynamic_cast<Button*>(each)) {
            if (callback) {
                // A button given its own callback bypasses onClick, and with it onButtonClick and
                // the click sound.
                button->addTouchEventListener(callback);
            } else {
                button->addTouchEventListener(
                    [this](Ref* sender, TouchEventType type) { onClick(sender, type); });
            }
        }
    });
}

void StudioLayer::setClickForCheckBoxs(Node* node, CheckBoxCallback callback) {
    forEachInTree(node, [this, &callback](Node* each) {
        if (auto* box = dynamic_cast<CheckBox*>(each)) {
            if (callback) {
                // This path bypasses onCBClick, so neither _checkBoxCallback nor the click sound
                // applies to the box.
                box->addEventListener(callback);
            } else {
                box->addEventListener(
                    [this](Ref* sender, CheckBox::EventType type) { onCBClick(sender, type); });
            }
        }
    });
}

void StudioLayer::setBtnClickCall(Node* node, TouchCallback callback) {
    if (!node) {
        return;
    }
    for (Node* child : node->getChildren()) {
        if (auto* button = dynamic_cast<Button*>(child)) {
            // An empty callback is passed on as it is; unlike setClickForBtns, there is no
            // fallback to onClick.
            button->addTouchEventListener(callback);
        }
    }
}

void StudioLayer::setMusicClick(const std::string& name) {
    auto* box = findViewByName<CheckBox*>(_rootNode, name);
    if (!box) {
        return;
    }
    box->addEventListener([this](Ref* sender, CheckBox::EventType) {
        // Switching comes before the sound because playEffectByNode checks the audio state: the
        // tap that turns audio off stays silent, and the one that turns it on is heard.
        ZNAudioUtil::getInstance()->switchAllAudio();
        playEffectByNode(dynamic_cast<Node*>(sender));
    });
    box->setSelected(!ZNAudioUtil::getInstance()->getAudioState());
}

void StudioLayer::setMusicClick(const std::string& name, const std::string& sound) {
    auto* box = findViewByName<CheckBox*>(_rootNode, name);
    if (!box) {
        return;
    }
    // The name is captured by value, since the listener runs long after the reference parameter
    // has expired.
    box->addEventListener([sound](Ref*, CheckBox::EventType) {
        ZNAudioUtil::getInstance()->switchAllAudio();
        ZNAudioUtil::getInstance()->playEffect(sound.c_str(), false);
    });
    box->setSelected(!ZNAudioUtil::getInstance()->getAudioState());
}

void StudioLayer::playEffectByNode(Node* node) {
    if (!node) {
        return;
    }
    // One key serves two lookups, the node and then the component on it: a widget "play" needs a
    // node "play_Audio" carrying a component "play_Audio".
    const std::string key = node->getName() + AUDIO_SUFFIX;
    Node* holder = node->findByName(key);
    auto* sound = dynamic_cast<engine::ui::AudioComponent*>(engine::ui::getComponent(holder, key));
    if (sound && ZNAudioUtil::getInstance()->getAudioState()) {
        sound->play();
    }
}

void StudioLayer::onClick(Ref* sender, TouchEventType type) {
    // The handler may remove this screen; the guard keeps the layer alive until the sound step
    // below has run.
    engine::RetainGuard keep(this);
    onButtonClick(sender, type);
    if (type == TouchEventType::ENDED) {
        playEffectByNode(dynamic_cast<Node*>(sender));
    }
}

void StudioLayer::onCBClick(Ref* sender, CheckBox::EventType type) {
    engine::RetainGuard keep(this);
    if (_checkBoxCallback) {
        // Calling a copy lets the callback replace _checkBoxCallback through setCheckBoxCallback
        // without destroying the function object being executed.
        const CheckBoxCallback callback = _checkBoxCallback;
        callback(sender, type);
    } else {
        onCheckBoxClick(sender, type);
    }
    playEffectByNode(dynamic_cast<Node*>(sender));
}

void StudioLayer::onButtonClick(Ref*, TouchEventType) {
    engine::log("do something here...");
}

void StudioLayer::onCheckBoxClick(Ref*, CheckBox::EventType) {
    engine::log("do something here...");
}

void StudioLayer::onEnter() {
    DGLayer::onEnter();
    // The start time is stored even without an event mark, so a mark set during the stay still
    // gets the right duration on exit.
    setKeepStartMillis(systemTimeMillis());
    const std::string mark = getEventMark();
    if (!mark.empty()) {
        ZNAnalysis::getInstance()->sendEvent("Entered", mark);
    }
}

void StudioLayer::onExit() {
    const std::string mark = getEventMark();
    if (!mark.empty()) {
        // The subtraction is done in 64-bit integers and only the small difference becomes a
        // float; converting the two clock values first would lose whole seconds. A stay of 2500 ms
        // is written as 2.500000.
        const float elapsed = static_cast<float>(systemTimeMillis() - getKeepStartMillis());
        char seconds[64];
        std::snprintf(seconds, sizeof seconds, "%f", static_cast<double>(elapsed) / 1000.0);
        // The value ends with a double quote, as the analytics reports have always received it.
        ZNAnalysis::getInstance()->sendEvent("Remain-" + mark, std::string(seconds) + "\"");
    }
    DGLayer::onExit();
}
