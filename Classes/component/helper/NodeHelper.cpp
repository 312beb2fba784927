// The scene helper's one instance; its operations are in the source file of each concern.
#include "component/helper/NodeHelper.h"

NodeHelper* NodeHelper::_pHelper = nullptr;

NodeHelper* NodeHelper::getInstance() {
    if (_pHelper == nullptr) {
        _pHelper = new NodeHelper();
    }
    return _pHelper;
}

void NodeHelper::destroyInstance() {
    delete _pHelper;
    _pHelper = nullptr;
}
