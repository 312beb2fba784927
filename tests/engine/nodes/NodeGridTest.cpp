// The page turn on a grid node: exact timing inside a sequence, and the picture folding away from the
// bottom-right corner until the page is gone.
#include <gtest/gtest.h>

#include "engine/nodes/Grid3D.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/NodeGrid.h"
#include "engine/nodes/PageTurn3D.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Scene.h"
#include "tests/engine/nodes/NodesTestSupport.h"

namespace engine::testing {
namespace {

// Turns a page made of one blue layer that fills the screen, in a scene cleared to black, so a
// pixel tells whether the page still covers it. Engine steps move the action on; screen() then
// draws the scene and reads the picture back. Pixel rows count from the top, so (60, 60) is at the
// bottom right.
const Color4B BLUE(0, 0, 255, 255);
const Color4B BLACK(0, 0, 0, 255);

class NodeGridTest : public NodesTest {
  protected:
    void SetUp() override {
        NodesTest::SetUp();
        scene = engine.runScene();
        grid = NodeGrid::create();
        grid->setContentSize(Size(SCREEN_SIDE, SCREEN_SIDE));
        grid->addChild(LayerColor::create(BLUE, SCREEN_SIDE, SCREEN_SIDE));
        scene->addChild(grid);
    }
    Image* screen() {
        renderer->drawScene(scene, Color4F(0, 0, 0, 1));
        return renderer->readPixels();
    }
    Scene* scene = nullptr;
    NodeGrid* grid = nullptr;
};

TEST_F(NodeGridTest, APageTurnLastsItsDurationAndTheNextStepRunsInItsLastFrame) {
    int calledAtFrame = -1;
    int frame = 0;
    // The callback holds `frame` by reference and so records the frame being run when it is
    // called. At 60 frames a second, 0.5 s ends in frame 30.
    grid->runAction(Sequence::create(PageTurn3D::create(0.5f, Size(10, 15)),
                                     CallFunc::create([&] { calledAtFrame = frame; }), nullptr));
    for (frame = 1; frame <= 31 && calledAtFrame < 0; ++frame) {
        engine.step();
    }
    EXPECT_EQ(calledAtFrame, 30);
    // The grid is still there after the turn, with the cells asked for.
    ASSERT_NE(grid->getGrid(), nullptr);
    EXPECT_EQ(grid->getGrid()->getColumns(), 10);
    EXPECT_EQ(grid->getGrid()->getRows(), 15);
}

TEST_F(NodeGridTest, ThePageFoldsAwayFromTheBottomRightCornerUntilItIsGone) {
    expectNear(screen()->getPixel(60, 60), BLUE, 0, "before: bottom right");
    grid->runAction(PageTurn3D::create(0.5f, Size(10, 15)));
    engine.step();
    expectNear(screen()->getPixel(32, 32), BLUE, 0, "first frame: the middle is untouched");

    // One frame has already run, so this brings the total to 0.25 s, half of the turn. The fold
    // then follows x + y = 64: (36, 36) adds up to 72 and is uncovered, (28, 28) to 56 and is
    // still covered.
    engine.advance(0.25 - 1.0 / 60);
    Image* half = screen();
    expectNear(half->getPixel(60, 60), BLACK, 0, "half way: the corner has turned away");
    expectNear(half->getPixel(4, 4), BLUE, 0, "half way: the opposite corner stays");
    // Folded along the other diagonal: the bottom-right half lies mirrored over the top-left half.
    expectNear(half->getPixel(36, 36), BLACK, 0, "half way: just below the fold line");
    expectNear(half->getPixel(28, 28), BLUE, 0, "half way: just above the fold line");

    engine.advance(0.25);
    Image* done = screen();
    expectNear(done->getPixel(32, 32), BLACK, 0, "turned: the middle is empty");
    expectNear(done->getPixel(8, 8), BLACK, 0, "turned: near the far corner too");
}

TEST_F(NodeGridTest, WithoutAGridTheNodeDrawsItsChildrenAsTheyAre) {
    expectNear(screen()->getPixel(10, 50), BLUE, 0);
    EXPECT_EQ(PageTurn3D::create(0.5f, Size(0, 15)), nullptr);
    Node* plain = Node::create();
    scene->addChild(plain);
    plain->runAction(PageTurn3D::create(0.1f, Size(2, 2)));
    // Ten frames outlast the 0.1 s action, which takes six.
    engine.step(10);
    EXPECT_TRUE(engine.logContains("not a grid node"));
}

}  // namespace
}  // namespace engine::testing
