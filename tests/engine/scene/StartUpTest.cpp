// The engine's side of an application's start-up, as the host plays it: the delegate asks for its drawing
// surface before the surface is made and gets what it asked for, a view it makes itself carries its name to
// a director that has none, and the frame interval takes only a positive finite length.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/GLContext.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

using testing::EngineTest;

// Asks for RGBA 8888 with a 24-bit depth and an 8-bit stencil buffer, as the game's delegate does.
class SurfaceDelegate : public Application {
  public:
    void initGLContextAttrs() override { GLView::setGLContextAttrs(GLContextAttrs{8, 8, 8, 8, 24, 8}); }
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class StartUpTest : public EngineTest {
  protected:
    void TearDown() override { GLView::setGLContextAttrs(GLContextAttrs()); }
};

TEST_F(StartUpTest, TheSurfaceIsMadeWithTheAttributesTheDelegateAsksFor) {
    GLView::setGLContextAttrs(GLContextAttrs{5, 6, 5, 0, 16, 0});  // whatever held before the delegate asks
    SurfaceDelegate delegate;
    Application::getInstance()->initGLContextAttrs();
    const GLContextAttrs asked = GLView::getGLContextAttrs();
    std::unique_ptr<GLContext> surface = GLContext::create(4, 4, asked);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->getRedBits(), 8);
    EXPECT_EQ(surface->getGreenBits(), 8);
    EXPECT_EQ(surface->getBlueBits(), 8);
    EXPECT_EQ(surface->getAlphaBits(), 8);
    EXPECT_EQ(surface->getDepthBits(), 24);
    EXPECT_EQ(surface->getStencilBits(), 8);
}

TEST_F(StartUpTest, AViewMadeByNameCarriesItToADirectorWithoutOne) {
    Director* director = engine.director();
    director->setOpenGLView(nullptr);
    ASSERT_EQ(director->getOpenGLView(), nullptr);
    GLView* view = GLView::create("TAVI0002");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getFrameSize(), Size(GLView::DEFAULT_FRAME_WIDTH, GLView::DEFAULT_FRAME_HEIGHT));
    director->setOpenGLView(view);
    ASSERT_EQ(director->getOpenGLView(), view);
    EXPECT_EQ(director->getOpenGLView()->getViewName(), "TAVI0002");
    EXPECT_EQ(GLView::create(Size(2, 2))->getViewName(), "") << "a view made by size has no name";
}

TEST_F(StartUpTest, TheFrameIntervalTakesOnlyAPositiveFiniteLength) {
    Director* director = engine.director();
    director->setAnimationInterval(1.0 / 30.0);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 30.0);
    struct Case {
        const char* name;
        double interval;
    };
    const Case refused[] = {{"zero", 0.0},
                            {"negative", -1.0 / 60.0},
                            {"not a number", std::nan("")},
                            {"infinite", std::numeric_limits<double>::infinity()}};
    for (const Case& c : refused) {
        engine.clearLog();
        director->setAnimationInterval(c.interval);
        EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 30.0) << c.name;
        EXPECT_TRUE(engine.logContains("Director::setAnimationInterval refused")) << c.name;
    }
    director->setAnimationInterval(1.0 / 60.0);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
}

}  // namespace
}  // namespace engine
