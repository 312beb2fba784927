// The nail salon's finger layers, kept for a whole visit so that each finger's design outlives the screens
// that show it: the hand screen fills the controller when it is made and empties it when it goes, the design
// screens borrow their finger's layer from it. It also runs what touches several fingers at once: render one
// or all nails, copy one design onto the others, change every nail's shape. Memory only; nothing is stored.
// The controller retains each layer it holds; a lookup of a finger it does not hold makes that layer. The one
// instance lives until process exit and its list is left as it is then (the test support empties it with
// clearData between tests). Engine thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "depends/component/data/SingleTon.h"
#include "engine/base/Color.h"
#include "scene/nail/FingerLayer.h"

namespace engine {
class RenderTexture;
}

class NailController : public SingleTon<NailController> {
  public:
    // Layers of the fingers 0 to 4, in this order, appended to what is held (a second call holds ten).
    void loadData();
    // Takes every held layer off its parent and releases it; the list is then empty.
    void clearData();

    // The first held layer of the finger; when none is held, a new one is made, held and answered (null when
    // it cannot be made).
    FingerLayer* findFingerLayer(const FingerLayer::FingerType& type);
    // The same, under the name the design screens use.
    FingerLayer* getFingerLayerByType(const FingerLayer::FingerType& type);
    // The held layers, in the order they were added.
    const std::vector<FingerLayer*>& getFingerLayers() const { return _fingerLayers; }

    // The finger's nail rendered (autoreleased); null without a layer.
    engine::RenderTexture* renderNail(const FingerLayer::FingerType& type);
    // Every held layer's nail under its finger; for a finger held twice, the first layer's. The textures are
    // autoreleased: a caller that keeps one past the frame retains it.
    std::map<FingerLayer::FingerType, engine::RenderTexture*> renderAllDesignNail();
    // The finger's polish pixels, pattern, stickers and decorations onto every held layer of another finger
    // (the hand screen's extra nail too). The shape is shared, not copied.
    void applyToAllNail(const FingerLayer::FingerType& type);

    void addFingerDecorate(const FingerLayer::FingerType& type, const std::string& path);
    void addFingerSticker(const FingerLayer::FingerType& type, const std::string& path);
    // The finger's pattern sprite shows the whole picture.
    void setFingerPattern(const FingerLayer::FingerType& type, const std::string& path);
    // Every held layer, in order, takes the shape (1 to 5).
    void updateAllNailShape(int shape);

    // The finger's second canvas slot, when one is set, takes a brush picture (paint) or a target colour.
    void setFingerPaint(const FingerLayer::FingerType& type, const std::string& path);
    void setFingerPaint(const FingerLayer::FingerType& type, const engine::Color4B& color);
    // Every held layer takes the stencil (for the shape's sticker area), the top or the base picture.
    void setFingersStencil(const std::string& path, int shape);
    void setFingerTop(const std::string& path);
    void setFingerBottom(const std::string& path);
    // Finds (or makes) the finger's layer; the flag changes nothing.
    void setPaintEnable(const FingerLayer::FingerType& type, bool enable);

  protected:
    friend class SingleTon<NailController>;
    NailController() = default;

  private:
    std::vector<FingerLayer*> _fingerLayers;  // each retained while held
};
