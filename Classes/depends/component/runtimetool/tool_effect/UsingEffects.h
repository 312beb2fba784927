// The framework's use-start animations: run when a picked-up tool comes into use (after the 0.3 s hold or
// more than 10 points of drag), they bring the in-use picture to the finger, most of them turning it on the
// way ("move and turn"). Using_3, UsingShadow_10 and UsingShadow_13 also park the tool as the router's active
// tool, which then keeps working on touches that hit no tool. None locks the tool.
#pragma once

#include "depends/component/runtimetool/tool_effect/EffectSteps.h"

// Normal and select hidden; the use picture goes to the finger in 0.3 s.
DECLARE_TOOL_EFFECT(Using_1);
// Without stopping anything: the normal picture at full opacity, the use picture on its way to the finger.
DECLARE_TOOL_EFFECT(Using_2);
// The active toggle; then the use picture goes to the finger while the select picture rises and swings.
DECLARE_TOOL_EFFECT(Using_3);
// Move and turn to -90 degrees in 0.3 s, the normal picture at full opacity.
DECLARE_TOOL_EFFECT(Using_4);
// Move and turn to -45 degrees in 0.3 s, the normal picture at full opacity.
DECLARE_TOOL_EFFECT(Using_5);
// Normal and select hidden; move and turn to -45 degrees in 0.3 s.
DECLARE_TOOL_EFFECT(Using_6);
// The select picture fades out; move and turn to -45 degrees in 0.15 s.
DECLARE_TOOL_EFFECT(UsingShadow_3);
// Select hidden, the normal picture fades out; the use picture goes to the finger in 0.3 s.
DECLARE_TOOL_EFFECT(UsingShadow_4);
// The select picture fades out; the use picture is put on the finger at once.
DECLARE_TOOL_EFFECT(UsingShadow_5);
// The select picture fades out in 0.3 s; move and turn to 45 degrees in 0.15 s.
DECLARE_TOOL_EFFECT(UsingShadow_6);
// Select hidden, the normal picture fades out; move and turn to -45 degrees in 0.15 s.
DECLARE_TOOL_EFFECT(UsingShadow_7);
// Select hidden, the normal picture fades out; move and turn to 67 degrees in 0.15 s.
DECLARE_TOOL_EFFECT(UsingShadow_8);
// Select hidden, the normal picture fades out in 0.3 s; move and turn to -120 degrees in 0.25 s.
DECLARE_TOOL_EFFECT(UsingShadow_9);
// Parks the tool as the active tool, also when it already is: as UsingShadow_13 without the toggle.
DECLARE_TOOL_EFFECT(UsingShadow_10);
// The select picture fades out; move and turn to -22 degrees in 0.15 s.
DECLARE_TOOL_EFFECT(UsingShadow_11);
// The select picture fades out; move and turn to -90 degrees in 0.15 s.
DECLARE_TOOL_EFFECT(UsingShadow_12);
// The active toggle; then the use picture waits at the middle of the window while the select picture rises
// and swings and the normal picture sinks and fades out.
DECLARE_TOOL_EFFECT(UsingShadow_13);
