// The framework's pick-up animations: run when a touch takes a tool (or a touch that hit no tool is handed to
// the parked active tool) and the activity accepts it, they show that the tool has been taken. All but
// BeforeEffect_None and Before_4 first stop what the tool's previous animation left running.
#pragma once

#include "depends/component/runtimetool/tool_effect/EffectSteps.h"

// Nothing.
DECLARE_TOOL_EFFECT(BeforeEffect_None);
// The select picture rises 20 points in 0.5 s and then swings; the use picture goes to the finger.
DECLARE_TOOL_EFFECT(Before_1);
// As Before_1.
DECLARE_TOOL_EFFECT(Before_2);
// The use picture jumps twice in place.
DECLARE_TOOL_EFFECT(BeforeEffect_3);
// The normal picture dims to opacity 150, unless the touch drives the parked active tool.
DECLARE_TOOL_EFFECT(Before_3);
// Sends the custom event "test" when a touch away from the tool is handed to it as the active tool.
DECLARE_TOOL_EFFECT(Before_4);
// The normal picture is hidden and the select picture shown at opacity 160.
DECLARE_TOOL_EFFECT(BeforeNext);

// The custom event Before_4 sends, with a LogicData of the tool and the text "false".
inline constexpr const char* PICK_UP_AWAY_EVENT = "test";
