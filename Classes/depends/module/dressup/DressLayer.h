// The base of the dress-up activity: a model dressed item by item from a scrolling grid, without tools. The
// activity supplies the model (an editor armature or, in this game, a slot-and-attachment skeleton; with both
// set the armature wins), the grid and its adapter, and shows or hides the grid. This layer keeps each
// category's icons once loaded, puts a chosen item on the model (one picture per bone or per slot of the
// category) and places pictures drawn at a scale on armature bones. The models, grid and adapter are owned by
// the scene graph (the skeleton is shared with other scenes) and held weakly here. The grid shows a
// category's icons in the order they loaded; clicks and prices go through the icons' item numbers, so an
// icon that failed to load never shifts a later item. Engine thread only.
#pragma once

#include <string>

#include "depends/component/gridview/GridView.h"
#include "depends/component/gridview/KVRAdapter.h"
#include "depends/component/ui/StudioLayer.h"
#include "depends/module/support/ActivitySetUp.h"
#include "depends/module/support/ItemIcons.h"
#include "engine/base/Map.h"
#include "engine/base/Vector.h"
#include "engine/base/WeakPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace engine {
class RenderTexture;
class Skin;
}  // namespace engine

class DressLayer : public StudioLayer, public ActivitySetUp<DressLayer> {
  public:
    using SpriteMap = engine::Map<std::string, engine::Sprite*>;

    ~DressLayer() override;

    // initWithFile, initWithCSBFile and initWithNoFile (ActivitySetUp) build the screen and then run
    // initModel, replaceModel and initGridAndAdapter, in that order; each answers the build's result. The
    // dress-up activity uses initWithCSBFile.
    using ActivitySetUp<DressLayer>::initWithFile;
    using ActivitySetUp<DressLayer>::initWithCSBFile;
    using ActivitySetUp<DressLayer>::initWithNoFile;

    // --- what the activity supplies -------------------------------------------------------------------
    // Builds the model and stores it (setArmatureModel or setSkeletonModel).
    virtual void initModel() = 0;
    // Dresses the model.
    virtual void replaceModel() = 0;
    // Creates the grid and its adapter, binds the grid's taps to itemClick and stores both.
    virtual void initGridAndAdapter() = 0;
    virtual void showGrid() = 0;
    virtual void hideGrid() = 0;

    // --- the grid -------------------------------------------------------------------------------------
    // A grid item (1-based place) of the adapter's category was chosen: a free item is put on the model and
    // marked; a locked one (rewarded video, stars) is left to the activity.
    virtual void itemClick(GridView* grid, long index);
    // The grid shows the category's icons and marks its remembered item; asserts without an adapter.
    virtual void changeGridData(const std::string& category);
    // "<root>/<category>/icon".
    virtual std::string getIconPath(const std::string& category);
    // "content/dress".
    virtual std::string getDressRootPath();
    // The cached icons when the category is loaded, else loadIconData.
    virtual engine::Vector<engine::Node*> getIconData(const std::string& category);
    virtual engine::Vector<engine::Node*> getIconDataInMap(const std::string& category);
    virtual bool isIconLoaded(const std::string& category);
    // Loads the numbered icons of the category's icon folder once (pictures that do not load are left
    // out) and keeps them.
    virtual engine::Vector<engine::Node*> loadIconData(const std::string& category);
    // The catalogue item shown at 1-based place `position` of the category's grid.
    long getItemIndex(const std::string& category, long position) const;

    // --- dressing -------------------------------------------------------------------------------------
    // changeSkinWithScale of every bone name and sprite of the map.
    virtual void changeMakeUps(SpriteMap* sprites, float scale);
    // Item `item` of the category on the armature's bones; a bone without a picture is hidden when
    // `hideMissing`, else keeps what it shows. Asserts without an armature.
    virtual void changeClothes(const std::string& category, long item, bool hideMissing);
    // The same on the skeleton's slots (alpha 1 with a picture, 0 without one when `hideMissing`).
    virtual void changeClothesWithSpine(const std::string& category, long item, bool hideMissing);
    // "dress/<category>/icon/<n>.png".
    virtual std::string getIconName(const std::string& category, int n);

    // --- non-virtual operations ----------------------------------------------------------------------
    // The picture drawn at `scale` into a render texture of its scaled size; the render texture's own
    // (upright) sprite, or null (asserted) when the picture does not load.
    engine::Sprite* getScaleSprite(const std::string& picture, float scale);
    // The same as an armature skin showing the render texture's picture upright; null when it fails.
    engine::Skin* getScaleSkin(const std::string& picture, float scale);
    // The node becomes display 0 of the armature's bone (shown), scaled by `scale` and placed at the bone's
    // rest position (x, y) times 1 - scale. Logs without an armature; a missing bone: nothing.
    void changeSkinWithScale(const std::string& boneName, engine::Node* node, float scale);

    engine::Armature* getArmatureModel() const { return _armatureModel.get(); }
    engine::SkeletonAnimation* getSkeletonModel() const { return _skeletonModel.get(); }
    GridView* getGridView() const { return _gridView.get(); }
    KVRAdapter* getGridAdapter() const { return _gridAdapter.get(); }
    // The category the activity has open; the activity writes and reads it.
    const std::string& getCurrentCategory() const { return _currentCategory; }
    void setCurrentCategory(const std::string& category) { _currentCategory = category; }

  protected:
    DressLayer() = default;

    void setArmatureModel(engine::Armature* model) { _armatureModel.reset(model); }
    void setSkeletonModel(engine::SkeletonAnimation* model) { _skeletonModel.reset(model); }
    void setGridView(GridView* grid) { _gridView.reset(grid); }
    void setGridAdapter(KVRAdapter* adapter) { _gridAdapter.reset(adapter); }

  private:
    friend class ActivitySetUp<DressLayer>;
    // The three set-up calls, after the screen was built.
    void setUp();
    // The picture drawn at the scale into a new render texture (in the release pool); null when the
    // picture does not load.
    engine::RenderTexture* drawScaled(const std::string& picture, float scale);

    engine::WeakPtr<engine::Armature> _armatureModel;
    engine::WeakPtr<engine::SkeletonAnimation> _skeletonModel;
    engine::WeakPtr<GridView> _gridView;
    engine::WeakPtr<KVRAdapter> _gridAdapter;
    std::string _currentCategory;
    ItemIcons _iconCache;
};
