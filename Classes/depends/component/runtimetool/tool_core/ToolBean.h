// What a tool hands to its logic: the activity's model, the bone the logic works on, the brush and target
// pictures, the particle shown while the tool is in use, and the tool's two sounds. A plain record, copied
// whole. The model is a weak reference: the layer that made the tools keeps the model, and a tool that
// outlives its activity finds it null instead of pointing at a destroyed node.
#pragma once

#include <string>

#include "engine/base/WeakPtr.h"
#include "engine/scene/Node.h"

struct ToolBean {
    // The activity's model (its armature); null by default.
    engine::WeakPtr<engine::Node> model;
    // The bone the logic works on: for the hit-area logics a part of bone names, or a braces list such as
    // "{a,b}"; also the text of the logic events.
    std::string boneName;
    // The brush picture of the painting logics.
    std::string brushPath;
    // The picture revealed under the brush, or the item category of the tool's grid, or a bubble picture.
    std::string targetPath;
    // Particle file shown at the tool's action point while the tool is in use; empty means none.
    std::string particle;
    // Sound looped while the tool is in use.
    std::string soundLoop;
    // Sound played once on a tap.
    std::string soundClick;
};
