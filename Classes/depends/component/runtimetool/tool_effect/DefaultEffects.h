// The framework's rest animations: run once, when a tool is registered with the router, they lay the tool
// out as it will look on the shelf and then record the three sprites' positions as their origins, to which
// the release and tap animations bring the sprites back. None stops actions or locks the tool.
#pragma once

#include "depends/component/runtimetool/tool_effect/EffectSteps.h"

// Records the origins only: the tool stays as it was made (normal shown, select and use hidden).
DECLARE_TOOL_EFFECT(Default_1);
// Use shown with its anchor on the tool's right edge and its bottom on the tool's bottom; select hidden.
DECLARE_TOOL_EFFECT(Default_2);
// Use shown 5 points right of the tool's right edge, its bottom on the tool's bottom; select hidden.
DECLARE_TOOL_EFFECT(Default_3);
// Use shown centred on the tool; select hidden.
DECLARE_TOOL_EFFECT(Default_4);
// Select shown over the normal picture.
DECLARE_TOOL_EFFECT(DefaultShadow_1);
// Select and use centred on the tool (origins recorded there), then all three shown.
DECLARE_TOOL_EFFECT(DefaultShadow_3);
// Select shown; use takes the select sprite's position.
DECLARE_TOOL_EFFECT(DefaultShadow_4);
// All three shown; use's top centre on the tool's top centre, select covering use.
DECLARE_TOOL_EFFECT(DefaultShadow_6);
// All three shown; select's top centre on the tool's top centre, use's bottom centre on its bottom centre.
DECLARE_TOOL_EFFECT(DefaultShadow_7);
// Select hidden; the normal picture blinks down to opacity 25.
DECLARE_TOOL_EFFECT(DefaultNext);
