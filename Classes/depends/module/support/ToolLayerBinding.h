// What the two tool-driven base layers (make-up and spa) share with the tool engine: binding the router's
// scene callbacks to the layer's own virtual operations, and loading a tool table into a shelf whose page
// changes and new tools reach the layer. The functions hold the layer weakly: the router outlives every
// activity, and a callback left bound to a layer that has gone does nothing (a may-use question then
// answers true, as an unset one does). Engine thread only.
#pragma once

#include <string>

#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/component/runtimetool/tool_core/ToolPageControl.h"
#include "depends/component/runtimetool/tool_core/ToolTableLoader.h"
#include "engine/base/WeakPtr.h"

namespace toollayer {

// A router callback that calls the layer's operation while the layer lives.
template <class Layer>
ToolManager::ToolCallback forwardTo(Layer* layer, void (Layer::*operation)(Tool*)) {
    engine::WeakPtr<Layer> weak(layer);
    return [weak, operation](Tool* tool) {
        if (Layer* alive = weak.get()) {
            (alive->*operation)(tool);
        }
    };
}

// The layer's toolBegin, toolMove, toolEnd, touchTool and toolCanNotUse replace the router's callbacks of
// those kinds (the tap callback is left as it is).
template <class Layer>
void bindRouterCallbacks(Layer* layer) {
    ToolManager* router = ToolManager::getInstance();
    router->setToolBeginCallback(forwardTo(layer, &Layer::toolBegin));
    router->setToolMoveCallback(forwardTo(layer, &Layer::toolMove));
    router->setToolEndCallback(forwardTo(layer, &Layer::toolEnd));
    engine::WeakPtr<Layer> weak(layer);
    router->setTouchToolCallback([weak](Tool* tool) {
        Layer* alive = weak.get();
        return alive ? alive->touchTool(tool) : true;
    });
    router->setToolNotUseCallback(forwardTo(layer, &Layer::toolCanNotUse));
}

// A new shelf of the table's tools (ToolTableLoader): the beans' model is `model`, the shelf's page changes
// reach the layer's pageChange and every new tool its toolAdded.
template <class Layer>
ToolPageControl* loadTools(Layer* layer, engine::Node* model, const std::string& path, float height,
                           float marginBottom) {
    engine::WeakPtr<Layer> weak(layer);
    ToolTableLoader::Hooks hooks;
    hooks.model = model;
    hooks.pageChange = [weak](int page) {
        if (Layer* alive = weak.get()) {
            alive->pageChange(page);
        }
    };
    hooks.toolAdded = [weak](Tool* tool) {
        if (Layer* alive = weak.get()) {
            alive->toolAdded(tool);
        }
    };
    return ToolTableLoader::loadTools(path, height, marginBottom, hooks);
}

}  // namespace toollayer
