// The framework's tap animations: run when a tool is released before its use started (and by the make-up
// layer when a grid item is chosen for the selected tool), they make the tool hop back to its place. The
// members that lock the tool hold the lock exactly while their hop runs (0.5 s): meanwhile the tool takes no
// touch and the router starts no other animation on it.
#pragma once

#include "depends/component/runtimetool/tool_effect/EffectSteps.h"

// Normal at full opacity; a shown use picture hops to its origin, the tool locked meanwhile.
DECLARE_TOOL_EFFECT(Click_1);
// Locked: the select picture, shown alone, hops to the use origin; then normal shown, select hidden.
DECLARE_TOOL_EFFECT(Click_2);
// Stops the tool's actions; normal at full opacity.
DECLARE_TOOL_EFFECT(Click_3);
// As Click_1.
DECLARE_TOOL_EFFECT(Click_4);
// The select picture hops to the use origin while the normal picture dips there twice, blinking.
DECLARE_TOOL_EFFECT(ClickShadow_1);
// A shown use picture hops to its origin while the select picture dips to its own twice, blinking.
DECLARE_TOOL_EFFECT(ClickShadow_2);
// Locked: normal and select shown, the select picture hops to the use origin.
DECLARE_TOOL_EFFECT(ClickShadow_3);
