// A layer of stickers clipped to the opaque shape of a stencil picture. It makes stickers (NailDecoSprite)
// from picture paths with a pop-in, keeps the one last touched on top, and shrinks away a sticker released
// outside the active rectangle. The sticker table lists the stickers made by addSticker that are still on the
// layer; its size drives the stacking. Engine thread only.
#pragma once

#include <map>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Vector.h"
#include "engine/base/WeakPtr.h"
#include "engine/scene/Layer.h"

namespace engine {
class ClippingNode;
class LayerColor;
class Node;
class Ref;
class Texture2D;
}  // namespace engine

class NailDecoSprite;

class StickerLayer : public engine::Layer {
  public:
    // The stencil picture must load; null (and a log line) when it does not.
    static StickerLayer* create(const engine::Size& size, const std::string& stencilPath);
    static StickerLayer* create(const engine::Size& size, engine::Texture2D* stencil);
    ~StickerLayer() override;

    using engine::Layer::init;
    virtual bool init(const engine::Size& size, engine::Texture2D* stencil);

    // A new sticker of the picture at the centre, on top of the others, popping in from scale 1.3.
    void addSticker(const std::string& path);
    // Removes every sticker at once.
    void clearStickers();
    // The stencil becomes a sprite of the picture, centred; a picture that does not load keeps the old one.
    void setClippingStencil(const std::string& path, int unused);
    // Replaces the stickers by copies of the NailDecoSprites among `nodes` (same picture, frame, anchor,
    // position, scale and rotation). Copies have no reorder function and are not in the table, so their
    // stacking never changes. `nodes` is held for the call, so it may be this layer's own stickers.
    void copyStickers(engine::Vector<engine::Node*> nodes);
    // The delete function of every sticker of this layer: it shrinks for 0.2 s and is removed.
    void deleteNailDecoSprite(engine::Ref* sender);
    // The reorder function of the stickers made by addSticker: the sender goes on top.
    void onNailDecoReordered(engine::Ref* sender);

    virtual engine::ClippingNode* getClippingNode() const { return _clippingNode; }
    virtual void setClippingNode(engine::ClippingNode* node) { _clippingNode = node; }
    virtual engine::LayerColor* getStickerLayer() const { return _stickerLayer; }
    virtual void setStickerLayer(engine::LayerColor* layer) { _stickerLayer = layer; }
    // World coordinates, handed to every sticker made from now on.
    virtual engine::Rect getActiveRect() const { return _activeRect; }
    virtual void setActiveRect(engine::Rect rect) { _activeRect = rect; }

  protected:
    StickerLayer() = default;

  private:
    struct Entry {
        engine::WeakPtr<NailDecoSprite> sticker;
        std::string path;
    };

    // Gives `sticker` this layer's active rect, delete function and scale limits, and switches touch on.
    void adopt(NailDecoSprite* sticker);
    // Drops the entries of stickers destroyed or taken off the sticker layer by any other path, so that the
    // table's size counts only stickers still shown and a new sticker never meets a stale entry.
    void pruneTable();

    engine::ClippingNode* _clippingNode = nullptr;  // a child
    engine::LayerColor* _stickerLayer = nullptr;    // a child of the clipping node
    engine::Rect _activeRect;
    std::map<const engine::Ref*, Entry> _stickers;
};
