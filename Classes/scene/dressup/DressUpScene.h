// The dress-up room: the shared princess (Princess) beside a bar of category check boxes and a grid of the
// chosen category's items; a tap on an item puts it on her, after its video or its star price. The first
// item of a category in a visit counts for the level's dress-up task, pays a star half of the time and sets
// the contest score by the number of categories worn. The button bar's preview pops the panel out and walks
// the level's unicorn in; "btn_next" shows the module reward and then the contest, directly. Built from
// "res/dress.csb" on DressLayer (docs/game/dress-up.md). Engine thread only.
#pragma once

#include <map>
#include <string>

#include "depends/module/dressup/DressLayer.h"
#include "depends/znlibrary/ads/QVRewardAdsDelegate.h"

namespace engine {
class Scene;
class SkeletonAnimation;
}  // namespace engine

class CoinLayer;
class UIButtonLayer;

class DressUpScene : public DressLayer, public QVRewardAdsDelegate {
  public:
    static constexpr const char* SCENE_NAME = "DressUpScene";
    static constexpr const char* LAYOUT = "res/dress.csb";
    static constexpr const char* FIRST_CATEGORY = "hair_style";
    static constexpr int UNICORN_TAG = 1123;
    // The category switch's slide: 150 points out and back, 0.25 s each way.
    static constexpr float SLIDE_DISTANCE = 150.0f;
    static constexpr float SLIDE_SECONDS = 0.25f;
    static constexpr float SCROLL_SECONDS = 0.5f;
    static constexpr float HIDE_GRID_DELAY = 0.5f;
    static constexpr float UNICORN_WALK_SECONDS = 0.5f;
    static constexpr float UNICORN_WALK_EXTRA = 200.0f;
    static constexpr float DRESS_MIX_SECONDS = 0.35f;
    static constexpr float VIDEO_DELAY = 0.25f;
    static constexpr float VIDEO_LOCK_SECONDS = 1.0f;
    static constexpr float VOICE_LOCK_SECONDS = 4.0f;
    static constexpr const char* VIDEO_ALERT = "视频暂时无法播放，请稍后再试！";

    // A scene named "DressUpScene" holding a new dress-up room.
    static engine::Scene* createScene();
    // A room handed to the release pool; null when its layout cannot be read.
    static DressUpScene* create();
    // Leaves the rewarded-video listeners and the task notification, removes its children and drops the
    // textures nothing uses any more. The princess lives on in GameData.
    ~DressUpScene() override;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // The map, through the loading scene; handled.
    bool onBackKeyDown() override;

    // --- construction ----------------------------------------------------------------------------------
    void initUi();
    // The princess of GameData (made and kept there when it has none), moved here and set up.
    void initModel() override;
    // Dresses her from GameData: garments, shoes, the make-up face and its eyes; remembers top and bottoms.
    void replaceModel() override;
    void initGridAndAdapter() override;
    // The face drawn at a scale into a render texture; that texture's sprite. Asserts on a null sprite.
    engine::Sprite* getScaleSprite(engine::Sprite* sprite, float scale);
    // The colour alpha of her slots "<type>_1", "<type>_2" ... up to the first missing one.
    void setSlotsAlpha(const std::string& type, float alpha);
    // "content/makeup" while the open category is "eye", "headwear", "necklace" or "earings", else
    // "content/dress".
    std::string getDressRootPath() override;

    // --- the panel ---------------------------------------------------------------------------------------
    // The category's icons, the worn item (GameData) marked.
    void changeGridData(const std::string& type) override;
    void showGrid() override;
    void hideGrid() override;
    // The category bar, by the tapped box's state after the tap.
    void onCheckBoxClick(engine::Ref* sender, engine::ui::CheckBox::EventType type) override;
    // The bar's and the layout's buttons, on touch end.
    void uiClick(engine::Ref* sender, engine::ui::TouchEventType type);
    void onButtonClick(engine::Ref* sender, engine::ui::TouchEventType type) override;
    // The bar's preview: true as it starts, false when it has ended.
    void previewChanged(bool shown);
    void moduleTaskFinishCallBack(engine::Ref* sender);

    // --- items -------------------------------------------------------------------------------------------
    // A tap on the grid's item at 1-based place `index`: its lock first, then the first use of the
    // category, the burst, the voice, and the item put on.
    void itemClick(GridView* grid, long index) override;
    // Item `index` of the category on her, with the clothes rules (a dress against top and bottoms,
    // headwear, hair, shoes) and the putting-on animation.
    void changeClothesWithSpine(const std::string& type, long index, bool hideMissing) override;
    void onRewardAdsPlayed(const std::string& placement, int code, bool skipped,
                           const std::string& rewardName, int rewardIndex) override;
    void onRewardAdsStateChanged() override;

    // The contest score set when the `count`-th category of a visit is first used at `level` (1 to 5):
    // the band's base plus engine::Chance::uniformInt over its width.
    static int drawContestScore(int level, int count);

    // --- state, for the tests ------------------------------------------------------------------------------
    UIButtonLayer* getButtonLayer() const { return _buttonLayer; }
    CoinLayer* getCoinLayer() const { return _coinLayer; }
    engine::SkeletonAnimation* getUnicorn() const { return _unicorn; }
    bool isGridMoving() const { return _isGridMoving; }
    bool isItemPanelIn() const { return _isItemPanelIn; }
    int getUsedTypeCount() const { return _usedTypeCount; }
    const std::map<std::string, bool>& getUsedTypes() const { return _usedTypes; }
    long getTopIndex() const { return _topIndex; }
    long getBottomsIndex() const { return _bottomsIndex; }

  protected:
    DressUpScene() = default;

  private:
    // The layout timeline's animation, once or looping.
    void playLayoutAnimation(const std::string& name, bool loop);
    // The unicorn just beyond the right edge of the visible area, at design height 550.
    void placeUnicornOffScreen();
    // The grid jumps to its far end and scrolls back to its start.
    void scrollGridFromFarEnd();
    // The first item of a category in this visit: the task, the star chance, the contest score.
    void firstUseOf(const std::string& type);
    // The category's burst(s) on the princess.
    void burstFor(const std::string& type);
    void unlockBurstAt(const engine::Vec2& worldPoint);
    // The second tap on a star-priced item: bought when the stars suffice.
    bool buyWithStars(const std::string& type, long item, const engine::Vec2& at);

    bool _isFirstEnter = true;
    UIButtonLayer* _buttonLayer = nullptr;  // child of the UI layer
    CoinLayer* _coinLayer = nullptr;        // child of the UI layer
    bool _isGridMoving = false;
    std::map<std::string, bool> _usedTypes;
    long _topIndex = 0;
    long _bottomsIndex = 0;
    bool _isItemPanelIn = true;
    engine::SkeletonAnimation* _unicorn = nullptr;  // child of the content layer
    int _usedTypeCount = 0;
    int _level = 1;
    bool _listening = false;  // in the rewarded-video listeners and the task notification
};
