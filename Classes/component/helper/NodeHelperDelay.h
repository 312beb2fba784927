// The scene helper's delayed calls (part of NodeHelper): a function called after a delay, bound to the life
// of a node, and the identifiers the calls answer. Engine thread only.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
}  // namespace engine

class NodeHelperDelay {
  public:
    // Calls function in the first frame after `seconds` have passed on a timer node added to node (the
    // running scene when null). Never synchronous, also for 0; paused while the node is off stage; dropped
    // when the node is removed first. With no node and no running scene nothing is ever called. Answers a
    // fresh identifier from randomUUID(false), drawn before anything else.
    std::string delayInvoked(float seconds, std::function<void()> function, engine::Node* node = nullptr);
    // 36 letters with '-' at 8, 13, 18 and 23; each letter is 'a' (or 'A') plus rand() % 26, drawn in order.
    std::string randomUUID(bool lowerCase);

  protected:
    NodeHelperDelay() = default;
    ~NodeHelperDelay() = default;
};
