// Base of the logics whose picture depends on the item chosen in the activity's item grid: it keeps the
// chosen item number (1-based, the item's place in the grid). The grid hands it over through updateIndex.
#pragma once

#include "depends/component/runtimetool/tool_core/OperateLogic.h"

class Logic_MakeUp : public OperateLogic {
  public:
    ENGINE_CREATE_FUNC(Logic_MakeUp)

    virtual void updateIndex(long index) { _index = index; }
    long getIndex() const { return _index; }

  protected:
    Logic_MakeUp() = default;

  private:
    long _index = 1;
};
