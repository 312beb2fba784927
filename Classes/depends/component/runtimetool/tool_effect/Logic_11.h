// The multi-bone eraser: it erases, on every bone of a braces list in the bean's bone name ("{a,b,c}"), the
// canvas a painting logic left there. It never makes a canvas: a listed bone that shows none yet stays
// pending and is tried again at every touch-down. A bone name without braces names no bone. Sends
// "logic_begin" at every touch-down and "logic_done" at every touch-end. Engine thread only.
#pragma once

#include <string>
#include <vector>

#include "depends/component/runtimetool/tool_core/OperateLogic.h"
#include "depends/component/smearnode/SmearBone.h"
#include "engine/base/Vector.h"
#include "engine/base/WeakPtr.h"

namespace engine {
class Armature;
}

class Logic_11 : public OperateLogic {
  public:
    ENGINE_CREATE_FUNC(Logic_11)

    // Adds the listed bones to the pending names and takes up the canvases they show.
    void dataRefresh() override;
    // Takes up the canvases of pending bones, then puts every held canvas in erase mode.
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    void touchEnd(const engine::Vec2& point) override;

    // Visits the pending names from the last to the first (logging each): a bone that shows a canvas gives
    // it up to the held canvases and leaves the list.
    void addScibbleNodeByName();
    // Holds the canvas (retained), unless it is held already.
    void addScibbleNode(SmearBone* canvas);

    // The held canvases and the names still waiting for one; the make-up activity replaces both when the
    // player turns its shelf page.
    engine::Vector<SmearBone*>& getScibbleNodes() { return _canvases; }
    std::vector<std::string>& getPendingNames() { return _pendingNames; }

  protected:
    Logic_11() = default;

    // Touch-down with the held canvases set to `type` with the bean's brush; sends "logic_begin".
    void beginWith(SmearNode::PaintType type, const engine::Vec2& point);
    // Every held canvas takes the bean's brush in `type`.
    void setPaintOfAll(SmearNode::PaintType type);

  private:
    engine::WeakPtr<engine::Armature> _armature;
    engine::Vector<SmearBone*> _canvases;
    std::vector<std::string> _pendingNames;
};
