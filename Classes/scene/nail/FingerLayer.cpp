// The finger layer: its tree, the nail shapes and the sticker area, stickers and decorations with their
// entry and delete animations, copies of another finger's design, and the nail rendered into a texture.
#include "scene/nail/FingerLayer.h"

#include <array>
#include <cstdio>

#include "depends/component/smearnode/SmearClipping.h"
#include "depends/component/ui/NailDecoSprite.h"
#include "engine/base/Log.h"
#include "engine/base/WeakPtr.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"

using engine::Vec2;

namespace {

// Builds one finger as a tree of nodes and keeps its whole design in those nodes, so changing,
// copying and rendering a nail all work on the tree. initFinger has to succeed first: the other
// methods use its nodes without a null check, except for the polish canvas, which may be missing.
// Stickers and decorations, whether new or copied, pass through makeDecoSprite, which gives them
// the active rectangle that setClippingStencil last worked out. Copying a canvas and rendering a
// nail each move a node for the length of the drawing and then put it back.
constexpr const char* FINGER_PICTURE = "content/nail/finger.png";
// A printf format that shapeFolder fills with one int, so it must keep exactly one %d.
constexpr const char* SHAPE_FOLDER = "content/nail/nail/%d";
constexpr const char* POLISH_BRUSH = "content/brush/solid_brush_96.png";
constexpr const char* CANVAS_NAME = "Smear";
// The shape a new finger shows.
constexpr int FIRST_SHOWN_SHAPE = 3;

// The finger stands centred with its lowest 100 points below the layer's bottom edge; the nail container
// sits on it 26 points left of its middle, its top 191 points above the finger picture's top.
constexpr float FINGER_BELOW_BOTTOM = 100.0f;
constexpr float CONTAINER_LEFT_OF_MIDDLE = 26.0f;
constexpr float CONTAINER_ABOVE_FINGER_TOP = 191.0f;

// The sticker area: the clipping node's rectangle less these points at the sides and the bottom, and less
// the shape's top margin at the top.
constexpr float ACTIVE_SIDE_MARGIN = 50.0f;
constexpr float ACTIVE_BOTTOM_MARGIN = 46.0f;
// One margin for each shape in order, read at index shape - FIRST_SHAPE: shape 3 reads index 2,
// which is 90. If LAST_SHAPE grows without a new value here, the code still compiles and the new
// shape gets a margin of 0.
constexpr std::array<float, FingerLayer::LAST_SHAPE> ACTIVE_TOP_MARGINS = {70.0f, 50.0f, 90.0f, 75.0f,
                                                                           125.0f};

// Stickers and decorations: how far they may be pinched, and their entry and delete animations.
constexpr float DECO_MAX_SCALE = 2.0f;
constexpr float DECO_MIN_SCALE = 0.5f;
constexpr float ENTRY_BELOW_MIDDLE = 200.0f;
constexpr float ENTRY_SCALE = 1.3f;
constexpr float ENTRY_MOVE_SECONDS = 0.2f;
constexpr float ENTRY_SETTLE_SECONDS = 1.5f;
constexpr float ENTRY_ELASTIC_PERIOD = 0.3f;
constexpr float DELETE_SECONDS = 0.2f;
constexpr float DELETE_SCALE_FACTOR = 0.01f;
constexpr uint8_t DELETE_FADE_OPACITY = 255;

// Shape 3 gives "content/nail/nail/3". Callers append "/1.png" for the stencil, "/2.png" for the
// base and "/3.png" for the top.
std::string shapeFolder(int shape) {
    char folder[64];
    std::snprintf(folder, sizeof folder, SHAPE_FOLDER, shape);
    return folder;
}

// Both ends are included. This check also guards the index into ACTIVE_TOP_MARGINS, so it must
// come before that lookup.
bool isShape(int shape) {
    return shape >= FingerLayer::FIRST_SHAPE && shape <= FingerLayer::LAST_SHAPE;
}

// The picture, or an empty sprite when it cannot be loaded, as the engine gives for a missing picture.
engine::Sprite* pictureOrEmpty(const std::string& path) {
    // Callers use the result without a null check, so a failed load must still end in a sprite.
    engine::Sprite* sprite = engine::Sprite::create(path);
    return sprite ? sprite : engine::Sprite::create();
}

// The alpha is always 0, so the layer only groups its children and the colour passed in is not
// seen. It stands at its parent's origin, so positions inside it equal positions in the parent.
engine::LayerColor* clearLayer(const engine::Color3B& colour, const engine::Size& size) {
    engine::LayerColor* layer =
        engine::LayerColor::create(engine::Color4B(colour.r, colour.g, colour.b, 0), size.width, size.height);
    layer->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    layer->setPosition(Vec2::ZERO);
    return layer;
}

}  // namespace

FingerLayer* FingerLayer::create(FingerType type) {
    auto* layer = new FingerLayer();
    if (!layer->initWithFingerType(type)) {
        // Gives up the reference that new created, which destroys the half-made layer and runs the
        // destructor.
        layer->release();
        return nullptr;
    }
    // The caller gets no reference of its own and must retain the layer or add it to a parent to
    // keep it, as NailController does.
    layer->autorelease();
    return layer;
}

FingerLayer::~FingerLayer() {
    // The children have to go before the textures are purged. The base class would drop them only
    // after this body, when their textures would still count as used.
    removeAllChildrenWithCleanup(true);
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

// When the base initialisation fails, this returns before the tree is built and the node fields
// stay null.
bool FingerLayer::initWithFingerType(FingerType type) {
    if (!engine::Layer::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    setPosition(Vec2::ZERO);
    setIgnoreAnchorPointForPosition(false);
    _fingerType = type;
    initFinger();
    return true;
}

// The order matters: the container's place needs the finger's size, the clipping node needs the
// nail's size, and setClippingStencil needs the clipping node in its place in the tree. Children
// are added from back to front, so the order of the addChild calls is also the drawing order.
void FingerLayer::initFinger() {
    const std::string firstShape = shapeFolder(FIRST_SHAPE);
    const std::string firstBase = firstShape + "/2.png";

    _finger = pictureOrEmpty(FINGER_PICTURE);
    _finger->setAnchorPoint(Vec2::ANCHOR_MIDDLE_BOTTOM);
    _finger->setPosition(engine::Director::getInstance()->getVisibleSize().width / 2, -FINGER_BELOW_BOTTOM);
    addChild(_finger);
    const engine::Size fingerSize = _finger->getContentSize();

    // Every rendered nail has this size, whatever the shape shown later.
    const engine::Size nailSize = pictureOrEmpty(firstBase)->getContentSize();
    _nailContainer =
        engine::LayerColor::create(engine::Color4B(255, 255, 0, 0), nailSize.width, nailSize.height);
    _nailContainer->setIgnoreAnchorPointForPosition(false);
    _nailContainer->setAnchorPoint(Vec2::ANCHOR_MIDDLE_BOTTOM);
    // In the finger picture's coordinates. With a finger of 600 by 900 and a nail of 300 by 400, x
    // is 300 - 26 = 274 and y is 900 - 400 + 191 = 691, so the container's top is at 1091, 191
    // above the picture.
    _nailContainer->setPosition(fingerSize.width * 0.5f - CONTAINER_LEFT_OF_MIDDLE,
                                fingerSize.height - nailSize.height + CONTAINER_ABOVE_FINGER_TOP);
    _finger->addChild(_nailContainer);

    _clippingNode = engine::ClippingNode::create();
    // With a threshold of 0 the stencil picture's alpha decides the cut: its fully transparent
    // pixels hide the nail, the others let it show.
    _clippingNode->setAlphaThreshold(0.0f);
    _clippingNode->setContentSize(nailSize);
    _clippingNode->setAnchorPoint(Vec2::ANCHOR_MIDDLE_BOTTOM);
    // Both nodes have the same size and a bottom-middle anchor, so the clipping node covers the
    // container exactly.
    _clippingNode->setPosition(_nailContainer->getContentSize().width * 0.5f, 0);
    _nailContainer->addChild(_clippingNode);
    setClippingStencil(firstShape + "/1.png", FIRST_SHAPE);
    const Vec2 middle = _clippingNode->getContentCentre();

    _bottom = pictureOrEmpty(firstBase);
    _bottom->setPosition(middle);
    _clippingNode->addChild(_bottom);

    // Creation can fail. The field then stays null, the finger works without polish, and later
    // uses of the canvas check for this.
    _smearNode = SmearNode::create(pictureOrEmpty(firstBase), pictureOrEmpty(POLISH_BRUSH));
    if (_smearNode) {
        _smearNode->setAntiAliasingPaint(true);
        _smearNode->setName(CANVAS_NAME);
        _smearNode->drawSelf();  // the whole base shows until polish is painted or erased
        _smearNode->setPosition(middle);
        _clippingNode->addChild(_smearNode);
        _smearNode->setAntiAliasTexParameters();
        _smearNode->setPrecentEnable(true);
    }

    // Empty until setPattern or copyPattern fills it. Its place in the order puts a pattern over
    // the polish and under the top picture.
    _pattern = engine::Sprite::create();
    _pattern->setPosition(middle);
    _clippingNode->addChild(_pattern);

    _top = pictureOrEmpty(firstShape + "/3.png");
    _top->setPosition(middle);
    _clippingNode->addChild(_top);

    _stickerLayer = clearLayer(engine::Color3B(255, 0, 0), _clippingNode->getContentSize());
    _clippingNode->addChild(_stickerLayer);

    // A child of the container and not of the clipping node, which is why the stencil does not cut
    // decorations. It is added after the clipping node, so it draws over the whole nail.
    _decorateLayer = clearLayer(engine::Color3B(255, 0, 0), _nailContainer->getContentSize());
    _nailContainer->addChild(_decorateLayer);

    // Comes last because it writes to the base and top sprites and replaces the stencil and active
    // rectangle set above for shape 1.
    updateNailShape(FIRST_SHOWN_SHAPE);
}

// --- shape and sticker area -------------------------------------------------------------------------------

void FingerLayer::updateNailShape(int shape) {
    if (!isShape(shape)) {
        engine::log("Nail shape %d is not one of %d to %d: the nail stays as it is.", shape, FIRST_SHAPE,
                    LAST_SHAPE);
        return;
    }
    const std::string folder = shapeFolder(shape);
    // Only the textures change; the sprites keep their place in the tree. The polish canvas is not
    // touched and keeps the base picture of shape 1 it was made with.
    _bottom->setTexture(folder + "/2.png");
    setClippingStencil(folder + "/1.png", shape);
    _top->setTexture(folder + "/3.png");
}

void FingerLayer::setClippingStencil(const std::string& path, int shape) {
    if (!isShape(shape)) {
        engine::log("Nail shape %d is not one of %d to %d: the stencil stays as it is.", shape, FIRST_SHAPE,
                    LAST_SHAPE);
        return;
    }
    engine::Sprite* stencil = pictureOrEmpty(path);
    // The stencil is placed in the clipping node's coordinates, so the centre lines it up with the
    // base, canvas, pattern and top, which stand there too.
    stencil->setPosition(_clippingNode->getContentCentre());
    _clippingNode->setStencil(stencil);

    const engine::Size size = _clippingNode->getContentSize();
    // The transform holds only for this moment. Moving or scaling the finger later does not update
    // the rectangle; the next call does.
    engine::Rect rect =
        _clippingNode->getNodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
    // The margins are taken off after the conversion, so they are world points and do not shrink
    // with a scaled finger.
    rect.origin.x += ACTIVE_SIDE_MARGIN;
    rect.size.width -= 2 * ACTIVE_SIDE_MARGIN;
    rect.origin.y += ACTIVE_BOTTOM_MARGIN;
    // For shape 1, 46 + 70 = 116 points go. An unscaled node of 300 by 400 at the world origin
    // leaves x 50, y 46, width 200 and height 284.
    rect.size.height -= ACTIVE_BOTTOM_MARGIN + ACTIVE_TOP_MARGINS[size_t(shape - FIRST_SHAPE)];
    _activeRect = rect;
}

// --- stickers and decorations -----------------------------------------------------------------------------

NailDecoSprite* FingerLayer::makeDecoSprite(const std::string& path) {
    NailDecoSprite* sprite = NailDecoSprite::create(path);
    if (!sprite) {
        return nullptr;
    }
    sprite->setactiveRect(_activeRect);
    // The sprite keeps this function, so a strong reference would make a cycle from layer to
    // sprite and back, and neither would be freed. With the weak one, a call after the layer is
    // gone does nothing.
    engine::WeakPtr<FingerLayer> self(this);
    sprite->deleteFunction = [self](engine::Ref* sender) {
        if (FingerLayer* layer = self.get()) {
            layer->deleteNailDecoSprite(sender);
        }
    };
    sprite->setMaxScale(DECO_MAX_SCALE);
    sprite->setMinScale(DECO_MIN_SCALE);
    return sprite;
}

void FingerLayer::addWithEntry(engine::LayerColor* layer, const std::string& path) {
    NailDecoSprite* sprite = makeDecoSprite(path);
    if (!sprite) {
        return;
    }
    sprite->setTouchEnable(true);
    const Vec2 middle = layer->getContentCentre();
    sprite->setPosition(middle.x, middle.y - ENTRY_BELOW_MIDDLE);
    layer->addChild(sprite);
    sprite->setScale(ENTRY_SCALE);
    // The steps run one after the other: the sprite travels for 0.2 s at 1.3 times its size, then
    // takes 1.5 s to spring to 1, swinging past it on the way.
    sprite->runAction(engine::Sequence::create(
        engine::MoveTo::create(ENTRY_MOVE_SECONDS, middle),
        engine::EaseElasticOut::create(engine::ScaleTo::create(ENTRY_SETTLE_SECONDS, 1.0f),
                                       ENTRY_ELASTIC_PERIOD),
        engine::CallFunc::create([] {})));
}

void FingerLayer::addSticker(const std::string& path) {
    addWithEntry(_stickerLayer, path);
}

void FingerLayer::addDecorate(const std::string& path) {
    addWithEntry(_decorateLayer, path);
}

// A null sender, or one that is not a node, is ignored. The sprite stays a child until RemoveSelf
// runs after the 0.2 s, so a nail rendered in the meantime still contains it.
void FingerLayer::deleteNailDecoSprite(engine::Ref* sender) {
    auto* sprite = dynamic_cast<engine::Node*>(sender);
    if (!sprite) {
        return;
    }
    // The fade goes to full opacity, as the salon's sprites always have: only the shrinking shows.
    sprite->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleBy::create(DELETE_SECONDS, DELETE_SCALE_FACTOR),
                              engine::FadeTo::create(DELETE_SECONDS, DELETE_FADE_OPACITY)),
        engine::RemoveSelf::create()));
}

void FingerLayer::setSmearPaint(const std::string& path, SmearNode::PaintType type) {
    if (_smearNode) {
        _smearNode->setPaint(path, type);
    }
}

// --- copies of another finger -----------------------------------------------------------------------------

void FingerLayer::copySmearClipping(SmearNode* source) {
    // Drawing a canvas into itself would read the texture it writes.
    if (!source || !_smearNode || source == _smearNode) {
        return;
    }
    const Vec2 remembered = source->getPosition();
    // Both canvases have the clipping node's size: at its middle the source covers this canvas exactly.
    source->setPosition(_clippingNode->getContentCentre());
    // Clearing to transparent first makes the copy replace this finger's polish and not blend with
    // it.
    _smearNode->beginWithClear(0, 0, 0, 0);
    _smearNode->visitAsRoot(source);
    _smearNode->end();  // renders at once: the copy is complete when the call returns
    // The source is still a child in its own finger's tree, so it must go back to where it stood.
    source->setPosition(remembered);
}

void FingerLayer::copyPattern(engine::Sprite* source) {
    if (!source) {
        return;
    }
    // Position and scale are not taken: each finger's pattern sprite is placed at the middle of a
    // clipping node of the same size.
    _pattern->setSpriteFrame(source->getSpriteFrame());
    _pattern->setTexture(source->getTexture());
    _pattern->setColor(source->getColor());
}

void FingerLayer::copyDecoSprites(engine::LayerColor* layer, const engine::Vector<engine::Node*>& sources) {
    // The copies replace what was there. The sources must therefore not be this layer's own live
    // child list, which would be empty before the loop starts.
    layer->removeAllChildren();
    for (engine::Node* node : sources) {
        auto* source = dynamic_cast<NailDecoSprite*>(node);
        if (!source) {
            continue;
        }
        // A picture that fails to load costs only that one copy; the loop goes on with the next.
        // Adding in source order keeps the way the sprites overlap.
        NailDecoSprite* copy = makeDecoSprite(source->imagePath);
        if (!copy) {
            continue;
        }
        copy->setSpriteFrame(source->getSpriteFrame());
        copy->setAnchorPoint(source->getAnchorPoint());
        // The position carries over unchanged because sticker and decoration layers have the same
        // size on each finger.
        copy->setPosition(source->getPosition());
        copy->setScaleX(source->getScaleX());
        copy->setScaleY(source->getScaleY());
        copy->setRotation(source->getRotation());
        copy->setTouchEnable(true);
        layer->addChild(copy);
    }
}

void FingerLayer::copyDecorates(const engine::Vector<engine::Node*>& decorations) {
    copyDecoSprites(_decorateLayer, decorations);
}

void FingerLayer::copyStickers(const engine::Vector<engine::Node*>& stickers) {
    copyDecoSprites(_stickerLayer, stickers);
}

// --- rendering --------------------------------------------------------------------------------------------

engine::RenderTexture* FingerLayer::renderNail() {
    const engine::Size size = _nailContainer->getContentSize();
    engine::RenderTexture* texture = engine::RenderTexture::create(int(size.width), int(size.height),
                                                                   engine::Texture2D::PixelFormat::RGBA8888,
                                                                   engine::RenderTexture::DEPTH24_STENCIL8);
    if (!texture) {
        return nullptr;
    }
    const Vec2 anchor = _nailContainer->getAnchorPoint();
    const Vec2 position = _nailContainer->getPosition();
    // The container is drawn as the root, so its parents do not count but its own anchor and
    // position do. At zero its bottom left corner falls on the texture's; left in place, the nail
    // would be shifted out of the picture.
    _nailContainer->setAnchorPoint(Vec2::ZERO);
    _nailContainer->setPosition(Vec2::ZERO);
    texture->begin();  // a new texture is transparent
    texture->visitAsRoot(_nailContainer);
    texture->end();  // renders at once: the nail is in the texture when the call returns
    // Nothing returns between the move and this point. A new early exit added there would have to
    // restore both values, or the nail would stay displaced on the finger.
    _nailContainer->setPosition(position);
    _nailContainer->setAnchorPoint(anchor);
    texture->setAntiAliasTexParameters();
    return texture;
}

// --- pictures nothing in the salon changes ----------------------------------------------------------------

void FingerLayer::setBottom(const std::string& path) {
    // Lasts until the next updateNailShape, which loads the shape's own base again.
    _bottom->setTexture(path);
}

void FingerLayer::setPattern(const std::string& path) {
    // Replaces the texture only: the colour taken over by copyPattern is not reset, and
    // updateNailShape leaves the pattern alone.
    _pattern->setTexture(path);
}

void FingerLayer::setTop(const std::string& path) {
    _top->setTexture(path);
}

void FingerLayer::setSmearTarget(const std::string& path) {
    if (_smearClipping) {
        _smearClipping->setTarget(path);
    }
}

void FingerLayer::setSmearTarget(const engine::Color4B& color) {
    if (_smearClipping) {
        _smearClipping->setTarget(color);
    }
}

void FingerLayer::clearData() {
    // Goes at once, without the delete animation.
    _decorateLayer->removeAllChildren();
}
