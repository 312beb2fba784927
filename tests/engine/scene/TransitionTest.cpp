// The fade transition: what it shows and how opaque its overlay is over time, that it is the running
// scene while it plays, and its edge cases (no duration, no scene).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

using testing::EngineTest;

// Plays fades frame by frame on the engine fixture and observes them through scenes that write
// their own name to a shared list when drawn. Visiting the fade by hand then tells which of its
// two scenes it shows at that moment. A replaced scene takes over at the end of a step, so the
// tests step once before they count the frames of the fade.
class DrawNoteScene : public Scene {
  public:
    static DrawNoteScene* create(const std::string& name, std::vector<std::string>* notes) {
        auto* scene = new DrawNoteScene();
        scene->init();
        scene->setName(name);
        scene->_notes = notes;
        scene->autorelease();
        return scene;
    }
    void draw(Renderer*, const AffineTransform&, uint32_t) override { _notes->push_back(getName()); }

  private:
    // Borrowed from the fixture and set by create before the scene is handed out; draw uses it
    // without a null check.
    std::vector<std::string>* _notes = nullptr;
};

class TransitionTest : public EngineTest {
  protected:
    // The engine shuts down before the journal goes: nodes still write to it while they exit.
    void TearDown() override { Director::destroyInstance(); }
    std::vector<std::string> drawn;
};

TEST_F(TransitionTest, FadeShowsTheOutgoingSceneUnderARisingOverlayThenTheIncomingUnderAFallingOne) {
    Scene* out = engine.runScene(DrawNoteScene::create("out", &drawn));
    out->retain();  // read after it has left
    Scene* in = DrawNoteScene::create("in", &drawn);
    TransitionFade* fade = TransitionFade::create(1.0f, in, Color3B::WHITE);
    fade->retain();  // read after it has handed over
    engine.director()->replaceScene(fade);
    engine.step(1);  // the fade starts at the end of this frame
    struct Sample {
        int framesPlayed;
        int opacity;
        const char* shown;
    };
    // One second is 60 frames, half for each scene. Rising, the opacity is 255 * 12 / 30 = 102 at
    // frame 12; falling, it is 255 * (60 - 48) / 30 = 102 at frame 48. At frame 30 the overlay is
    // opaque and the incoming scene is already the one shown.
    const std::vector<Sample> samples = {
        {0, 0, "out"}, {12, 102, "out"}, {24, 204, "out"}, {30, 255, "in"}, {48, 102, "in"}, {54, 51, "in"},
    };
    int played = 0;
    for (const Sample& sample : samples) {
        // The samples count from the start of the fade, so just the difference is stepped: 12
        // frames from sample 12 to sample 24.
        engine.step(sample.framesPlayed - played);
        played = sample.framesPlayed;
        ASSERT_EQ(engine.director()->getRunningScene(), fade) << "after " << played << " frames";
        EXPECT_EQ(fade->getOverlayOpacity(), sample.opacity) << "after " << played << " frames";
        // Drops the names noted before, so the list holds just what the next visit draws.
        drawn.clear();
        fade->visit(nullptr, AffineTransform::IDENTITY, 0);
        EXPECT_EQ(drawn, std::vector<std::string>{sample.shown}) << "after " << played << " frames";
    }
    EXPECT_EQ(fade->getColor(), Color3B::WHITE);
    EXPECT_EQ(fade->getOutScene(), out);
    // Frames 55 to 60 complete the second, and the fade hands over to the incoming scene.
    engine.step(6);
    EXPECT_EQ(engine.director()->getRunningScene(), in);
    EXPECT_EQ(fade->getOverlayOpacity(), 0);
    EXPECT_TRUE(in->isRunning());
    EXPECT_FALSE(out->isRunning());
    fade->release();
    out->release();
}

TEST_F(TransitionTest, WhileItPlaysTheRunningSceneIsTheTransition) {
    engine.runScene();
    Scene* in = Scene::create();
    engine.director()->replaceScene(TransitionFade::create(0.5f, in));
    engine.step(1);
    auto* running = dynamic_cast<TransitionScene*>(engine.director()->getRunningScene());
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->getInScene(), in);
    // The transition takes the place of the old scene on the director's stack instead of being
    // pushed on top of it.
    EXPECT_EQ(engine.director()->getSceneCount(), 1u);
    // Half a second is 30 frames, exactly the length of this fade.
    engine.step(30);
    EXPECT_EQ(engine.director()->getRunningScene(), in);
    EXPECT_EQ(dynamic_cast<TransitionScene*>(engine.director()->getRunningScene()), nullptr);
}

TEST_F(TransitionTest, AFadeWithoutDurationHandsOverOnTheNextFrame) {
    engine.runScene();
    Scene* in = Scene::create();
    engine.director()->replaceScene(TransitionFade::create(0.0f, in));
    // This step puts the fade on stage. Even with no duration it is the running scene for one
    // frame, and the next step hands over.
    engine.step(1);
    EXPECT_NE(engine.director()->getRunningScene(), in);
    engine.step(1);
    EXPECT_EQ(engine.director()->getRunningScene(), in);
    EXPECT_TRUE(in->isRunning());
}

TEST_F(TransitionTest, RefusesAMissingSceneOrATransitionAsTheIncomingScene) {
    EXPECT_EQ(TransitionFade::create(1.0f, nullptr), nullptr);
    // The inner fade is valid by itself, so the refusal comes from its being a transition.
    EXPECT_EQ(TransitionFade::create(1.0f, TransitionFade::create(1.0f, Scene::create())), nullptr);
    EXPECT_TRUE(engine.logContains("no incoming scene"));
    EXPECT_TRUE(engine.logContains("another transition"));
}

}  // namespace
}  // namespace engine
