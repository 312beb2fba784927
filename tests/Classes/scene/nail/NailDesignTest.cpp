// The nail design screen's set-up on the asset pack's tables, layouts and pictures, made on a finger layer of
// the hand screen's controller and pushed as the hand screen pushes it: what creation builds where, the
// colour tables' row rules (the test's own tables shadow the pack's), the bottles recoloured (read back as
// pixels), the first entry's sweep, the pattern panel's two stages, the check boxes' tint, the preview; a
// shot of the screen with the pattern grid open.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "component/progress/CoinLayer.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/znlibrary/ads/ZNRewardManager.h"
#include "depends/znlibrary/systemfunction/ZNSystemFunction.h"
#include "engine/render/Image.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Timeline.h"
#include "scene/nail/NailDesign.h"
#include "scene/nail/NailLogics.h"
#include "tests/Classes/scene/nail/NailDesignScreen.h"

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Node;
using engine::Vec2;
using engine::testing::centreOf;

class NailDesignTest : public nailtest::DesignScreenTest {
  protected:
    // A table of the test's own in the writable folder, found before the pack's.
    void writeTable(const std::string& path, const std::string& text) {
        const std::filesystem::path file = engine.writablePath() + path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    engine::ui::CheckBox* checkBox(int number) const {
        return design->findViewByName<engine::ui::CheckBox*>(design->getGridPopup()->getRootNode(),
                                                             "pattern_color_" + std::to_string(number));
    }
    Node* popupNode(const std::string& name) const {
        return design->getGridPopup()->getRootNode()->findByName(name);
    }
};

// --- creation ----------------------------------------------------------------------------------------------

TEST_F(NailDesignTest, CreationBuildsEachPartInItsPlaceBeforeTheScreenEnters) {
    openHand();
    FingerLayer* finger = NailController::getInstance()->getFingerLayerByType(FingerLayer::FINGER_3);
    makeDesign(FingerLayer::FINGER_3);

    EXPECT_EQ(design->getFingerType(), FingerLayer::FINGER_3);
    EXPECT_EQ(design->getFingerLayer(), finger);
    EXPECT_EQ(finger->getParent(), design) << "borrowed from the controller";
    EXPECT_EQ(finger->getLocalZOrder(), 0);
    EXPECT_TRUE(ZNSystemFunction().isMultipleTouchEnabled());

    ToolManager* router = ToolManager::getInstance();
    EXPECT_EQ(router->getParent(), design->getContentLayer());
    EXPECT_EQ(router->getLocalZOrder(), 49);
    ToolPageControl* shelf = design->getToolShelf();
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(shelf->getCurPageIndex(), 3);
    EXPECT_EQ(shelf->getParent(), design->getTableSprite());
    EXPECT_EQ(design->getTableSprite()->getLocalZOrder(), 50);

    // The remover on its table at the left edge, below the shelf's table.
    engine::Sprite* table = design->getRemoverTable();
    EXPECT_EQ(table->getParent(), design->getContentLayer());
    EXPECT_EQ(table->getLocalZOrder(), 49);
    EXPECT_EQ(table->getPosition(), Vec2(0, 250));
    EXPECT_TRUE(table->isVisible());
    Tool* remover = design->getRemoverTool();
    ASSERT_NE(remover, nullptr);
    EXPECT_EQ(remover->getParent(), table);
    EXPECT_EQ(remover->getPosition(), Vec2(65.02f, 150.91f));
    EXPECT_EQ(remover->getResponsePoint(), Vec2(0.64f, 0.36f));
    EXPECT_EQ(remover->getDragPoint(), Vec2(0.64f, 0.36f));
    EXPECT_EQ(remover->getToolBean()->brushPath, "content/brush/solid_brush_48.png");
    EXPECT_EQ(remover->getToolBean()->soundLoop, "sound/tool/cotton_use.mp3");
    EXPECT_EQ(remover->getToolBean()->soundClick, "sound/tool/tweezers_pick.mp3");
    EXPECT_TRUE(remover->getToolBean()->targetPath.empty());
    EXPECT_TRUE(router->getTools().contains(remover));
    auto* erase = dynamic_cast<NailRemoverLogic_1*>(remover->getLogic());
    ASSERT_NE(erase, nullptr);

    // The bar: apply-to-all in place of the map, a next-page button in place of done; the panel and counter.
    EXPECT_NE(designButton("btn_applyall"), nullptr);
    EXPECT_EQ(designButton("btn_map"), nullptr);
    EXPECT_NE(designButton("btn_next"), nullptr);
    EXPECT_EQ(designButton("btn_done"), nullptr);
    EXPECT_EQ(design->getButtonLayer()->getLocalZOrder(), 101);
    EXPECT_EQ(design->getButtonLayer()->getCaptureLayers(),
              (std::vector<Node*>{design->getBgLayer(), design->getContentLayer()}));
    EXPECT_EQ(design->getGridPopup()->getLocalZOrder(), 100);
    EXPECT_EQ(design->getCoinLayer()->getLocalZOrder(), 110);
    GridView* grid = design->getGridView();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getParent()->getName(), NailDesign::GRID_BACKDROP);
    EXPECT_FALSE(grid->isVisible());

    // The bottles: overlays on their sprites, row 1 of their colours, the polish and glitter set.
    Tool* polish = shelfTool(1, 1);
    Tool* glitter = shelfTool(1, 2);
    ASSERT_NE(polish, nullptr);
    ASSERT_NE(glitter, nullptr);
    EXPECT_EQ(polish->getNormalSprite()->getChildrenCount(), 2u);
    EXPECT_EQ(polish->getSelectSprite()->getChildrenCount(), 1u);
    EXPECT_EQ(polish->getUseSprite()->getChildrenCount(), 1u);
    auto* paint = dynamic_cast<NailLogic_1*>(polish->getLogic());
    auto* sparkle = dynamic_cast<NailLogic_1*>(glitter->getLogic());
    ASSERT_NE(paint, nullptr);
    ASSERT_NE(sparkle, nullptr);
    const Color3B first = design->getPureColors().at(0);
    EXPECT_EQ(paint->getPureColor(), Color4B(first.r, first.g, first.b, 255));
    EXPECT_FALSE(paint->getPowderEnable());
    EXPECT_TRUE(sparkle->getPowderEnable());
    ASSERT_NE(sparkle->getPowder(), nullptr);
    EXPECT_EQ(sparkle->getPowder()->getTexture(),
              engine::TextureCache::getInstance()->getTextureForKey("content/nail/bling/1.png"));
    EXPECT_EQ(design->getPureHsb().size(), 12u);
    EXPECT_EQ(design->getBlingHsb().size(), 12u);
    EXPECT_EQ(design->getPatternColors().size(), 6u);

    EXPECT_TRUE(ZNRewardManager::getInstance()->hasDelegate(design)) << "from creation";
    design->release();
    kept = nullptr;
    design = nullptr;
    engine.drainPool();
    EXPECT_EQ(finger->getParent(), nullptr) << "handed back to the controller";
}

// Entering: the shelf sweeps from page 3 to page 1 in 2 s; the remover table slides out and is back 2.1 s
// after the entry.
TEST_F(NailDesignTest, TheFirstEntrySweepsTheShelfToPageOneAndBringsTheRemoverBack) {
    openHand();
    pushDesign(FingerLayer::FINGER_2);
    EXPECT_EQ(shelltest::shown(), "NailDesign");
    engine.advance(0.3);
    EXPECT_FALSE(design->getRemoverTable()->isVisible());
    EXPECT_EQ(design->getRemoverTable()->getPosition().x, -design->getRemoverTable()->getContentSize().width);
    engine.advance(2.0);
    EXPECT_EQ(design->getToolShelf()->getCurPageIndex(), 1);
    EXPECT_TRUE(design->getRemoverTable()->isVisible());
    engine.advance(0.3);
    EXPECT_EQ(design->getRemoverTable()->getPosition(), Vec2(0, 250));
    EXPECT_EQ(audio("playBackgroundMusic", NailDesign::MUSIC) + audio("resumeBackgroundMusic", ""), 1u)
        << "the salon's music";
}

// --- colours -----------------------------------------------------------------------------------------------

// Three polish shifts decide the rows: five glitter shifts and five polish colours give three each; a row
// without a cell reads it as 0; a check-box table is read whole.
TEST_F(NailDesignTest, TheColourTablesGiveOneRowPerPolishShift) {
    writeTable("nail/pure_color/hsb.csv", "h,a,i\n120,0,0\n30,10,-10\n200,0,0\n");
    writeTable("nail/bling_color/hsb.csv", "h,a,i\n1,2,3\n4,5,6\n7,8,9\n10,11,12\n13,14,15\n");
    writeTable("nail/pure/rgba.csv", "r,g,b,a\n10.9,20,30,255\n40,50\n70,80,90,255\n1,1,1,1\n2,2,2,2\n");
    writeTable("nail/checkboxcolors.csv", "r,g,b\n1,2,3\n4,5,6\n");
    openHand();
    makeDesign(FingerLayer::FINGER_1);
    ASSERT_EQ(design->getPureHsb().size(), 3u);
    EXPECT_EQ(design->getPureHsb()[1].hue, 30);
    EXPECT_EQ(design->getPureHsb()[1].saturation, 10);
    EXPECT_EQ(design->getPureHsb()[1].brightness, -10);
    ASSERT_EQ(design->getBlingHsb().size(), 3u);
    EXPECT_EQ(design->getBlingHsb()[2].brightness, 9);
    ASSERT_EQ(design->getPureColors().size(), 3u);
    EXPECT_EQ(design->getPureColors()[0], Color3B(10, 20, 30)) << "truncated";
    EXPECT_EQ(design->getPureColors()[1], Color3B(40, 50, 0)) << "the short row";
    ASSERT_EQ(design->getPatternColors().size(), 2u);
    EXPECT_EQ(design->getPatternColors()[1], Color3B(4, 5, 6));

    // Row 1's shift (hue 120) turns the red liquid green; the polish paints row 1 with alpha 255.
    auto* liquid = dynamic_cast<engine::Sprite*>(shelfTool(1, 1)->getNormalSprite()->getChildren().at(1));
    ASSERT_NE(liquid, nullptr);
    engine::Image* shown = engine.readNode(liquid);
    ASSERT_NE(shown, nullptr);
    const Color4B middle = engine::testing::pixelAt(shown, Vec2(45, 40));
    EXPECT_GT(middle.g, middle.r + 60) << "green, not the drawn red";
    auto* paint = dynamic_cast<NailLogic_1*>(shelfTool(1, 1)->getLogic());
    EXPECT_EQ(paint->getPureColor(), Color4B(10, 20, 30, 255));

    // An item past the rows keeps the bottle's colour (logged).
    engine::Texture2D* before = liquid->getTexture();
    engine.clearLog();
    design->updateToolHSB(shelfTool(1, 1), 3);
    EXPECT_EQ(liquid->getTexture(), before);
    EXPECT_TRUE(engine.logContains("has no colour row 4"));
}

// Without the polish colours (an empty table shadows the pack's), the polish keeps the colour it has, and
// so does the bottle when a shift table is missing.
TEST_F(NailDesignTest, AMissingColourTableLeavesTheColoursAsTheyAre) {
    writeTable("nail/pure/rgba.csv", "");
    writeTable("nail/bling_color/hsb.csv", "");
    openHand();
    engine.clearLog();
    makeDesign(FingerLayer::FINGER_4);
    EXPECT_TRUE(design->getPureColors().empty());
    EXPECT_TRUE(design->getPureHsb().empty());
    EXPECT_EQ(design->getPatternColors().size(), 6u) << "read on its own";
    EXPECT_TRUE(engine.logContains("no polish colours"));
    auto* paint = dynamic_cast<NailLogic_1*>(shelfTool(1, 1)->getLogic());
    EXPECT_EQ(paint->getPureColor(), Color4B(0, 0, 0, 0)) << "the logic's own colour";
}

// --- the grid panel
// ------------------------------------------------------------------------------------------

// A pattern grid opens in two stages (the panel, then its colour boxes) and closes in two (the boxes, then
// the panel); its first item is a bare icon, the others sit on the backdrop under the light.
TEST_F(NailDesignTest, ThePatternGridOpensAndClosesInTwoStages) {
    openHand();
    pushDesign(FingerLayer::FINGER_3);
    toPage(2);
    Node* panel = popupNode("nail_pattern");
    Node* backdrop = popupNode(NailDesign::GRID_BACKDROP);
    ASSERT_NE(panel, nullptr);
    tapTool(1, 2);
    GridView* grid = design->getGridView();
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(design->getGridAdapter()->getType(), NailDesign::PATTERN);
    engine.advance(0.2);
    EXPECT_LT(backdrop->getPosition().x, 805) << "the panel is coming in";
    EXPECT_EQ(panel->getPosition().x, -100) << "the colour boxes not yet";
    engine.advance(0.4);
    EXPECT_EQ(backdrop->getPosition(), Vec2(565, 560));
    EXPECT_EQ(panel->getPosition(), Vec2(10, 560));
    EXPECT_TRUE(design->isPatternPanelShown());

    KVRAdapter* adapter = design->getGridAdapter();
    ASSERT_EQ(adapter->getCount(), 12);
    EXPECT_EQ(adapter->getItem(0)->getName(), "icon") << "item 1 is the bare icon";
    for (long i = 1; i < adapter->getCount(); ++i) {
        auto* item = dynamic_cast<engine::Sprite*>(adapter->getItem(i));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getTexture(), texture("content/nail/pattern/pattern_bg.png")) << i;
        Node* icon = item->getChildByName("icon");
        ASSERT_NE(icon, nullptr) << i;
        int light = 0;  // the light, above the icon
        for (Node* child : item->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite != nullptr &&
                sprite->getTexture() == texture("content/nail/pattern/pattern_light.png")) {
                light += 1;
                EXPECT_GT(item->getChildren().getIndex(sprite), item->getChildren().getIndex(icon));
                EXPECT_EQ(sprite->getPosition(), item->getContentCentre());
            }
        }
        EXPECT_EQ(light, 1) << i;
    }
    engine.writeScreen("nail-design-pattern-grid");

    tapTool(1, 2);  // the grid tool again closes it
    engine.advance(0.1);
    EXPECT_TRUE(grid->isVisible()) << "the colour boxes go first";
    EXPECT_FALSE(design->isPatternPanelShown());
    engine.advance(0.25);
    EXPECT_EQ(panel->getPosition().x, -100);
    EXPECT_FALSE(grid->isVisible());
    engine.advance(0.3);
    EXPECT_EQ(backdrop->getPosition(), Vec2(805, 560)) << "then the panel";
    EXPECT_EQ(design->getGridTool(), nullptr);
}

// The sticker tool beside the patterns' picked while the pattern grid is open slides the grid, swaps its
// items and takes the colour boxes away; a pick during the slide starts no second slide.
TEST_F(NailDesignTest, AnotherCategoryWhileThePatternGridIsOpenSlidesTheGrid) {
    openHand();
    pushDesign(FingerLayer::FINGER_3);
    toPage(2);
    tapTool(1, 2);
    engine.advance(0.7);
    GridView* grid = design->getGridView();
    const Vec2 home = grid->getPosition();
    tapTool(2, 2);
    EXPECT_TRUE(design->isGridSliding());
    engine.advance(0.1);
    EXPECT_GT(grid->getPosition().x, home.x + 50);
    design->showGrid();
    engine.advance(0.1);
    EXPECT_EQ(design->getGridAdapter()->getType(), NailDesign::STICKER);
    EXPECT_FALSE(design->isPatternPanelShown());
    engine.advance(0.5);
    EXPECT_FALSE(design->isGridSliding());
    EXPECT_EQ(grid->getPosition(), home);
    EXPECT_EQ(design->getGridAdapter()->getCount(), 16);
}

// The third check box, while the grid shows patterns: alone selected, every pattern icon and the nail's
// pattern in row 3's colour, the bare first icon in its own; a second tap leaves it on; another category
// ignores the boxes.
TEST_F(NailDesignTest, ACheckBoxTintsThePatternIconsAndTheNailsPattern) {
    openHand();
    pushDesign(FingerLayer::FINGER_3);
    toPage(2);
    tapTool(1, 2);
    engine.advance(0.7);
    const Color3B third = design->getPatternColors().at(2);
    engine.tap(centreOf(checkBox(3)));
    engine.step();
    for (int number = 1; number <= 6; ++number) {
        EXPECT_EQ(checkBox(number)->isSelected(), number == 3) << number;
    }
    KVRAdapter* adapter = design->getGridAdapter();
    EXPECT_EQ(adapter->getItem(0)->getColor(), Color3B(255, 255, 255));
    for (long i = 1; i < adapter->getCount(); ++i) {
        EXPECT_EQ(adapter->getItem(i)->getChildByName("icon")->getColor(), third) << i;
    }
    EXPECT_EQ(design->getFingerLayer()->getPattern()->getColor(), third);

    engine.tap(centreOf(checkBox(3)));
    engine.step();
    EXPECT_TRUE(checkBox(3)->isSelected()) << "a box goes off only when another is chosen";

    tapTool(2, 2);
    engine.advance(0.7);
    ASSERT_EQ(adapter->getType(), NailDesign::STICKER);
    checkBox(5)->setSelected(false);
    design->onCheckBoxClick(checkBox(5), engine::ui::CheckBox::EventType::SELECTED);
    EXPECT_TRUE(checkBox(3)->isSelected()) << "ignored outside the patterns";
    EXPECT_EQ(design->getFingerLayer()->getPattern()->getColor(), third);
}

// A check box whose row the table lacks changes nothing (logged).
TEST_F(NailDesignTest, ACheckBoxWithoutItsRowLeavesThePatternsColour) {
    writeTable("nail/checkboxcolors.csv", "r,g,b\n1,2,3\n");
    openHand();
    pushDesign(FingerLayer::FINGER_3);
    toPage(2);
    tapTool(1, 2);
    engine.advance(0.7);
    engine.clearLog();
    engine.tap(centreOf(checkBox(4)));
    engine.step();
    EXPECT_TRUE(checkBox(4)->isSelected());
    EXPECT_TRUE(engine.logContains("has no colour for the check box \"pattern_color_4\""));
    EXPECT_EQ(design->getFingerLayer()->getPattern()->getColor(), Color3B(255, 255, 255));
}

// The preview takes the remover table and the grid away and lowers the shelf's table by 320 in 0.25 s; its
// end raises it again.
TEST_F(NailDesignTest, ThePreviewClearsTheWayAndLowersTheShelf) {
    openHand();
    pushDesign(FingerLayer::FINGER_1);
    engine.advance(2.5);
    tapTool(1, 1);  // the polish opens its colours
    engine.advance(0.7);
    ASSERT_TRUE(design->getGridView()->isVisible());
    engine::Sprite* table = design->getTableSprite();
    const Vec2 up = table->getPosition();
    const auto preview = design->getButtonLayer()->getPreviewActionCallBack();
    ASSERT_TRUE(preview);
    preview(true);
    engine.advance(0.15);
    EXPECT_GT(table->getPosition().y, up.y - 320);
    engine.advance(0.5);
    EXPECT_EQ(table->getPosition(), up - Vec2(0, 320));
    EXPECT_FALSE(design->getRemoverTable()->isVisible());
    EXPECT_FALSE(design->getGridView()->isVisible());
    preview(false);
    engine.advance(0.3);
    EXPECT_EQ(table->getPosition(), up);
}

}  // namespace
