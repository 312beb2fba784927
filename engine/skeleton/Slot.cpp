// Skeleton bones (see Slot.h).
#include "engine/skeleton/Slot.h"

namespace engine {

// Setup data is copied into a bone's live placement, and changes to that placement reach its
// transform only when updateWorldTransform runs.
void SkeletonBone::setToSetupPose() {
    x = _data->x;
    y = _data->y;
    rotation = _data->rotation;
    scaleX = _data->scaleX;
    scaleY = _data->scaleY;
}

void SkeletonBone::updateWorldTransform() {
    const AffineTransform local = AffineTransform::fromPose(x, y, rotation, scaleX, scaleY);
    _transform = _parent ? _parent->_transform.concat(local) : local;
}

}  // namespace engine
