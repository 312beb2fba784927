// Layouts place armatures and skeletons through the registered node types; a figure that cannot be made fails
// the layout with a log line.
#include <gtest/gtest.h>

#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/LayoutReader.h"

namespace engine {
namespace {

using LayoutFigures = testing::RenderingTest;

// Feeds small JSON layouts to LayoutReader and inspects what comes back: either a tree in which
// the figures are found by name, or null for the whole layout when one figure cannot be built. The
// first test reads real animation files, so it also covers the loading behind the nodes.
TEST_F(LayoutFigures, ArmatureAndSkeletonNodesComeFromTheirFiles) {
    Node* root = ui::LayoutReader::createNodeFromString(R"({"version": 1, "root": {"children": [
        {"type": "Armature", "name": "model", "file": "animation/test_armature.ExportJson",
         "armature": "test_armature", "position": [100, 200]},
        {"type": "Skeleton", "name": "unicorn", "json": "animation/test_skeleton.json",
         "atlas": "animation/test_skeleton.atlas", "scale": 0.5, "animation": "idle"}]}})",
                                                        "figures");
    ASSERT_NE(root, nullptr);
    // The cast turns a node of another type into null, so the assertion below catches both a
    // missing name and a wrong type.
    auto* armature = dynamic_cast<Armature*>(root->findByName("model"));
    ASSERT_NE(armature, nullptr);
    EXPECT_NE(armature->getBone("head"), nullptr);
    EXPECT_EQ(armature->getPosition(), Vec2(100, 200));
    EXPECT_NE(dynamic_cast<SkeletonAnimation*>(root->findByName("unicorn")), nullptr);
}

TEST_F(LayoutFigures, AFigureThatCannotBeMadeFailsTheLayout) {
    EXPECT_EQ(ui::LayoutReader::createNodeFromString(
                  R"({"version": 1, "root": {"type": "Armature", "file": "animation/none.ExportJson",
                      "armature": "x"}})",
                  "missing"),
              nullptr);
    // This skeleton names neither its json nor its atlas, which is what the log line checked below
    // is about.
    EXPECT_EQ(
        ui::LayoutReader::createNodeFromString(R"({"version": 1, "root": {"type": "Skeleton"}})", "bare"),
        nullptr);
    EXPECT_TRUE(engine.logContains("needs both"));
}

}  // namespace
}  // namespace engine
