// The dormitory: the princess's room as the armature "home" with seven replaceable parts (bed, cabinet,
// carpet, curtain, floor, painting, wall paper), each showing the decoration whose id is stored under the
// part's name, and along the bottom a horizontal list of the owned decorations that are not in the room,
// the unopened ones as gift boxes. A tap sends an icon flying to its part, a drag drops it there; a gift box
// opens in a popup. "btn_done" shows the room with the princess, "btn_pre" goes back to decorating,
// "btn_next" and "btn_map" lead to the map (docs/game/dormitory.md). Engine thread only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "depends/component/ui/StudioLayer.h"
#include "engine/base/Geometry.h"

namespace engine {
class Armature;
class Event;
class EventListenerTouchOneByOne;
class LayerColor;
class NodeGrid;
class RenderTexture;
class Scene;
class SkeletonAnimation;
class Sprite;
class Touch;
namespace ui {
class Button;
class ScrollView;
}  // namespace ui
}  // namespace engine

class CoinLayer;
class UIButtonLayer;

class HomeDecoScene : public StudioLayer {
  public:
    static constexpr const char* SCENE_NAME = "HomeDecoScene";
    static constexpr const char* ARMATURE_FILE = "animation/homedeco/home.ExportJson";
    static constexpr const char* ARMATURE = "home";
    static constexpr const char* TABLE_NAME = "homedeco_table";
    static constexpr const char* GIFT_POPUP = "res/gift_popup.csb";
    static constexpr int PART_COUNT = 7;
    // Exchanges of a visit that count for the task and may pay a star.
    static constexpr int REWARDED_EXCHANGES = 5;
    // A move of more than these points in one step makes the touch a drag (vertical) or a scroll (sideways).
    static constexpr float DRAG_THRESHOLD = 15.0f;
    static constexpr float SCROLL_THRESHOLD = 5.0f;
    static constexpr float LIST_DROP = 400.0f;  // how far the list and the table go down in viewing mode
    static constexpr float MODE_SECONDS = 0.5f;
    static constexpr float BACK_DELAY = 1.0f;
    static constexpr float FLIGHT_SECONDS = 0.5f;
    static constexpr float FADE_SECONDS = 0.25f;
    static constexpr float RETURN_SECONDS = 1.0f;
    static constexpr float TAP_LOCK_SECONDS = 0.25f;
    static constexpr float VOICE_LOCK_SECONDS = 4.0f;
    static constexpr const char* EMPTY_TEXT_1 = "让我们先去完成其他的关卡。";
    static constexpr const char* EMPTY_TEXT_2 = "这是房间装饰的礼物！";

    // One of the room's parts: its name (stored key, picture folder, bone "<name>_1", hit area
    // "layer_<name>"), the decoration it shows on a fresh install and where an exchanged decoration lands.
    struct Part {
        const char* name;
        int defaultId;
        engine::Vec2 target;
    };
    static const std::array<Part, PART_COUNT> PARTS;

    // A scene named "HomeDecoScene" holding a new dormitory.
    static engine::Scene* createScene();
    // A dormitory handed to the release pool (the stored part ids made sure of first); null when the base
    // layer cannot be initialised.
    static HomeDecoScene* create();
    // Forgets the room's armature file, removes its children, drops the textures nothing uses and stops
    // hearing the task notification.
    ~HomeDecoScene() override;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // --- the room ----------------------------------------------------------------------------------------
    // Every part gets its default id where the stored one reads 0; the seven defaults count as opened.
    void initSavedDecoIndex();
    void initUi();
    // The room and the parts' invisible hit areas.
    void initArmature();
    // The princess (GameData's, made when it has none) slides in from the left, dressed.
    void initModel();
    std::string getDressRootPath() const { return "content/dress"; }
    // The bar's buttons, on touch end: "btn_done", "btn_pre", "btn_next", "btn_map".
    void uiClick(engine::Ref* sender, engine::ui::TouchEventType type);
    void showPhotoButton();
    void backHomedecorate();
    void clickDoneParticle();
    // The visible height in design points over 960.
    float getScale() const;
    void moduleTaskFinishCallBack(engine::Ref* sender);

    // --- the list ----------------------------------------------------------------------------------------
    void initScrollView();
    void initHomeDecoEniments();
    void giftEmptyShowText();
    void setDecoPositions();
    void setEventTouchListener();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    // Opens the gift box of decoration `id` that sits on `icon`.
    void getBoxGift(engine::Sprite* icon, int id);
    // Marks `id` opened (stored at once) and shows the gift popup; answers its root.
    engine::Node* showOpenBoxAniamtion(int id);
    // Puts decoration `id`, shown by `icon`, on the part `partName` whose target point is `target`: by a
    // flight (the tap) or at once (the drop). The icon then shows the part's former decoration.
    void clickToExchange(engine::Sprite* icon, std::string partName, int id, engine::Vec2 target);
    void moveToExchange(engine::Sprite* icon, std::string partName, int id, engine::Vec2 target);
    void rewardStar();
    void playVoiceSound();
    // The scene's own photo frame; nothing in the game opens it.
    void startCapture();
    void showPhotoFrame();
    void hidePhotoFrame();

    // The part a decoration belongs to: the first whose folder holds "content/homedeco/<part>/<id>.png",
    // else the wall paper (the last part).
    static const Part& partOf(int id);
    // The stored id of a part (0 when never set).
    static int storedIdOf(const std::string& partName);
    static std::string openedKeyOf(int id);

    // --- state, for the tests ------------------------------------------------------------------------------
    const std::vector<engine::Sprite*>& getDecoIcons() const { return _decoIcons; }
    engine::LayerColor* getListContainer() const { return _listContainer; }
    engine::ui::ScrollView* getScrollList() const { return _scrollList; }
    engine::Armature* getRoom() const { return _room; }
    UIButtonLayer* getButtonLayer() const { return _buttonLayer; }
    CoinLayer* getCoinLayer() const { return _coinLayer; }
    engine::SkeletonAnimation* getPrincess() const { return _princess; }
    int getExchangesRewarded() const { return _exchangesRewarded; }
    bool hasTouchListener() const { return _touchListener != nullptr; }

  protected:
    HomeDecoScene();

  private:
    // The world rectangle of a node's content.
    static engine::Rect worldRectOf(engine::Node* node);
    // The sprite a part's bone shows; null when the bone or its sprite is missing.
    engine::Sprite* partSpriteOf(const std::string& partName) const;
    // Stores `id` under the part's name (flushed) and gives the icon the part's former decoration.
    void swapIntoIcon(engine::Sprite* icon, const std::string& partName, int id);
    // A particle of "particle/homedeco.plist" at the target point on the content layer.
    void sparkleAt(const engine::Vec2& target);
    // The bar's button of that name gets another name and its normal picture.
    void renameBarButton(const std::string& from, const std::string& to, const std::string& picture);
    // The list and the table picture move by (0, dy) over 0.5 s.
    void moveListBy(float dy);

    std::vector<engine::Sprite*> _decoIcons;        // children of the list container
    engine::LayerColor* _listContainer = nullptr;   // in the scroll list
    engine::ui::ScrollView* _scrollList = nullptr;  // child of the content layer
    engine::Armature* _room = nullptr;              // child of the content layer
    UIButtonLayer* _buttonLayer = nullptr;          // child of the UI layer
    CoinLayer* _coinLayer = nullptr;                // child of the UI layer
    bool _isFirstEnter = true;
    int _exchangesRewarded = REWARDED_EXCHANGES;
    engine::EventListenerTouchOneByOne* _touchListener = nullptr;  // the first icon's
    bool _verticalDrag = false;
    bool _horizontalMove = false;
    engine::ui::Button* _saveButton = nullptr;  // the photo frame's, while it is open
    engine::ui::Button* _shareButton = nullptr;
    engine::RenderTexture* _photoTexture = nullptr;  // retained
    engine::NodeGrid* _pageTurnGrid = nullptr;
    engine::SkeletonAnimation* _princess = nullptr;  // GameData's; on the content layer in viewing mode
    engine::Vec2 _dragStart;
    bool _observing = false;
};
