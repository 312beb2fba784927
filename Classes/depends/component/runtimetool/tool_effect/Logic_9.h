// Logic_1 whose every stroke fades away from its release: the next stroke starts on an empty canvas.
#pragma once

#include "depends/component/runtimetool/tool_effect/Logic_1.h"

class Logic_9 : public Logic_1 {
  public:
    ENGINE_CREATE_FUNC(Logic_9)

    void touchEnd(const engine::Vec2& point) override {
        Logic_1::touchEnd(point);
        clearResults();
    }

  protected:
    Logic_9() = default;
};
