// libFuzzer target for particle descriptions: any input is read as a plist dictionary and, when it reads,
// made into a particle system (its texture named from the pack's particle folder, or embedded) that is
// simulated for a few frames and drawn.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/base/ReleasePool.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/platform/PlistCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::testing::TestEngine& engine = fuzz::drawingEngine();
    engine::Value value;
    if (engine::plist::parse(reinterpret_cast<const char*>(data), size, "fuzz input",
                             engine::Value::Type::MAP, fuzz::PLIST_LIMITS, value)) {
        if (engine::ParticleSystemQuad* system = engine::ParticleSystemQuad::create(value.asValueMap())) {
            for (int frame = 0; frame < 8; ++frame) {
                system->update(0.125f);
            }
            engine.drawIntoTexture(system, 16, 16);
        }
    }
    engine::ReleasePool::getInstance()->drain();
    return 0;
}
