// The spa activity (scene type 2) on its frame (ActivityFrame, the row ActivityRow::SPA): the princess as the
// armature "spa" on the spa base layer and the shelf of "content/spa/SpaConfig.csv" over ten pages (hair
// wash, conditioner, drying, cleansing, scrub, steamer and acne, facial mask, eye masks, dark circles and
// eyebrows, cream and powder). Its bar's "btn_next" turns the shelf's page and, on the last page, opens the
// end-of-module reward, after which the nail salon follows. It shows no hand prompt.
//
// The build runs, in order: the model's steps (initModel, replaceModel, preHideModel), the frame's steps,
// then the conditioner preset of the tool at (2, 1), initUi and initAnimation (four frame animations in the
// engine's process-wide cache, replaced by key at each build). The treatment follows the tools: tools are
// addressed as (page, position) on the shelf, from 1, and an address with no tool never matches. The hair
// goes from messy to wet (a fast move of the shampoo or the first shower head, or leaving page 1), dry (the
// drier's logic) and into the towel (the towel's logic, or leaving page 3 forwards); page 3 left backwards
// brings the wet hair back. Off page 8 the eyelids close at each use start and open at each release; on page
// 8 they follow the eye masks. Voice lines go through the 4 s voice lock; a step's stars are paid once per
// tool and visit, shared with the 30 % coverage reward. Engine thread only.
#pragma once

#include <string>
#include <vector>

#include "depends/module/makeup/SpaLayer.h"
#include "scene/activity/ActivityFrame.h"

namespace engine {
class Action;
class Animate;
class EventCustom;
class Scene;
}  // namespace engine

class SpaScene : public ActivityFrame<SpaLayer> {
  public:
    // The armature and its file.
    static constexpr const char* MODEL_FILE = "animation/spa/spa.ExportJson";
    static constexpr const char* MODEL_NAME = "spa";
    // The keys of the frame animations in the engine's cache.
    static constexpr const char* KEY_WATER_RUN = "key_water_run";
    static constexpr const char* KEY_CLOSE_EYE = "key_close_eye";
    static constexpr const char* KEY_DRIER_HAIR = "key_direr_hair";
    static constexpr const char* KEY_TWEEZERS = "key_tweezers";
    // The step hint of the dark-circle tool, on the content layer.
    static constexpr const char* HINT_NAME = "tool_tips";
    static constexpr const char* HINT_PICTURE = "ui/spa/eye_ball_indicate.png";
    static constexpr const char* BLING_PARTICLE = "particle/choose_bling.plist";
    static constexpr const char* CREAM_PARTICLE = "particle/spa_cream.plist";
    static constexpr int EYE_MASK_PAGE = 8;
    static constexpr int LAST_PAGE = 10;
    // A move of the shampoo or the first shower head wets the hair past this many points on either axis.
    static constexpr float FAST_MOVE = 25;
    static constexpr float VOICE_LOCK = 4.0f;

    // A scene named "SpaScene" holding a new spa (none when it cannot be built).
    static engine::Scene* createScene();
    // A spa handed to the release pool; null when its base set-up fails.
    static SpaScene* create();

    // "animation/spa/replace/model<n>" for the shared model number.
    static std::string modelFolder();
    // The eye picture's number of a model number (1 to 5); 0 for another.
    static int eyeNumber(int modelNumber);

    // --- the model ------------------------------------------------------------------------------------
    // The armature made from a fresh read of its file, at (320, 350) with the design offset, on the content
    // layer at z -1, its bones blending premultiplied alpha.
    void initModel() override;
    // The model folder's skins and the model's eye.
    void replaceModel() override;
    // Hides the bones that must not show at the start (water, towel, dry and wet hair, the face's layers,
    // the eye masks, the eyelids, the conditioner): the hair starts messy.
    void preHideModel() override;

    // --- the build's own steps ---------------------------------------------------------------------------
    // The conditioner at (2, 1), when its logic is a Logic_1, paints the model folder's own conditioner.
    virtual void presetTool();
    // The four frame animations, each replacing the cache's entry of its key.
    virtual void initAnimation();

    // --- frame animations on bones
    // ---------------------------------------------------------------------------- A frame animation of one
    // frame per picture that loads (in list order), stored under `key`; `loops` is taken as unsigned (-1
    // plays until stopped; 0 has no duration and snaps to the last frame).
    void addAnimationToCache(const std::string& key, const std::vector<std::string>& framePaths,
                             float delayPerFrame, int loops, bool restore);
    // A new action playing the cached animation of `key`; null when the cache has none.
    engine::Animate* getAnimateByKey(const std::string& key) const;
    // Shows the bone, then runs `action` on its display (taken on stage for it when it was off). A missing
    // model, bone or display runs nothing.
    void runBoneAction(const std::string& boneName, engine::Action* action);
    // Stops every action of the bone's display (on stage for the call, as it was after).
    void stopBoneAllAction(const std::string& boneName);
    // The eye masks off the face (0.5 s fades), the eyes opened when the masks had closed them, and the
    // masks back on the eye-mask tools.
    void resetEyeMask();

    // --- the treatment steps -------------------------------------------------------------------------------
    void toolBegin(Tool* tool) override;
    void toolMove(Tool* tool) override;
    void toolEnd(Tool* tool) override;
    void logicDone(engine::EventCustom* event) override;
    void pageChange(long page) override;

    bool areEyesClosed() const { return _eyesClosed; }
    // The shelf page the steps last handled.
    long getSpaPage() const { return _spaPage; }

  protected:
    SpaScene();
    void buildSceneSteps() override;

  private:
    bool initScene();
    // Whether `tool` is the shelf's tool at (page, position).
    bool isTool(const Tool* tool, int page, int position) const;
    Tool* toolAt(int page, int position) const;
    bool shows(const std::string& boneName) const { return isBoneShow(boneName); }
    // The eyelids shut at once, or opened at once (then the eyelid's actions stop; `then` runs after).
    void closeEyes();
    void openEyes(bool withCelebration);
    // The eye masks' step after their logic reported.
    void eyeMaskDone(Tool* tool);
    // A voice pick from a list of a line and blanks.
    static void pickVoice(const std::vector<std::string>& list);
    // The voice list of a tool's moves or releases; null when it says nothing then.
    const std::vector<std::string>* moveVoiceOf(const Tool* tool) const;
    // The step's stars, once per tool and visit, flown from `from` (world space).
    void payStars(Tool* tool, const engine::Vec2& from);
    // The acne tool's stars: one operation, then an independent one-in-two draw for the stars.
    void payAcneStars(Tool* tool);
    void addParticle(const char* file);
    void showHint();
    void removeHint();
    void pulseNextButton(bool on);
    static engine::Vec2 visibleCentre();

    bool _eyesClosed = false;
    long _spaPage = 1;
};
