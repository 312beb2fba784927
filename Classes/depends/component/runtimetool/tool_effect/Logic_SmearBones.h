// An eraser over several bones: the bean's bone name lists them ("{a,b}", or one plain name) and its target
// path their layers (the same way; one layer serves every bone unless there are as many as bones). At the
// first touch on a bone that shows no canvas yet, a canvas of the layer is made there and filled; it stays
// in paint mode for that touch, so the first touch leaves the layer whole, and every later touch erases it.
// A canvas another logic made on a listed bone is set to erase too, but the strokes and clearResults reach
// only the canvases this logic made. Sends no logic event. Engine thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "depends/component/runtimetool/tool_core/OperateLogic.h"
#include "engine/base/WeakPtr.h"

class SmearBone;

namespace engine {
class Armature;
}

class Logic_SmearBones : public OperateLogic {
  public:
    ENGINE_CREATE_FUNC(Logic_SmearBones)

    // Reads the bone names and layers afresh from the bean (a bean set again replaces the lists).
    void dataRefresh() override;
    void touchDown(const engine::Vec2& point) override;
    // Every canvas this logic made takes the stroke.
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    // Empties the results; every canvas this logic made fades away.
    void clearResults() override;

    // Prepares each listed bone for the touch: an existing canvas gets its layer and the brush in erase
    // mode and joins the results; a bone without one gets a new canvas of its layer.
    void drawBones();
    // Switches the filling of new canvases off (whatever the argument).
    void setShouldDrawSelfAtBegin(bool shouldDraw);

    const std::vector<std::string>& getBoneNames() const { return _boneNames; }
    const std::vector<std::string>& getTargetPaths() const { return _targetPaths; }
    // The canvas this logic made on the bone of that name, or null.
    SmearBone* getCanvasMade(const std::string& boneName) const;

  protected:
    Logic_SmearBones() = default;

  private:
    // The layer of the bone at `index`.
    const std::string& targetFor(size_t index) const;
    // Gives `canvas` the layer and the brush in erase mode and adds it to the results.
    void erasing(SmearBone* canvas, const std::string& target);

    engine::WeakPtr<engine::Armature> _armature;
    std::vector<std::string> _boneNames;
    std::vector<std::string> _targetPaths;
    std::map<std::string, engine::WeakPtr<SmearBone>> _canvasesMade;  // owned by their bones
    bool _fillAtStart = true;
};
