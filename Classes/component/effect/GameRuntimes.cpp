// The game's registration list: every creatable class of this folder under its class name.
#include "component/effect/GameRuntimes.h"

#include "component/effect/EyeMaskEffects.h"
#include "component/effect/GameBubbleLogics.h"
#include "component/effect/GameHitAreaLogics.h"
#include "component/effect/GamePaintingLogics.h"
#include "component/effect/LogicEyeMask_1.h"
#include "component/effect/PropEffects.h"
#include "component/effect/VariantEffects.h"
#include "depends/component/runtimetool/tool_core/RuntimeFactory.h"

// Fills the factory with the game's tool effects and logics, pairing each class with a text key.
// The compiler does not compare a key with its class, so renaming a class leaves the old key in
// force until the string is changed too. The factory pointer is used unchecked and must not be
// null.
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
    // Painting and erasing logics.
    factory->registRuntime<MyLogic_4>("MyLogic_4");
    // The two _s classes add nothing to MyLogic_4 but their names, yet each name needs its own
    // entry to be found.
    factory->registRuntime<MyLogic_4_s>("MyLogic_4_s");
    factory->registRuntime<MyLogic_4_s_alpha>("MyLogic_4_s_alpha");
    // Its picture type starts at 1, so until setType is called its paths point into the folder "1"
    // of the category.
    factory->registRuntime<Logic_10_Type>("Logic_10_Type");
    factory->registRuntime<MyLogic_6>("MyLogic_6");
    factory->registRuntime<MyLogic_e1>("MyLogic_e1");
    factory->registRuntime<MyLogic_11>("MyLogic_11");
    // Until setPaintType is called it erases, because its paint type starts as ERASE.
    factory->registRuntime<Logic_11_Remover>("Logic_11_Remover");
    // Hit-area logics.
    factory->registRuntime<MyLogic_3>("MyLogic_3");
    factory->registRuntime<MyLogic_e6>("MyLogic_e6");
    factory->registRuntime<MyLogic_e8>("MyLogic_e8");
    // This and the next class share the PausableLogic template, which has no entry itself; each
    // object has its own pause flag.
    factory->registRuntime<Logic_5_Ext>("Logic_5_Ext");
    factory->registRuntime<Logic_6_Ext>("Logic_6_Ext");
    // Bubble logics.
    factory->registRuntime<MyLogic_1>("MyLogic_1");
    factory->registRuntime<MyLogic_5>("MyLogic_5");
    // This eraser pops only bubbles handed to it, for which addNode also empties the caller's
    // list; registering it does not connect it to a bubble maker.
    factory->registRuntime<MyLogic_2>("MyLogic_2");
    factory->registRuntime<MyLogic_e4>("MyLogic_e4");
    // The eye-mask logic.
    factory->registRuntime<LogicEyeMask_1>("LogicEyeMask_1");
}
