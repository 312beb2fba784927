// The game's animations named for the props they move: the shower head, the painting brush, the blusher,
// the stone, the oil bottle, the lip gloss and the lashes. The prefix tells the moment each is written for
// (Default rest, Using use start, Click tap, After release). Click_Shower, Click_Painting, Using_Painting
// leave the router's active tool alone.
#pragma once

#include "depends/component/runtimetool/tool_effect/EffectSteps.h"

// Rest: normal and select centred on the tool and shown, use hidden.
DECLARE_TOOL_EFFECT(Default_Shower);
// Release: the use picture returns while the normal picture fades in from transparent after 0.4 s; then use
// hidden, normal and select shown.
DECLARE_TOOL_EFFECT(After_Shower);
// Tap, locked 0.7 s: the select picture hops to the use origin while the normal picture dips there twice.
DECLARE_TOOL_EFFECT(Click_Shower);
// Tap: a shown use picture hops home, the tool locked meanwhile.
DECLARE_TOOL_EFFECT(Click_Painting);
// Use start: move and turn to -45 degrees in 0.15 s.
DECLARE_TOOL_EFFECT(Using_Painting);
// Use start: the select picture fades out; move and turn to 10 degrees in 0.15 s.
DECLARE_TOOL_EFFECT(Using_Blusher);
// Use start: the use picture put on the finger at once.
DECLARE_TOOL_EFFECT(UsingShadow_Stone);
// Rest: all three shown, use covering select.
DECLARE_TOOL_EFFECT(Default_Oil);
// Tap, locked 0.7 s: the use picture hops to its origin.
DECLARE_TOOL_EFFECT(Click_Oil);
// Release, locked 0.3 s: the use picture returns and turns back while the normal picture fades in; then
// all three shown and fully opaque.
DECLARE_TOOL_EFFECT(After_Oil);
// Use start: move and turn to 100 degrees in 0.15 s.
DECLARE_TOOL_EFFECT(UsingShadow_Oil);
// Rest: select and use centred on the tool, the normal picture drawn in front of both.
DECLARE_TOOL_EFFECT(DefaultLipGross);
// Use start: the select picture fades out; the use picture goes to the finger turning to 135 degrees, or
// only turns to -135 without a touch.
DECLARE_TOOL_EFFECT(UsingLipGross);
// Use start: the use picture at 2.5 times its size, put on the finger at once.
DECLARE_TOOL_EFFECT(UsingShadow_5_Lashes);
