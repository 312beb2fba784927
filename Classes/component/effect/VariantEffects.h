// The game's variants of framework animations, each a class of its own (DefaultShadow_2 fills a gap in the
// framework's numbering), and AfterShadow_delay, which shows the use picture again some time after a
// release.
#pragma once

#include "depends/component/runtimetool/tool_effect/EffectSteps.h"

// Rest: all three shown; use with its anchor on the tool's right edge and its bottom on the tool's bottom,
// select covering use.
DECLARE_TOOL_EFFECT(DefaultShadow_2);
// Use start with the active toggle: as UsingShadow_13, except that the use picture glides to 200 points
// right of the window's middle and rocks there.
DECLARE_TOOL_EFFECT(UsingShadow_10_Ext);
// Use start: the select picture fades out; the use picture goes to the finger turning to 45 degrees and
// growing to 1.3 times its size, or only turns without a touch.
DECLARE_TOOL_EFFECT(UsingShadow_6_Ext);
// Release, locked 0.2 s: the use picture returns, turns back and shrinks back; the select picture fades in.
DECLARE_TOOL_EFFECT(AfterShadow_4_Ext);
// Rest: select hidden; the normal picture blinks down to opacity 125.
DECLARE_TOOL_EFFECT(DefaultNext_Ext);
// Release: the use picture returns and shrinks back; then select hidden, normal shown, and a use picture
// that its logic had hidden is shown again 1.5 s later. Nothing on the active tool.
DECLARE_TOOL_EFFECT(AfterShadow_delay);
