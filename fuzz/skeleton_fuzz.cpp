// libFuzzer target for skeletons: any text, as a skeleton file over the pack's test skeleton atlas, is read
// or refused; a skeleton that reads wears each skin, plays each animation for
// a few frames, and is drawn.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/base/ReleasePool.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::testing::TestEngine& engine = fuzz::drawingEngine();
    fuzz::writeInput(fuzz::scratchFolder() + "skeleton.json", data, size);
    engine::SkeletonAnimation* skeleton = engine::SkeletonAnimation::createWithFile(
        fuzz::scratchFolder() + "skeleton.json", "animation/test_skeleton.atlas");
    if (skeleton != nullptr) {
        const engine::SkeletonData* skeletonData = skeleton->getSkeletonData();
        for (const auto& skin : skeletonData->getSkins()) {
            skeleton->setSkin(skin->getName());
        }
        for (const engine::SkeletonAnimationData& animation : skeletonData->getAnimations()) {
            skeleton->setAnimation(0, animation.name, true);
            for (int frame = 0; frame < 4; ++frame) {
                skeleton->update(0.25f);
            }
        }
        engine.drawIntoTexture(skeleton, 16, 16);
    }
    engine::ReleasePool::getInstance()->drain();
    return 0;
}
