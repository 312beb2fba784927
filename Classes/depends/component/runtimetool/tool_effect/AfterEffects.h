// The framework's release animations: they bring a tool back to its place on the shelf after use (the
// finger lifted, the touch cancelled, the active state ended, the use refused, the tool found still current
// at the next touch), sending the sprites to the origins the rest animation recorded and restoring what the
// pick-up and use-start animations changed. The members that lock the tool hold the lock until the sequence
// carrying their closing step ends. After_4, AfterShadow_2 and AfterShadow_5 leave the router's active tool
// alone, so a parked tool stays where its use start put it.
#pragma once

#include "depends/component/runtimetool/tool_effect/EffectSteps.h"

// Locked 0.8 s: use hidden, the select picture turns back and returns, then the normal picture shows.
DECLARE_TOOL_EFFECT(After_1);
// Locked 0.5 s: the use picture returns, then hides; normal shown.
DECLARE_TOOL_EFFECT(After_2);
// The use picture returns in 0.5 s and stays shown; normal at full opacity.
DECLARE_TOOL_EFFECT(After_3);
// As After_1 without the lock; nothing on the active tool.
DECLARE_TOOL_EFFECT(After_4);
// Locked 0.5 s: the use picture returns while it turns back to 0.
DECLARE_TOOL_EFFECT(After_5);
// As After_5, then use hidden and normal shown.
DECLARE_TOOL_EFFECT(After_6);
// The normal picture fades back in while the use picture returns and turns back; then use hidden and the
// normal and select pictures exactly on their origins, shown, the select one fully opaque.
DECLARE_TOOL_EFFECT(AfterShadow_1);
// Use hidden; select, use and the sunken normal picture return together, the normal one fading in; nothing
// on the active tool.
DECLARE_TOOL_EFFECT(AfterShadow_2);
// Locked 0.5 s: the select picture fades back in while the use picture returns and turns back.
DECLARE_TOOL_EFFECT(AfterShadow_4);
// As AfterShadow_2 with the use picture shown.
DECLARE_TOOL_EFFECT(AfterShadow_5);
// Back to the blinking rest of DefaultNext: select hidden, the normal picture blinking down to 25.
DECLARE_TOOL_EFFECT(AfterNext);
