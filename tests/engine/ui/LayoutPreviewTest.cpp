// The layout preview draws the shipped example layouts into PNG files whose pixels show their widgets.
#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/Pictures.h"
#include "engine/ui/LayoutPreview.h"

using namespace engine;

namespace {

using LayoutPreviewTest = engine::testing::EngineTest;

// Renders a dialog layout to a PNG in the writable folder, loads the picture back and compares one
// pixel inside each of four widgets with the colour expected there. A layout that does not exist
// must then make the same call return false and leave a log line.
TEST_F(LayoutPreviewTest, DrawsThePopupWithItsButtonsWhereTheLayoutPlacesThem) {
    std::string out = engine.writablePath() + "example_dialog.png";
    ASSERT_TRUE(ui::renderLayoutPreview("res/example_dialog.csb", out))
        << "the preview needs a headless GL context";
    // Created with new, so this test owns the reference and gives it back with release once the
    // probes are done.
    Image* image = new Image();
    ASSERT_TRUE(image->initWithImageFile(out));
    EXPECT_EQ(image->getWidth(), 640);
    EXPECT_EQ(image->getHeight(), 960);
    struct Probe {
        const char* what;
        int x, y;  // world points
        Color4B colour;
    };
    const Probe probes[] = {
        {"confirm button", 150, 355, Color4B(60, 170, 80, 255)},
        {"cancel button", 370, 355, Color4B(200, 70, 70, 255)},
        {"dialog", 400, 560, Color4B(250, 235, 245, 255)},
        {"dimmed backdrop", 20, 20, Color4B(0, 0, 0, 255)},
    };
    for (const Probe& p : probes) {
        Color4B c = engine::testing::pixelAt(image, p.x, p.y);
        // Each colour channel may differ by up to 3, so small rounding differences in drawing do
        // not fail the probe. Alpha is not compared.
        EXPECT_NEAR(c.r, p.colour.r, 3) << p.what;
        EXPECT_NEAR(c.g, p.colour.g, 3) << p.what;
        EXPECT_NEAR(c.b, p.colour.b, 3) << p.what;
    }
    image->release();
    EXPECT_FALSE(ui::renderLayoutPreview("res/absent.csb", engine.writablePath() + "absent.png"));
    EXPECT_TRUE(engine.logContains("nothing to draw"));
}

}  // namespace
