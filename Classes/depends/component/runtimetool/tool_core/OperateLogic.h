// Base of the tool logics: what a tool does to the model at its response point, driven by the tool's touch
// steps (down, move with the previous and current point, end, click; all points in world space). Made by
// class name through the runtime factory, once per tool; the tool retains its logic and hands it a pointer
// to its own bean. The base plays the bean's loop sound while the tool is in use and its click sound on a
// tap, and shows the bean's particle at the tool's action point while the tool is in use.
// The tool and the host node (where the router is attached; the particle goes there) are weak references:
// after their activity has gone they answer null. Engine thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "engine/base/WeakPtr.h"
#include "engine/scene/Node.h"

struct ToolBean;
class Tool;

namespace engine {
class ParticleSystem;
}

class OperateLogic : public engine::Ref {
  public:
    ENGINE_CREATE_FUNC(OperateLogic)
    // Releases the results and the particle (taken off its host).
    ~OperateLogic() override;

    virtual bool init() { return true; }
    // The bean changed: a bean with a particle file replaces the particle (hidden, parked at (-100, -100), on
    // the host at z-order 50); a bean without one keeps the particle made earlier.
    virtual void dataRefresh();
    // Stops the loop sound still playing, starts the bean's loop sound and shows the particle at the tool's
    // action point.
    virtual void touchDown(const engine::Vec2& point);
    // The particle follows the tool's action point.
    virtual void touchMove(const engine::Vec2& previous, const engine::Vec2& current);
    // Stops the loop sound and parks the particle out of sight.
    virtual void touchEnd(const engine::Vec2& point);
    // Plays the bean's click sound once.
    virtual void touchClick(const engine::Vec2& point);
    // Appends (retaining) a node the logic made, unless it is held already.
    virtual void addResult(engine::Node* node);
    // Clears what the logic made; nothing in the base (logics that paint or place nodes override it).
    virtual void clearResults();

    // Keeps `bean` (not owned: the tool's own bean) and runs dataRefresh.
    void setData(ToolBean* bean);
    ToolBean* getData() const { return _bean; }
    void setToolAndNode(Tool* tool, engine::Node* host);
    Tool* getTool() const { return _tool.get(); }
    engine::Node* getHostNode() const { return _host.get(); }
    engine::Vector<engine::Node*>& getLogicResults() { return _results; }
    // The id of the loop sound playing, 0 when none.
    uint32_t getLoopSoundId() const { return _loopSoundId; }
    // The particle made from the bean's particle file, or null.
    engine::ParticleSystem* getParticle() const { return _particle; }

  protected:
    OperateLogic() = default;

    // Sends the logic event `name` ("logic_begin", "logic_done", ...) with this logic's tool and `text`, or
    // the bean's bone name when no text is given.
    void sendLogicEvent(const char* name, const std::string& text) const;
    void sendLogicEvent(const char* name) const;

    // Where the particle is parked while the tool is not in use.
    static constexpr float PARKED_COORDINATE = -100.0f;
    static constexpr int PARTICLE_Z_ORDER = 50;

  private:
    // Places the particle at the tool's action point, in the host's space.
    void moveParticleToActionPoint();
    void parkParticle();

    ToolBean* _bean = nullptr;
    engine::Vector<engine::Node*> _results;
    engine::WeakPtr<Tool> _tool;
    engine::WeakPtr<engine::Node> _host;
    uint32_t _loopSoundId = 0;
    // Retained, so that a particle made before the logic has a host does not go with the release pool.
    engine::ParticleSystem* _particle = nullptr;
};
