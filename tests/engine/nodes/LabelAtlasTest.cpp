// Character-map labels: content size from the text, which cell each byte draws, bytes without a cell, and a
// missing picture.
#include <gtest/gtest.h>

#include "engine/nodes/LabelAtlas.h"
#include "tests/engine/nodes/NodesTestSupport.h"

namespace engine::testing {
namespace {

const Color4B CELL_COLOURS[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};

class LabelAtlasTest : public DrawnNodeTest {
  protected:
    // A 2 x 2 map of 14 x 18 cells, one solid colour each, for '0'..'3'.
    std::string writeDigits() {
        Image* image = new Image();
        std::vector<uint8_t> pixels(28 * 36 * 4);
        image->initWithRawData(pixels.data(), pixels.size(), 28, 36);
        for (int y = 0; y < 36; ++y) {
            for (int x = 0; x < 28; ++x) {
                image->setPixel(x, y, CELL_COLOURS[(y / 18) * 2 + x / 14]);
            }
        }
        const std::string path = engine.writablePath() + "digits.png";
        EXPECT_TRUE(image->saveToFile(path, false));
        image->release();
        return path;
    }

    // The colour at the middle of the i-th cell of a label drawn at the origin.
    static Color4B cellColour(const Image* image, int i) { return pixelAt(image, i * 14 + 7, 9); }
};

TEST_F(LabelAtlasTest, ContentSizeIsOneCellPerByte) {
    LabelAtlas* label = LabelAtlas::create("0123", writeDigits(), 14, 18, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(56, 18));
    label->setString("7");
    EXPECT_EQ(label->getContentSize(), Size(14, 18));
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 18));
}

TEST_F(LabelAtlasTest, EachByteDrawsItsCellAndBytesWithoutOneStayBlank) {
    LabelAtlas* label = LabelAtlas::create("3 10", writeDigits(), 14, 18, '0');
    Node* root = Node::create();
    root->addChild(label);
    Image* image = render(root);
    EXPECT_EQ(cellColour(image, 0), CELL_COLOURS[3]);
    EXPECT_EQ(cellColour(image, 1).a, 0) << "' ' is before '0': no cell";
    EXPECT_EQ(cellColour(image, 2), CELL_COLOURS[1]);
    EXPECT_EQ(cellColour(image, 3), CELL_COLOURS[0]);

    label->setString("4");  // past the last cell
    EXPECT_EQ(inkBounds(render(root)).size.width, 0.0f);
}

TEST_F(LabelAtlasTest, MissingPictureLogsAndDrawsNothing) {
    LabelAtlas* label = LabelAtlas::create("12", "ui/public/none.png", 14, 18, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(engine.logContains("LabelAtlas: the character map \"ui/public/none.png\" cannot be loaded"));
    EXPECT_EQ(label->getContentSize(), Size(28, 18));
    Node* root = Node::create();
    root->addChild(label);
    EXPECT_EQ(inkBounds(render(root)).size.width, 0.0f);
}

TEST_F(LabelAtlasTest, CellsMustHaveASize) {
    EXPECT_EQ(LabelAtlas::create("1", writeDigits(), 0, 18, '0'), nullptr);
    EXPECT_TRUE(engine.logContains("must be at least 1 x 1"));
}

}  // namespace
}  // namespace engine::testing
