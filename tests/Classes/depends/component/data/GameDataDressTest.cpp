// Dressing real models from picture folders: an editor armature (bones "<type>_<part>" with sprite displays)
// and a slot-and-attachment skeleton (slots "<type>_<part>" with region and mesh attachments), each built
// from small files written by the test. Which picture a part shows is read from the texture cache.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "depends/component/data/GameData.h"
#include "depends/znlibrary/spine/SpineUtils.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureDataManager.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/DisplayManager.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/Slot.h"
#include "engine/testing/EngineTest.h"

namespace {

// Both models use the same part names, so one choice can be applied to each and checked by the
// same name. Textures are compared by pointer: the pictures are all plain white, so their pixels
// could not tell them apart.
class GameDataDressTest : public engine::testing::RenderingTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(engine.hasRendering()) << "no headless GL context on this machine";
        // picture() creates the model folder and write() does not, so the pictures must come
        // before the JSON and atlas files. The page is 64 pixels wide because the atlas declares
        // that size.
        picture("model/base.png", 4);
        picture("model/page.png", 64);
        // Pictures of the choices: dress 3 has both parts, dress 4 only part 1, dress 5 only the single
        // picture; hair 1 has a part-2 picture but the models have no bone or slot "hair_1".
        for (const char* name :
             {"dress/3_1.png", "dress/3_2.png", "dress/4_1.png", "dress/5.png", "hair/1_2.png"}) {
            picture(std::string("clothes/") + name, 32);
        }
        write("model/model.ExportJson", R"({"armatures": [{"name": "model", "bones": [
            {"name": "dress_1", "displays": [{"image": "base.png"}]},
            {"name": "dress_2", "displays": [{"image": "base.png"}]},
            {"name": "hair_2", "displays": [{"image": "base.png"}]}]}]})");
        // Region "cloth" starts at x 16, not at the page's origin, so a mesh mapping that forgot
        // to subtract the region's offset would give visibly different UVs.
        write("model/model.atlas",
              "page: page.png\nsize: 64, 64\nregion: base\nxy: 0, 0\nsize: 16, 16\nregion: cloth\nxy: 16, 0\n"
              "size: 16, 16\n");
        // Part 1 is a region attachment and part 2 a mesh, so dressing both parts covers both
        // kinds.
        write("model/model.json", R"({"bones": [{"name": "root"}],
            "slots": [{"name": "dress_1", "bone": "root", "attachment": "dress_1"},
                      {"name": "dress_2", "bone": "root", "attachment": "dress_2"},
                      {"name": "hair_2", "bone": "root", "attachment": "hair_2"}],
            "skins": {"default": {
              "dress_1": {"dress_1": {"path": "base", "width": 16, "height": 16}},
              "dress_2": {"dress_2": {"type": "mesh", "path": "cloth", "vertices": [0, 0, 0, 16, 16, 16, 16, 0],
                                      "uvs": [0, 1, 0, 0, 1, 0, 1, 1], "triangles": [0, 1, 2, 2, 3, 0]}},
              "hair_2": {"hair_2": {"path": "base", "width": 16, "height": 16}}}}})");
        // The armature is created by the name inside the file, so the file has to be registered
        // before create("model").
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(path("model/model.ExportJson"));
        armature = engine::Armature::create("model");
        skeleton =
            engine::SkeletonAnimation::createWithFile(path("model/model.json"), path("model/model.atlas"));
        // A fatal failure in SetUp keeps the test body from running, so the tests use both models
        // without null checks.
        ASSERT_NE(armature, nullptr);
        ASSERT_NE(skeleton, nullptr);
        base = texture("model/base.png");
        // The folder is the same for every type; the "dress/" or "hair/" below it comes from the
        // code under test.
        folderOf = [this](const std::string&) { return path("clothes"); };
    }
    void TearDown() override { SpineUtils::clearDisplayTexs(); }

    std::string path(const std::string& name) const { return engine.writablePath() + name; }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before a loader reads it.
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(path(name), std::ios::binary) << text;
    }
    void picture(const std::string& name, int side) const {
        std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
        std::vector<uint8_t> pixels(static_cast<size_t>(side * side * 4), 255);
        engine::Image image;
        ASSERT_TRUE(image.initWithRawData(pixels.data(), pixels.size(), side, side));
        ASSERT_TRUE(image.saveToFile(path(name), false));
    }
    // Pointer comparison works because the cache hands back the same texture for the same path.
    engine::Texture2D* texture(const std::string& name) const {
        return engine::TextureCache::getInstance()->addImage(path(name));
    }
    engine::Texture2D* clothes(const std::string& name) const { return texture("clothes/" + name); }

    // What a bone shows: its display sprite's texture, or null when it shows no display.
    engine::Texture2D* onBone(const std::string& bone) const {
        engine::Bone* b = armature->getBone(bone);
        // A hidden bone is recognised by a negative display index, so the render node is looked at
        // only when a display is selected.
        if (b->getDisplayManager()->getCurrentDisplayIndex() < 0) {
            return nullptr;
        }
        auto* sprite = dynamic_cast<engine::Sprite*>(b->getDisplayRenderNode());
        return sprite != nullptr ? sprite->getTexture() : nullptr;
    }
    engine::Texture2D* onSlot(const std::string& slot) const {
        // The cast is unchecked: the slot must exist and hold a region or mesh attachment, as all
        // slots of this model do at setup.
        auto* attachment =
            static_cast<engine::TexturedAttachment*>(skeleton->findSlot(slot)->getAttachment());
        return attachment->getTexture();
    }
    // A hidden slot is recognised by alpha 0, unlike a bone, which loses its display.
    float alpha(const std::string& slot) const { return skeleton->findSlot(slot)->getColor().a; }

    GameData data;
    GameData::FolderOf folderOf;
    engine::Armature* armature = nullptr;
    engine::SkeletonAnimation* skeleton = nullptr;
    engine::Texture2D* base = nullptr;
};

struct DressCase {
    const char* name;
    const char* type;
    int64_t index;
    // Decides what happens to a part without a picture. For dress 4, which has no part 2, true
    // hides "dress_2" and false leaves the model's own picture on it.
    bool hideMissing;
    // Picture expected on part 1 and part 2 ("" for the model's own, "-" for hidden).
    const char* part1;
    const char* part2;
};

class Dressing : public GameDataDressTest, public testing::WithParamInterface<DressCase> {};

TEST_P(Dressing, PutsEachPartsPictureOnTheModel) {
    const DressCase& c = GetParam();
    // Building the models may have logged something; clearing here makes the check below cover the
    // two dressing calls alone.
    engine.clearLog();
    data.changeClothes(armature, c.type, c.index, folderOf, c.hideMissing);
    data.changeClothesWithSpine(skeleton, c.type, c.index, folderOf, c.hideMissing);
    EXPECT_TRUE(engine.logLines().empty()) << "a missing picture is no failure";
    const std::string type = c.type;
    const std::string parts[2] = {c.part1, c.part2};
    int checked = 0;
    for (int part = 1; part <= 2; ++part) {
        const std::string name = type + "_" + std::to_string(part);
        const std::string& expected = parts[part - 1];
        // "hair_1" is on neither model, so the hair case checks only "hair_2".
        if (armature->getBone(name) == nullptr) {
            continue;
        }
        ++checked;
        if (expected == "-") {
            EXPECT_EQ(onBone(name), nullptr) << name;
            EXPECT_EQ(alpha(name), 0.0f) << name;
        } else {
            engine::Texture2D* want = expected.empty() ? base : clothes(expected);
            EXPECT_EQ(onBone(name), want) << name;
            EXPECT_EQ(alpha(name), 1.0f) << name;
            // An untouched slot shows the atlas page, not base.png, so its texture is compared
            // only when a new picture is expected. The alpha check above still covers it.
            if (!expected.empty()) {
                EXPECT_EQ(onSlot(name), want) << name;
            }
        }
    }
    // Guards against a pass in which no part name matched and nothing was compared.
    EXPECT_GT(checked, 0);
}

// Dress 9 has no files at all, and dress 5 has only "5.png", which goes on part 1 and leaves part
// 2 without a picture.
INSTANTIATE_TEST_SUITE_P(
    Choices, Dressing,
    testing::Values(DressCase{"BothParts", "dress", 3, true, "dress/3_1.png", "dress/3_2.png"},
                    DressCase{"SecondPartMissingHidden", "dress", 4, true, "dress/4_1.png", "-"},
                    DressCase{"SecondPartMissingKept", "dress", 4, false, "dress/4_1.png", ""},
                    DressCase{"SinglePictureHidesTheRest", "dress", 5, true, "dress/5.png", "-"},
                    DressCase{"NothingAtAllHidden", "dress", 9, true, "-", "-"},
                    DressCase{"NothingAtAllKept", "dress", 9, false, "", ""},
                    // No "hair_1": the walk stops before "hair_2", whose picture exists.
                    DressCase{"NoFirstPartChangesNothing", "hair", 1, true, "", ""}),
    [](const testing::TestParamInfo<DressCase>& p) { return std::string(p.param.name); });

TEST_F(GameDataDressTest, APictureFillsARegionAndMapsAMeshAtTheAtlasScale) {
    data.changeClothesWithSpine(skeleton, "dress", 3, folderOf, true);
    auto* region = static_cast<engine::RegionAttachment*>(skeleton->findSlot("dress_1")->getAttachment());
    // The whole picture fills the region, so the UVs run from 0 to 1. On the page the region
    // covered only 16 of 64 pixels, 0 to 0.25.
    EXPECT_EQ(region->getUVs(), (std::array<float, 8>{0, 1, 0, 0, 1, 0, 1, 1}));
    // The mesh's region spans u 0.25..0.5, v 0..0.25 of the 64-pixel page; the 32-pixel picture is read as
    // holding that 16-pixel region at its origin, so it spans 0..0.5 of the picture.
    auto* mesh = static_cast<engine::MeshAttachment*>(skeleton->findSlot("dress_2")->getAttachment());
    // These are the mesh's own UVs scaled by 16/32: the first vertex, (0, 1), becomes (0, 0.5).
    const std::vector<float> expected = {0, 0.5f, 0, 0, 0.5f, 0, 0.5f, 0.5f};
    ASSERT_EQ(mesh->getUVs().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(mesh->getUVs()[i], expected[i]) << i;
    }
}

TEST_F(GameDataDressTest, DressesWithEveryCurrentChoice) {
    data.insertIndexData("dress", 4);
    data.insertIndexData("hair", 1);
    // If this choice leaked in, "dress_1" would show 3_1.png and "dress_2" would be visible,
    // because dress 3 has both parts. The calls without a model id store under the current mode,
    // which starts at 1.
    data.insertIndexData(2, "dress", 3);  // another model's choice is not used
    engine.clearLog();
    data.changedByIndexData(skeleton, folderOf);
    data.changedByIndexData(armature, folderOf);
    EXPECT_EQ(onSlot("dress_1"), clothes("dress/4_1.png"));
    EXPECT_EQ(alpha("dress_2"), 0.0f);
    EXPECT_EQ(onBone("dress_1"), clothes("dress/4_1.png"));
    EXPECT_EQ(onBone("dress_2"), nullptr);
    EXPECT_EQ(onBone("hair_2"), base);
    // Both models are dressed, yet the TYPE line for hair appears once, so only one of the two
    // overloads writes it.
    EXPECT_EQ(engine.logCount("已经存在的位置信息：dress   -   4"), 2u);
    EXPECT_EQ(engine.logCount("=================>:TYPE:hair - IDX:1"), 1u);
}

TEST_F(GameDataDressTest, ANullModelRaisesTheAssertionAndDoesNothing) {
    engine.clearLog();
    data.changeClothes(nullptr, "dress", 3, folderOf, true);
    data.changeClothesWithSpine(nullptr, "dress", 3, folderOf, true);
    // Each of the two calls logs the message and its location once and then returns, hence 2 of
    // both.
    EXPECT_EQ(engine.logCount("Assert failed: 没有初始化dress界面的模特..."), 2u);
    EXPECT_EQ(engine.logCount("GameData.cpp function:"), 2u);
}

TEST_F(GameDataDressTest, TheDressModelIsRetainedWhileHeld) {
    // The test's own reference keeps the skeleton alive after the model is cleared, so its count
    // can still be read; the release at the end balances it.
    skeleton->retain();
    const unsigned before = skeleton->getReferenceCount();
    data.setDressModel(skeleton);
    data.setDressModel(skeleton);
    // Setting the held model again moves no count, so two calls add one reference, which setting
    // null gives back.
    EXPECT_EQ(skeleton->getReferenceCount(), before + 1);
    data.setDressModel(nullptr);
    EXPECT_EQ(skeleton->getReferenceCount(), before);
    EXPECT_EQ(data.getDressModel(), nullptr);
    skeleton->release();
}

}  // namespace
