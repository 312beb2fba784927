// The layer base and the back-key chain, with real layers entering and leaving the stage and the back key
// sent through the view to the chain's real keyboard listener.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "depends/component/ui/DGLayer.h"
#include "depends/component/ui/KeypadDispatchCenter.h"
#include "engine/scene/EventKeyboard.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"

using engine::EventKeyboard;
using engine::Node;
using engine::Vec2;

namespace {

// Each layer built by addLayer writes its name into asked when the back key reaches it, so that
// vector shows which layers the chain asked and in what order. An answer of true ends the walk,
// while false passes the key on to a layer added earlier. The tests put layers on the stage or
// take them off, send a key and compare the vector, and some also read the delegate list of the
// shared chain instance. Two further groups run the chain under two engines in turn and check how
// isNodeVisiable treats hidden ancestors.
class BackKeyChain : public engine::testing::EngineTest {
  protected:
    void SetUp() override { scene = engine.runScene(); }

    // A layer under parent (the scene when null) whose back function records its name and answers `handles`.
    DGLayer* addLayer(const std::string& name, bool handles, Node* parent = nullptr) {
        DGLayer* layer = DGLayer::create();
        layer->setName(name);
        // The name and the answer are captured by value, because the function runs on a later key
        // press, when the arguments of addLayer are gone.
        layer->setBackFunc([this, name, handles] {
            asked.push_back(name);
            return handles;
        });
        (parent ? parent : scene)->addChild(layer);
        return layer;
    }

    engine::Scene* scene = nullptr;
    std::vector<std::string> asked;
};

TEST_F(BackKeyChain, APopupThatPassesLetsTheKeyReachTheSceneBelowOneThatHandlesItStopsIt) {
    addLayer("screen", true);
    DGLayer* popup = addLayer("popup", false);
    engine.pressBack();
    EXPECT_EQ(asked, (std::vector<std::string>{"popup", "screen"}));

    // Clearing first lets the second press be judged alone. The same popup now answers true, so
    // "screen" must be missing from the list.
    asked.clear();
    popup->setBackFunc([this] {
        asked.push_back("popup");
        return true;
    });
    engine.pressBack();
    EXPECT_EQ(asked, (std::vector<std::string>{"popup"}));
}

TEST_F(BackKeyChain, ANestedLayerIsAskedBeforeItsParentAndLeavesTheChainWithIt) {
    DGLayer* screen = addLayer("screen", false);
    // The bar hangs under the screen's UI layer rather than the screen itself, so it joins and
    // leaves the stage only as a deeper descendant.
    addLayer("bar", false, screen->getUILayer());
    engine.pressBack();
    EXPECT_EQ(asked, (std::vector<std::string>{"bar", "screen"}));

    screen->removeFromParent();
    // Only the screen is removed by hand. An empty list proves that the nested bar took itself off
    // the chain as well.
    EXPECT_TRUE(KeypadDispatchCenter::getInstance()->getDelegates().empty());
}

TEST_F(BackKeyChain, ALayerThatLeftTheStageIsNoLongerAsked) {
    addLayer("screen", false);
    DGLayer* popup = addLayer("popup", true);
    engine.pressBack();
    popup->removeFromParent();
    asked.clear();

    engine.pressBack();
    EXPECT_EQ(asked, (std::vector<std::string>{"screen"}));
}

TEST_F(BackKeyChain, AHandlerThatRemovesTheLayersBelowItEndsTheWalkSafely) {
    addLayer("first", true);
    DGLayer* second = addLayer("second", true);
    DGLayer* third = addLayer("third", true);
    DGLayer* top = DGLayer::create();
    // The function removes two layers that the running walk has not reached yet, then passes the
    // key on. The walk has to skip both and still arrive at "first", which handles the key.
    // Capturing by reference works because the key is pressed while the test's locals are alive.
    top->setBackFunc([&] {
        asked.push_back("top");
        second->removeFromParent();
        third->removeFromParent();
        return false;
    });
    scene->addChild(top);

    engine.pressBack();
    EXPECT_EQ(asked, (std::vector<std::string>{"top", "first"}));
    // The two left are top and first; second and third went during the walk.
    EXPECT_EQ(KeypadDispatchCenter::getInstance()->getDelegates().size(), 2u);
}

TEST_F(BackKeyChain, OnlyTheReleaseOfTheBackKeyActsAndEveryKeyIsLogged) {
    addLayer("screen", true);
    // Three events that must not ask any layer: the press of the back key, and both the press and
    // the release of another key.
    engine.view()->handleKey(EventKeyboard::KeyCode::KEY_BACK, true);
    engine.view()->handleKey(EventKeyboard::KeyCode::KEY_MENU, true);
    engine.view()->handleKey(EventKeyboard::KeyCode::KEY_MENU, false);
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(engine.logContains("operator() 6 onKeyPressed"));
    EXPECT_TRUE(engine.logContains("operator() 15 onKeyReleased"));

    engine.view()->handleKey(EventKeyboard::KeyCode::KEY_BACK, false);
    EXPECT_EQ(asked, (std::vector<std::string>{"screen"}));
    EXPECT_TRUE(engine.logContains("operator() 6 onKeyReleased"));
}

// The layer is never put on the stage and is called directly. Without a function it answers false,
// which in the chain means that the key goes on to the next layer.
TEST_F(BackKeyChain, APlainLayerAnswersItsBackFunctionOrFalse) {
    DGLayer* layer = DGLayer::create();
    EXPECT_FALSE(layer->onBackKeyDown());
    layer->setBackFunc([] { return true; });
    EXPECT_TRUE(layer->onBackKeyDown());
}

TEST_F(BackKeyChain, TheThreeChildLayersLieAtTheOriginInTheirOrder) {
    DGLayer* layer = DGLayer::create();
    const std::vector<std::pair<Node*, int>> layers = {
        {layer->getBgLayer(), 0}, {layer->getContentLayer(), 50}, {layer->getUILayer(), 100}};
    for (const auto& [child, z] : layers) {
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->getParent(), layer);
        EXPECT_EQ(child->getLocalZOrder(), z);
        EXPECT_EQ(child->getPosition(), Vec2::ZERO);
    }
}

// The chain's one instance outlives a director; its listener goes with the next director's dispatcher.
TEST(BackKeyChainAcrossEngines, TheListenerServesTheNextDirectorToo) {
    for (int run = 0; run < 2; ++run) {
        // The engine lives for one pass of the loop, while the chain instance lives on. In the
        // second pass the chain must listen on the new dispatcher; exactly one call per run shows
        // that the listener was neither lost nor doubled.
        engine::testing::TestEngine engine;
        engine::Scene* scene = engine.runScene();
        int asked = 0;
        DGLayer* layer = DGLayer::create();
        layer->setBackFunc([&asked] { return ++asked > 0; });
        scene->addChild(layer);
        engine.pressBack();
        EXPECT_EQ(asked, 1) << "run " << run;
    }
}

struct VisibilityCase {
    const char* name;
    bool grandparent;
    bool parent;
    bool node;
    bool visible;
};

class NodeVisibility : public engine::testing::EngineTest,
                       public ::testing::WithParamInterface<VisibilityCase> {};

// The layer is only needed to call the method; the three nodes are not its children. In
// GrandparentHidden the node and its parent are both visible, so a check that stopped at the
// parent would wrongly answer true.
TEST_P(NodeVisibility, CountsEveryAncestor) {
    const VisibilityCase& c = GetParam();
    Node* grandparent = Node::create();
    Node* parent = Node::create();
    Node* node = Node::create();
    grandparent->addChild(parent);
    parent->addChild(node);
    grandparent->setVisible(c.grandparent);
    parent->setVisible(c.parent);
    node->setVisible(c.node);
    DGLayer* layer = DGLayer::create();
    EXPECT_EQ(layer->isNodeVisiable(node), c.visible);
}

INSTANTIATE_TEST_SUITE_P(Cases, NodeVisibility,
                         ::testing::Values(VisibilityCase{"AllVisible", true, true, true, true},
                                           VisibilityCase{"GrandparentHidden", false, true, true, false},
                                           VisibilityCase{"NodeHidden", true, true, false, false}),
                         [](const ::testing::TestParamInfo<VisibilityCase>& param) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // suffixes and wants them unique, which the case names have to
                             // respect.
                             return std::string(param.param.name);
                         });

}  // namespace
