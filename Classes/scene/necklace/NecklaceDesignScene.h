// The necklace designer: a necklace built on the armature "necklace" in seven steps (chain, three pendants,
// a plain paint colour, a glitter paint, stickers), each step's items in a one-row grid, a forward and a back
// button on the scene's button bar, paint mode zoomed in on the big pendant with an invisible painter, a
// sticker layer clipped to the pendant, and the finish through the bar's preview and the end-of-module
// reward popup into the spa. Engine thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "depends/component/ui/StudioLayer.h"
#include "depends/module/support/ItemIcons.h"
#include "depends/znlibrary/ads/QVRewardAdsDelegate.h"
#include "engine/base/Color.h"
#include "engine/base/Vector.h"
#include "engine/base/WeakPtr.h"

class CoinLayer;
class GridView;
class KVRAdapter;
class StickerLayer;
class Tool;
class UIButtonLayer;

namespace engine {
class Armature;
class Scene;
class Image;
class RenderTexture;
namespace ui {
class Button;
}
}  // namespace engine

class NecklaceDesignScene : public StudioLayer, public QVRewardAdsDelegate {
  public:
    // The seven steps' categories, in order; each is also a folder under getRootPath().
    static const std::vector<std::string>& steps();
    static constexpr int LAST_STEP = 6;
    // The hand prompt's tag on the UI layer and its two stored flags (true until the first stroke).
    static constexpr int PROMPT_TAG = 5555;
    static constexpr const char* PURE_PROMPT_KEY = "KEY_PAINT_PURE_COLOR";
    static constexpr const char* BLING_PROMPT_KEY = "KEY_PAINT_BLING_COLOR";
    // Glitter items up to this number are brushes (powder mode); later ones are revealed pictures.
    static constexpr long LAST_GLITTER_BRUSH = 12;
    static constexpr float ZOOM_SCALE = 3.0f;
    static constexpr float ZOOM_SECONDS = 0.5f;

    static engine::Scene* createScene();
    static NecklaceDesignScene* create();
    ~NecklaceDesignScene() override;

    // Loads "make_necklace.csb" (false when it does not load) and builds the scene.
    bool init() override;

    virtual void initModel();
    virtual void replaceModel();
    virtual void changeGridData(const std::string& category);
    virtual void itemClick(GridView* grid, long n);
    void onRewardAdsStateChanged() override;
    void onRewardAdsPlayed(const std::string& placement, int code, bool skipped,
                           const std::string& rewardName, int rewardIndex) override;

    void initUi();
    void initGridAndAdapter();
    void changeBoneDisplay(const std::string& category, long n);
    void changeBoneTexture(const std::string& boneName, const std::string& path);
    void uiClick(engine::Ref* sender, engine::ui::TouchEventType type);
    // The bar's preview started (true) or ended (false).
    void previewChanged(bool started);

    // Paint mode, the painter and its prompt.
    void enterPaintMode();
    void exitPaintMode();
    void initPainter();
    void dealPaintType(const std::string& category, long n);
    void parsePureColors();
    void showSmearPrompt(const std::string& key);
    void removeSmearPrompt(const std::string& key, bool store);
    void toolBegin(Tool* tool);
    void initStickerContainer();

    // The grid not shown or hidden by any step (kept for the layout's own use).
    void showGrid();
    void hideGrid();
    static std::string getIconName(const std::string& category, long n);

    // The icon cache.
    engine::Vector<engine::Node*> getIconData(const std::string& category);
    bool isIconLoaded(const std::string& category) const;
    engine::Vector<engine::Node*> getIconDataInMap(const std::string& category) const;
    engine::Vector<engine::Node*> loadIconData(const std::string& category);
    static std::string getRootPath();
    static std::string getIconPath(const std::string& category);

    void moduleTaskFinishCallBack(engine::Ref* sender);
    // Bound to no button: saves the finished necklace's render texture to the saved designs.
    void showNecklaceSaveTips();
    void onTipsButtonClick(engine::Ref* sender, engine::ui::TouchEventType type);

    bool onBackKeyDown() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    UIButtonLayer* getButtonLayer() const { return _buttonLayer; }
    CoinLayer* getCoinLayer() const { return _coinLayer; }
    engine::Armature* getNecklaceArmature() const { return _necklaceArmature; }
    GridView* getGridView() const { return _gridView; }
    KVRAdapter* getAdapter() const { return _adapter; }
    const std::string& getCurrentCategory() const { return _currentCategory; }
    int getCurrentStep() const { return _iCurrentStep; }
    Tool* getPainter() const { return _painter.get(); }
    StickerLayer* getStickerContainer() const { return _stickerContainer.get(); }
    const std::string& getStencilPath() const { return _stencilPath; }
    const std::vector<engine::Color4B>& getPureColors() const { return _pureColors; }
    long getPendantIndex() const { return _pendantIndex; }
    bool isChosen(const std::string& category) const { return _chosenCategories.count(category) != 0; }
    bool isRewarded(const std::string& category) const { return _rewardedCategories.count(category) != 0; }

  protected:
    NecklaceDesignScene() = default;

  private:
    engine::ui::Button* barButton(const std::string& name) const;
    // The layout's "out", then at its last frame the grid refilled with the step's items and "in".
    void slideGridToStep();
    void playLayoutAnimation(const std::string& name);
    void finish();
    void chooseSparkles(const std::string& category, long n);
    void addSparkle(const engine::Vec2& at, float scale);
    void unlockAfter(float seconds, engine::Node* target);
    void particleOnUi(const std::string& file, const engine::Vec2& world);

    UIButtonLayer* _buttonLayer = nullptr;          // child of the UI layer
    CoinLayer* _coinLayer = nullptr;                // child of the UI layer
    engine::Armature* _necklaceArmature = nullptr;  // child of the content layer
    GridView* _gridView = nullptr;                  // child of the layout's "table"
    KVRAdapter* _adapter = nullptr;                 // retained
    std::string _currentCategory;
    ItemIcons _iconCache;
    int _iCurrentStep = 0;
    engine::WeakPtr<Tool> _painter;  // child of the content layer
    std::vector<engine::Color4B> _pureColors;
    engine::WeakPtr<StickerLayer> _stickerContainer;  // child of the armature
    std::string _stencilPath;
    std::map<std::string, bool> _chosenCategories;
    std::map<std::string, bool> _rewardedCategories;
    long _pendantIndex = 0;
    engine::RenderTexture* _necklaceTexture = nullptr;  // never made: the saved designs are not offered
    engine::WeakPtr<engine::Node> _tipsNode;            // never made
};
