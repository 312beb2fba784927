// The nail controller's list of finger layers and the operations over several fingers.
#include "scene/nail/NailController.h"

#include <array>

#include "depends/component/smearnode/SmearClipping.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"

namespace {

// Holds the salon's finger layers in one list, each with a reference taken when it enters and
// given back in clearData. Operations on one finger go through findFingerLayer, which makes a
// layer that is not there yet. Operations on all fingers walk the list as it stands, so a layer
// made later starts with its default look and misses earlier changes. The five types here are made
// up front by loadData; ALL_FINGERS is not among them and gets its layer on first request.
constexpr std::array<FingerLayer::FingerType, 5> HAND_FINGERS = {FingerLayer::FINGER_1, FingerLayer::FINGER_2,
                                                                 FingerLayer::FINGER_3, FingerLayer::FINGER_4,
                                                                 FingerLayer::FINGER_5};

}  // namespace

// Appends without looking for layers already there, so the list should be empty. A layer that
// cannot be made is left out, and findFingerLayer tries it again when asked.
void NailController::loadData() {
    for (FingerLayer::FingerType type : HAND_FINGERS) {
        if (FingerLayer* layer = FingerLayer::create(type)) {
            // The new layer is autoreleased; without this reference the list would soon hold a
            // dangling pointer.
            layer->retain();
            _fingerLayers.push_back(layer);
        }
    }
}

void NailController::clearData() {
    // Emptied first, so that nothing reached from a layer's destruction finds it in the list.
    std::vector<FingerLayer*> held;
    held.swap(_fingerLayers);
    for (FingerLayer* layer : held) {
        // A screen may still show the layer, and its parent's reference would keep it alive after
        // the release. Pointers handed out earlier are not valid after this unless their holder
        // retained the layer.
        layer->removeFromParent();
        layer->release();
    }
}

// Returns the first layer of the type, or makes and stores one; null only when creation fails. It
// may append to the list, so it must not be called from inside a loop over that list.
FingerLayer* NailController::findFingerLayer(const FingerLayer::FingerType& type) {
    for (FingerLayer* layer : _fingerLayers) {
        if (layer->getFingerType() == type) {
            return layer;
        }
    }
    FingerLayer* layer = FingerLayer::create(type);
    if (layer) {
        layer->retain();
        _fingerLayers.push_back(layer);
    }
    return layer;
}

FingerLayer* NailController::getFingerLayerByType(const FingerLayer::FingerType& type) {
    return findFingerLayer(type);
}

// A finger not made yet is created and rendered with its default look, so null means that the
// layer or the texture could not be made.
engine::RenderTexture* NailController::renderNail(const FingerLayer::FingerType& type) {
    FingerLayer* layer = findFingerLayer(type);
    return layer ? layer->renderNail() : nullptr;
}

// The map holds plain pointers to autoreleased textures, so the caller must retain those it wants
// to keep. A finger whose texture cannot be made has no entry.
std::map<FingerLayer::FingerType, engine::RenderTexture*> NailController::renderAllDesignNail() {
    std::map<FingerLayer::FingerType, engine::RenderTexture*> nails;
    for (FingerLayer* layer : _fingerLayers) {
        if (engine::RenderTexture* nail = layer->renderNail()) {
            nails.insert({layer->getFingerType(), nail});  // a finger already there keeps its first nail
        }
    }
    return nails;
}

void NailController::applyToAllNail(const FingerLayer::FingerType& type) {
    FingerLayer* source = findFingerLayer(type);
    if (!source) {
        return;
    }
    // Everything is taken before anything is copied.
    SmearNode* canvas = source->getSmearNode();
    engine::Sprite* pattern = source->getPattern();
    // Copies of the child lists, so the loop does not depend on the live lists of the source.
    const engine::Vector<engine::Node*> decorations = source->getDecorateLayer()->getChildren();
    const engine::Vector<engine::Node*> stickers = source->getStickerLayer()->getChildren();
    for (FingerLayer* layer : _fingerLayers) {
        // The source is left out because copying first clears the target's stickers and
        // decorations. With all six layers in the list, the other five get the design, the extra
        // nail included unless it is the source.
        if (layer->getFingerType() == type) {
            continue;
        }
        // A null canvas makes this call do nothing, and the target keeps its polish. The nail
        // shape is not part of the copy.
        layer->copySmearClipping(canvas);
        layer->copyPattern(pattern);
        layer->copyDecorates(decorations);
        layer->copyStickers(stickers);
    }
}

void NailController::addFingerDecorate(const FingerLayer::FingerType& type, const std::string& path) {
    if (FingerLayer* layer = findFingerLayer(type)) {
        layer->addDecorate(path);
    }
}

void NailController::addFingerSticker(const FingerLayer::FingerType& type, const std::string& path) {
    if (FingerLayer* layer = findFingerLayer(type)) {
        layer->addSticker(path);
    }
}

void NailController::setFingerPattern(const FingerLayer::FingerType& type, const std::string& path) {
    if (FingerLayer* layer = findFingerLayer(type)) {
        layer->setPattern(path);
    }
}

void NailController::updateAllNailShape(int shape) {
    for (FingerLayer* layer : _fingerLayers) {
        // Each layer checks the number itself, so a wrong shape is logged once for each finger in
        // the list.
        layer->updateNailShape(shape);
    }
}

void NailController::setFingerPaint(const FingerLayer::FingerType& type, const std::string& path) {
    FingerLayer* layer = findFingerLayer(type);
    // This is the second canvas slot, not the polish canvas. It is empty until setSmearClipping
    // fills it, and until then the call paints nothing.
    if (SmearClipping* canvas = layer ? layer->getSmearClipping() : nullptr) {
        canvas->setPaint(path, SmearNode::PAINT);
    }
}

void NailController::setFingerPaint(const FingerLayer::FingerType& type, const engine::Color4B& color) {
    FingerLayer* layer = findFingerLayer(type);
    if (SmearClipping* canvas = layer ? layer->getSmearClipping() : nullptr) {
        // The colour becomes the canvas's target, whereas the overload with a path sets its paint.
        canvas->setTarget(color);
    }
}

void NailController::setFingersStencil(const std::string& path, int shape) {
    for (FingerLayer* layer : _fingerLayers) {
        // Each layer gets its own stencil sprite and works out its own active rectangle. The base
        // and top pictures stay as they are.
        layer->setClippingStencil(path, shape);
    }
}

void NailController::setFingerTop(const std::string& path) {
    for (FingerLayer* layer : _fingerLayers) {
        // Applies to each finger in the list and lasts until the next updateAllNailShape.
        layer->setTop(path);
    }
}

void NailController::setFingerBottom(const std::string& path) {
    for (FingerLayer* layer : _fingerLayers) {
        layer->setBottom(path);
    }
}

void NailController::setPaintEnable(const FingerLayer::FingerType& type, bool /*enable*/) {
    findFingerLayer(type);
}
