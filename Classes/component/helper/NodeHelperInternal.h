// Small helpers shared by the scene helper's source files; not part of its interface.
#pragma once

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace node_helper_detail {

// The node to act on: the given one, or the running scene.
inline engine::Node* targetOrRunningScene(engine::Node* node) {
    if (node != nullptr) {
        return node;
    }
    engine::Director* director = engine::Director::existingInstance();
    return director != nullptr ? director->getRunningScene() : nullptr;
}

}  // namespace node_helper_detail
