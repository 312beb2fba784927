// The base of the tool animations: its own execute only logs.
#include "depends/component/runtimetool/tool_core/Effect.h"

#include "engine/base/Log.h"

void Effect::execute(Tool* /*tool*/, bool /*activeTouch*/) {
    engine::log("Effect execute!");
}
