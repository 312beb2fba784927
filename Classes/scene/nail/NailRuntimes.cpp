// The nail salon's list of creatable classes, one line each.
#include "scene/nail/NailRuntimes.h"

#include "depends/component/runtimetool/tool_core/RuntimeFactory.h"
#include "scene/nail/NailEffects.h"
#include "scene/nail/NailLogics.h"

void registerNailRuntimes(RuntimeFactory* factory) {
    // The bottles' animations.
    factory->registRuntime<NailDefault_1>("NailDefault_1");
    factory->registRuntime<NailUse_1>("NailUse_1");
    factory->registRuntime<NailAfter_1>("NailAfter_1");
    factory->registRuntime<NailClick_1>("NailClick_1");
    // The polish, glitter and remover logics.
    factory->registRuntime<NailLogic_1>("NailLogic_1");
    factory->registRuntime<NailRemoverLogic_1>("NailRemoverLogic_1");
    factory->registRuntime<NailsRemoverLogic>("NailsRemoverLogic");
}
