// The back-massage activity (scene type 6) on its frame (ActivityFrame, the row ActivityRow::BACK_SPA): the
// model "backspa" on the spa base layer, the oil skeleton above it, and the shelf of
// "content/backspa/backspa.csv", which starts on its last page (page 10 asked, clamped) and sweeps back to
// page 1 at the first entry, where the hand prompt ("dragsmear") then shows once per run. Its bar's
// "btn_next" turns the page and, on the last page, opens the end-of-module reward, after which the spa
// follows. It counts operations for whatever module is current.
//
// The five tools, by their place on the shelf (page, position): (1, 1) the pimple tool, (1, 2) stickers that
// peel off with a sideways stroke, (2, 1) the sun-cream spray, (2, 2) the massage oil (the oil skeleton, then
// rubbing it), (3, 1) four hot stones laid on the spine, with rings over the free places, that drop once all
// four lie there. Each bone is treated once (its tag); a tool pays once per visit, through the payment flag
// the coverage reward shares. Six run counters (sounds, sparkles, the oil's end) and the oil and sticker
// prompts belong to the run, not to a visit. Engine thread only.
#pragma once

#include <string>
#include <vector>

#include "depends/module/makeup/SpaLayer.h"
#include "engine/base/Vector.h"
#include "engine/base/WeakPtr.h"
#include "engine/nodes/Sprite.h"
#include "scene/activity/ActivityFrame.h"

namespace engine {
class Action;
class Animate;
class Bone;
class EventCustom;
class Scene;
class SkeletonAnimation;
}  // namespace engine

class BackSpaScene : public ActivityFrame<SpaLayer> {
  public:
    static constexpr const char* MODEL_FILE = "animation/backspa/backspa.ExportJson";
    static constexpr const char* MODEL_NAME = "backspa";
    static constexpr const char* OIL_SKELETON = "animation/backspa/oil/skeleton.json";
    static constexpr const char* OIL_ATLAS = "animation/backspa/oil/skeleton.atlas";
    static constexpr const char* OIL_OVERLAY = "content/backspa/oil/oil_u2.png";
    static constexpr const char* OIL_PROMPT_NAME = "promptOil";
    static constexpr const char* STICKER_PROMPT_NAME = "promptSticker";
    static constexpr const char* SMEAR_ANIMATION = "smear";
    static constexpr const char* MAGIC_SOUND = "sound/ui/magic.mp3";
    // The marks of a treated bone (pimple, sprayed, stone laid) and of a peeled sticker sprite.
    static constexpr int PIMPLE_TAG = 101;
    static constexpr int SPRAYED_TAG = 102;
    static constexpr int STONE_TAG = 1001;
    static constexpr int PEELED_TAG = 10001;
    static constexpr int STONES = 4;
    static constexpr int LAST_PAGE = 3;
    static constexpr int PROMPT_Z = 110;

    // The counters of a run of the program: they start with the program (the oil's at 1) and are never
    // reset by a visit.
    struct RunCounters {
        int pimple = 0;
        int spraySound = 0;
        int spraySparkle = 0;
        int stone = 0;
        int stickerRelease = 0;
        int oilRub = 1;
    };

    // A scene named "BackSpaScene" holding a new back massage (none when it cannot be built).
    static engine::Scene* createScene();
    // A back massage handed to the release pool; null when its base set-up fails.
    static BackSpaScene* create();
    // Starts the run counters and the oil and sticker prompts afresh, as a new run would. The game never
    // calls it; the test support does before each test.
    static void resetState();
    static const RunCounters& runCounters();
    // The number after the last "_" of a bone name (the whole name without one), read as a leading decimal
    // integer; 0 when there is none.
    static int boneNumber(const std::string& boneName);

    // --- the model ------------------------------------------------------------------------------------
    // The armature "backspa" (its file read afresh, its pages' frames added first) at the design centre on
    // the content layer, and the oil skeleton, hidden, on the UI layer.
    void initModel() override;
    // Nothing: the model keeps its armature's skins.
    void replaceModel() override;
    // Hides "oil_spread_1", "oil_spread_2" and each "sticker_n" and "stone_n" (n = 1 to 4).
    void preHideModel() override;

    // --- the build's own steps ---------------------------------------------------------------------------
    // The oil tool's glow: the first child of its use sprite, behind it and transparent.
    virtual void initOilOverlay();
    virtual void initAnimation();

    // --- the prompts (each once per run) -------------------------------------------------------------------
    // A hand over the oil tool (the sticker tool) that any touch takes away without keeping the touch.
    void showOilPrompt();
    void removeOilPrompt();
    void showStickerPrompt();
    void removeStickerPrompt();

    // --- the tools ------------------------------------------------------------------------------------
    void toolBegin(Tool* tool) override;
    void toolMove(Tool* tool) override;
    void toolEnd(Tool* tool) override;
    void logicDone(engine::EventCustom* event) override;
    void pageChange(long page) override;

    // --- the hot stones and the particles -----------------------------------------------------------------
    // Shows the four stone bones and rings over the places without a stone (nothing once they dropped).
    void showTipDot();
    // Takes every ring away and hides the stone bones without a stone; nothing without rings.
    void hideTipDot();
    // The stones fall one by one, 1.5 s apart, and the stone bones hide.
    void dropStone();
    void addHotStoneParticle(engine::Node* stone);
    void stikerFinishParticle();
    void suncreamFinshParticle();
    void oilFinishParticle();
    // The world position of the centre of the bone's display; (0, 0) without a display.
    engine::Vec2 getBoneWorldPos(engine::Bone* bone) const;

    // --- bone and animation utilities ---------------------------------------------------------------------
    // Shows the bone and runs the action on its display.
    void runBoneAction(const std::string& boneName, engine::Action* action);
    void stopBoneAllAction(const std::string& boneName);
    // A frame animation of the pictures, in order, stored in the animation cache under `key`.
    static void addAnimationToCache(const std::string& key, const std::vector<std::string>& pictures,
                                    float secondsPerFrame, unsigned loops, bool restoreOriginalFrame);
    // A frame-animation action of the cached animation; null when none is cached under `key`.
    static engine::Animate* getAnimateByKey(const std::string& key);

    // --- what tests and the host read ---------------------------------------------------------------------
    engine::SkeletonAnimation* getOilSkeleton() const { return _oilSkeleton.get(); }
    engine::Sprite* getOilOverlay() const { return _oilOverlay.get(); }
    engine::Node* getOilPrompt() const { return _oilPrompt.get(); }
    engine::Node* getStickerPrompt() const { return _stickerPrompt.get(); }
    const engine::Vector<engine::Sprite*>& getTipDots() const { return _tipDots; }
    const engine::Vector<engine::Sprite*>& getPlacedStones() const { return _placedStones; }
    bool isStoneDropped() const { return _stoneDropped; }
    const engine::Vec2& getStickerPosition() const { return _stickerPosition; }

  protected:
    BackSpaScene();
    void buildSceneSteps() override;

  private:
    bool initScene();
    // The run counters, for the steps to raise.
    static RunCounters& counters();
    // Whether the tool is the shelf's tool at (page, position).
    bool isAt(Tool* tool, int page, int position) const;
    // The payment step: once per tool and visit, the stars flying from the screen's centre.
    void pay(Tool* tool);
    void treatPimple(Tool* tool, engine::Bone* bone, int n);
    // The sticker goes on the bone "sticker_n"; peeling it fades the reported bone.
    void placeSticker(Tool* tool, const std::string& boneName, int n);
    void spray(Tool* tool, engine::Bone* bone, const std::string& boneName);
    void startOil(Tool* tool);
    void layStone(Tool* tool, engine::Bone* bone, const std::string& boneName);
    void peelSticker(engine::Sprite* sticker, int phase, const engine::Vec2& delta,
                     const std::string& boneName);
    void rubOil(int phase);
    // A prompt ("smear", looping) at the response point of the tool at (page, 1 or 2), kept in `slot`.
    void showToolPrompt(bool* pending, engine::WeakPtr<engine::Node>* slot, const char* name, int page,
                        int position);
    static void removeToolPrompt(engine::WeakPtr<engine::Node>* slot);
    // The point in the UI layer's space.
    engine::Vec2 onUiLayer(const engine::Vec2& world) const;

    engine::WeakPtr<engine::SkeletonAnimation> _oilSkeleton;  // child of the UI layer
    engine::WeakPtr<engine::Sprite> _oilOverlay;              // child of the oil tool's use sprite
    engine::WeakPtr<engine::Node> _oilPrompt;                 // child of the UI layer while shown
    engine::WeakPtr<engine::Node> _stickerPrompt;             // child of the UI layer while shown
    engine::Vector<engine::Sprite*> _tipDots;                 // on the UI layer while shown
    engine::Vector<engine::Sprite*> _placedStones;  // in laying order; on the UI layer until they fall
    bool _stoneDropped = false;
    engine::Vec2 _stickerPosition;
};
