// The layer base: its three child layers and its membership of the back-key chain.
#include "depends/component/ui/DGLayer.h"

#include "depends/component/ui/KeypadDispatchCenter.h"

namespace {

// Gives a screen three stacked child layers and keeps it in the back-key chain between onEnter and
// onExit. The add functions need init to have succeeded, since it creates the layers they add to.
// A released back key arrives from KeypadDispatchCenter at onBackKeyDown, which defers to the back
// function.
constexpr int BG_Z_ORDER = 0;
constexpr int CONTENT_Z_ORDER = 50;
constexpr int UI_Z_ORDER = 100;

engine::Layer* addChildLayer(engine::Node* parent, int zOrder) {
    engine::Layer* layer = engine::Layer::create();
    layer->setPosition(engine::Vec2::ZERO);
    parent->addChild(layer, zOrder);
    return layer;
}

}  // namespace

DGLayer::~DGLayer() = default;

bool DGLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    _backFunc = nullptr;
    _bgLayer = addChildLayer(this, BG_Z_ORDER);
    _contentLayer = addChildLayer(this, CONTENT_Z_ORDER);
    _uiLayer = addChildLayer(this, UI_Z_ORDER);
    return true;
}

void DGLayer::onEnter() {
    KeypadDispatchCenter::getInstance()->addDelegate(this);
    Layer::onEnter();
}

void DGLayer::onExit() {
    Layer::onExit();
    // Kept last because it gives up the chain's reference to this layer.
    KeypadDispatchCenter::getInstance()->removeDelegate(this);
}

bool DGLayer::onBackKeyDown() {
    return _backFunc ? _backFunc() : false;
}

void DGLayer::setBackFunc(std::function<bool()> backFunc) {
    _backFunc = std::move(backFunc);
}

void DGLayer::addToBgLayer(engine::Node* node, int zOrder, int tag) {
    _bgLayer->addChild(node, zOrder, tag);
}

void DGLayer::addToContentLayer(engine::Node* node, int zOrder, int tag) {
    _contentLayer->addChild(node, zOrder, tag);
}

// The z-order counts only inside the UI layer: a node at -5 here still draws above a content node
// at 1000.
void DGLayer::addToUILayer(engine::Node* node, int zOrder, int tag) {
    _uiLayer->addChild(node, zOrder, tag);
}

bool DGLayer::isNodeVisiable(engine::Node* node) const {
    return node != nullptr && node->isVisibleWithAncestors();
}
