// The eye-mask tool's animations. At rest the tool carries two copies of its select picture, the masks
// "LeftEyeMask" and "RightEyeMask" (the second mirrored); their opacity says where each mask is (255 on the
// tool, 0 while carried or placed on the model), and the tool node's own name says which one is carried:
// the use start writes it, the release reads it (the eye-mask logic also writes it when it takes a mask back
// from the model). None of them stops actions or locks the tool.
#pragma once

#include "depends/component/runtimetool/tool_effect/EffectSteps.h"

inline constexpr const char* LEFT_EYE_MASK = "LeftEyeMask";
inline constexpr const char* RIGHT_EYE_MASK = "RightEyeMask";

// Rest: select and use transparent; the two masks made at the tool's centre, outside its hit test.
DECLARE_TOOL_EFFECT(DefaultEyeMask_1);
// Use start: the half of the tool under the finger picks the mask; a mask still on the tool leaves it for
// the use picture, which is put on the finger.
DECLARE_TOOL_EFFECT(UsingEyeMask_1);
// Tap: the right-hand mask hops in place.
DECLARE_TOOL_EFFECT(ClickEyeMask_1);
// Release: a carried mask shows on the tool again while the use picture drops and fades out, then returns
// to its origin.
DECLARE_TOOL_EFFECT(AfterEyeMask_1);
