// The confirm dialog on the shipped layouts, driven by real taps on its buttons and by the manual clock: one
// dialog at a time, the 0.7 s closing sequence, clearing while it closes, taps once closing, where the panel
// flies, and the back key passing through it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "depends/component/ui/DGLayer.h"
#include "depends/component/ui/PopDialog.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Text.h"

using engine::Node;
using engine::Size;
using engine::Vec2;
using engine::testing::centreOf;

namespace {

// Each dialog opened through open() writes "yes" or "no" into ran when its function runs, and
// dialogs() reads the scene's children to see what is showing. A typical test opens a dialog, lets
// 0.3 s pass, taps a button found by name and moves the clock to a chosen point of the closing
// sequence. The chosen function runs only at the end of that sequence, so the tests look on both
// sides of that moment. PopDialog keeps a record of the open dialog, and much of the suite checks
// when that record blocks a new one and when it is let go.
class ConfirmDialog : public engine::testing::RenderingTest {
  protected:
    void SetUp() override {
        ZNVisibleRect::setupVisibleRect(640, 960);
        ZNAudioUtil::getInstance()->loadAudioConfig();
        // Cleared last, so that clicks() counts only what the test itself plays.
        engine::AudioEngine::getInstance()->clearRecord();
        scene = engine.runScene();
    }

    void open(const std::string& layout = "", const std::string& animation = "exit", Node* anchor = nullptr) {
        PopDialog::showInNode(
            scene, animation, [this] { ran.push_back("yes"); }, anchor, [this] { ran.push_back("no"); },
            layout);
    }

    // The dialogs on the scene.
    std::vector<PopDialog*> dialogs() const {
        std::vector<PopDialog*> found;
        // Only direct children of the scene are looked at; a dialog shown in another node is not
        // counted.
        for (Node* child : scene->getChildren()) {
            if (auto* dialog = dynamic_cast<PopDialog*>(child)) {
                found.push_back(dialog);
            }
        }
        return found;
    }

    Node* find(const std::string& name) const {
        std::vector<PopDialog*> open = dialogs();
        return open.empty() ? nullptr : open.front()->getRootNode()->findByName(name);
    }

    // Taps the centre of the open dialog's node.
    void tapOn(const std::string& name) {
        Node* node = find(name);
        // A fatal check in a helper ends only the helper: the test goes on without the tap, though
        // it is marked as failed.
        ASSERT_NE(node, nullptr) << name;
        engine.tap(centreOf(node));
    }

    static size_t clicks() {
        size_t count = 0;
        for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->getRecord()) {
            // The comparison is a bool, so each matching call adds 1 and any other adds 0.
            count += call.operation == "playEffect" && call.path == "sound/ui/bt_common.mp3";
        }
        return count;
    }

    engine::Scene* scene = nullptr;
    std::vector<std::string> ran;
};

struct ButtonCase {
    const char* name;
    const char* layout;
    const char* button;
    const char* runs;
};

class ConfirmDialogButtons : public ConfirmDialog, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ConfirmDialogButtons, RunOnlyTheirFunctionWhenThePanelHasFlownAway) {
    const ButtonCase& c = GetParam();
    open(c.layout);
    ASSERT_EQ(dialogs().size(), 1u);
    engine.advance(0.3);
    tapOn(c.button);
    EXPECT_EQ(clicks(), 1u);
    // Still short of the 0.7 s, so nothing has run and the dialog is still on the scene. The next
    // 0.1 s brings the total to 0.75 and past the end.
    engine.advance(0.65);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(dialogs().size(), 1u);

    engine.advance(0.1);
    // Comparing the whole vector also shows that the function ran once and that the other button's
    // did not run.
    EXPECT_EQ(ran, std::vector<std::string>{c.runs});
    EXPECT_TRUE(dialogs().empty());
    open(c.layout);
    EXPECT_EQ(dialogs().size(), 1u) << "the record was cleared, so another dialog can open";
}

INSTANTIATE_TEST_SUITE_P(Layouts, ConfirmDialogButtons,
                         ::testing::Values(ButtonCase{"PopupConfirm", "", "btn_confirm", "yes"},
                                           ButtonCase{"PopupCancel", "", "btn_cancel", "no"},
                                           ButtonCase{"RateUsConfirm", "res/rateus.csb", "btn_confirm",
                                                      "yes"},
                                           ButtonCase{"RateUsCancel", "res/rateus.csb", "btn_cancel", "no"}),
                         [](const ::testing::TestParamInfo<ButtonCase>& param) { return param.param.name; });

TEST_F(ConfirmDialog, TheExitAnimationShowsTheExitQuestion) {
    open();
    engine.step();
    EXPECT_TRUE(find("text_exit")->isVisible());
    EXPECT_FALSE(find("text_question")->isVisible());
}

TEST_F(ConfirmDialog, ASecondRequestWhileOneIsOpenOrClosingOpensNothing) {
    open();
    bool secondRan = false;
    PopDialog::showInNode(
        scene, "", [&] { secondRan = true; }, nullptr, [&] { secondRan = true; }, "");
    EXPECT_EQ(dialogs().size(), 1u);

    engine.advance(0.3);
    tapOn("btn_cancel");
    engine.advance(0.3);
    // The second attempt falls 0.3 s into the closing sequence, when the first dialog still holds
    // the record.
    PopDialog::showInNode(
        scene, "", [&] { secondRan = true; }, nullptr, [&] { secondRan = true; }, "");
    EXPECT_EQ(dialogs().size(), 1u);
    engine.advance(1.0);
    // Both functions of the refused requests set the same flag, so neither may have been kept or
    // run in place of the first dialog's.
    EXPECT_FALSE(secondRan);
    EXPECT_EQ(ran, std::vector<std::string>{"no"});
}

TEST_F(ConfirmDialog, ClearingWhileItClosesRemovesItAndRunsNeitherFunction) {
    open();
    engine.advance(0.3);
    tapOn("btn_confirm");
    engine.advance(0.4);
    // At 0.4 s the function is still waiting. Clearing takes the dialog away at once, with no
    // frame in between, and the further second shows that the waiting function was dropped with
    // it.
    PopDialog::clearDialog();
    EXPECT_TRUE(dialogs().empty());
    engine.advance(1.0);
    EXPECT_TRUE(ran.empty());
}

TEST_F(ConfirmDialog, TapsOnceClosingAreIgnored) {
    open();
    engine.advance(0.3);
    tapOn("btn_confirm");
    engine.advance(0.1);
    // Both buttons are tried, the one already chosen and the other. Neither may start a second
    // sequence, run a function or play another click.
    tapOn("btn_confirm");
    tapOn("btn_cancel");
    engine.advance(1.0);
    EXPECT_EQ(ran, std::vector<std::string>{"yes"});
    EXPECT_EQ(clicks(), 1u);
}

TEST_F(ConfirmDialog, AYesFunctionThatAsksAgainOpensNothing) {
    // The function runs while the closing dialog is still on record, so the open() inside it is
    // refused and nothing is left once the first has gone.
    PopDialog::showInNode(
        scene, "", [this] { open(); }, nullptr, nullptr, "");
    engine.advance(0.3);
    tapOn("btn_confirm");
    engine.advance(0.8);
    EXPECT_TRUE(dialogs().empty());
}

TEST_F(ConfirmDialog, AYesFunctionThatClearsAndOpensAnotherKeepsTheNewOne) {
    PopDialog::showInNode(
        scene, "",
        [this] {
            // Clearing first frees the record, so the open() that follows is accepted from inside
            // the old dialog's own function. The end of the old sequence must then leave the new
            // dialog alone.
            PopDialog::clearDialog();
            open("res/rateus.csb");
        },
        nullptr, nullptr, "");
    engine.advance(0.3);
    tapOn("btn_confirm");
    engine.advance(0.8);
    ASSERT_EQ(dialogs().size(), 1u);
    // The star belongs to the second layout, which shows that the dialog left is the new one.
    EXPECT_NE(find("star_1"), nullptr);
}

TEST_F(ConfirmDialog, ThePanelFliesIntoTheAnchorOrElseTheDesignCentre) {
    Node* anchor = Node::create();
    anchor->setContentSize(Size(100, 60));
    anchor->setPosition(500, 800);
    scene->addChild(anchor);
    // The cast gives both entries the type Node*; a bare nullptr beside a Node* would leave the
    // list's type undecided.
    for (Node* given : {static_cast<Node*>(nullptr), anchor}) {
        Vec2 landed(-1, -1);
        Node* panel = nullptr;
        // The panel can only be found after the dialog is open, so the function captures the
        // variable by reference and reads it when the closing ends. If it never ran, landed would
        // stay at (-1, -1) and fail the check.
        PopDialog::showInNode(
            scene, "", [&] { landed = panel->getParent()->convertToWorldSpace(panel->getPosition()); }, given,
            nullptr, "");
        panel = find("Panel_1");
        engine.advance(0.3);
        tapOn("btn_confirm");
        engine.advance(0.8);
        // The anchor's lower left corner is at (500, 800) and its size 100 by 60, so its centre is
        // (550, 830). Without an anchor the target is the middle of 640 by 960.
        EXPECT_TRUE(landed.fuzzyEquals(given ? Vec2(550, 830) : Vec2(320, 480), 0.01f))
            << landed.x << ", " << landed.y;
    }
}

TEST_F(ConfirmDialog, TheBackKeyPassesThroughTheDialogToTheScreenBelow) {
    DGLayer* screen = DGLayer::create();
    int asked = 0;
    screen->setBackFunc([&asked] { return ++asked > 0; });
    scene->addChild(screen);
    open();
    engine.pressBack();
    // The screen was added before the dialog and is still asked, and the key does not close the
    // dialog.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dialogs().size(), 1u);
}

TEST_F(ConfirmDialog, ALayoutThatCannotBeReadOrHasNoPanelOpensNothing) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->addSearchPath(engine.writablePath(), true);
    files->createDirectory(engine.writablePath() + "res");
    // This layout can be read and has a button, but no panel. The second request below names a
    // file that does not exist.
    files->writeStringToFile(R"({"version": 1, "root": {"type": "Node", "children": [
        {"type": "Button", "name": "btn_confirm"}]}})",
                             engine.writablePath() + "res/no_panel.json");
    open("res/no_panel.csb");
    open("res/no_such_dialog.csb");
    EXPECT_TRUE(dialogs().empty());
    // A failed attempt must not leave a record behind, or this valid request would be refused.
    open();
    EXPECT_EQ(dialogs().size(), 1u);
}

TEST_F(ConfirmDialog, ADialogThatGoesWithItsParentNoLongerBlocksTheNext) {
    Node* holder = Node::create();
    scene->addChild(holder);
    PopDialog::showInNode(holder, "", nullptr, nullptr, nullptr, "");
    // The dialog goes with its parent, without a tap and without clearDialog, so its own removal
    // has to free the record.
    holder->removeFromParent();
    engine.step();
    open();
    EXPECT_EQ(dialogs().size(), 1u);
}

}  // namespace
