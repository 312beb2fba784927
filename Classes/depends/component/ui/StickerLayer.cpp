// The sticker layer: a clipping node (alpha threshold 0, so only the stencil picture's opaque texels let
// stickers through) holding a transparent colour layer that holds the stickers. The sticker functions hold
// the layer weakly: a sticker that outlives its layer calls nothing.
#include "depends/component/ui/StickerLayer.h"

#include "depends/component/ui/NailDecoSprite.h"
#include "engine/base/Log.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ActionEase.h"
#include "engine/scene/ActionsComposite.h"
#include "engine/scene/ActionsInstant.h"
#include "engine/scene/ActionsInterval.h"

using engine::Node;
using engine::Ref;
using engine::Size;
using engine::Vec2;

namespace {

// Shows stickers through a stencil: a clipping node holds a transparent layer, and that layer is
// the stickers' parent. addSticker records its sticker in _stickers, keyed by pointer, and the
// table's size supplies the z-order of a new or selected sticker. pruneTable therefore runs before
// that size is used there, dropping entries whose sticker is gone or has another parent. Stickers
// call back through deleteFunction and reorderFunction, which lead to deleteNailDecoSprite and
// onNailDecoReordered. copyStickers empties the table and leaves its copies out of it.
constexpr float STICKER_MIN_SCALE = 0.5f;
constexpr float STICKER_MAX_SCALE = 2.0f;
constexpr float POP_IN_SCALE = 1.3f;
constexpr float POP_IN_SECONDS = 1.5f;
constexpr float POP_IN_PERIOD = 0.3f;
constexpr float SETTLE_SECONDS = 0.2f;
constexpr float SHRINK_SECONDS = 0.2f;
constexpr float SHRINK_FACTOR = 0.01f;

// Anchor (0, 0) at (0, 0), the anchor taking part in positioning.
void placeAtOrigin(Node* node) {
    node->setAnchorPoint(Vec2::ZERO);
    node->setPosition(Vec2::ZERO);
    node->setIgnoreAnchorPointForPosition(false);
}

}  // namespace

StickerLayer* StickerLayer::create(const Size& size, const std::string& stencilPath) {
    engine::Texture2D* stencil = engine::TextureCache::getInstance()->addImage(stencilPath);
    if (!stencil) {
        engine::log("StickerLayer: the stencil picture %s cannot be loaded; no sticker layer was made.",
                    stencilPath.c_str());
        return nullptr;
    }
    return create(size, stencil);
}

StickerLayer* StickerLayer::create(const Size& size, engine::Texture2D* stencil) {
    auto* layer = new StickerLayer();
    if (!layer->init(size, stencil)) {
        // The new object holds one reference and is not in the release pool yet, so this release
        // destroys it.
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

StickerLayer::~StickerLayer() {
    // The children go first, so that the textures only they were using count as unused in the next
    // call.
    removeAllChildrenWithCleanup(true);
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

bool StickerLayer::init(const Size& size, engine::Texture2D* stencil) {
    if (!Layer::init()) {
        return false;
    }
    engine::Sprite* stencilSprite = engine::Sprite::createWithTexture(stencil);
    if (!stencilSprite) {
        engine::log("StickerLayer: there is no stencil picture; no sticker layer was made.");
        return false;
    }
    placeAtOrigin(this);

    _clippingNode = engine::ClippingNode::create();
    _clippingNode->setAlphaThreshold(0.0f);
    _clippingNode->setContentSize(size);
    // Needs the content size set above: a size of 400 by 600 puts the stencil at (200, 300). The
    // picture is not scaled to that size.
    stencilSprite->setPosition(_clippingNode->getContentCentre());
    _clippingNode->setStencil(stencilSprite);
    placeAtOrigin(_clippingNode);
    addChild(_clippingNode);

    // Transparent: only the stickers show inside the stencil, over whatever lies below the layer.
    _stickerLayer = engine::LayerColor::create(engine::Color4B(255, 0, 0, 0));
    // Matches the clipping node, so the centre where addSticker places a sticker is also the
    // centre of the stencil.
    _stickerLayer->setContentSize(_clippingNode->getContentSize());
    placeAtOrigin(_stickerLayer);
    _clippingNode->addChild(_stickerLayer);
    return true;
}

// Sets what new and copied stickers share: the active rectangle, the delete function and the scale
// limits of 0.5 and 2. The reorder function is left to addSticker.
void StickerLayer::adopt(NailDecoSprite* sticker) {
    sticker->setactiveRect(_activeRect);
    engine::WeakPtr<StickerLayer> self(this);
    sticker->deleteFunction = [self](Ref* sender) {
        if (StickerLayer* layer = self.get()) {
            layer->deleteNailDecoSprite(sender);
        }
    };
    sticker->setMaxScale(STICKER_MAX_SCALE);
    sticker->setMinScale(STICKER_MIN_SCALE);
}

void StickerLayer::addSticker(const std::string& path) {
    NailDecoSprite* sticker = NailDecoSprite::create(path);
    if (!sticker) {
        engine::log("StickerLayer: no sticker of %s was added.", path.c_str());
        return;
    }
    // Stickers that left the layer by another way must not count in the z-order taken from the
    // table's size below.
    pruneTable();
    adopt(sticker);
    engine::WeakPtr<StickerLayer> self(this);
    sticker->reorderFunction = [self](Ref* sender) {
        if (StickerLayer* layer = self.get()) {
            layer->onNailDecoReordered(sender);
        }
    };
    sticker->setTouchEnable(true);
    const Vec2 centre = _stickerLayer->getContentCentre();
    sticker->setPosition(centre);
    // The table does not hold this sticker yet, so with three recorded stickers the new one gets
    // z-order 3, and the first of all gets 0.
    _stickerLayer->addChild(sticker, static_cast<int>(_stickers.size()));
    sticker->setScale(POP_IN_SCALE);
    // The scale swings elastically from 1.3 to 1 over 1.5 s. The move alongside it aims at the
    // place where the sticker already stands, so by itself it shifts nothing.
    sticker->runAction(engine::Spawn::create(
        engine::EaseElasticOut::create(engine::ScaleTo::create(POP_IN_SECONDS, 1.0f), POP_IN_PERIOD),
        engine::Sequence::create(engine::MoveTo::create(SETTLE_SECONDS, centre),
                                 engine::CallFunc::create([] {}))));
    _stickers[sticker] = Entry{sticker, path};
}

void StickerLayer::clearStickers() {
    // The children and the table are emptied together, so the next sticker starts again at z-order
    // 0.
    _stickerLayer->removeAllChildrenWithCleanup(true);
    _stickers.clear();
}

void StickerLayer::setClippingStencil(const std::string& path, int /*unused*/) {
    engine::Sprite* stencil = engine::Sprite::create(path);
    if (!stencil) {
        engine::log("StickerLayer: the stencil picture %s cannot be loaded; the stencil stays.",
                    path.c_str());
        return;
    }
    stencil->setPosition(_clippingNode->getContentCentre());
    // The clipping node runs the old stencil's exit as it lets it go.
    _clippingNode->setStencil(stencil);
}

// The list comes by value, so one taken from this layer's own children is not emptied by the
// removal below. Nodes of other kinds and stickers whose picture cannot be loaded are skipped.
void StickerLayer::copyStickers(engine::Vector<Node*> nodes) {
    _stickerLayer->removeAllChildrenWithCleanup(true);
    // The stickers just removed may be freed; none of them may stay counted.
    _stickers.clear();
    for (Node* node : nodes) {
        auto* source = dynamic_cast<NailDecoSprite*>(node);
        if (!source) {
            continue;
        }
        NailDecoSprite* copy = NailDecoSprite::create(source->imagePath);
        if (!copy) {
            continue;
        }
        // The copy is created from the source's path and then takes the frame the source is
        // showing now.
        copy->setSpriteFrame(source->getSpriteFrame());
        copy->setAnchorPoint(source->getAnchorPoint());
        copy->setPosition(source->getPosition());
        adopt(copy);
        // Each axis is copied on its own, so a stretched or mirrored sticker keeps its shape.
        copy->setScaleX(source->getScaleX());
        copy->setScaleY(source->getScaleY());
        copy->setRotation(source->getRotation());
        copy->setTouchEnable(true);
        // Copies all share z-order 0 and have no table entry, so onNailDecoReordered would leave
        // them where they are.
        _stickerLayer->addChild(copy, 0);
    }
}

void StickerLayer::deleteNailDecoSprite(Ref* sender) {
    auto* sticker = dynamic_cast<Node*>(sender);
    if (!sticker) {
        return;
    }
    // Fading to full opacity leaves an opaque sticker as it is: what the player sees is the shrink.
    sticker->runAction(
        engine::Sequence::create(engine::Spawn::create(engine::ScaleBy::create(SHRINK_SECONDS, SHRINK_FACTOR),
                                                       engine::FadeIn::create(SHRINK_SECONDS)),
                                 engine::RemoveSelf::create()));
    // The entry goes at once, though the sticker stays a child until the shrink ends, so it no
    // longer counts towards new z-orders.
    _stickers.erase(sender);
}

void StickerLayer::onNailDecoReordered(Ref* sender) {
    pruneTable();
    auto* selected = dynamic_cast<NailDecoSprite*>(sender);
    // A sticker without an entry, such as one already shrinking away, is not raised.
    if (!selected || _stickers.count(sender) == 0) {
        return;
    }
    const int selectedZ = selected->getLocalZOrder();
    // Walks a copy of the child list, so that changing z-orders cannot disturb the loop. Stickers
    // above the selected one move down by one to close the gap it leaves: with three at 0, 1 and
    // 2, selecting the one at 0 gives the others 0 and 1, and it goes to 3.
    for (Node* child : engine::Vector<Node*>(_stickerLayer->getChildren())) {
        auto* sticker = dynamic_cast<NailDecoSprite*>(child);
        if (sticker && sticker->getLocalZOrder() > selectedZ) {
            sticker->setLocalZOrder(sticker->getLocalZOrder() - 1);
        }
    }
    selected->setLocalZOrder(static_cast<int>(_stickers.size()));
}

void StickerLayer::pruneTable() {
    for (auto it = _stickers.begin(); it != _stickers.end();) {
        NailDecoSprite* sticker = it->second.sticker.get();
        // The null test comes first, since a sticker that is gone cannot be asked for its parent.
        if (!sticker || sticker->getParent() != _stickerLayer) {
            // erase answers the next entry, so the iterator is advanced by hand only when an entry
            // is kept.
            it = _stickers.erase(it);
        } else {
            ++it;
        }
    }
}
