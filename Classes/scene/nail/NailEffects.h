// The nail bottles' tool animations, made by class name: at rest the bottle, its brush (the use sprite) and
// its highlight are stacked on the tool's middle; in use the brush rises, goes above everything and swings to
// the finger while the bottle fades out; on release it swings back upright above its origin and settles
// while the bottle fades in; a tap makes it hop home. Release and tap lock the tool until they end (0.35 s
// and 0.5 s). Every movement runs at constant speed. Engine thread only.
#pragma once

#include "depends/component/runtimetool/tool_effect/EffectSteps.h"

// Rest: the three sprites centred on the tool at z-orders 10 (normal), 20 (use) and 30 (select), shown, and
// their positions recorded as the origins.
DECLARE_TOOL_EFFECT(NailDefault_1);
// Use start: the normal sprite fades out in 0.5 s; the use sprite rises by half its height in 0.1 s, goes to
// z-order 50 and, in 0.2 s, moves to the finger turning to 135 degrees.
DECLARE_TOOL_EFFECT(NailUse_1);
// Release, locked 0.35 s: the normal sprite fades in in 0.5 s; the use sprite turns back to 0 while it moves
// to half its width above its origin in 0.25 s, goes back to z-order 20 and drops onto its origin in 0.1 s.
DECLARE_TOOL_EFFECT(NailAfter_1);
// Tap, locked 0.5 s: the use sprite jumps to its origin, twice, 40 points high.
DECLARE_TOOL_EFFECT(NailClick_1);
