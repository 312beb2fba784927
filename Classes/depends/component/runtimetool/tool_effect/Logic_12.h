// The make-up brush under a second name: the tool tables name both.
#pragma once

#include "depends/component/runtimetool/tool_effect/Logic_10.h"

class Logic_12 : public Logic_10 {
  public:
    ENGINE_CREATE_FUNC(Logic_12)

  protected:
    Logic_12() = default;
};
