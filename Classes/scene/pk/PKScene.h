// The contest (scene type 9, module 6 of the level tasks): the player picks a venue on the carousel
// (ChooseLayer), the dressed princess of the dress-up slides in against a rival of the level, and two score
// bars fill by counted frames up to targets set by the scores (the player's from GameData, written by the
// dress-up; the rival's drawn from the level). The higher score wins, a tie included; the result popup
// follows, and a win counts the contest's operation while the first win of a level also grants a
// decoration and 10 stars, their pictures flying to the bar (docs/game/contest.md). A layered screen
// without a layout of its own. The back key is not handled here. Engine thread only.
#pragma once

#include <string>

#include "depends/component/ui/StudioLayer.h"
#include "engine/base/Geometry.h"

namespace engine {
class NodeGrid;
class ParticleSystemQuad;
class RenderTexture;
class Scene;
class SkeletonAnimation;
class Sprite;
namespace ui {
class Slider;
class Text;
class Timeline;
}  // namespace ui
}  // namespace engine

class ChooseLayer;
class CoinLayer;
class UIButtonLayer;

class PKScene : public StudioLayer {
  public:
    static constexpr const char* SCENE_NAME = "PKScene";
    static constexpr const char* LAYOUT = "res/pk.csb";
    static constexpr const char* POPUP_LAYOUT = "res/pk_popup.csb";
    static constexpr const char* TITLE_NAME = "label_title";
    static constexpr const char* TITLE = "请选择比赛场景";
    static constexpr const char* PLAYER_NAME = "Lysa";
    static constexpr const char* REWARD_KEY = "KeyGetPkReward";
    static constexpr const char* STAR_FLIGHT_KEY = "starAnimation";
    static constexpr const char* GIFT_FLIGHT_KEY = "giftAnimation";
    static constexpr const char* WIN_KEY_FORMAT = "level_%d_win";
    static constexpr int BAR_Z = 110;
    static constexpr int CHOOSER_Z = 99;
    static constexpr int TITLE_Z = 100;
    static constexpr int MODEL_Z = 51;
    static constexpr int RIVAL_Z = 50;
    static constexpr int LAYOUT_Z = 52;
    static constexpr int POPUP_Z = 101;
    static constexpr int FLIGHT_GLOBAL_Z = 120;
    static constexpr int START_PERCENT = 4;
    static constexpr int FRAMES_PER_STEP = 5;
    static constexpr int MAX_PERCENT = 95;
    static constexpr int MAX_COUNT = 950;
    static constexpr int WIN_STARS = 10;
    static constexpr float PROGRESS_DELAY = 1.0f;
    static constexpr float REWARD_DELAY = 1.0f;

    // A scene named "PKScene" holding a new contest.
    static engine::Scene* createScene();
    // A contest handed to the release pool; null when it cannot be initialised.
    static PKScene* create();
    // Takes the star trails off the score texts.
    ~PKScene() override;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    // Settles what a win still has pending (settlePendingWin), then ends "CompetingID".
    void onExit() override;
    // The per-frame step of the bars (frames are counted; the time is not used).
    void update(float dt) override;

    // The target of a score: score × 95 / 1000, the fraction dropped.
    static int targetOf(int score);
    // The rival's score at a level: level × 100 + 450 + a draw of 0 to 50.
    static int drawRivalScore(int level);

    // --- the venue and the contest -------------------------------------------------------------------------
    void initUi();
    // The carousel's tap: a star-locked venue shows its price on the first tap and is bought on the second
    // when the stars suffice; any other venue is chosen at once.
    void bgSelectedFunc(int tag, engine::Vec2 position, float scale);
    void initPkModel();
    std::string getDressRootPath() const { return "content/dress"; }
    void initProgress();
    void scoreParticle_1();
    void scoreParticle_2();
    void compareModelScore();

    // --- the result ----------------------------------------------------------------------------------------
    void initPopup(bool win);
    // A win's reward step, 1 s after the decision: the operation, the flights, the first-win flag.
    void getPkReward();
    // The button bar's click delegate and the popup's restart handler.
    void btnClick(engine::Ref* sender, engine::ui::TouchEventType type);
    // The bar's preview: true removes the popup and plays "vx_out"; runs for the first preview only.
    void previewChanged(bool shown);
    // What of a win has not happened yet when the popup or the scene goes (the operation and the first-win
    // flag before the reward step, the 10 stars of a first win before the star has arrived), done now, once.
    void settlePendingWin();
    void startCapture();
    void showPhotoFrame();
    void hidePhotoFrame();

    // --- state, for the tests ------------------------------------------------------------------------------
    ChooseLayer* getChooseLayer() const { return chooseLayer; }
    UIButtonLayer* getButtonLayer() const { return buttonLayer; }
    CoinLayer* getCoinLayer() const { return coinLayer; }
    engine::SkeletonAnimation* getModel() const { return model; }
    engine::Sprite* getRival() const { return _rival; }
    engine::Node* getPopup() const { return popup; }
    engine::Node* getProgressLayout() const { return _progressLayout; }
    engine::ui::Timeline* getContestTimeline() const { return pkTimeline; }
    engine::ui::Slider* getPlayerBar() const { return playerBar; }
    engine::ui::Slider* getRivalBar() const { return rivalBar; }
    engine::ui::Text* getPlayerScoreText() const { return playerScoreText; }
    engine::ui::Text* getRivalScoreText() const { return rivalScoreText; }
    int getPlayerScore() const { return playerScore; }
    int getRivalScore() const { return rivalScore; }
    int getPlayerTarget() const { return playerTarget; }
    int getRivalTarget() const { return rivalTarget; }
    int getLevel() const { return level; }
    int getLockedTag() const { return lockedTag; }
    bool isDecided() const { return isCompared; }
    bool wasLevelWon() const { return isLevelWon; }
    // Sets both scores and their targets (a contest staged by a test or the host's script).
    void setScores(int player, int rival);

  protected:
    PKScene() = default;

  private:
    // One side's step of the per-frame update; `decides` tells whether this side's stop decides now.
    void stepSide(int& frames, int& percent, int& count, int target, int score, engine::ui::Slider* bar,
                  engine::ui::Text* text, engine::ParticleSystemQuad* particle, bool decides);
    // The short-of-stars or price text of a star-locked venue, its sound and its burst.
    void showVenuePrice(int price, const engine::Vec2& position);
    // A sprite of the popup flies to the centre of `target` and fades; answers false without a target.
    static engine::Vec2 targetIn(engine::Node* flier, engine::Node* target);
    void flyStar();
    void flyGift();
    void storeWin();

    engine::ParticleSystemQuad* playerParticle = nullptr;  // child of playerScoreText
    engine::ParticleSystemQuad* rivalParticle = nullptr;   // child of rivalScoreText
    ChooseLayer* chooseLayer = nullptr;                    // child of the UI layer while shown
    UIButtonLayer* buttonLayer = nullptr;                  // child of the UI layer
    CoinLayer* coinLayer = nullptr;                        // child of the UI layer
    engine::SkeletonAnimation* model = nullptr;            // GameData's princess, on the content layer
    bool isFirstEnter = true;
    engine::ui::Slider* playerBar = nullptr;
    engine::ui::Slider* rivalBar = nullptr;
    engine::Node* popup = nullptr;  // child of the UI layer while shown
    engine::ui::Text* playerScoreText = nullptr;
    engine::ui::Text* rivalScoreText = nullptr;
    engine::ui::Text* popupScoreText = nullptr;
    int playerFrames = 0;
    int rivalFrames = 0;
    int playerPercent = START_PERCENT;
    int rivalPercent = START_PERCENT;
    int playerCount = 0;
    int rivalCount = 0;
    int playerTarget = START_PERCENT;
    int rivalTarget = START_PERCENT;
    int playerScore = 0;
    int rivalScore = 0;
    int level = 1;
    bool isCompared = false;
    engine::Sprite* gemSprite = nullptr;  // children of the popup
    engine::Sprite* starSprite = nullptr;
    engine::Sprite* giftSprite = nullptr;
    bool isLevelWon = false;
    engine::ui::Timeline* pkTimeline = nullptr;       // runs on the contest layout
    engine::RenderTexture* captureTexture = nullptr;  // retained
    engine::NodeGrid* pageGrid = nullptr;
    int lockedTag = -1;

    engine::Sprite* _rival = nullptr;         // child of the content layer
    engine::Node* _progressLayout = nullptr;  // child of the content layer
    engine::Vec2 _starTarget;
    engine::Vec2 _giftTarget;
    bool _rewardPending = false;  // a win whose reward step has not run: the operation and the flag
    bool _starsPending = false;   // a first win whose 10 stars have not been paid
};
