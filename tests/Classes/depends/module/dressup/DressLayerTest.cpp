// The dress-up base layer through a small dress-up activity built on it, with a skeleton model (as in the
// game), an armature model, both or neither: a top in one or two parts put on slots and bones with and
// without hiding the parts an item lacks, grid taps through the catalogue's locks (the icon folder missing
// a picture, so each place sells the item it shows), pictures drawn at a scale and placed on bones, and the
// parts missing. One dressing tap is written out as a picture.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "depends/module/dressup/DressLayer.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/skeleton/Skin.h"
#include "engine/skeleton/Slot.h"
#include "engine/testing/CaseName.h"
#include "tests/Classes/depends/module/ActivityTest.h"

namespace activitytest {
namespace {

using engine::Color4B;
using engine::Vec2;
using engine::testing::expectNear;

using namespace colour;

// Picks what initModel puts on the layer. SKELETON is dressed through slots and ARMATURE through
// bones. With BOTH the armature takes the clothes, and with NONE a dressing call has nothing to
// work on.
enum class Model { SKELETON, ARMATURE, BOTH, NONE };

// Both models stand at (320, 200): the first part of the top is 100 points wide centred at (320, 290) on the
// skeleton and (320, 260) on the armature, the second part at (320, 240) and (320, 210).
const Vec2 MODEL_AT(320, 200);

// The smallest activity the base layer accepts. The two constructor arguments decide which models
// and whether a grid the set-up hooks create, so one class serves the ordinary cases and those
// with a part missing.
class SampleDress : public DressLayer {
  public:
    static SampleDress* create(Model model, bool withGrid = true) {
        // The constructor stores the kind and the grid flag before initWithNoFile runs, because
        // the hooks called during the set-up read both.
        auto* layer = new SampleDress(model, withGrid);
        if (!layer->initWithNoFile()) {
            delete layer;
            return nullptr;
        }
        // After this the release pool holds the layer, so the caller has to add it to a scene
        // before the pool is drained.
        layer->autorelease();
        return layer;
    }

    // BOTH passes both conditions, so the two models stand at the same point. The armature's
    // z-order of 1 puts it over the skeleton's 0, and a pixel where they overlap shows the
    // armature.
    void initModel() override {
        if (_kind == Model::SKELETON || _kind == Model::BOTH) {
            engine::SkeletonAnimation* skeleton = engine::SkeletonAnimation::createWithFile(
                "animation/sample/dress_skeleton.json", "animation/sample/dress_skeleton.atlas");
            skeleton->setPosition(MODEL_AT);
            addToContentLayer(skeleton, 0);
            setSkeletonModel(skeleton);
        }
        if (_kind == Model::ARMATURE || _kind == Model::BOTH) {
            engine::Armature* armature = engine::Armature::create("dress_model");
            armature->setPosition(MODEL_AT);
            addToContentLayer(armature, 1);
            setArmatureModel(armature);
        }
    }
    void replaceModel() override {}
    void initGridAndAdapter() override {
        // Leaving early sets neither grid view nor adapter, which is the state the
        // GridWithoutAdapter case needs. showGrid and hideGrid use the grid view unchecked, so
        // they must not run on such a layer.
        if (!_withGrid) {
            return;
        }
        GridView* grid = nullptr;
        KVRAdapter* adapter = makeGrid(&grid);
        // The grid reports a place counted from 1, not an item number. The base's itemClick turns
        // the place into the item whose icon is shown there. The lambda keeps a bare pointer to
        // the layer, so the grid must not be tapped once the layer is gone.
        grid->setOnItemClick([this](GridView* view, long index) { itemClick(view, index); });
        addToUILayer(grid, 10);
        setGridView(grid);
        setGridAdapter(adapter);
    }
    void showGrid() override { getGridView()->setVisible(true); }
    void hideGrid() override { getGridView()->setVisible(false); }
    // The pictures of a category lie in a folder of its name below this one: top/4_1.png is the
    // first part of top 4, and top/5.png is the single picture of top 5.
    std::string getDressRootPath() override { return "content/sample/dress"; }

    // Where the top's part i (1 or 2) shows, away from its label.
    Vec2 partAt(int i) const {
        // Any kind but SKELETON gets the armature's places, which suits BOTH because the armature
        // is drawn in front. For part 1 the skeleton gives (290, 305) and the armature (290, 275);
        // for part 2 they give (290, 228) and (290, 200). The 30 points to the left keep the pixel
        // off the label.
        const bool skeleton = _kind == Model::SKELETON;
        return MODEL_AT + Vec2(-30, i == 1 ? (skeleton ? 105 : 75) : (skeleton ? 28 : 0));
    }
    // Dresses the model directly, without the grid and so without the catalogue's locks: top 4
    // costs 30 stars there and still goes on here. An armature takes precedence over a skeleton,
    // as it does for a grid tap.
    void dress(long item, bool hideMissing) {
        if (getArmatureModel()) {
            changeClothes("top", item, hideMissing);
        } else {
            changeClothesWithSpine("top", item, hideMissing);
        }
    }

  private:
    SampleDress(Model kind, bool withGrid) : _kind(kind), _withGrid(withGrid) {}
    Model _kind;
    bool _withGrid;
};

class DressLayerTest : public ActivityTest {
  protected:
    SampleDress* open(Model model, bool withGrid = true) {
        SampleDress* layer = SampleDress::create(model, withGrid);
        scene->addChild(layer);
        // The frame draws the new layer once. Clearing the log afterwards means that a line found
        // later was written by the test's own calls and not by the set-up.
        engine.step();
        engine.clearLog();
        return layer;
    }
    Color4B screenAt(const Vec2& world) { return at(engine.readScreen(), int(world.x), int(world.y)); }
    // The grid must have been drawn since its data last changed, or its icons are not yet laid
    // out. Icon 4 is centred at (585, 465), since 810 - 45 - 300 = 465, and the view reaches down
    // to 310, so all four tops are in reach without scrolling.
    void tapIcon(int n) {
        engine.tap(iconAt(n));
        engine.step();
    }
};

// --- putting items on

struct DressCase {
    const char* name;
    Model model;
    long item;
    bool hideMissing;
    // The colours expected at partAt(1) and partAt(2). CREAM in second place means that the part
    // is hidden and the body shows, DARK_GREY that the model still wears its own part.
    Color4B first;
    Color4B second;
};

class Dressing : public DressLayerTest, public ::testing::WithParamInterface<DressCase> {};

// Top 4 has only its first part's picture, top 5 only one picture for the first part.
TEST_P(Dressing, PutsEachPartsPictureOnAndHidesOrKeepsThePartsWithout) {
    const DressCase& c = GetParam();
    SampleDress* layer = open(c.model);
    layer->dress(c.item, c.hideMissing);
    expectNear(screenAt(layer->partAt(1)), c.first, 3, "part 1");
    expectNear(screenAt(layer->partAt(2)), c.second, 3, "part 2");
    // The armature cases skip this block, as their parts have no slots.
    if (engine::SkeletonAnimation* skeleton = layer->getSkeletonModel()) {
        EXPECT_EQ(skeleton->findSlot("top_1")->getColor().a, 1.0f);
        // A slot is hidden through its alpha. This expectation holds because the skeleton cases
        // use tops 4 and 5, which lack a second part. A skeleton case with top 1 and hiding on
        // would keep the slot at 1 and fail here.
        EXPECT_EQ(skeleton->findSlot("top_2")->getColor().a, c.hideMissing ? 0.0f : 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    , Dressing,
    ::testing::Values(DressCase{"SlotsHidingWhatAnItemLacks", Model::SKELETON, 4, true, RED, CREAM},
                      DressCase{"SlotsKeepingWhatAnItemLacks", Model::SKELETON, 4, false, RED, DARK_GREY},
                      DressCase{"SlotsWithOnePictureHidingTheRest", Model::SKELETON, 5, true, GREEN, CREAM},
                      DressCase{"SlotsWithOnePictureKeepingTheRest", Model::SKELETON, 5, false, GREEN,
                                DARK_GREY},
                      DressCase{"BonesHidingWhatAnItemLacks", Model::ARMATURE, 4, true, RED, CREAM},
                      DressCase{"BonesKeepingWhatAnItemLacks", Model::ARMATURE, 4, false, RED, DARK_GREY},
                      DressCase{"BonesWithOnePictureHidingTheRest", Model::ARMATURE, 5, true, GREEN, CREAM},
                      DressCase{"BonesWithBothParts", Model::ARMATURE, 1, true, LIGHT_BLUE, SKY}),
    engine::testing::CaseName());

TEST_F(DressLayerTest, AnItemWithoutAnyPictureHidesTheFirstPartOnlyWhenAsked) {
    SampleDress* layer = open(Model::SKELETON);
    // The keeping call has to come first: both calls act on the same layer, and the model's own
    // grey top can be read only while its slot is still visible.
    layer->changeClothesWithSpine("top", 3, false);
    EXPECT_EQ(layer->getSkeletonModel()->findSlot("top_1")->getColor().a, 1.0f);
    expectNear(screenAt(layer->partAt(1)), GREY, 3, "kept");
    layer->changeClothesWithSpine("top", 3, true);
    EXPECT_EQ(layer->getSkeletonModel()->findSlot("top_1")->getColor().a, 0.0f);
}

// --- the grid

// The top icon folder holds 1, 2, 4 and 5 and a note: place 2 is item 2 (a rewarded video), place 3 item 4
// (30 stars), place 4 item 5 (free).
TEST_F(DressLayerTest, GridTapsPutOnTheFreeItemTheyShowAndMarkIt) {
    SampleDress* layer = open(Model::SKELETON);
    layer->changeGridData("top");
    // The count covers every entry of the folder, the note included, while the adapter below gets
    // just the four pictures.
    EXPECT_TRUE(engine.logContains("icon count = 5"));
    KVRAdapter* adapter = layer->getGridAdapter();
    ASSERT_EQ(adapter->getCount(), 4);
    // getItem counts from 0, whereas taps and getChooseIndex count from 1, so index 2 is place 3.
    // Were the place taken for the item number, it would be the free top 3 and carry no price.
    EXPECT_NE(adapter->getItem(2)->getChildByTag(KVRAdapter::COIN_TAG), nullptr) << "place 3 sells item 4";
    engine.step();  // the grid lays its items out

    // Place 1 is marked as soon as the grid is filled, so a refused tap leaves the index at 1 and
    // the model in its own grey top.
    for (int locked : {2, 3}) {
        tapIcon(locked);
        expectNear(screenAt(layer->partAt(1)), GREY, 3, "place " + std::to_string(locked) + " is locked");
        EXPECT_EQ(adapter->getChooseIndex(), 1) << "a locked item is not marked";
    }
    tapIcon(4);
    expectNear(screenAt(layer->partAt(1)), GREEN, 3, "item 5");
    expectNear(screenAt(layer->partAt(2)), CREAM, 3, "item 5 has no second part");
    EXPECT_EQ(adapter->getChooseIndex(), 4);
    // Top 5 has just hidden the second part, so this tap also proves that an item with both
    // pictures brings a hidden slot back.
    tapIcon(1);
    expectNear(screenAt(layer->partAt(1)), LIGHT_BLUE, 3, "item 1");
    expectNear(screenAt(layer->partAt(2)), SKY, 3, "item 1, its second part");
    EXPECT_EQ(adapter->getChooseIndex(), 1);
}

TEST_F(DressLayerTest, ALayerWithoutModelMarksAFreeItemAndDressesNothing) {
    SampleDress* layer = open(Model::NONE);
    layer->changeGridData("top");
    engine.step();
    tapIcon(4);
    EXPECT_EQ(layer->getGridAdapter()->getChooseIndex(), 4);
    // changeClothesWithSpine reports a failed assertion when there is no skeleton, so a clean log
    // shows that the tap marked the item without trying to dress anything.
    EXPECT_FALSE(engine.logContains("Assert failed"));
}

TEST_F(DressLayerTest, WithBothModelsTheArmatureIsDressed) {
    SampleDress* layer = open(Model::BOTH);
    layer->changeGridData("top");
    engine.step();
    tapIcon(4);
    engine::Bone* top = layer->getArmatureModel()->getBone("top_1");
    auto* skin = dynamic_cast<engine::Sprite*>(top->getDisplayRenderNode());
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->getContentSize(), engine::Size(100, 50));
    expectNear(screenAt(MODEL_AT + Vec2(-30, 75)), GREEN, 3, "the armature, drawn over the skeleton");
    // A tap on top 5 hides the part it lacks, so this slot would stand at 0 had the skeleton been
    // dressed as well.
    EXPECT_EQ(layer->getSkeletonModel()->findSlot("top_2")->getColor().a, 1.0f)
        << "the skeleton is untouched";
}

// --- pictures at a scale

struct ScaleCase {
    const char* name;
    float scale;
    // The rest position times one minus the scale: at scale 0.5 the bone's (0, 60) gives (0, 60 *
    // 0.5) = (0, 30), and at scale 1 it gives (0, 0).
    Vec2 placed;
};

class SkinWithScale : public DressLayerTest, public ::testing::WithParamInterface<ScaleCase> {};

// The first part's bone rests at (0, 60).
TEST_P(SkinWithScale, PlacesTheNodeAtTheBonesRestTimesOneMinusTheScale) {
    SampleDress* layer = open(Model::ARMATURE);
    engine::Sprite* face = engine::Sprite::create("content/sample/dress/top/5.png");
    layer->changeSkinWithScale("top_1", face, GetParam().scale);
    engine::Bone* bone = layer->getArmatureModel()->getBone("top_1");
    // The bone shows the very sprite passed in, not a copy, so the position and scale can be read
    // from the caller's pointer.
    EXPECT_EQ(bone->getDisplayRenderNode(), face);
    EXPECT_EQ(bone->getDisplayManager()->getCurrentDisplayIndex(), 0);
    EXPECT_EQ(face->getPosition(), GetParam().placed);
    EXPECT_FLOAT_EQ(face->getScaleX(), GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(, SkinWithScale,
                         ::testing::Values(ScaleCase{"AtScaleOne", 1.0f, Vec2(0, 0)},
                                           ScaleCase{"AtHalfScale", 0.5f, Vec2(0, 30)}),
                         engine::testing::CaseName());

TEST_F(DressLayerTest, MakeUpsGoOnTheirBonesAtTheScale) {
    SampleDress* layer = open(Model::ARMATURE);
    DressLayer::SpriteMap sprites;
    sprites.insert("top_1", engine::Sprite::create("content/sample/dress/top/4_1.png"));
    // The keys are bone names. One that the armature lacks must be passed over without disturbing
    // the sprite that has a bone.
    sprites.insert("no_such_bone", engine::Sprite::create("content/sample/dress/top/5.png"));
    layer->changeMakeUps(&sprites, 0.5f);
    EXPECT_EQ(layer->getArmatureModel()->getBone("top_1")->getDisplayRenderNode(), sprites.at("top_1"));
    EXPECT_EQ(sprites.at("top_1")->getPosition(), Vec2(0, 30));
}

TEST_F(DressLayerTest, APictureDrawnAtAScaleKeepsItsColoursUpright) {
    // Drawing a picture at a scale needs no model, so the layer is opened without one.
    SampleDress* layer = open(Model::NONE);
    engine::Sprite* scaled = layer->getScaleSprite("content/sample/dress/top/1_1.png", 0.5f);
    ASSERT_NE(scaled, nullptr);
    // The picture is 100 x 50, so half scale gives 50 x 25. Pixel (3, 3) of the result stands for
    // about (6, 6) of the picture, a corner clear of the label.
    EXPECT_EQ(scaled->getContentSize(), engine::Size(50, 25));
    EXPECT_TRUE(scaled->getTexture()->isAntiAliased());
    expectNear(at(engine.readNode(scaled), 3, 3), LIGHT_BLUE, 3, "sprite");

    engine::Skin* skin = layer->getScaleSkin("content/sample/dress/top/1_1.png", 0.5f);
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->getContentSize(), engine::Size(50, 25));
    expectNear(at(engine.readNode(skin), 3, 3), LIGHT_BLUE, 3, "skin");

    EXPECT_EQ(layer->getScaleSprite("content/sample/no_such_picture.png", 1), nullptr);
    EXPECT_EQ(layer->getScaleSkin("content/sample/no_such_picture.png", 1), nullptr);
    // One report for each of the two missing files; the count also shows that the two successful
    // calls before them reported nothing.
    EXPECT_EQ(engine.logCount("Assert failed: "), 2u);
}

// --- what is missing

struct MissingCase {
    const char* name;
    Model model;
    std::function<void(DressLayer*)> call;
    const char* line;
    // Stands last with a default, so that a case names it only when it wants a layer without a
    // grid.
    bool withGrid = true;
};

class MissingPart : public DressLayerTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingPart, IsReportedAndChangesNothing) {
    SampleDress* layer = open(GetParam().model, GetParam().withGrid);
    GetParam().call(layer);
    EXPECT_TRUE(engine.logContains(GetParam().line));
    // Cases with no skeleton are checked by the log line alone. The pixel is right for SKELETON
    // only, since partAt gives the armature's places for BOTH.
    if (layer->getSkeletonModel()) {
        expectNear(screenAt(layer->partAt(1)), GREY, 3, "the skeleton's own top");
    }
}

// The armature calls run on a layer that does have a skeleton, which shows that one kind of model
// does not stand in for the other.
INSTANTIATE_TEST_SUITE_P(
    , MissingPart,
    ::testing::Values(
        MissingCase{"BonesWithoutArmature", Model::SKELETON,
                    [](DressLayer* l) { l->changeClothes("top", 4, true); },
                    "Assert failed: 没有初始化dress界面的模特..."},
        MissingCase{"SlotsWithoutSkeleton", Model::NONE,
                    [](DressLayer* l) { l->changeClothesWithSpine("top", 4, true); },
                    "Assert failed: 没有初始化dress界面的模特..."},
        MissingCase{"SkinWithoutArmature", Model::SKELETON,
                    [](DressLayer* l) { l->changeSkinWithScale("top_1", engine::Sprite::create(), 1); },
                    "dress model 未初始化..."},
        MissingCase{"MakeUpsWithoutArmature", Model::SKELETON,
                    [](DressLayer* l) {
                        // An empty map is enough, because the missing armature is reported even
                        // when there is no sprite to place.
                        DressLayer::SpriteMap none;
                        l->changeMakeUps(&none, 1);
                    },
                    "dress model 未初始化..."},
        MissingCase{"GridWithoutAdapter", Model::SKELETON, [](DressLayer* l) { l->changeGridData("top"); },
                    "Assert failed: 数据适配器Apdapter未初始化", false}),
    engine::testing::CaseName());

// --- the sample activity

// A dressing tap on the grid (top 1), read back from the screen and written out to look at:
// build/tests/dress_activity.png.
TEST_F(DressLayerTest, ATapDressesTheModel) {
    SampleDress* layer = open(Model::SKELETON);
    layer->changeGridData("top");
    engine.step();
    tapIcon(1);
    // The screen is read once, so the picture written out is the same one the two checks below
    // look at.
    engine::Image* screen = engine.readScreen();
    keepPicture(screen, "dress_activity.png");
    expectNear(at(screen, int(layer->partAt(1).x), int(layer->partAt(1).y)), LIGHT_BLUE, 3, "part 1");
    expectNear(at(screen, int(layer->partAt(2).x), int(layer->partAt(2).y)), SKY, 3, "part 2");
}

}  // namespace
}  // namespace activitytest
