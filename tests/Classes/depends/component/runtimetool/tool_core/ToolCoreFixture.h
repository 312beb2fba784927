// Shared set-up of the tool engine's tests: a drawing engine (tools are pictures), an activity stand-in (a
// scene with a content layer and the tool router attached under it at z-order 49), and animations and a
// logic of the test's own, registered with the real runtime factory, that write what ran into one journal.
// The router is a process-wide instance; every test ends by dropping it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "depends/component/runtimetool/tool_core/Effect.h"
#include "depends/component/runtimetool/tool_core/OperateLogic.h"
#include "depends/component/runtimetool/tool_core/RuntimeFactory.h"
#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"

namespace toolcore_test {

using Journal = std::vector<std::string>;

// What the journaling animations, logic and the fixture's callbacks wrote, in order.
inline Journal& journal() {
    static Journal lines;
    return lines;
}

inline void note(const std::string& what, const Tool* tool, bool activeTouch = false) {
    journal().push_back(what + ":" + (tool ? const_cast<Tool*>(tool)->getToolTag() : "null") +
                        (activeTouch ? "*" : ""));
}

// The five states' animations of the tests: "<state>:<tag>", with "*" when the touch drives the active tool.
enum class State { DEFAULT, BEFORE, USING, AFTER, CLICK };

template <State S>
class JournalEffect : public Effect {
  public:
    ENGINE_CREATE_FUNC(JournalEffect)
    void execute(Tool* tool, bool activeTouch) override {
        static const char* const names[] = {"default", "before", "using", "after", "click"};
        note(names[static_cast<int>(S)], tool, activeTouch);
    }
};

// A logic that does what the base does and writes "down", "move", "up" and "tap" with the tool's tag.
class JournalLogic : public OperateLogic {
  public:
    ENGINE_CREATE_FUNC(JournalLogic)
    void touchDown(const engine::Vec2& point) override {
        OperateLogic::touchDown(point);
        note("down", getTool());
    }
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override {
        OperateLogic::touchMove(previous, current);
        note("move", getTool());
        moves.push_back({previous, current});
    }
    void touchEnd(const engine::Vec2& point) override {
        OperateLogic::touchEnd(point);
        note("up", getTool());
    }
    void touchClick(const engine::Vec2& point) override {
        OperateLogic::touchClick(point);
        note("tap", getTool());
    }
    std::vector<std::pair<engine::Vec2, engine::Vec2>> moves;
};

// Frames of the router's 0.3 s hold.
inline constexpr int HOLD_FRAMES = 18;

// Pictures of the asset pack the tests build tools from.
inline constexpr const char* STAR = "res/ui/star.png";         // 64 x 64
inline constexpr const char* CHECK = "res/ui/check_bg.png";    // 48 x 48
inline constexpr const char* BUTTON = "res/ui/btn_green.png";  // 180 x 70

inline void registerJournalRuntimes() {
    RuntimeFactory* factory = RuntimeFactory::getInstance();
    factory->registRuntime<JournalEffect<State::DEFAULT>>("JournalDefault");
    factory->registRuntime<JournalEffect<State::BEFORE>>("JournalBefore");
    factory->registRuntime<JournalEffect<State::USING>>("JournalUsing");
    factory->registRuntime<JournalEffect<State::AFTER>>("JournalAfter");
    factory->registRuntime<JournalEffect<State::CLICK>>("JournalClick");
    factory->registRuntime<JournalLogic>("JournalLogic");
}

class ToolCoreTest : public engine::testing::RenderingTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(engine.hasRendering()) << "no headless GL context on this machine";
        journal().clear();
        registerJournalRuntimes();
        scene = engine.runScene();
        content = engine::Layer::create();
        scene->addChild(content, 50);
        router = ToolManager::getInstance();
        router->registerManager(content, 49);
    }
    void TearDown() override { ToolManager::releaseManager(); }

    // A tool of the star picture (64 x 64) tagged `tag`, with the journaling animations and logic, at
    // `position` in `parent` (the content layer when null), registered with the router.
    Tool* addTool(const std::string& tag, const engine::Vec2& position, engine::Node* parent = nullptr) {
        Tool* tool = makeTool(tag);
        tool->setPosition(position);
        (parent ? parent : content)->addChild(tool);
        router->registerTool(tool);
        return tool;
    }
    Tool* makeTool(const std::string& tag, const std::string& logic = "JournalLogic") {
        Tool* tool = Tool::create(STAR, CHECK, BUTTON);
        tool->setToolTag(tag);
        tool->setDefaultState(router->addDefaultEffect("JournalDefault"));
        tool->setBeforeState(router->addBeforeEffect("JournalBefore"));
        tool->setUsingState(router->addUsingEffect("JournalUsing"));
        tool->setAfterState(router->addAfterEffect("JournalAfter"));
        tool->setClickState(router->addClickEffect("JournalClick"));
        tool->setLogicCode(router->addLogic(logic));
        return tool;
    }
    // Binds all six callbacks to journal entries; `mayUse` answers the may-use question.
    void journalCallbacks(std::function<bool(Tool*)> mayUse = nullptr) {
        router->setToolBeginCallback([](Tool* t) { note("begin", t); });
        router->setToolMoveCallback([](Tool* t) { note("moved", t); });
        router->setToolEndCallback([](Tool* t) { note("end", t); });
        router->setToolClickCallback([](Tool* t) { note("clicked", t); });
        router->setToolNotUseCallback([](Tool* t) { note("refused", t); });
        if (mayUse) {
            router->setTouchToolCallback(std::move(mayUse));
        }
    }
    // The journal without the entries that start with `prefix`.
    static Journal journalWithout(const std::string& prefix) {
        Journal kept;
        for (const std::string& line : journal()) {
            if (line.rfind(prefix, 0) != 0) {
                kept.push_back(line);
            }
        }
        return kept;
    }

    engine::Scene* scene = nullptr;
    engine::Layer* content = nullptr;
    ToolManager* router = nullptr;
};

}  // namespace toolcore_test
