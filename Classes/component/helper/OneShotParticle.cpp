// One-shot particle effects: a burst that removes itself when it ends.
#include "component/helper/OneShotParticle.h"

#include "engine/nodes/ParticleSystemQuad.h"

engine::ParticleSystemQuad* oneShotParticle(const std::string& file, float seconds) {
    engine::ParticleSystemQuad* particle = engine::ParticleSystemQuad::create(file);
    if (particle != nullptr) {
        if (seconds > 0) {
            particle->setDuration(seconds);
        }
        particle->setAutoRemoveOnFinish(true);
    }
    return particle;
}
