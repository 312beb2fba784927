#include "component/effect/GameRuntimes.h"

#include "component/effect/EyeMaskEffects.h"
#include "component/effect/PropEffects.h"
#include "component/effect/VariantEffects.h"
#include "depends/component/runtimetool/tool_core/RuntimeFactory.h"

void registerGameRuntimes(RuntimeFactory* factory) {
    // Tool animations.
    factory->registRuntime<DefaultEyeMask_1>("DefaultEyeMask_1");
    factory->registRuntime<UsingEyeMask_1>("UsingEyeMask_1");
    factory->registRuntime<ClickEyeMask_1>("ClickEyeMask_1");
    factory->registRuntime<AfterEyeMask_1>("AfterEyeMask_1");
    factory->registRuntime<Default_Shower>("Default_Shower");
    factory->registRuntime<After_Shower>("After_Shower");
    factory->registRuntime<Click_Shower>("Click_Shower");
    factory->registRuntime<Click_Painting>("Click_Painting");
    factory->registRuntime<Using_Painting>("Using_Painting");
    factory->registRuntime<Using_Blusher>("Using_Blusher");
    factory->registRuntime<UsingShadow_Stone>("UsingShadow_Stone");
    factory->registRuntime<Default_Oil>("Default_Oil");
    factory->registRuntime<Click_Oil>("Click_Oil");
    factory->registRuntime<After_Oil>("After_Oil");
    factory->registRuntime<UsingShadow_Oil>("UsingShadow_Oil");
    factory->registRuntime<DefaultShadow_2>("DefaultShadow_2");
    factory->registRuntime<UsingShadow_10_Ext>("UsingShadow_10_Ext");
    factory->registRuntime<UsingShadow_6_Ext>("UsingShadow_6_Ext");
    factory->registRuntime<AfterShadow_4_Ext>("AfterShadow_4_Ext");
    factory->registRuntime<DefaultNext_Ext>("DefaultNext_Ext");
    factory->registRuntime<DefaultLipGross>("DefaultLipGross");
    factory->registRuntime<UsingLipGross>("UsingLipGross");
    factory->registRuntime<UsingShadow_5_Lashes>("UsingShadow_5_Lashes");
    factory->registRuntime<AfterShadow_delay>("AfterShadow_delay");
}
