// Widget pictures by their pixels: they draw with the program state set on their widget or an ancestor, and
// as a clipping stencil they are alpha-tested like sprites.
#include <gtest/gtest.h>

#include <vector>

#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Image.h"
#include "engine/render/ProgramState.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/ImageView.h"

using namespace engine;

namespace {

const Color4B RED(255, 0, 0, 255);
const Color4B GREEN(0, 255, 0, 255);
const Color4B CLEAR(0, 0, 0, 0);

class WidgetDrawingTest : public engine::testing::RenderingTest {
  protected:
    // An 8 x 8 image view whose left half is transparent and right half opaque white.
    static ui::ImageView* halfView() {
        std::vector<Color4B> pixels;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                pixels.push_back(Color4B(255, 255, 255, x < 4 ? 0 : 255));
            }
        }
        Texture2D* texture = engine::testing::makeTexture(8, 8, pixels);
        texture->setAliasTexParameters();
        ui::ImageView* view = ui::ImageView::create();
        view->getPicture()->setTexture(texture, Rect(0, 0, 8, 8));
        view->ignoreContentAdaptWithSize(false);
        view->setContentSize(Size(8, 8));
        view->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        return view;
    }

    // Draws `node` from the origin of an 8 x 8 texture with a stencil buffer.
    Image* draw(Node* node) { return engine.drawIntoTexture(node, 8, 8, true); }
};

TEST_F(WidgetDrawingTest, APictureDrawsWithTheProgramStateOfItsWidget) {
    const char* const green = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0) * texture2D(u_texture, v_texCoord).a;
}
)";
    GLProgram* program = GLProgram::createWithByteArrays(shaders::positionTextureColorVert, green);
    ASSERT_NE(program, nullptr);
    ui::ImageView* view = halfView();
    view->setProgramState(ProgramState::create(program));
    Image* image = draw(view);
    EXPECT_EQ(image->getPixel(6, 4), GREEN);
    EXPECT_EQ(image->getPixel(1, 4), CLEAR);
}

TEST_F(WidgetDrawingTest, APictureStencilIsAlphaTested) {
    ClippingNode* clip = ClippingNode::create(halfView());
    clip->setAlphaThreshold(0.5f);
    clip->addChild(LayerColor::create(RED, 8, 8));
    Image* image = draw(clip);
    EXPECT_EQ(image->getPixel(6, 4), RED) << "under the opaque half";
    EXPECT_EQ(image->getPixel(1, 4), CLEAR) << "under the transparent half";
}

}  // namespace
