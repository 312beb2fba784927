// Shared set-up of the action tests: a fresh engine from the test kit running a scene with one node on
// stage. Time moves in frames of 1/60 s through the director's frame; frames of other lengths go straight
// to the director's action manager.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/LiveCounter.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"

namespace engine::testing_actions {

constexpr float FRAME = 1.0f / 60.0f;

// Frames of 1/60 s that make up `seconds`.
inline int framesFor(double seconds) {
    return static_cast<int>(std::lround(seconds * 60.0));
}

class ActionFixture : public engine::testing::EngineTest {
  protected:
    void SetUp() override {
        _nodesAtStart = liveCount<Node>();
        _scene = engine.runScene();
        _node = Node::create();
        _scene->addChild(_node);
    }

    ActionManager* manager() const { return Director::getInstance()->getActionManager(); }
    void frames(int count) { engine.step(count); }
    // One frame of `dt` seconds for the actions alone.
    void longFrame(float dt) { manager()->update(dt); }
    size_t running() const { return _node->getNumberOfRunningActions(); }

    long _nodesAtStart = 0;
    Scene* _scene = nullptr;
    Node* _node = nullptr;
};

}  // namespace engine::testing_actions
