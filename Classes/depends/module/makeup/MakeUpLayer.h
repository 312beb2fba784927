// The base of the activity screens where the player works on a model armature with tools from a shelf and
// picks items from a grid (the make-up screen, the nail salon's two screens). The activity supplies the
// model, the grid and its adapter; this layer ties them to the tool engine: on stage the router's six scene
// callbacks reach the layer's virtual operations; a tool whose bean names a category ("targetPath") shows
// that category's items in the grid when it is picked up or tapped; a chosen item goes to the tool's logic
// (a Logic_MakeUp paints it) or onto the model's bones. It also swaps one bone's picture, puts a spotlight
// on one bone and renders the painted bones into the make-up snapshot the dress-up activity wears.
// The model, shelf, grid, adapter and grid tool are owned by the scene graph and held weakly here. The grid
// shows a category's icons in the order they loaded; clicks and prices go through the icons' item numbers,
// so an icon that failed to load never shifts a later item. Engine thread only.
#pragma once

#include <string>
#include <vector>

#include "depends/component/gridview/GridView.h"
#include "depends/component/gridview/KVRAdapter.h"
#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_core/ToolPageControl.h"
#include "depends/component/ui/StudioLayer.h"
#include "depends/module/support/ActivitySetUp.h"
#include "depends/module/support/ItemIcons.h"
#include "engine/base/Map.h"
#include "engine/base/Vector.h"
#include "engine/base/WeakPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/skeleton/Armature.h"
#include "engine/ui/Widget.h"

class MakeUpLayer : public StudioLayer, public ActivitySetUp<MakeUpLayer> {
  public:
    using SpriteMap = engine::Map<std::string, engine::Sprite*>;

    ~MakeUpLayer() override;

    // initWithFile, initWithCSBFile and initWithNoFile (ActivitySetUp) build the screen and then run
    // initModel, replaceModel, initSaveBoneNames and initGridAndAdapter, in that order; each answers the
    // build's result. The activities use initWithNoFile.
    using ActivitySetUp<MakeUpLayer>::initWithFile;
    using ActivitySetUp<MakeUpLayer>::initWithCSBFile;
    using ActivitySetUp<MakeUpLayer>::initWithNoFile;

    // --- what the activity supplies -------------------------------------------------------------------
    // Builds the model armature, puts it on the screen and stores it (setModel).
    virtual void initModel() = 0;
    // Dresses the model.
    virtual void replaceModel() = 0;
    // Fills the bones whose displays make up the snapshot, in drawing order; may set the snapshot size.
    virtual void initSaveBoneNames(std::vector<std::string>* names) = 0;
    // Creates the grid and its adapter, binds the grid's taps to itemClick and stores both.
    virtual void initGridAndAdapter() = 0;
    virtual void showGrid() = 0;
    virtual void hideGrid() = 0;
    // A click hook for widgets; does nothing.
    virtual void clickCallback(engine::Ref* sender, engine::ui::TouchEventType type);

    // --- the grid and the tools -----------------------------------------------------------------------
    // A grid item (1-based place) was chosen: a free item goes to the grid tool's logic or onto the model
    // and is marked; a locked one (rewarded video, stars) is left to the activity.
    virtual void itemClick(GridView* grid, long index);
    // The shelf turned to a page (from 1): no grid tool, grid hidden.
    virtual void pageChange(long page);
    virtual void toolAdded(Tool* tool);
    virtual bool touchTool(Tool* tool);
    virtual void toolCanNotUse(Tool* tool);
    // Use started: a refused tool is handed back; a tool with a category shows it (once it is the grid
    // tool it changes nothing); a tool without one hides the grid.
    virtual void toolBegin(Tool* tool);
    virtual void toolMove(Tool* tool);
    virtual void toolEnd(Tool* tool);
    // A tap: a tool without a category hides the grid; a second tap on the grid tool closes the grid; any
    // other tool shows its category.
    virtual void toolClick(Tool* tool);

    // --- item icons -----------------------------------------------------------------------------------
    // "<root>/<category>/icon".
    virtual std::string getIconPath(const std::string& category);
    // "content/makeup"; the nail screens answer "content/nail".
    virtual std::string getMakeUpRootPath();
    // The cached icons when the category is loaded, else loadIconData.
    virtual engine::Vector<engine::Node*> getIconData(const std::string& category);
    virtual engine::Vector<engine::Node*> getIconDataInMap(const std::string& category);
    virtual bool isIconLoaded(const std::string& category);
    // Loads the numbered icons of the category's icon folder once (pictures that do not load are left
    // out) and keeps them.
    virtual engine::Vector<engine::Node*> loadIconData(const std::string& category);
    // The grid shows the category's icons and marks its remembered item; asserts without an adapter.
    virtual void changeGridData(const std::string& category);
    // The catalogue item shown at 1-based place `position` of the category's grid.
    long getItemIndex(const std::string& category, long position) const;

    // --- the snapshot ---------------------------------------------------------------------------------
    virtual void setMakeUpSizeAndScale(const engine::Size& size, float scale);
    // The displays of the saved bones drawn, in order, into one mip-mapped texture of the snapshot size,
    // each moved by (width / 2 + offsetX, offsetY) while drawn. The sprite shows the texture as rendered
    // (not flipped): whoever wears it draws it through one more render texture, which turns it upright.
    virtual engine::Sprite* saveMakeUpSprite(float offsetX, float offsetY);
    // A sprite on the bone's painting canvas (upright), or an empty sprite.
    virtual engine::Sprite* getMakeUpSprite(const std::string& boneName);
    // The map holds getMakeUpSprite of every saved bone under its name (emptied first).
    virtual void saveMakeUpInMap(SpriteMap* sprites, bool mipmap);
    // Puts item `item` of the category on the model's bones; false without a model or without the
    // category's first bone.
    virtual bool changeClothes(const std::string& category, long item);

    // Takes the key: each activity overrides it.
    bool onBackKeyDown() override;
    // On stage the router's six scene callbacks call this layer.
    void onEnter() override;
    // Does nothing: the notice is not passed on.
    void onExitTransitionDidStart() override;

    // --- non-virtual operations ----------------------------------------------------------------------
    // A new shelf of the table's tools for this layer's model; the caller adds it and stores it.
    ToolPageControl* loadTools(const std::string& path, float height, float marginBottom);
    void changeBoneSkin(const std::string& boneName, const std::string& picture);
    // Darkens the screen except the shape of the bone's current picture; hideBoneTips takes it away.
    void showBoneTips(const std::string& boneName);
    void hideBoneTips();

    engine::Armature* getModel() const { return _model.get(); }
    ToolPageControl* getToolShelf() const { return _toolShelf.get(); }
    Tool* getGridTool() const { return _gridTool.get(); }
    GridView* getGridView() const { return _gridView.get(); }
    KVRAdapter* getGridAdapter() const { return _gridAdapter.get(); }
    const engine::Size& getMakeUpSize() const { return _makeUpSize; }
    float getMakeUpScale() const { return _makeUpScale; }
    const std::vector<std::string>& getSaveBoneNames() const { return _saveBoneNames; }

  protected:
    MakeUpLayer() = default;

    void setModel(engine::Armature* model) { _model.reset(model); }
    void setToolShelf(ToolPageControl* shelf) { _toolShelf.reset(shelf); }
    void setGridTool(Tool* tool) { _gridTool.reset(tool); }
    void setGridView(GridView* grid) { _gridView.reset(grid); }
    void setGridAdapter(KVRAdapter* adapter) { _gridAdapter.reset(adapter); }
    // The item grid of `size` on `backdrop` at z-order `z`, made once (one column, items 10 points apart,
    // taps to itemClick), and its adapter with the shared badge pictures, made once too; the grid is hidden
    // until it is shown. Answers the grid when it was made by this call, for the caller to place, else null.
    GridView* createItemGrid(engine::Node* backdrop, const engine::Size& size, int z = 0);
    // The icons of every category shown, with the catalogue item of each place (an activity that builds
    // its own grid items loads them here, so that taps and prices keep to their items).
    ItemIcons& iconCache() { return _iconCache; }

  private:
    friend class ActivitySetUp<MakeUpLayer>;
    // The four set-up calls, after the screen was built.
    void setUp();
    // A copy of the bone's current picture and its world origin; null for a display of another kind.
    engine::Sprite* copyOfBonePicture(const std::string& boneName, engine::Vec2* worldOrigin);

    engine::Size _makeUpSize;
    float _makeUpScale = 0;
    std::vector<std::string> _saveBoneNames;
    ItemIcons _iconCache;
    engine::WeakPtr<engine::Armature> _model;
    engine::WeakPtr<ToolPageControl> _toolShelf;
    engine::WeakPtr<Tool> _gridTool;
    engine::WeakPtr<GridView> _gridView;
    engine::WeakPtr<KVRAdapter> _gridAdapter;
};
