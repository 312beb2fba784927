// Slot pictures on the shipped test skeleton (region, mesh, weighted-mesh and bounding-box slots, skins "1"
// and "2"), the kept-texture list, skin swaps by slot, atlas helpers, and the crossing-number step.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "depends/znlibrary/spine/SpineUtils.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/Slot.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/Pictures.h"

namespace {

class SpineUtilsTest : public engine::testing::RenderingTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(engine.hasRendering()) << "no headless GL context on this machine";
        skeleton = engine::SkeletonAnimation::createWithFile("animation/test_skeleton.json",
                                                             "animation/test_skeleton.atlas");
        ASSERT_NE(skeleton, nullptr);
        picture = engine::TextureCache::getInstance()->addImage("animation/test_skeleton.png");
        ASSERT_NE(picture, nullptr);
    }
    void TearDown() override { SpineUtils::clearDisplayTexs(); }

    engine::SkeletonAnimation* skeleton = nullptr;
    engine::Texture2D* picture = nullptr;
};

TEST_F(SpineUtilsTest, ShownTexturesAreKeptOnceEvenWhereNothingChanges) {
    const unsigned before = picture->getReferenceCount();
    SpineUtils::changeDisplay(skeleton, "body", picture);
    SpineUtils::changeDisplay(skeleton, "body", picture);
    EXPECT_EQ(SpineUtils::getDisplayTexCount(), 1u);
    auto* body = static_cast<engine::RegionAttachment*>(skeleton->findSlot("body")->getAttachment());
    EXPECT_EQ(body->getTexture(), picture);
    EXPECT_EQ(body->getUVs(), (std::array<float, 8>{0, 1, 0, 0, 1, 0, 1, 1}));
    EXPECT_EQ(picture->getReferenceCount(), before + 1);  // the list (the attachment already showed the page)

    // A bounding box, an empty slot and a missing slot change nothing, but the texture is kept.
    engine::Texture2D* other =
        engine::TextureCache::getInstance()->addImage("animation/test_armature/arm.png");
    ASSERT_NE(other, nullptr);
    for (const char* slot : {"hit", "hat", "no such slot"}) {
        SpineUtils::changeDisplay(skeleton, slot, other);
    }
    EXPECT_EQ(SpineUtils::getDisplayTexCount(), 2u);
    EXPECT_EQ(skeleton->findSlot("hat")->getAttachment(), nullptr);

    SpineUtils::changeDisplay(skeleton, "body", "animation/missing.png");  // cannot be loaded: nothing
    EXPECT_EQ(body->getTexture(), picture);
    SpineUtils::clearDisplayTexs();
    EXPECT_EQ(SpineUtils::getDisplayTexCount(), 0u);
    EXPECT_EQ(picture->getReferenceCount(), before);
}

// A 16 x 16 picture on a mesh of the 16 x 16 region "leaf" of the 64 x 64 page: read as holding the region at
// the page's scale, it fills the mesh exactly, whichever bones carry the vertices.
TEST_F(SpineUtilsTest, WholePictureFillsEveryKindOfTexturedSlot) {
    const char* const picturePath = "animation/test_armature/head.png";
    engine::Texture2D* head = engine::TextureCache::getInstance()->addImage(picturePath);
    ASSERT_NE(head, nullptr);
    engine::Image reference;
    ASSERT_TRUE(reference.initWithImageFile(engine.assetRoot() + "/" + picturePath));
    const engine::Color4B colour = reference.getPixel(8, 8);
    ASSERT_TRUE(skeleton->setAttachment("ribbon", "ribbon"));
    skeleton->setPosition(100, 10);

    struct Case {
        const char* slot;
        engine::Vec2 inside;  // a point of the slot's picture in the skeleton's space
    };
    for (const Case& c : {Case{"body", {0, 30}}, Case{"leaf", {-40, 8}}, Case{"ribbon", {50, 20}}}) {
        SpineUtils::changeDisplay(skeleton, c.slot, head);
        const auto* shown =
            static_cast<const engine::TexturedAttachment*>(skeleton->findSlot(c.slot)->getAttachment());
        EXPECT_EQ(shown->getTexture(), head) << c.slot;
        engine::Image* image = engine.drawIntoTexture(skeleton, 256, 128);
        ASSERT_NE(image, nullptr);
        const engine::Color4B drawn = image->getPixel(int(100 + c.inside.x), 127 - int(10 + c.inside.y));
        EXPECT_EQ(drawn, colour) << c.slot;
    }
    for (const char* mesh : {"leaf", "ribbon"}) {
        const auto* shown =
            static_cast<const engine::TexturedMeshAttachment*>(skeleton->findSlot(mesh)->getAttachment());
        EXPECT_EQ(shown->getUVs(), (std::vector<float>{0, 1, 0, 0, 1, 0, 1, 1})) << mesh;
    }
}

// A render texture's picture (red above blue) on a region slot and on a mesh slot shows upright.
TEST_F(SpineUtilsTest, ARenderTexturesPictureShowsUprightOnRegionsAndMeshes) {
    const engine::Color4B red(255, 0, 0, 255), blue(0, 0, 255, 255);
    std::vector<engine::Color4B> pixels(16 * 16, blue);
    std::fill(pixels.begin(), pixels.begin() + 16 * 8, red);  // rows from the top
    engine::Sprite* drawn = engine::Sprite::createWithTexture(engine::testing::makeTexture(16, 16, pixels));
    drawn->setAnchorPoint(engine::Vec2::ZERO);
    engine::RenderTexture* target = engine::RenderTexture::create(16, 16);
    ASSERT_NE(target, nullptr);
    target->begin();
    target->visitAsRoot(drawn);
    target->end();
    skeleton->setPosition(100, 10);
    struct Case {
        const char* slot;
        engine::Vec2 top, bottom;  // points of the slot's picture in the skeleton's space
    };
    for (const Case& c : {Case{"body", {0, 28}, {0, 4}}, Case{"leaf", {-40, 14}, {-40, 2}}}) {
        SpineUtils::changeDisplayByRendertextrure(skeleton, c.slot, target->getTexture());
        engine::Image* image = engine.drawIntoTexture(skeleton, 256, 128);
        ASSERT_NE(image, nullptr);
        auto at = [&](const engine::Vec2& p) { return image->getPixel(int(100 + p.x), 127 - int(10 + p.y)); };
        EXPECT_EQ(at(c.top), red) << c.slot;
        EXPECT_EQ(at(c.bottom), blue) << c.slot;
    }
}

TEST_F(SpineUtilsTest, SkinSwapsOneSlotAndNamesWhatIsMissing) {
    SpineUtils::changeSkin(skeleton, "2", "head");
    engine::Attachment* head = skeleton->findSlot("head")->getAttachment();
    EXPECT_EQ(head, skeleton->getSkeletonData()->findSkin("2")->getAttachment(
                        skeleton->getSkeletonData()->findSlotIndex("head"), "head"));
    struct Case {
        const char* skin;
        const char* slot;
        const char* line;
    };
    for (const Case& c :
         {Case{"9", "head", "not found skin named : 9!"}, Case{"1", "nose", "not found slot named : nose!"},
          Case{"1", "body", "not found attachment in skin named : 1!"}}) {
        engine.clearLog();
        SpineUtils::changeSkin(skeleton, c.skin, c.slot);
        EXPECT_TRUE(engine.logContains(c.line)) << c.line;
    }
    EXPECT_EQ(skeleton->findSlot("head")->getAttachment(), head);
}

TEST_F(SpineUtilsTest, AtlasHelpersCoverAWholeTexture) {
    const engine::Atlas* atlas = skeleton->getAtlas();
    std::unique_ptr<engine::AtlasPage> page = SpineUtils::copyAtlasPage(atlas, nullptr, picture);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->name, "SelfAtlasPage");
    EXPECT_EQ(page->getTexture(), picture);
    EXPECT_EQ(page->width, 64);
    EXPECT_EQ(page->minFilter, atlas->getPages().front()->minFilter);

    engine::AtlasRegion region;
    region.rotate = true;
    region.u = 0.5f;
    region.offsetX = 3;
    engine.clearLog();
    SpineUtils::setAtlasRegion(&region, page.get());
    EXPECT_EQ(region.page, page.get());
    EXPECT_EQ(region.width, 64);
    EXPECT_EQ(region.originalHeight, 64);
    EXPECT_EQ(region.u, 0.0f);
    EXPECT_EQ(region.v2, 1.0f);
    EXPECT_FALSE(region.rotate);
    EXPECT_EQ(region.offsetX, 0);
    EXPECT_TRUE(engine.logContains("ssssssssssss "));
}

// The picture's corners, top-left first, must land on the region's own corners: as they are for an upright
// region, turned a quarter clockwise for one the atlas stores rotated (never outside the region's span).
TEST(SpineUtilsMesh, RegionCoordinatesLandInsideTheRegionUprightOrTurned) {
    struct Case {
        bool rotate;
        std::vector<float> uvs;
    };
    const Case cases[] = {
        {false, {0.25f, 0, 0.5f, 0, 0.5f, 0.5f, 0.25f, 0.5f}},
        {true, {0.5f, 0, 0.5f, 0.5f, 0.25f, 0.5f, 0.25f, 0}},
    };
    for (const Case& c : cases) {
        engine::MeshAttachment mesh("mesh");
        mesh.setGeometry({0, 0, 1, 0, 1, 1, 0, 1}, {0, 0, 1, 0, 1, 1, 0, 1}, {0, 1, 2, 2, 3, 0});
        mesh.setRegionUVs(0.25f, 0, 0.5f, 0.5f, c.rotate);
        SpineUtils::meshAttachment_updateUVs(&mesh);
        ASSERT_EQ(mesh.getUVs().size(), c.uvs.size());
        for (size_t i = 0; i < c.uvs.size(); ++i) {
            EXPECT_FLOAT_EQ(mesh.getUVs()[i], c.uvs[i]) << (c.rotate ? "rotated " : "upright ") << i;
        }
    }
    SpineUtils::meshAttachment_updateUVs(nullptr);  // no mesh: nothing
    SpineUtils::weightedMeshAttachment_updateUVs(nullptr);
}

TEST(SpineUtilsCross, CountsEdgesARayTowardPlusXCrosses) {
    struct Case {
        engine::Vec2 a, b, p;
        int count;
    };
    const Case cases[] = {
        {{0, 0}, {0, 10}, {-1, 5}, 1},   // left of a vertical edge
        {{0, 0}, {0, 10}, {1, 5}, 0},    // right of it
        {{0, 0}, {0, 10}, {-1, 0}, 0},   // level with the lower end
        {{0, 0}, {0, 10}, {-1, 10}, 1},  // level with the upper end
        {{0, 0}, {10, 10}, {4, 5}, 1},   // left of a slanted edge (x 5 at that height)
        {{0, 0}, {10, 10}, {6, 5}, 0},  {{0, 0}, {10, 0}, {-1, 0}, 0},  // a level edge counts nothing
        {{0, 0}, {0, 10}, {-1, 11}, 0},
    };
    for (const Case& c : cases) {
        int count = 0;
        SpineUtils::isCross(c.a, c.b, c.p, &count);
        EXPECT_EQ(count, c.count) << c.p.x << "," << c.p.y;
    }
    // Summed over a square's edges: inside is odd, outside even.
    const std::vector<engine::Vec2> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    auto crossings = [&](engine::Vec2 p) {
        int count = 0;
        for (size_t i = 0; i < square.size(); ++i) {
            SpineUtils::isCross(square[i], square[(i + 1) % square.size()], p, &count);
        }
        return count;
    };
    EXPECT_EQ(crossings({5, 5}) % 2, 1);
    EXPECT_EQ(crossings({15, 5}) % 2, 0);
    EXPECT_EQ(crossings({-5, 5}) % 2, 0);
}

}  // namespace
