// The scene helper's delayed calls: a timer node under the target that waits, calls and removes itself.
#include "component/helper/NodeHelperDelay.h"

#include <utility>

#include "component/helper/NodeHelperInternal.h"
#include "engine/base/Log.h"
#include "engine/base/Vector.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Actions.h"

using engine::Chance;
using engine::Node;
using node_helper_detail::targetOrRunningScene;

// Delays a call by running a sequence on an empty child node: wait, call, remove that child. The
// identifier is drawn first and is returned even when the call is dropped for want of a parent. It
// is not stored or tied to the timer, so it cannot be used here to find or cancel the call.
std::string NodeHelperDelay::delayInvoked(float seconds, std::function<void()> function, Node* node) {
    const std::string identifier = randomUUID(false);
    Node* parent = targetOrRunningScene(node);
    if (parent == nullptr) {
        engine::log("A delayed call was dropped: there is no node and no running scene to bind it to.");
        return identifier;
    }
    Node* timer = Node::create();
    parent->addChild(timer);
    engine::Vector<engine::FiniteTimeAction*> steps;
    // A negative or NaN delay fails the comparison and becomes 0.
    steps.pushBack(engine::DelayTime::create(seconds > 0.0f ? seconds : 0.0f));
    // An empty function adds no call step; the timer still waits and removes itself.
    if (function) {
        steps.pushBack(engine::CallFunc::create(std::move(function)));
    }
    steps.pushBack(engine::RemoveSelf::create(true));
    timer->runAction(engine::Sequence::create(steps));
    return identifier;
}

std::string NodeHelperDelay::randomUUID(bool lowerCase) {
    const char base = lowerCase ? 'a' : 'A';
    std::string identifier(36, '-');
    // The four dash positions are skipped without a draw, so one identifier takes 32 random
    // numbers. A draw of 27 gives 27 % 26 = 1, the letter B in upper case.
    for (size_t i = 0; i < identifier.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            continue;
        }
        identifier[i] = static_cast<char>(base + Chance::rand() % 26);
    }
    return identifier;
}
