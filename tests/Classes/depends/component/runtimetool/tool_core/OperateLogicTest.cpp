// The logic base through a registered tool: its particle made from the bean, shown at the action point while
// the tool is in use and parked otherwise; one loop sound at a time; the click sound on a tap; results held
// once each.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "engine/audio/AudioEngine.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/scene/Touch.h"
#include "tests/Classes/depends/component/runtimetool/tool_core/ToolCoreFixture.h"

namespace toolcore_test {
namespace {

using engine::AudioCall;
using engine::AudioEngine;
using engine::Vec2;

// Each test builds one tool with addBaseTool, then drives it by engine touches that reach the
// logic through the router, or calls the logic directly where a touch could not make the wanted
// sequence. What happened is read back from the particle node, the audio engine's record or the
// result list. That record is shared by the whole process, so SetUp empties it and effectCalls
// picks only the play and stop calls out of it. The holds and taps rely on the tool being
// registered, which addBaseTool does last.
class OperateLogicTest : public ToolCoreTest {
  protected:
    void SetUp() override {
        ToolCoreTest::SetUp();
        ZNAudioUtil::getInstance();  // its first use sets the engine's volumes
        AudioEngine::getInstance()->clearRecord();
    }

    // A tool at (200, 200) with the base logic and `bean`.
    Tool* addBaseTool(const ToolBean& bean) {
        Tool* tool = makeTool("base", "OperateLogic");
        tool->setPosition(Vec2(200, 200));
        content->addChild(tool);
        tool->setLogicData(bean);
        router->registerTool(tool);
        return tool;
    }
    std::string writeSound(const std::string& name) const {
        const std::string path = engine.writablePath() + name;
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // its path is handed to a bean.
        std::ofstream(path) << "sound";
        return path;
    }
    // Every effect call, in order.
    static std::vector<AudioCall> effectCalls() {
        std::vector<AudioCall> calls;
        for (const AudioCall& call : AudioEngine::getInstance()->getRecord()) {
            if (call.operation == "playEffect" || call.operation == "stopEffect") {
                calls.push_back(call);
            }
        }
        return calls;
    }
    // "operation" or "operation loop" of each call.
    static std::vector<std::string> describe(const std::vector<AudioCall>& calls) {
        std::vector<std::string> lines;
        for (const AudioCall& call : calls) {
            lines.push_back(call.operation + (call.loop ? " loop" : ""));
        }
        return lines;
    }
    // Holds the tool at `at` until its use starts.
    void holdTool(const Vec2& at = Vec2(200, 200)) {
        engine.touchBegan(at);
        // 18 frames make up the router's 0.3 s hold at 60 frames a second; one frame fewer would
        // leave the tool unused.
        engine.step(HOLD_FRAMES);
    }
};

TEST_F(OperateLogicTest, ABeansParticleIsMadeOnTheHostAndReplacedOnlyByAnotherFile) {
    ToolBean bean;
    bean.particle = "particle/star_2.plist";
    Tool* tool = addBaseTool(bean);
    OperateLogic* logic = tool->getLogic();
    ASSERT_NE(logic, nullptr);
    engine::ParticleSystem* first = logic->getParticle();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getParent(), content);
    EXPECT_EQ(first->getLocalZOrder(), 50);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(first->getPosition(), Vec2(-100, -100));

    // A weak pointer adds no reference, so it turns empty only when the particle is really
    // destroyed, not when it is merely hidden or detached.
    engine::WeakPtr<engine::ParticleSystem> watchFirst(first);
    bean.particle = "particle/unlock.plist";
    tool->setLogicData(bean);
    engine::ParticleSystem* second = logic->getParticle();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->getParent(), content);
    // The frame step lets references still waiting in the release pool go before the weak pointer
    // is read.
    engine.step();
    EXPECT_FALSE(watchFirst) << "the old particle left the host";

    // An empty name is no request to remove: the particle of the last named file stays.
    bean.particle.clear();
    tool->setLogicData(bean);
    EXPECT_EQ(logic->getParticle(), second);
}

TEST_F(OperateLogicTest, TheParticleShowsAtTheActionPointInTheHostsSpaceOnlyWhileInUse) {
    // The offset makes the host's space differ from world space: the tool at (200, 200) is touched
    // at (230, 240). With the layer at the origin, a mix-up of the two spaces would go unnoticed.
    content->setPosition(Vec2(30, 40));
    ToolBean bean;
    bean.particle = "particle/star_2.plist";
    Tool* tool = addBaseTool(bean);
    tool->setActionPoint(Vec2(1, 1));
    engine::ParticleSystem* particle = tool->getLogic()->getParticle();
    ASSERT_NE(particle, nullptr);

    holdTool(Vec2(230, 240));
    EXPECT_TRUE(particle->isVisible());
    EXPECT_EQ(content->convertToWorldSpace(particle->getPosition()), tool->getActionPos());

    // The hold has already started the use, so these moves check that the particle is placed again
    // as the tool is dragged, not just when it is first shown.
    engine.touchMoved(Vec2(300, 260));
    engine.touchMoved(Vec2(320, 280));
    EXPECT_EQ(content->convertToWorldSpace(particle->getPosition()), tool->getActionPos());

    engine.touchEnded(Vec2(320, 280));
    EXPECT_FALSE(particle->isVisible());
    EXPECT_EQ(particle->getPosition(), Vec2(-100, -100));
}

TEST_F(OperateLogicTest, OneLoopSoundPlaysAtATimeAndTheClickSoundOnceOnATap) {
    ToolBean bean;
    bean.soundLoop = writeSound("loop.mp3");
    bean.soundClick = writeSound("click.mp3");
    Tool* tool = addBaseTool(bean);
    OperateLogic* logic = tool->getLogic();

    // Up before any down only resets the id.
    logic->touchEnd(Vec2::ZERO);
    EXPECT_TRUE(effectCalls().empty());

    logic->touchDown(Vec2::ZERO);
    // A second down without an up must stop the first loop before starting its own, or the first
    // id would be lost and that loop could no longer be stopped.
    logic->touchDown(Vec2::ZERO);
    logic->touchEnd(Vec2::ZERO);
    EXPECT_EQ(logic->getLoopSoundId(), 0u);
    // The id is 0 by now, so this extra up must not add a fifth call to the four expected below.
    logic->touchEnd(Vec2::ZERO);
    const std::vector<AudioCall> calls = effectCalls();
    // An assertion that ends the test, because the lines below index calls 0 to 3.
    ASSERT_EQ(describe(calls),
              (std::vector<std::string>{"playEffect loop", "stopEffect", "playEffect loop", "stopEffect"}));
    EXPECT_EQ(calls[0].path, bean.soundLoop);
    // The pairs show which sound each stop meant: the first stop names the first loop, the last
    // stop names the second.
    EXPECT_EQ(calls[1].id, calls[0].id);
    EXPECT_EQ(calls[3].id, calls[2].id);
    EXPECT_NE(calls[2].id, calls[0].id);

    AudioEngine::getInstance()->clearRecord();
    engine.tap(Vec2(200, 200));
    // A tap never starts the use, so the single entry has no " loop" and no stop follows it.
    ASSERT_EQ(describe(effectCalls()), (std::vector<std::string>{"playEffect"}));
    EXPECT_EQ(effectCalls()[0].path, bean.soundClick);

    // The logic reads the tool's own bean: a change made through the tool reaches its next tap.
    tool->getToolBean()->soundClick = writeSound("other.mp3");
    engine.tap(Vec2(200, 200));
    // The record still holds the first tap's click, so the newest call is the one to compare.
    EXPECT_EQ(effectCalls().back().path, tool->getToolBean()->soundClick);
}

TEST_F(OperateLogicTest, ABeanWithoutParticleOrSoundsMakesNothingSeenOrHeard) {
    Tool* tool = addBaseTool(ToolBean());
    // Counted after the tool was added, so a difference later could only come from a node made
    // during use or tap.
    const size_t contentChildren = content->getChildrenCount();
    holdTool();
    engine.touchEnded(Vec2(200, 200));
    engine.tap(Vec2(200, 200));
    EXPECT_EQ(tool->getLogic()->getParticle(), nullptr);
    EXPECT_EQ(content->getChildrenCount(), contentChildren);
    EXPECT_TRUE(effectCalls().empty());
}

TEST_F(OperateLogicTest, ResultsHoldEachNodeOnceAndTheBaseClearsNothing) {
    OperateLogic* logic = OperateLogic::create();
    engine::Node* node = engine::Node::create();
    logic->addResult(node);
    logic->addResult(node);
    logic->clearResults();
    EXPECT_EQ(logic->getLogicResults().size(), 1u);
    // One reference belongs to the release pool and one to the result list; a second entry for the
    // same node would make it 3. Clearing in the base leaves the list as it was, hence the size of
    // 1 above.
    EXPECT_EQ(node->getReferenceCount(), 2u);
}

}  // namespace
}  // namespace toolcore_test
