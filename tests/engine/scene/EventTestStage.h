// Shared set-up of the event tests: a fresh engine from the test kit (640x960 view) running an empty scene,
// finger reports in screen pixels or at world points through the view's real path, and a recorder for
// listener calls.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerTouch.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"

namespace engine::testing_events {

// "(x,y)" with the given number of decimals.
inline std::string pointText(const Vec2& p, int decimals = 0) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.*f,%.*f)", decimals, static_cast<double>(p.x), decimals,
                  static_cast<double>(p.y));
    return text;
}

class EventStage : public engine::testing::EngineTest {
  protected:
    void SetUp() override {
        _view = engine.view();
        _scene = Scene::create();
        engine.director()->runWithScene(_scene);
    }

  public:
    // The helpers are public so that tables of cases can build their scenes through them.
    EventDispatcher* dispatcher() const { return Director::getInstance()->getEventDispatcher(); }
    // Drops the pool's references, so that a node removed from the tree is destroyed at once.
    void drainPool() { engine.drainPool(); }

    enum class Phase { BEGIN, MOVE, END, CANCEL };
    // One finger report in screen pixels, as the platform sends it.
    void sendScreen(Phase phase, intptr_t id, const Vec2& screen) {
        intptr_t ids[] = {id};
        float xs[] = {screen.x};
        float ys[] = {screen.y};
        switch (phase) {
            case Phase::BEGIN:
                _view->handleTouchesBegin(1, ids, xs, ys);
                break;
            case Phase::MOVE:
                _view->handleTouchesMove(1, ids, xs, ys);
                break;
            case Phase::END:
                _view->handleTouchesEnd(1, ids, xs, ys);
                break;
            case Phase::CANCEL:
                _view->handleTouchesCancel(1, ids, xs, ys);
                break;
        }
    }
    void touchBegin(const Vec2& world, intptr_t id = 1) { sendScreen(Phase::BEGIN, id, toScreen(world)); }
    void touchMove(const Vec2& world, intptr_t id = 1) { sendScreen(Phase::MOVE, id, toScreen(world)); }
    void touchEnd(const Vec2& world, intptr_t id = 1) { sendScreen(Phase::END, id, toScreen(world)); }
    void touchCancel(const Vec2& world, intptr_t id = 1) { sendScreen(Phase::CANCEL, id, toScreen(world)); }
    Vec2 toScreen(const Vec2& world) const { return _view->convertWorldToScreen(world); }
    void tap(const Vec2& world = Vec2(320, 480)) {
        touchBegin(world);
        touchEnd(world);
    }

    // A one-by-one listener bound to `node` that records "<name>" when asked to claim and "<name>:moved",
    // ":ended", ":cancelled" for the later phases.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim, bool swallow) {
        auto* listener = recordingListener(name, claim, swallow);
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }
    EventListenerTouchOneByOne* listenFixed(int priority, const std::string& name, bool claim, bool swallow) {
        auto* listener = recordingListener(name, claim, swallow);
        dispatcher()->addEventListenerWithFixedPriority(listener, priority);
        return listener;
    }
    EventListenerTouchOneByOne* recordingListener(const std::string& name, bool claim, bool swallow) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        listener->onTouchBegan = [this, name, claim](Touch*, Event*) {
            _calls.push_back(name);
            return claim;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { _calls.push_back(name + ":moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { _calls.push_back(name + ":ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { _calls.push_back(name + ":cancelled"); };
        return listener;
    }
    // The recorded calls joined by commas, then forgotten.
    std::string calls() {
        std::string joined;
        for (const std::string& call : _calls) {
            joined += (joined.empty() ? "" : ",") + call;
        }
        _calls.clear();
        return joined;
    }

    Node* child(Node* parent, int z = 0) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }

    GLView* _view = nullptr;
    Scene* _scene = nullptr;
    std::vector<std::string> _calls;
};

}  // namespace engine::testing_events
