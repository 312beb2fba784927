// Skeleton bones (see Slot.h).
#include "engine/skeleton/Slot.h"

#include <cmath>

namespace engine {

void SkeletonBone::setToSetupPose() {
    x = _data->x;
    y = _data->y;
    rotation = _data->rotation;
    scaleX = _data->scaleX;
    scaleY = _data->scaleY;
}

void SkeletonBone::updateWorldTransform() {
    const float r = degreesToRadians(rotation);
    AffineTransform local;
    local.a = std::cos(r) * scaleX;
    local.b = -std::sin(r) * scaleX;
    local.c = std::sin(r) * scaleY;
    local.d = std::cos(r) * scaleY;
    local.tx = x;
    local.ty = y;
    _transform = _parent ? _parent->_transform.concat(local) : local;
}

}  // namespace engine
