// libFuzzer target for editor armatures: any text, as an armature file, is read or refused; each armature
// read is made, plays each of its movements for a few frames, and is drawn.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/base/ReleasePool.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureData.h"
#include "engine/skeleton/ArmatureDataManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::testing::TestEngine& engine = fuzz::drawingEngine();
    const std::string path = fuzz::scratchFolder() + "armature.json";
    fuzz::writeInput(path, data, size);
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::ArmatureDataManager* manager = engine::ArmatureDataManager::getInstance();
    if (manager->addArmatureFileInfo(path)) {
        for (const auto& armatureData :
             engine::parseArmatureFile(text, "fuzz input", fuzz::scratchFolder())) {
            engine::Armature* armature = engine::Armature::create(armatureData->name);
            if (armature == nullptr) {
                continue;
            }
            for (const engine::MovementData& movement : armatureData->movements) {
                armature->getAnimation()->play(movement.name);
                for (int frame = 0; frame < 4; ++frame) {
                    armature->update(0.25f);
                }
            }
            engine.drawIntoTexture(armature, 16, 16);
        }
        manager->removeArmatureFileInfo(path);
    }
    engine::ReleasePool::getInstance()->drain();
    return 0;
}
