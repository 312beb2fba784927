// Slot-and-attachment skeletons: parts and bounds from the fixture, attachment and skin changes, track
// timing (queue with delay, clear, mix), broken files, and what a skeleton draws (including a whole picture
// put on a slot's attachment).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/engine/skeleton/SkeletonTestSupport.h"

namespace engine {
namespace {

// Drives SkeletonAnimation through its public calls and checks slots, bones, event order, log
// lines and drawn pixels. Tests on the first fixture begin with a skeleton in a running scene:
// engine.advance moves its tracks forward, while pixelAt draws the scene at once without moving
// time. Points to read are the skeleton's own coordinates plus the node's position, so (20, 10) on
// a node at (128, 100) is read at (148, 110). The second fixture hands createWithFile inputs that
// it must refuse.
const char* JSON = "animation/test_skeleton.json";
const char* ATLAS = "animation/test_skeleton.atlas";

class SkeletonTest : public testing::SkeletonAreaTest {
  protected:
    void SetUp() override {
        SkeletonAreaTest::SetUp();
        scene = engine.runScene();
        skeleton = SkeletonAnimation::createWithFile(JSON, ATLAS);
        ASSERT_NE(skeleton, nullptr);
        scene->addChild(skeleton);
    }

    Scene* scene = nullptr;
    SkeletonAnimation* skeleton = nullptr;
};

TEST_F(SkeletonTest, FindsPartsAndBoundsTheShownAttachments) {
    EXPECT_EQ(skeleton->findSlot("missing"), nullptr);
    EXPECT_EQ(skeleton->findBone("missing"), nullptr);
    ASSERT_NE(skeleton->findBone("neck"), nullptr);
    EXPECT_EQ(skeleton->findBone("neck")->getParent(), skeleton->findBone("torso"));
    EXPECT_EQ(skeleton->findSlot("leaf")->getAttachment()->getType(), AttachmentType::MESH);
    EXPECT_EQ(skeleton->findSlot("hit")->getAttachment()->getType(), AttachmentType::BOUNDING_BOX);
    EXPECT_EQ(skeleton->findSlot("hat")->getAttachment(), nullptr);

    // The bounding box attachment reaches furthest: (-60, -4) to (30, 50).
    skeleton->setPosition(100, 50);
    // With the node at (100, 50), x runs from 100 - 60 = 40 to 130 and y from 50 - 4 = 46 to 100,
    // hence a size of 90 by 54.
    EXPECT_TRUE(skeleton->getBoundingBox().equals(Rect(40, 46, 90, 54)));
    // A fully transparent slot does not count: then body, arm, head and leaf bound it.
    skeleton->findSlot("hit")->getColor().a = 0;
    EXPECT_TRUE(skeleton->getBoundingBox().equals(Rect(52, 50, 72, 48)));
    skeleton->setScale(2.0f);
    // Scaling works about the node's position: the left edge goes from 100 - 48 to 100 - 2 * 48 =
    // 4, the bottom lies at the node's own height and stays at 50, and the size doubles.
    EXPECT_TRUE(skeleton->getBoundingBox().equals(Rect(4, 50, 144, 96)));
}

TEST_F(SkeletonTest, AttachmentsAndSkinsChangeByName) {
    Slot* head = skeleton->findSlot("head");
    Attachment* defaultHead = head->getAttachment();
    ASSERT_NE(defaultHead, nullptr);

    EXPECT_TRUE(skeleton->setAttachment("hat", "hat"));
    EXPECT_NE(skeleton->findSlot("hat")->getAttachment(), nullptr);
    engine.clearLog();
    EXPECT_FALSE(skeleton->setAttachment("hat", "crown"));
    EXPECT_FALSE(skeleton->setAttachment("tail", "hat"));
    EXPECT_EQ(engine.logCount("Cannot set"), 2u);
    EXPECT_NE(skeleton->findSlot("hat")->getAttachment(), nullptr) << "a refused change leaves the slot";
    EXPECT_TRUE(skeleton->setAttachment("hat", ""));
    EXPECT_EQ(skeleton->findSlot("hat")->getAttachment(), nullptr);

    ASSERT_TRUE(skeleton->setSkin("1"));
    Attachment* firstHead = head->getAttachment();
    EXPECT_NE(firstHead, defaultHead);
    EXPECT_EQ(skeleton->getAttachment("head", "head"), firstHead) << "the skin comes before the default";
    EXPECT_NE(skeleton->getAttachment("body", "body"), nullptr) << "the default skin fills in";
    ASSERT_TRUE(skeleton->setSkin("2"));
    EXPECT_NE(head->getAttachment(), firstHead);
    EXPECT_NE(head->getAttachment(), defaultHead);
    EXPECT_FALSE(skeleton->setSkin("3"));
    EXPECT_TRUE(engine.logContains("Cannot set the skin 3"));

    skeleton->setAttachment("hat", "hat");
    head->getColor().a = 0.5f;
    skeleton->setSlotsToSetupPose();
    EXPECT_EQ(skeleton->findSlot("hat")->getAttachment(), nullptr);
    EXPECT_EQ(head->getColor().a, 1.0f);
    // Compared with a lookup and not with defaultHead, because the skin in use decides which
    // object the name gives.
    EXPECT_EQ(head->getAttachment(), skeleton->getAttachment("head", "head"));
}

// Collects the track events as text in the order they arrive, so one vector comparison checks both
// which events came and their order. The listeners capture this, so the log must stay at its
// address, neither moved nor destroyed, while the node can still fire them.
struct TrackLog {
    std::vector<std::string> lines;
    void listen(SkeletonAnimation* node) {
        node->setStartListener([this](TrackEntry* e) { lines.push_back("start " + e->getAnimationName()); });
        node->setEndListener([this](TrackEntry* e) { lines.push_back("end " + e->getAnimationName()); });
        node->setCompleteListener(
            [this](TrackEntry* e, int) { lines.push_back("complete " + e->getAnimationName()); });
    }
};

TEST_F(SkeletonTest, QueuedAnimationsStartOnTimeAndClearingStopsTheTrack) {
    TrackLog log;
    log.listen(skeleton);
    skeleton->setAnimation(0, "jump", false);
    skeleton->addAnimation(0, "idle", true, 0);  // after jump's 0.5 s
    EXPECT_TRUE(log.lines.empty()) << "listeners hear nothing from inside the calls";
    // The two steps fall on either side of the change at 0.5 s: jump is still current at 0.45, and
    // at 0.55 idle has run for only about 0.05 s, too short for a complete line of its own.
    engine.advance(0.45);
    EXPECT_EQ(skeleton->getCurrent(0)->getAnimationName(), "jump");
    EXPECT_NEAR(skeleton->findBone("root")->y, 18.0f, 0.5f);
    engine.advance(0.1);
    EXPECT_EQ(skeleton->getCurrent(0)->getAnimationName(), "idle");
    EXPECT_EQ(log.lines, (std::vector<std::string>{"start jump", "complete jump", "end jump", "start idle"}));

    skeleton->clearTrack(0);
    EXPECT_EQ(skeleton->getCurrent(0), nullptr);
    const float rotation = skeleton->findBone("torso")->rotation;
    engine.advance(0.2);
    EXPECT_EQ(skeleton->findBone("torso")->rotation, rotation) << "a cleared track leaves the pose";
    EXPECT_EQ(log.lines.back(), "end idle");

    // On an empty track the delay counts from now; on other tracks nothing waits.
    skeleton->addAnimation(1, "blink", false, 0.3f);
    // Track 1 is still empty at 0.25 s and starts blink at 0.3 s, so 0.35 s finds it current.
    // After the further 0.3 s blink has run for about 0.35 s, when its keys have made the head
    // transparent and put on the hat.
    engine.advance(0.25);
    EXPECT_EQ(skeleton->getCurrent(1), nullptr);
    engine.advance(0.1);
    ASSERT_NE(skeleton->getCurrent(1), nullptr);
    EXPECT_EQ(skeleton->getCurrent(1)->getAnimationName(), "blink");
    engine.advance(0.3);
    EXPECT_EQ(skeleton->findSlot("head")->getColor().a, 0.0f);
    EXPECT_NE(skeleton->findSlot("hat")->getAttachment(), nullptr) << "the attachment key shows the hat";

    skeleton->clearTracks();
    EXPECT_EQ(skeleton->getCurrent(1), nullptr);
    engine.clearLog();
    EXPECT_EQ(skeleton->setAnimation(0, "fly", true), nullptr);
    EXPECT_EQ(skeleton->setAnimation(-1, "idle", true), nullptr);
    EXPECT_EQ(engine.logCount("Cannot play the skeleton animation"), 2u);
}

TEST_F(SkeletonTest, MixCrossFadesOverItsDuration) {
    // idle turns the torso 0 -> 10 -> 0 over a second; lean holds it at 30.
    const std::vector<std::pair<float, float>> cases = {{0.0f, 30.0f}, {0.2f, 19.0f}};
    for (const auto& [mix, expectedAfterTenth] : cases) {
        skeleton->setMix("idle", "lean", mix);
        skeleton->setAnimation(0, "idle", true);
        engine.advance(0.5);
        EXPECT_NEAR(skeleton->findBone("torso")->rotation, 10.0f, 0.2f);
        skeleton->setAnimation(0, "lean", false);
        engine.advance(0.1);  // idle would be at 8; half way through a 0.2 s mix
        // Without a mix lean applies at once and gives 30. With 0.2 s, idle has gone on to 8 and
        // has half the weight: 8 + (30 - 8) * 0.5 = 19. The outgoing animation must keep running
        // during the fade; held at 10 it would give 20, outside the tolerance.
        EXPECT_NEAR(skeleton->findBone("torso")->rotation, expectedAfterTenth, 0.5f) << "mix " << mix;
        engine.advance(0.15);
        // By now 0.25 s have passed since the change, longer than either mix, so idle has no share
        // left and the tolerance can be tight.
        EXPECT_NEAR(skeleton->findBone("torso")->rotation, 30.0f, 1e-3f) << "mix " << mix;
        skeleton->clearTracks();
    }
    engine.clearLog();
    skeleton->setMix("idle", "fly", 0.1f);
    EXPECT_TRUE(engine.logContains("Cannot set the mix from idle to fly"));
}

TEST_F(SkeletonTest, DrawsRegionsAndWholePicturesPutOnAttachments) {
    skeleton->setPosition(128, 100);
    EXPECT_EQ(pixelAt(scene, 128, 116), Color4B(255, 0, 0, 255)) << "body";
    EXPECT_EQ(pixelAt(scene, 128, 140), Color4B(0, 255, 0, 255)) << "head";
    EXPECT_EQ(pixelAt(scene, 148, 110), Color4B(0, 0, 255, 255)) << "arm, from a rotated region";
    EXPECT_EQ(pixelAt(scene, 88, 108), Color4B(255, 255, 0, 255)) << "leaf, a mesh";

    ASSERT_TRUE(skeleton->setSkin("1"));
    EXPECT_EQ(pixelAt(scene, 128, 140), Color4B(255, 255, 255, 255)) << "head of skin 1";

    // A whole picture on the head's region: the texture and the 0..1 span.
    Texture2D* picture = TextureCache::getInstance()->addImage("animation/test_armature/arm.png");
    ASSERT_NE(picture, nullptr);
    // The static_cast relies on the head of skin 1 being a region attachment; with another type
    // there the calls below would be undefined.
    auto* head = static_cast<RegionAttachment*>(skeleton->findSlot("head")->getAttachment());
    // The new texture needs new coordinates with it: the old ones point at the region's part of
    // the atlas page, not at a whole picture.
    head->setTexture(picture);
    head->setUVs(0, 0, 1, 1, false);
    EXPECT_EQ(pixelAt(scene, 128, 140), Color4B(0, 0, 255, 255)) << "the picture fills the quad";

    skeleton->findSlot("head")->getColor().a = 0;
    EXPECT_EQ(pixelAt(scene, 128, 140), Color4B(0, 0, 0, 255)) << "alpha 0 hides the slot";
}

// The ribbon's bottom corners follow the root, its top corners the arm bone, and its bottom right corner
// both, by half each: at rest a quad from (40, 0) to (60, 40) in the skeleton's space.
TEST_F(SkeletonTest, WeightedMeshVerticesFollowTheirBones) {
    skeleton->setPosition(128, 100);
    ASSERT_TRUE(skeleton->setAttachment("ribbon", "ribbon"));
    ASSERT_EQ(skeleton->findSlot("ribbon")->getAttachment()->getType(), AttachmentType::WEIGHTED_MESH);
    const Color4B yellow(255, 255, 0, 255);
    const Color4B black(0, 0, 0, 255);
    EXPECT_EQ(pixelAt(scene, 128 + 50, 100 + 20), yellow) << "the middle of the ribbon";
    // Two probes near the top edge, which spans 40 to 60 at rest: 42 lies inside and 80 outside.
    // Both are read again after the move, with the answers swapped.
    EXPECT_EQ(pixelAt(scene, 128 + 42, 100 + 38), yellow);
    EXPECT_EQ(pixelAt(scene, 128 + 80, 100 + 38), black);

    // The arm bone moves 30 to the right: the top edge goes with it, the bottom right corner half as far.
    skeleton->findBone("arm")->x += 30;
    // Writing x changes the bone's own pose; the world transforms that place the vertices have to
    // be worked out from it before the next draw. No track plays in this test, so no animation
    // overwrites x.
    skeleton->updateWorldTransform();
    EXPECT_EQ(pixelAt(scene, 128 + 42, 100 + 38), black) << "the top left corner left";
    EXPECT_EQ(pixelAt(scene, 128 + 80, 100 + 38), yellow) << "the top edge now spans 70 to 90";
    // The corner at (60, 0) is half root and half arm, so it moves by 0.5 * 30 = 15. The right
    // edge then runs from (75, 0) to (90, 40) and lies at 75.75 at height 2, between the probes at
    // 72 and 78.
    EXPECT_EQ(pixelAt(scene, 128 + 72, 100 + 2), yellow) << "the bottom right corner moved to 75";
    EXPECT_EQ(pixelAt(scene, 128 + 78, 100 + 2), black);
    skeleton->findSlot("hit")->getColor().a = 0;
    EXPECT_FLOAT_EQ(skeleton->getBoundingBox().getMaxX(), 128 + 90) << "bounds follow the moved vertices";
}

class SkeletonFileTest : public testing::SkeletonAreaTest {};

TEST_F(SkeletonFileTest, BrokenFilesAreRefusedWithALogLine) {
    const std::string folder = engine.assetRoot() + "/animation/";
    const std::string goodAtlas = std::string(folder) + "test_skeleton.atlas";
    // The atlas lies in the writable folder but names its page by the full path into the assets,
    // so the page is found and the text after it is the faulty part.
    auto atlasWith = [&](const std::string& name, const std::string& text) {
        return writeFile(name, "page: " + folder + "test_skeleton.png\n" + text);
    };
    // An unfinished JSON object with one bone and one slot; a case that uses it must add a skins
    // member and the closing brace.
    const std::string skeletonHead = R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root"}],)";
    auto weightedMesh = [](const std::string& vertices, const std::string& uvs) {
        return R"("skins":{"default":{"s":{"w":{"type":"weightedmesh","path":"leaf","vertices":)" + vertices +
               R"(,"uvs":)" + uvs + R"(,"triangles":[]}}}}})";
    };
    // The shipped atlas beside a copy of its page, the page named "test_skeleton.png\0<anything>".
    FileUtils* files = FileUtils::getInstance();
    // The copied page gives the NUL case its meaning: a reader that stopped at the NUL would find
    // this picture and load the atlas.
    files->writeDataToFile(files->getDataFromFile(folder + "test_skeleton.png"),
                           engine.writablePath() + "test_skeleton.png");
    std::string nulInPageName = files->getStringFromFile(goodAtlas);
    const std::string page = "page: test_skeleton.png";
    // The NUL is built as a string of length one because a plain literal would be cut at it on
    // becoming a std::string. The page line has to be in the atlas: otherwise find gives npos and
    // replace throws.
    nulInPageName.replace(nulInPageName.find(page), page.size(), page + std::string(1, '\0') + "2");
    // Each row is a label, a skeleton path and an atlas path, with the faulty file beside a good
    // partner. For example, the triangle row has two vertices, indices 0 and 1, and asks for index
    // 2; the last row has one weighted vertex but two pairs of texture coordinates.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"missing skeleton", engine.writablePath() + "none.json", goodAtlas},
        {"missing atlas", std::string(folder) + "test_skeleton.json", engine.writablePath() + "none.atlas"},
        {"atlas line without a key", std::string(folder) + "test_skeleton.json",
         atlasWith("a1.atlas", "region a\n")},
        {"region outside its page", std::string(folder) + "test_skeleton.json",
         atlasWith("a2.atlas", "region: a\nxy: 60, 60\nsize: 8, 8\n")},
        {"page picture missing", std::string(folder) + "test_skeleton.json",
         writeFile("a3.atlas", "page: none.png\n")},
        {"page picture named with a NUL", std::string(folder) + "test_skeleton.json",
         writeFile("a4.atlas", nulInPageName)},
        {"skeleton not JSON", writeFile("s1.json", "{\"bones\": ["), goodAtlas},
        {"nested too deep",
         writeFile("s2.json", "{\"a\":" + std::string(60, '[') + std::string(60, ']') + "}"), goodAtlas},
        {"unknown parent", writeFile("s3.json", R"({"bones":[{"name":"a","parent":"b"}]})"), goodAtlas},
        {"slot on an unknown bone",
         writeFile("s4.json", R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"x"}]})"), goodAtlas},
        {"region the atlas lacks",
         writeFile("s5.json", skeletonHead + R"("skins":{"default":{"s":{"a":{"path":"nope"}}}}})"),
         goodAtlas},
        {"triangle past the vertices",
         writeFile("s6.json", skeletonHead +
                                  R"("skins":{"default":{"s":{"m":{"type":"mesh","path":"leaf",)"
                                  R"("vertices":[0,0,1,1],"uvs":[0,0,1,1],"triangles":[0,1,2]}}}}})"),
         goodAtlas},
        {"weight on an unknown bone",
         writeFile("s7.json", skeletonHead + weightedMesh(R"([[["tail",0,0,1]]])", "[0,0]")), goodAtlas},
        {"weight that is not [bone, x, y, weight]",
         writeFile("s8.json", skeletonHead + weightedMesh(R"([[["root",0,1]]])", "[0,0]")), goodAtlas},
        {"vertex without weights", writeFile("s9.json", skeletonHead + weightedMesh("[[]]", "[0,0]")),
         goodAtlas},
        {"weighted vertices and texture coordinates differ",
         writeFile("s10.json", skeletonHead + weightedMesh(R"([[["root",0,0,1]]])", "[0,0,1,1]")), goodAtlas},
    };
    for (const auto& [label, json, atlas] : cases) {
        // Emptied for each row, or the line of an earlier refusal would satisfy the check for this
        // one.
        engine.clearLog();
        EXPECT_EQ(SkeletonAnimation::createWithFile(json, atlas), nullptr) << label;
        EXPECT_TRUE(engine.logContains("Cannot")) << label;
    }
}

}  // namespace
}  // namespace engine
