// The framework's registration list: every creatable class of this folder under its class name.
#include "depends/component/runtimetool/tool_effect/FrameworkRuntimes.h"

#include "depends/component/runtimetool/tool_core/RuntimeFactory.h"
#include "depends/component/runtimetool/tool_effect/AfterEffects.h"
#include "depends/component/runtimetool/tool_effect/BeforeEffects.h"
#include "depends/component/runtimetool/tool_effect/ClickEffects.h"
#include "depends/component/runtimetool/tool_effect/DefaultEffects.h"
#include "depends/component/runtimetool/tool_effect/Logic_1.h"
#include "depends/component/runtimetool/tool_effect/Logic_10.h"
#include "depends/component/runtimetool/tool_effect/Logic_11.h"
#include "depends/component/runtimetool/tool_effect/Logic_12.h"
#include "depends/component/runtimetool/tool_effect/Logic_1_ext.h"
#include "depends/component/runtimetool/tool_effect/Logic_2.h"
#include "depends/component/runtimetool/tool_effect/Logic_2_ext.h"
#include "depends/component/runtimetool/tool_effect/Logic_3.h"
#include "depends/component/runtimetool/tool_effect/Logic_4.h"
#include "depends/component/runtimetool/tool_effect/Logic_5.h"
#include "depends/component/runtimetool/tool_effect/Logic_5_ext.h"
#include "depends/component/runtimetool/tool_effect/Logic_6.h"
#include "depends/component/runtimetool/tool_effect/Logic_7.h"
#include "depends/component/runtimetool/tool_effect/Logic_8.h"
#include "depends/component/runtimetool/tool_effect/Logic_9.h"
#include "depends/component/runtimetool/tool_effect/Logic_MakeUp.h"
#include "depends/component/runtimetool/tool_effect/Logic_SmearBones.h"
#include "depends/component/runtimetool/tool_effect/Logic_SmearClippingBone.h"
#include "depends/component/runtimetool/tool_effect/OperateLogic_rect.h"
#include "depends/component/runtimetool/tool_effect/UsingEffects.h"

// Fills the runtime factory with one entry per class, pairing a type with the name under which it
// can later be created. Control runs straight through, without branches and without state of its
// own; whatever is added lives in the factory passed in. The pointer is used without a check, so
// it must point to a live factory, and the call has to come before a tool asks for one of these
// names. Type and string are separate arguments that the compiler does not compare: a misspelt
// string still builds, but leaves the class registered under the wrong name.
void registerFrameworkRuntimes(RuntimeFactory* factory) {
    // Rest animations.
    factory->registRuntime<Default_1>("Default_1");
    // The class is a template argument, so its full definition has to be included above; a new
    // animation therefore needs its header in the include list as well as a line here.
    factory->registRuntime<Default_2>("Default_2");
    factory->registRuntime<Default_3>("Default_3");
    factory->registRuntime<Default_4>("Default_4");
    // The shadow numbers are not continuous: 1, 3, 4, 6 and 7 are registered here, so a valid name
    // can't be derived by counting up from the last one.
    factory->registRuntime<DefaultShadow_1>("DefaultShadow_1");
    factory->registRuntime<DefaultShadow_3>("DefaultShadow_3");
    factory->registRuntime<DefaultShadow_4>("DefaultShadow_4");
    factory->registRuntime<DefaultShadow_6>("DefaultShadow_6");
    factory->registRuntime<DefaultShadow_7>("DefaultShadow_7");
    factory->registRuntime<DefaultNext>("DefaultNext");
    // Pick-up animations.
    factory->registRuntime<BeforeEffect_None>("BeforeEffect_None");
    factory->registRuntime<Before_1>("Before_1");
    factory->registRuntime<Before_2>("Before_2");
    // BeforeEffect_3 and Before_3 are two separate classes with their own entries; swapping the
    // two names in a tool's data picks another animation.
    factory->registRuntime<BeforeEffect_3>("BeforeEffect_3");
    factory->registRuntime<Before_3>("Before_3");
    factory->registRuntime<Before_4>("Before_4");
    factory->registRuntime<BeforeNext>("BeforeNext");
    // Tap and use-start animations.
    factory->registRuntime<Click_1>("Click_1");
    factory->registRuntime<Click_2>("Click_2");
    factory->registRuntime<Click_3>("Click_3");
    factory->registRuntime<Click_4>("Click_4");
    factory->registRuntime<Using_1>("Using_1");
    factory->registRuntime<Using_2>("Using_2");
    factory->registRuntime<Using_3>("Using_3");
    factory->registRuntime<Using_4>("Using_4");
    factory->registRuntime<Using_5>("Using_5");
    factory->registRuntime<Using_6>("Using_6");
    factory->registRuntime<UsingShadow_3>("UsingShadow_3");
    factory->registRuntime<UsingShadow_4>("UsingShadow_4");
    factory->registRuntime<UsingShadow_5>("UsingShadow_5");
    factory->registRuntime<UsingShadow_6>("UsingShadow_6");
    factory->registRuntime<UsingShadow_7>("UsingShadow_7");
    factory->registRuntime<UsingShadow_8>("UsingShadow_8");
    factory->registRuntime<UsingShadow_9>("UsingShadow_9");
    factory->registRuntime<UsingShadow_10>("UsingShadow_10");
    factory->registRuntime<UsingShadow_11>("UsingShadow_11");
    factory->registRuntime<UsingShadow_12>("UsingShadow_12");
    factory->registRuntime<ClickShadow_1>("ClickShadow_1");
    factory->registRuntime<ClickShadow_2>("ClickShadow_2");
    factory->registRuntime<ClickShadow_3>("ClickShadow_3");
    // The UsingShadow series ends here, behind the three ClickShadow entries, so look through the
    // whole group before giving a new class the next number.
    factory->registRuntime<UsingShadow_13>("UsingShadow_13");
    // Release animations.
    factory->registRuntime<After_4>("After_4");
    factory->registRuntime<After_1>("After_1");
    factory->registRuntime<After_2>("After_2");
    factory->registRuntime<After_3>("After_3");
    factory->registRuntime<After_5>("After_5");
    factory->registRuntime<After_6>("After_6");
    factory->registRuntime<AfterShadow_1>("AfterShadow_1");
    factory->registRuntime<AfterShadow_2>("AfterShadow_2");
    // This series has a gap too: 1, 2, 4 and 5 are registered, with AfterNext standing between the
    // last two.
    factory->registRuntime<AfterShadow_4>("AfterShadow_4");
    factory->registRuntime<AfterNext>("AfterNext");
    factory->registRuntime<AfterShadow_5>("AfterShadow_5");
    // Painting logics.
    factory->registRuntime<Logic_MakeUp>("Logic_MakeUp");
    // Logic_10 derives from Logic_MakeUp, yet the base's entry does not cover it: a name stands
    // for exactly the class registered with it, so each derived class needs its own line.
    factory->registRuntime<Logic_10>("Logic_10");
    // Logic_12 adds nothing to Logic_10 but its own create function. Its entry must stay as long
    // as tool data uses the second name, although both names give the same behaviour.
    factory->registRuntime<Logic_12>("Logic_12");
    factory->registRuntime<Logic_1>("Logic_1");
    factory->registRuntime<Logic_9>("Logic_9");
    factory->registRuntime<Logic_SmearClippingBone>("Logic_SmearClippingBone");
    // Hit-area and signal logics.
    factory->registRuntime<OperateLogic_rect>("OperateLogic_rect");
    factory->registRuntime<Logic_5>("Logic_5");
    factory->registRuntime<Logic_6>("Logic_6");
    factory->registRuntime<Logic_7>("Logic_7");
    factory->registRuntime<Logic_8>("Logic_8");
    // Erasing logics.
    factory->registRuntime<Logic_2>("Logic_2");
    // Unlike Logic_2, which makes a canvas on its bone when none is shown, this eraser works only
    // on canvases that other logics have already put on the listed bones.
    factory->registRuntime<Logic_11>("Logic_11");
    factory->registRuntime<Logic_SmearBones>("Logic_SmearBones");
    // Bubble logics.
    factory->registRuntime<Logic_3>("Logic_3");
    // Despite its name this class derives from Logic_3, not from Logic_1, so a change to the
    // bubble logic reaches it and a change to the painter does not.
    factory->registRuntime<Logic_1_ext>("Logic_1_ext");
    factory->registRuntime<Logic_5_ext>("Logic_5_ext");
    factory->registRuntime<Logic_4>("Logic_4");
    factory->registRuntime<Logic_2_ext>("Logic_2_ext");
}
