// The two sticker sprites, DecoSprite and NailDecoSprite, driven by real touches with ids through the view
// and the dispatcher: dragging with the pivot under the finger, pinching and turning, one held sticker per
// kind, release against the active rect, stickers that go while held or are removed and added again, and the
// view rectangle.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "depends/component/ui/DecoSprite.h"
#include "depends/component/ui/NailDecoSprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerTouch.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"
#include "tests/Classes/depends/component/ui/StickerPictures.h"

using engine::Node;
using engine::Rect;
using engine::Vec2;

namespace {

// Every test of the suite runs once per sticker class. The base depends on the template parameter,
// so the tests have to reach its members through `this->`.
template <class Sticker>
class StickerSpriteTest : public engine::testing::RenderingTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(engine.hasRendering());
        scene = engine.runScene();
        picture = sticker_pictures::solid(engine, "sticker.png", 100, 100, engine::Color4B(200, 40, 90, 255));
        // Below every sticker: hears the touches that no sticker claims.
        auto* below = engine::EventListenerTouchOneByOne::create();
        // Answering false records the touch without claiming it. A touch that falls through
        // therefore leaves one entry, at its beginning, and none for its moves or its end.
        below->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            fellThrough.push_back(touch->getId());
            return false;
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(below, 1);
    }

    // A 100 by 100 sticker centred on `centre` of `parent` (the scene when null), touch on, allowed anywhere
    // on the screen, counting its delete calls.
    Sticker* add(const Vec2& centre, Node* parent = nullptr) {
        Sticker* sticker = Sticker::create(picture);
        sticker->setPosition(centre);
        (parent ? parent : scene)->addChild(sticker);
        sticker->setTouchEnable(true);
        // The whole screen, so a release inside it asks for no deletion. Tests about deletion set
        // a smaller rect afterwards.
        sticker->setactiveRect(Rect(0, 0, 640, 960));
        // Counts the request and removes nothing, so the sticker stays in the scene until the test
        // takes it away.
        sticker->deleteFunction = [this](engine::Ref*) { ++deletes; };
        return sticker;
    }

    // The highlight is read as the visibility of the sticker's first child, so it depends on that
    // child staying at index 0.
    static bool highlighted(Sticker* sticker) { return sticker->getChildren().at(0)->isVisible(); }
    // A reference to the static flag of the class under test; the two sticker classes have one
    // each.
    static bool& held() { return Sticker::isHasDecoSelect; }
    // Goes through the transforms of all parents, so the result can be compared with a finger's
    // position even inside a scaled parent.
    static Vec2 pivotOnScreen(Sticker* sticker) {
        return sticker->convertToWorldSpace(sticker->getAnchorPointInPoints());
    }

    engine::Scene* scene = nullptr;
    std::string picture;
    std::vector<int> fellThrough;
    // Adds up over a whole test; a test that runs several cases sets it back to 0 for each.
    int deletes = 0;
};

// GoogleTest asks GetName() for the suffix of each typed suite. A further type in StickerKinds
// would need its own name here, as anything but DecoSprite is called NailDecoSprite.
struct StickerKindNames {
    template <class T>
    static std::string GetName(int) {
        return std::is_same<T, DecoSprite>::value ? "DecoSprite" : "NailDecoSprite";
    }
};

using StickerKinds = ::testing::Types<DecoSprite, NailDecoSprite>;
TYPED_TEST_SUITE(StickerSpriteTest, StickerKinds, StickerKindNames);

TYPED_TEST(StickerSpriteTest, OneFingerDragsItWithThePivotUnderTheFinger) {
    TypeParam* sticker = this->add(Vec2(300, 400));
    const Rect before = sticker->getBoundingBox();

    // The box spans 250 to 350 by 350 to 450, so the finger lands 70 points from its left and 80
    // from its bottom. On a 100 by 100 picture that is the anchor (0.7, 0.8), and the position has
    // to move along with the anchor to keep the box still.
    this->engine.touchBegan(Vec2(320, 430));
    EXPECT_TRUE(this->held());
    EXPECT_TRUE(this->highlighted(sticker));
    EXPECT_TRUE(sticker->getAnchorPoint().fuzzyEquals(Vec2(0.7f, 0.8f), 1e-4f));
    EXPECT_TRUE(sticker->getBoundingBox().origin.fuzzyEquals(before.origin, 1e-3f));  // it did not jump
    // The log lines are matched letter by letter, odd spelling included, so rewording them in the
    // sprites breaks this test.
    for (const char* line :
         {"touchBegan : pEventTouch->getTouches().size()1", "touchBegan : touch point count 0",
          "achorMagic : 70.000000,80.000000", "touchBegan : return valeue 1"}) {
        EXPECT_TRUE(this->engine.logContains(line)) << line;
    }

    this->engine.touchMoved(Vec2(370, 380));
    this->engine.touchMoved(Vec2(390, 300));
    // The pivot sits on the finger's last position, so the moves in between leave no drift.
    EXPECT_TRUE(this->pivotOnScreen(sticker).fuzzyEquals(Vec2(390, 300), 1e-3f));
    this->engine.touchEnded(Vec2(390, 300));
    EXPECT_FALSE(this->held());
    EXPECT_FALSE(this->highlighted(sticker));
    EXPECT_EQ(this->deletes, 0);
    EXPECT_TRUE(this->fellThrough.empty());
}

// Scale follows the distance between the fingers and rotation the direction from the first to the
// second, with clockwise positive. From 100 points apart to 110, straight up, gives 1.1 and -90
// degrees.
TYPED_TEST(StickerSpriteTest, TwoFingersPinchAndTurnItWithinItsScaleLimits) {
    struct Case {
        const char* name;
        float minScale, maxScale;
        Vec2 secondTo;  // the second finger starts 100 points right of the first, at (300, 400)
        float scale;
        float rotation;
    };
    // The limits cut the ratio of the distances: 300 / 100 = 3 stops at 1.2, and 10 / 100 = 0.1
    // stops at 0.3. In the last case the ratio is 1 and the minimum asks for 2, yet the result is
    // the maximum, 1.5.
    const Case cases[] = {
        {"grows and turns a quarter anticlockwise", 0.3f, 1.2f, Vec2(300, 510), 1.1f, -90.0f},
        {"stops at the maximum", 0.3f, 1.2f, Vec2(600, 400), 1.2f, 0.0f},
        {"stops at the minimum", 0.3f, 1.2f, Vec2(310, 400), 0.3f, 0.0f},
        {"turns clockwise", 0.3f, 1.2f, Vec2(300, 300), 1.0f, 90.0f},
        {"the maximum wins over a larger minimum", 2.0f, 1.5f, Vec2(400, 400), 1.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TypeParam* sticker = this->add(Vec2(300, 400));
        sticker->setMinScale(c.minScale);
        sticker->setMaxScale(c.maxScale);
        this->engine.touchBegan(Vec2(300, 400), 0);
        this->engine.touchBegan(Vec2(400, 400), 1);  // off the sticker: the second finger may land anywhere
        this->engine.touchMoved(c.secondTo, 1);
        EXPECT_NEAR(sticker->getScaleX(), c.scale, 1e-4f);
        EXPECT_NEAR(sticker->getScaleY(), c.scale, 1e-4f);
        EXPECT_NEAR(sticker->getRotation(), c.rotation, 1e-3f);
        EXPECT_TRUE(this->pivotOnScreen(sticker).fuzzyEquals(Vec2(300, 400), 1e-3f));  // the first finger's
        this->engine.touchEnded(c.secondTo, 1);
        this->engine.touchEnded(Vec2(300, 400), 0);
        EXPECT_FALSE(this->held());
        // Each case adds its sticker at the same place, so the old one has to go or it could take
        // the next case's touches.
        sticker->removeFromParent();
    }
    EXPECT_TRUE(this->fellThrough.empty());
}

TYPED_TEST(StickerSpriteTest, WhileOneIsHeldTouchesOnAnotherOfItsKindFallThrough) {
    TypeParam* first = this->add(Vec2(150, 400));
    TypeParam* second = this->add(Vec2(450, 400));
    this->engine.touchBegan(Vec2(150, 400), 0);
    // Without this second finger the touch on the other sticker would join the first one's pinch,
    // since a second finger may land anywhere, and nothing would fall through.
    this->engine.touchBegan(Vec2(160, 400), 1);  // the first now holds two fingers and takes no more

    this->engine.touchBegan(Vec2(450, 400), 2);
    this->engine.touchMoved(Vec2(500, 420), 2);
    // Exactly one entry, for id 2: touches 0 and 1 were claimed by the first sticker, and the move
    // of an unclaimed touch is not recorded.
    EXPECT_EQ(this->fellThrough, std::vector<int>{2});
    EXPECT_EQ(second->getPosition(), Vec2(450, 400));
    EXPECT_FALSE(this->highlighted(second));
    EXPECT_TRUE(this->highlighted(first));
}

TYPED_TEST(StickerSpriteTest, AStickerInsideAnInvisibleParentTakesNoTouch) {
    Node* hidden = Node::create();
    this->scene->addChild(hidden);
    // The sticker's own visible flag stays true, so the sticker has to look at its parents to
    // refuse the touch.
    hidden->setVisible(false);
    TypeParam* sticker = this->add(Vec2(300, 400), hidden);
    this->engine.touchBegan(Vec2(300, 400));
    EXPECT_EQ(this->fellThrough, std::vector<int>{0});
    EXPECT_FALSE(this->held());
    EXPECT_FALSE(this->highlighted(sticker));
}

TYPED_TEST(StickerSpriteTest, ReleaseOutsideTheActiveRectAsksForDeletionOnce) {
    struct Case {
        const char* name;
        Rect activeRect;
        Vec2 to;  // where the finger that picked it up at its centre (300, 400) lets go
        bool cancelled;
        int deletes;
    };
    // The sticker is held at its centre, so its box reaches 50 points around the release point. At
    // (350, 400) it ends at x = 400, where the rect begins, and touching counts as inside. The
    // default rect is a point at the origin: released at (50, 50) the box starts at x = 0 and
    // touches it, at (52, 50) it starts at x = 2 and misses it.
    const Case cases[] = {
        {"inside", Rect(200, 300, 300, 300), Vec2(300, 400), false, 0},
        {"touching the rect's edge", Rect(400, 350, 100, 100), Vec2(350, 400), false, 0},
        {"entirely outside", Rect(400, 350, 100, 100), Vec2(300, 400), false, 1},
        {"cancelled outside", Rect(400, 350, 100, 100), Vec2(300, 400), true, 0},
        {"default rect, box reaching the origin", Rect(), Vec2(50, 50), false, 0},
        {"default rect, box clear of the origin", Rect(), Vec2(52, 50), false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        this->deletes = 0;
        TypeParam* sticker = this->add(Vec2(300, 400));
        sticker->setactiveRect(c.activeRect);
        this->engine.touchBegan(Vec2(300, 400));
        this->engine.touchMoved(c.to);
        // A cancelled touch ends the hold but asks for no deletion, even with the box outside the
        // rect.
        if (c.cancelled) {
            this->engine.touchCancelled(c.to);
        } else {
            this->engine.touchEnded(c.to);
        }
        EXPECT_EQ(this->deletes, c.deletes);
        EXPECT_FALSE(this->held());
        sticker->removeFromParent();
    }
}

TYPED_TEST(StickerSpriteTest, AHeldStickerThatGoesLetsTheNextOneBeSelected) {
    struct Case {
        const char* name;
        // True when the removal frees the sticker; the test must then not use its pointer again.
        bool destroyed;
        void (*go)(TypeParam*);
    };
    const Case cases[] = {
        {"destroyed", true, [](TypeParam* sticker) { sticker->removeFromParent(); }},
        {"touch switched off", false, [](TypeParam* sticker) { sticker->setTouchEnable(false); }},
        {"taken off the stage", false,
         [](TypeParam* sticker) { sticker->removeFromParentAndCleanup(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TypeParam* going = this->add(Vec2(150, 400));
        TypeParam* next = this->add(Vec2(450, 400));
        this->engine.touchBegan(Vec2(150, 400), 0);
        // The other two cases look at the sticker afterwards, so they hold a reference that the
        // end of the loop gives back.
        if (!c.destroyed) {
            going->retain();
        }
        c.go(going);
        // The held flag is read after the pool is drained, when a sticker that nobody retains has
        // been destroyed.
        this->engine.drainPool();
        EXPECT_FALSE(this->held());

        // Touch 0 is still down here. The new sticker can be picked up only if the flag was
        // cleared when the old one went.
        this->engine.touchBegan(Vec2(450, 400), 1);
        EXPECT_TRUE(this->held());
        this->engine.touchEnded(Vec2(150, 400), 0);  // the old finger lifts: the new selection stays
        EXPECT_TRUE(this->held());
        EXPECT_TRUE(this->highlighted(next));
        this->engine.touchEnded(Vec2(450, 400), 1);
        EXPECT_FALSE(this->held());
        next->removeFromParent();
        // For a sticker that is still alive, losing the hold must also have switched off its
        // highlight.
        if (!c.destroyed) {
            EXPECT_FALSE(this->highlighted(going));
            going->removeFromParent();
            going->release();
        }
    }
}

TYPED_TEST(StickerSpriteTest, InsideAZoomedParentItStaysUnderTheFingerAndIsJudgedByItsScreenBox) {
    Node* zoomed = Node::create();
    zoomed->setScale(3.0f);
    this->scene->addChild(zoomed);
    TypeParam* sticker = this->add(Vec2(100, 100), zoomed);  // on the screen: 150..450 on both axes
    sticker->setactiveRect(Rect(470, 0, 100, 960));

    // 270 of the box's 300 screen points from its left and bottom, so the pivot goes to 0.9 of the
    // picture.
    this->engine.touchBegan(Vec2(420, 420));  // on the picture, beyond its unzoomed 100 points
    EXPECT_TRUE(this->held());
    this->engine.touchMoved(Vec2(440, 400));
    this->engine.touchMoved(Vec2(450, 390));
    EXPECT_TRUE(this->pivotOnScreen(sticker).fuzzyEquals(Vec2(450, 390), 1e-3f));
    // The move of 30 screen points to the right shifts the box to 180 to 480 and into the rect at
    // 470. Judged in the parent's coordinates the box would end at x = 160 and the sticker would
    // be deleted.
    this->engine.touchEnded(Vec2(450, 390));  // its screen box now reaches x = 480, into the rect
    EXPECT_EQ(this->deletes, 0);
}

// The sticker is mirrored in x by its own scale and in y by its parent's. Both flips swap the
// corners, so the rectangle must be put in order again for (250, 510) to be its lower left and its
// size to be positive.
TYPED_TEST(StickerSpriteTest, AMirroredStickerHasAViewRectOfPositiveSize) {
    Node* flipped = Node::create();
    flipped->setPosition(0, 960);
    flipped->setScaleY(-1.0f);
    this->scene->addChild(flipped);
    TypeParam* sticker = this->add(Vec2(300, 400), flipped);  // centred on (300, 560) on the screen
    sticker->setScaleX(-1.0f);
    const Rect view = sticker->getViewRect();
    EXPECT_TRUE(view.origin.fuzzyEquals(Vec2(250, 510), 1e-3f)) << view.origin.x << ", " << view.origin.y;
    EXPECT_NEAR(view.size.width, 100, 1e-3f);
    EXPECT_NEAR(view.size.height, 100, 1e-3f);
}

TYPED_TEST(StickerSpriteTest, SelectingCallsTheReorderFunctionAndOnlyADecoSpriteRestacksItself) {
    TypeParam* back = this->add(Vec2(250, 400));
    TypeParam* front = this->add(Vec2(330, 400));  // overlaps `back` from x = 280 to 300
    std::vector<engine::Ref*> reordered;
    for (TypeParam* sticker : {back, front}) {
        // Records the sender and restacks nothing, so a change in the stacking can come only from
        // the sprite itself.
        sticker->reorderFunction = [&reordered](engine::Ref* sender) { reordered.push_back(sender); };
    }
    this->engine.tap(Vec2(220, 400));  // `back` alone
    // Both stickers cover x = 290. A DecoSprite went to the front at the first tap and is hit
    // again; a NailDecoSprite still lies behind, so `front` gets the touch.
    this->engine.tap(Vec2(290, 400));  // the overlap
    const bool restacks = std::is_same<TypeParam, DecoSprite>::value;
    EXPECT_EQ(reordered, (std::vector<engine::Ref*>{back, restacks ? back : front}));
}

TYPED_TEST(StickerSpriteTest, AStickerRemovedAndAddedAgainStillDrags) {
    TypeParam* sticker = this->add(Vec2(300, 400));
    // Nobody else holds the sticker between its removal and the second addChild(), so this
    // reference keeps it alive.
    sticker->retain();
    sticker->removeFromParent();  // with its clean-up, as every removal in the game
    this->scene->addChild(sticker);
    sticker->release();
    EXPECT_TRUE(sticker->isTouchEnable());
    const Vec2 before = sticker->getPosition();
    this->engine.drag(Vec2(300, 400), Vec2(340, 430), 4);
    // Grabbed at its centre, the sticker keeps its anchor, so its position moves by exactly the
    // finger's way, (40, 30).
    EXPECT_TRUE((sticker->getPosition() - before).fuzzyEquals(Vec2(40, 30), 0.01f));
    EXPECT_TRUE(this->fellThrough.empty());

    // The other half of the rule: adding the sticker again restores the touch state it had, so one
    // switched off must stay off. The tap goes to (340, 430), where the drag left it.
    sticker->setTouchEnable(false);
    sticker->retain();
    sticker->removeFromParent();
    this->scene->addChild(sticker);
    sticker->release();
    this->engine.tap(Vec2(340, 430));
    EXPECT_EQ(this->fellThrough.size(), 1u) << "touch stays off when it was switched off";
}

TEST(StickerKinds, EachKindHasItsOwnHeldFlag) {
    // A plain TEST has no fixture, so it starts an engine of its own, with rendering switched on.
    engine::testing::TestEngineOptions options;
    options.rendering = true;
    engine::testing::TestEngine engine(options);
    engine::Scene* scene = engine.runScene();
    const std::string picture = sticker_pictures::solid(engine, "s.png", 100, 100, engine::Color4B::WHITE);
    NailDecoSprite* nail = NailDecoSprite::create(picture);
    DecoSprite* deco = DecoSprite::create(picture);
    nail->setPosition(150, 400);
    deco->setPosition(450, 400);
    scene->addChild(nail, 0);
    scene->addChild(deco, 1);  // asked first, so a held nail sticker cannot take its touch as a second finger
    nail->setTouchEnable(true);
    deco->setTouchEnable(true);

    engine.touchBegan(Vec2(150, 400), 0);
    engine.touchBegan(Vec2(450, 400), 1);
    EXPECT_TRUE(NailDecoSprite::isHasDecoSelect);
    EXPECT_TRUE(DecoSprite::isHasDecoSelect);
    // The stickers are let go one at a time, so each check shows that clearing one kind's flag
    // leaves the other's alone.
    engine.touchEnded(Vec2(450, 400), 1);
    EXPECT_FALSE(DecoSprite::isHasDecoSelect);
    EXPECT_TRUE(NailDecoSprite::isHasDecoSelect);
    engine.touchEnded(Vec2(150, 400), 0);
    EXPECT_FALSE(NailDecoSprite::isHasDecoSelect);
}

}  // namespace
