// One finger of the nail salon with its nail: the finger picture, and on it the nail container, whose
// clipping node cuts the nail's base, polish canvas, pattern, top and stickers out along the current shape's
// stencil, with the decorations above, unclipped. The container is sized by shape 1's base picture and never
// resized, so every rendered nail has one size. The nail controller makes and keeps the layers for a whole
// visit of the salon; a screen only borrows one as its child. The node fields are plain pointers into the
// layer's own tree (the scene graph owns the nodes). Engine thread only.
#pragma once

#include <string>

#include "depends/component/smearnode/SmearNode.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Vector.h"
#include "engine/scene/Layer.h"

namespace engine {
class ClippingNode;
class LayerColor;
class Ref;
class RenderTexture;
class Sprite;
}  // namespace engine

class NailDecoSprite;
class SmearClipping;

class FingerLayer : public engine::Layer {
  public:
    // Which finger: 0 to 4 are the hand armature's finger bones "1" to "5" (bone name = value + 1); 5 is the
    // hand screen's extra nail that every finger shows at first.
    enum FingerType : int {
        FINGER_1 = 0,
        FINGER_2 = 1,
        FINGER_3 = 2,
        FINGER_4 = 3,
        FINGER_5 = 4,
        ALL_FINGERS = 5,
    };
    // The nail shapes, each a folder "content/nail/nail/<shape>".
    static constexpr int FIRST_SHAPE = 1;
    static constexpr int LAST_SHAPE = 5;

    // The finger's layer with shape 3; null when the layer cannot be initialised.
    static FingerLayer* create(FingerType type);
    // Removes the children with clean-up and drops the textures nothing uses any more.
    ~FingerLayer() override;

    bool initWithFingerType(FingerType type);

    virtual FingerType getFingerType() const { return _fingerType; }
    virtual void setFingerType(FingerType type) { _fingerType = type; }
    virtual engine::LayerColor* getNailContainer() const { return _nailContainer; }
    virtual void setNailContainer(engine::LayerColor* container) { _nailContainer = container; }
    virtual engine::Sprite* getFinger() const { return _finger; }
    virtual void setFinger(engine::Sprite* finger) { _finger = finger; }
    virtual engine::ClippingNode* getClippingNode() const { return _clippingNode; }
    virtual void setClippingNode(engine::ClippingNode* clipping) { _clippingNode = clipping; }
    virtual engine::Sprite* getBottom() const { return _bottom; }
    virtual void setBottom(engine::Sprite* bottom) { _bottom = bottom; }
    virtual SmearNode* getSmearNode() const { return _smearNode; }
    virtual void setSmearNode(SmearNode* canvas) { _smearNode = canvas; }
    virtual SmearClipping* getSmearClipping() const { return _smearClipping; }
    virtual void setSmearClipping(SmearClipping* canvas) { _smearClipping = canvas; }
    virtual engine::Sprite* getPattern() const { return _pattern; }
    virtual void setPattern(engine::Sprite* pattern) { _pattern = pattern; }
    virtual engine::Sprite* getTop() const { return _top; }
    virtual void setTop(engine::Sprite* top) { _top = top; }
    virtual engine::LayerColor* getStickerLayer() const { return _stickerLayer; }
    virtual void setStickerLayer(engine::LayerColor* layer) { _stickerLayer = layer; }
    virtual engine::LayerColor* getDecorateLayer() const { return _decorateLayer; }
    virtual void setDecorateLayer(engine::LayerColor* layer) { _decorateLayer = layer; }
    // Where stickers and decorations may stay, in world coordinates at the time the stencil was set.
    virtual engine::Rect getActiveRect() const { return _activeRect; }
    virtual void setActiveRect(const engine::Rect& rect) { _activeRect = rect; }

    // The base, stencil and top pictures of `shape` (1 to 5); the polish, pattern, stickers and decorations
    // stay, and the new stencil alone decides what of them shows. Another number is logged and changes
    // nothing.
    void updateNailShape(int shape);
    // A sprite of the picture becomes the clipping stencil, and the active rectangle is the clipping node's
    // world rectangle less 50 points at each side, 46 at the bottom and the shape's top margin. A shape
    // outside 1 to 5 is logged and changes nothing.
    void setClippingStencil(const std::string& path, int shape);

    // A new sticker (clipped by the nail) or decoration (not clipped) of the picture, 200 points below the
    // middle of its layer, that moves to the middle and settles from 1.3 times its size. Nothing when the
    // picture cannot be loaded.
    void addSticker(const std::string& path);
    void addDecorate(const std::string& path);
    // The delete function of every sticker and decoration of this layer: the sprite shrinks in 0.2 s and
    // goes.
    void deleteNailDecoSprite(engine::Ref* sender);

    // The polish canvas's brush picture and paint type.
    void setSmearPaint(const std::string& path, SmearNode::PaintType type);

    // Another finger's design onto this one. The canvas copy takes the pixels only (this canvas keeps its
    // own target, brush and settings); the pattern takes the source's frame, texture and colour; stickers and
    // decorations are made again from the source's pictures, frames, anchors, positions, scales and
    // rotations, with this layer's active rectangle and delete function, without the entry animation.
    void copySmearClipping(SmearNode* source);
    void copyPattern(engine::Sprite* source);
    void copyDecorates(const engine::Vector<engine::Node*>& decorations);
    void copyStickers(const engine::Vector<engine::Node*>& stickers);

    // The nail container drawn into a new render texture of its size (with a depth-stencil buffer for the
    // clipping), finished when the call returns, on the stage or off it; autoreleased. Like every render
    // texture it holds the picture upside down: a sprite showing its texture is flipped vertically. Null when
    // the texture cannot be made.
    engine::RenderTexture* renderNail();

    // The base, pattern and top sprites take a picture.
    void setBottom(const std::string& path);
    void setPattern(const std::string& path);
    void setTop(const std::string& path);
    // The target picture or colour of the second canvas slot, when one is set.
    void setSmearTarget(const std::string& path);
    void setSmearTarget(const engine::Color4B& color);
    // Removes every decoration; the stickers stay.
    void clearData();

  protected:
    FingerLayer() = default;
    // Builds the tree: finger, nail container, clipping node with base, canvas, pattern, top and stickers,
    // then the decorations; shape 3.
    void initFinger();

  private:
    // A sticker or decoration of `path` with this layer's rectangle and delete function; null when the
    // picture cannot be loaded.
    NailDecoSprite* makeDecoSprite(const std::string& path);
    void addWithEntry(engine::LayerColor* layer, const std::string& path);
    void copyDecoSprites(engine::LayerColor* layer, const engine::Vector<engine::Node*>& sources);

    FingerType _fingerType = FINGER_1;
    engine::LayerColor* _nailContainer = nullptr;
    engine::Sprite* _finger = nullptr;
    engine::ClippingNode* _clippingNode = nullptr;
    engine::Sprite* _bottom = nullptr;
    SmearNode* _smearNode = nullptr;
    SmearClipping* _smearClipping = nullptr;
    engine::Sprite* _pattern = nullptr;
    engine::Sprite* _top = nullptr;
    engine::LayerColor* _stickerLayer = nullptr;
    engine::LayerColor* _decorateLayer = nullptr;
    engine::Rect _activeRect;
};
