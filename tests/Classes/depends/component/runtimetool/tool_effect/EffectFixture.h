// Shared set-up of the tool animations' tests (the framework's and the game's): the tool engine's fixture
// with every animation registered, a tool of known geometry, the state of its three sprites as one value
// that can be compared and described, and the table case of one animation's final state.
//
// The tool is the star (64 x 64) with the check as its select picture (48 x 48) and the green button as its
// use picture (180 x 70), dragged by the point (0.25, 0.2) of the use picture, standing at (200, 300) on the
// content layer: its own space starts at world (168, 268).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <typeindex>
#include <vector>

#include "component/effect/GameRuntimes.h"
#include "depends/component/runtimetool/tool_effect/FrameworkRuntimes.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Touch.h"
#include "tests/Classes/depends/component/runtimetool/tool_core/ToolCoreFixture.h"

namespace tooleffect_test {

using engine::Vec2;

// World and tool-space points of the fixture's tool (see the file's head).
inline const Vec2 TOOL_POSITION{200, 300};
inline const Vec2 DRAG_POINT{0.25f, 0.2f};
inline const Vec2 CENTRE{32, 32};
inline const Vec2 TOUCH_WORLD{500, 700};
// TOUCH_WORLD in the tool's space.
inline const Vec2 TOUCH{332, 432};
// The window's middle (320, 480) in the tool's space.
inline const Vec2 MIDDLE{152, 212};
// The origins of a tool in use (see wornTool).
inline const Vec2 NORMAL_ORIGIN{32, 32};
inline const Vec2 SELECT_ORIGIN{40, 50};
inline const Vec2 USE_ORIGIN{20, 10};

// U's anchor is the drag point (0.25, 0.2) of the 180 x 70 use picture: its position is the point 45 points
// right of and 14 points above its lower-left corner. The tool is 64 x 64 and S (48 x 48) is anchored at its
// centre.
inline const Vec2 USE_RIGHT_EDGE{64, 14};  // U's anchor on the tool's right edge, U's bottom on the bottom
inline const Vec2 USE_PAST_RIGHT_EDGE{114, 14};   // U's left edge 5 points right of the tool's right edge
inline const Vec2 USE_CENTRED{-13, 11};           // U's centre on the tool's centre
inline const Vec2 USE_TOP_ON_TOP{-13, 8};         // U's top centre on the tool's top centre
inline const Vec2 USE_BOTTOM_ON_BOTTOM{-13, 14};  // U's bottom centre on the tool's bottom centre
inline const Vec2 SELECT_TOP_ON_TOP{32, 40};      // S's top centre on the tool's top centre
// Where the parked use starts send S and N.
inline const Vec2 SELECT_LIFTED = SELECT_ORIGIN + Vec2(0, 40);
inline const Vec2 NORMAL_SUNK = NORMAL_ORIGIN + Vec2(0, -5);

// Every name the framework registers, in its registration order.
inline const std::vector<std::string> FRAMEWORK_NAMES = {
    "Default_1",         "Default_2",       "Default_3",       "Default_4",       "DefaultShadow_1",
    "DefaultShadow_3",   "DefaultShadow_4", "DefaultShadow_6", "DefaultShadow_7", "DefaultNext",
    "BeforeEffect_None", "Before_1",        "Before_2",        "BeforeEffect_3",  "Before_3",
    "Before_4",          "BeforeNext",      "Click_1",         "Click_2",         "Click_3",
    "Click_4",           "Using_1",         "Using_2",         "Using_3",         "Using_4",
    "Using_5",           "Using_6",         "UsingShadow_3",   "UsingShadow_4",   "UsingShadow_5",
    "UsingShadow_6",     "UsingShadow_7",   "UsingShadow_8",   "UsingShadow_9",   "UsingShadow_10",
    "UsingShadow_11",    "UsingShadow_12",  "ClickShadow_1",   "ClickShadow_2",   "ClickShadow_3",
    "UsingShadow_13",    "After_4",         "After_1",         "After_2",         "After_3",
    "After_5",           "After_6",         "AfterShadow_1",   "AfterShadow_2",   "AfterShadow_4",
    "AfterNext",         "AfterShadow_5"};

// Every name the game registers, in its registration order.
inline const std::vector<std::string> GAME_NAMES = {
    "DefaultEyeMask_1",   "UsingEyeMask_1",    "ClickEyeMask_1",       "AfterEyeMask_1",
    "Default_Shower",     "After_Shower",      "Click_Shower",         "Click_Painting",
    "Using_Painting",     "Using_Blusher",     "UsingShadow_Stone",    "Default_Oil",
    "Click_Oil",          "After_Oil",         "UsingShadow_Oil",      "DefaultShadow_2",
    "UsingShadow_10_Ext", "UsingShadow_6_Ext", "AfterShadow_4_Ext",    "DefaultNext_Ext",
    "DefaultLipGross",    "UsingLipGross",     "UsingShadow_5_Lashes", "AfterShadow_delay"};

// Frames stepped before a final state is read: every finite movement of every animation is over by then.
inline constexpr int SETTLE_FRAMES = 180;

// What the tests read of one sprite.
struct SpriteState {
    bool visible = true;
    int opacity = 255;
    Vec2 position;
    float rotation = 0;
    float scale = 1;
    Vec2 anchor;
    int z = 0;
    // An endless movement the sprite is expected to keep: a swing of this amplitude (the rotation anywhere
    // within it), or a blink down to this opacity (the opacity anywhere from it to 255). Captured states
    // instead record whether the sprite still runs an action.
    float swing = 0;
    int blinkLow = -1;
    bool moving = false;
};

// The tool's three sprites (n, s, u: normal, select, use), its origins and whether it is the router's active
// tool.
struct ToolState {
    SpriteState n;
    SpriteState s;
    SpriteState u;
    Vec2 originDefault;
    Vec2 originSelect;
    Vec2 originUse;
    bool active = false;
    bool toolMoving = false;
};

// What the use starts that park the tool leave: U at `use`, S lifted and swinging, N sunk and faded out.
inline void parkedAt(ToolState& e, const Vec2& use) {
    e.u.position = use;
    e.s.visible = e.u.visible = true;
    e.s.position = SELECT_LIFTED;
    e.s.swing = 20;
    e.n.position = NORMAL_SUNK;
    e.n.opacity = 0;
}

inline SpriteState captureSprite(const engine::Sprite* sprite) {
    SpriteState state;
    state.visible = sprite->isVisible();
    state.opacity = sprite->getOpacity();
    state.position = sprite->getPosition();
    state.rotation = sprite->getRotation();
    state.scale = sprite->getScaleX();
    state.anchor = sprite->getAnchorPoint();
    state.z = sprite->getLocalZOrder();
    state.moving = sprite->getNumberOfRunningActions() > 0;
    return state;
}

inline ToolState capture(const Tool* tool) {
    ToolState state;
    state.n = captureSprite(tool->getNormalSprite());
    state.s = captureSprite(tool->getSelectSprite());
    state.u = captureSprite(tool->getUseSprite());
    state.originDefault = tool->getOriginDefault();
    state.originSelect = tool->getOriginSelect();
    state.originUse = tool->getOriginUse();
    state.active = ToolManager::getInstance()->isActive(tool);
    state.toolMoving = tool->getNumberOfRunningActions() > 0;
    return state;
}

inline std::string text(const Vec2& point) {
    std::ostringstream out;
    out << "(" << point.x << ", " << point.y << ")";
    return out.str();
}

// Every way `actual` differs from `expected`, one line each; empty when they agree.
inline std::string differences(const ToolState& expected, const ToolState& actual) {
    std::ostringstream out;
    auto point = [&out](const std::string& what, const Vec2& want, const Vec2& got) {
        if (!want.fuzzyEquals(got, 0.01f)) {
            out << what << " is " << text(got) << ", expected " << text(want) << "\n";
        }
    };
    auto sprite = [&](const std::string& name, const SpriteState& want, const SpriteState& got) {
        if (want.visible != got.visible) {
            out << name << (got.visible ? " is shown" : " is hidden") << "\n";
        }
        if (want.blinkLow >= 0 ? (got.opacity < want.blinkLow || !got.moving) : want.opacity != got.opacity) {
            out << name << " opacity is " << got.opacity << ", expected "
                << (want.blinkLow >= 0 ? "a blink from " + std::to_string(want.blinkLow)
                                       : std::to_string(want.opacity))
                << "\n";
        }
        point(name + " position", want.position, got.position);
        if (want.swing > 0 ? (std::fabs(got.rotation) > want.swing + 0.01f || !got.moving)
                           : std::fabs(want.rotation - got.rotation) > 0.01f) {
            out << name << " rotation is " << got.rotation << ", expected "
                << (want.swing > 0 ? "a swing of " + std::to_string(want.swing)
                                   : std::to_string(want.rotation))
                << "\n";
        }
        if (std::fabs(want.scale - got.scale) > 0.001f) {
            out << name << " scale is " << got.scale << ", expected " << want.scale << "\n";
        }
        point(name + " anchor", want.anchor, got.anchor);
        if (want.z != got.z) {
            out << name << " z-order is " << got.z << ", expected " << want.z << "\n";
        }
        if (want.swing <= 0 && want.blinkLow < 0 && got.moving) {
            out << name << " still moves\n";
        }
    };
    sprite("N", expected.n, actual.n);
    sprite("S", expected.s, actual.s);
    sprite("U", expected.u, actual.u);
    point("normal origin", expected.originDefault, actual.originDefault);
    point("select origin", expected.originSelect, actual.originSelect);
    point("use origin", expected.originUse, actual.originUse);
    if (expected.active != actual.active) {
        out << (actual.active ? "the tool is the active tool\n" : "the tool is not the active tool\n");
    }
    if (actual.toolMoving) {
        out << "the tool node still moves\n";
    }
    return out.str();
}

// One row of a final-state table: an animation run once on the fixture's tool, the seconds it locks the
// tool for, and what differs afterwards from the state it started from. By default it runs on a tool in use
// (see wornTool) that holds the touch at TOUCH_WORLD, with activeTouch false, not parked as the active tool.
struct EffectCase {
    std::string name;
    std::string effect;
    // On the tool as it was made (the rest animations), whose origins it records.
    bool fresh = false;
    // Animations run first, at once, on the tool (a rest animation the member relies on, ...).
    std::vector<std::string> before;
    bool touch = true;
    bool activeTouch = false;
    bool parked = false;
    bool useHidden = false;
    float lockSeconds = 0;
    std::optional<bool> endsActive;
    std::function<void(ToolState&)> change = [](ToolState&) {};
    // The one line the run writes to the log, if any.
    std::string log;

    EffectCase named(const std::string& suffix) const {
        EffectCase c = *this;
        c.name += "_" + suffix;
        return c;
    }
    EffectCase atRest() const {
        EffectCase c = *this;
        c.fresh = true;
        return c;
    }
    EffectCase after(std::vector<std::string> first) const {
        EffectCase c = *this;
        c.before = std::move(first);
        return c;
    }
    EffectCase withoutTouch() const {
        EffectCase c = named("withoutTouch");
        c.touch = false;
        return c;
    }
    EffectCase onActiveTouch() const {
        EffectCase c = named("onActiveTouch");
        c.activeTouch = true;
        return c;
    }
    EffectCase onParkedTool() const {
        EffectCase c = named("onParkedTool");
        c.parked = true;
        return c;
    }
    EffectCase useHiddenBefore() const {
        EffectCase c = named("useHidden");
        c.useHidden = true;
        return c;
    }
    EffectCase locks(float seconds) const {
        EffectCase c = *this;
        c.lockSeconds = seconds;
        return c;
    }
    EffectCase parks(bool active = true) const {
        EffectCase c = *this;
        c.endsActive = active;
        return c;
    }
    EffectCase logs(const std::string& line) const {
        EffectCase c = *this;
        c.log = line;
        return c;
    }
    // On the parked tool, a touch on the tool itself ends the active state: the router runs the release
    // animation of the unregistered test tool, which has none, and says so.
    EffectCase leavesTheActiveState() const { return onParkedTool().parks(false).logs("无效的效果下标:0"); }
    EffectCase changes(std::function<void(ToolState&)> what) const {
        EffectCase c = *this;
        c.change = std::move(what);
        return c;
    }
};

// The rows of several tables, in order.
inline std::vector<EffectCase> joined(std::initializer_list<std::vector<EffectCase> (*)()> tables) {
    std::vector<EffectCase> all;
    for (auto table : tables) {
        for (EffectCase& c : table()) {
            all.push_back(std::move(c));
        }
    }
    return all;
}

// Whether the rows cover exactly the animations `names`.
inline bool coversExactly(const std::vector<EffectCase>& rows, const std::vector<std::string>& names) {
    std::set<std::string> covered;
    for (const EffectCase& c : rows) {
        covered.insert(c.effect);
    }
    return covered == std::set<std::string>(names.begin(), names.end());
}

// gtest prints a failing case by its name.
inline void PrintTo(const EffectCase& c, std::ostream* out) {
    *out << c.name;
}

inline EffectCase effectCase(const std::string& effect) {
    EffectCase c;
    c.name = effect;
    c.effect = effect;
    return c;
}

// The animations of a registered tool, by state.
struct ToolAnimations {
    std::string rest = "Default_1";
    std::string pickUp = "BeforeEffect_None";
    std::string useStart = "Using_1";
    std::string release = "After_3";
    std::string tap = "Click_3";
};

class ToolEffectTest : public toolcore_test::ToolCoreTest {
  protected:
    void SetUp() override {
        ToolCoreTest::SetUp();
        registerFrameworkRuntimes(RuntimeFactory::getInstance());
        registerGameRuntimes(RuntimeFactory::getInstance());
    }

    // The fixture's tool as it was made, on the content layer, not registered with the router.
    Tool* freshTool() {
        Tool* tool = Tool::create(toolcore_test::STAR, toolcore_test::CHECK, toolcore_test::BUTTON);
        tool->setDragPoint(DRAG_POINT);
        tool->setPosition(TOOL_POSITION);
        content->addChild(tool);
        return tool;
    }
    // The fixture's tool in the middle of a use, every sprite away from its origin: the origins
    // NORMAL_ORIGIN, SELECT_ORIGIN and USE_ORIGIN; N shown at opacity 90 at (30, 26); S shown at opacity 60
    // at (35, 70), turned by 12; U shown (or hidden) at opacity 200 at (100, 150), turned by -30 and scaled
    // by 1.2.
    Tool* wornTool(bool useHidden = false) {
        Tool* tool = freshTool();
        engine::Sprite* n = tool->getNormalSprite();
        engine::Sprite* s = tool->getSelectSprite();
        engine::Sprite* u = tool->getUseSprite();
        n->setPosition(NORMAL_ORIGIN);
        s->setPosition(SELECT_ORIGIN);
        u->setPosition(USE_ORIGIN);
        tool->saveOriginPos();
        n->setOpacity(90);
        n->setPosition(Vec2(30, 26));
        s->setVisible(true);
        s->setOpacity(60);
        s->setPosition(Vec2(35, 70));
        s->setRotation(12);
        u->setVisible(!useHidden);
        u->setOpacity(200);
        u->setPosition(Vec2(100, 150));
        u->setRotation(-30);
        u->setScale(1.2f);
        return tool;
    }
    // The fixture's tool tagged "T", with the animations named (rest, pick-up, use start, release, tap) and
    // the journaling logic, registered with the router (which runs its rest animation).
    Tool* registeredTool(const ToolAnimations& names) {
        Tool* tool = freshTool();
        tool->setToolTag("T");
        tool->setDefaultState(router->addDefaultEffect(names.rest));
        tool->setBeforeState(router->addBeforeEffect(names.pickUp));
        tool->setUsingState(router->addUsingEffect(names.useStart));
        tool->setAfterState(router->addAfterEffect(names.release));
        tool->setClickState(router->addClickEffect(names.tap));
        tool->setLogicCode(router->addLogic("JournalLogic"));
        router->registerTool(tool);
        return tool;
    }
    // Makes a touch at `world` the tool's current touch, as the router does before a pick-up or use start.
    void giveTouch(Tool* tool, const Vec2& world) {
        auto* touch = new engine::Touch();
        touch->setTouchInfo(0, world);
        tool->setCurrentTouch(touch);
        touch->release();
    }
    // Runs a new instance of the animation registered as `name` on the tool.
    void run(const std::string& name, Tool* tool, bool activeTouch = false) {
        Effect* effect = RuntimeFactory::getInstance()->createEffect(name);
        ASSERT_NE(effect, nullptr) << name << " is not registered as an animation";
        effect->execute(tool, activeTouch);
    }

    // Makes each named animation twice: every name gives a fresh instance each time, held only by the
    // release pool, and every name its own class.
    void expectFreshInstancesOfDistinctClasses(const std::vector<std::string>& names) {
        RuntimeFactory* factory = RuntimeFactory::getInstance();
        std::set<std::type_index> classes;
        for (const std::string& name : names) {
            Effect* first = factory->createEffect(name);
            Effect* second = factory->createEffect(name);
            ASSERT_NE(first, nullptr) << name;
            EXPECT_NE(first, second) << name;
            EXPECT_EQ(first->getReferenceCount(), 1u) << name << " is held only by the release pool";
            classes.insert(typeid(*first));
        }
        EXPECT_EQ(classes.size(), names.size());
    }

    // Runs the case and checks its lock window and its final state.
    void checkFinalState(const EffectCase& c) {
        Tool* tool = c.fresh ? freshTool() : wornTool(c.useHidden);
        if (c.touch) {
            giveTouch(tool, TOUCH_WORLD);
        }
        for (const std::string& first : c.before) {
            run(first, tool);
        }
        if (c.parked) {
            router->enterActive(tool);
        }
        ToolState expected = capture(tool);
        expected.n.moving = expected.s.moving = expected.u.moving = false;
        c.change(expected);
        if (c.fresh && c.before.empty()) {
            expected.originDefault = expected.n.position;
            expected.originSelect = expected.s.position;
            expected.originUse = expected.u.position;
        }
        expected.active = c.endsActive.value_or(c.parked);

        run(c.effect, tool, c.activeTouch);
        EXPECT_EQ(tool->isActionLock(), c.lockSeconds > 0) << "right after execute";
        int unlockedAt = tool->isActionLock() ? -1 : 0;
        for (int frame = 1; frame <= SETTLE_FRAMES; ++frame) {
            engine.step();
            if (unlockedAt < 0 && !tool->isActionLock()) {
                unlockedAt = frame;
            }
            if (c.lockSeconds <= 0) {
                ASSERT_FALSE(tool->isActionLock()) << "locked at frame " << frame;
            }
        }
        if (c.lockSeconds > 0) {
            EXPECT_NEAR(unlockedAt, std::lround(c.lockSeconds * 60), 1) << "frames of the lock";
        }
        EXPECT_EQ(differences(expected, capture(tool)), "");
        if (c.log.empty()) {
            EXPECT_EQ(engine.logLines(), std::vector<std::string>{});
        } else {
            EXPECT_EQ(engine.logLines(), std::vector<std::string>{c.log});
        }
    }
};

}  // namespace tooleffect_test
