// Base of the hit-area logics: tools that act on whole parts of the model when they pass over them. The
// areas are the displays of the model's armature bones whose names contain the bean's bone name (every bone
// with a display when it is empty), each taken once, when the bean is set, as a world rectangle: the
// display's local origin in world space and its content size (unscaled). They do not follow the model if it
// moves later. Every touch-move of the family tests the move's previous point. Engine thread only.
#pragma once

#include <map>
#include <string>

#include "depends/component/runtimetool/tool_core/OperateLogic.h"
#include "engine/base/Geometry.h"
#include "engine/base/WeakPtr.h"

namespace engine {
class Armature;
class Bone;
}  // namespace engine

class OperateLogic_rect : public OperateLogic {
  public:
    ENGINE_CREATE_FUNC(OperateLogic_rect)

    // What isInRect answers for a point in no area.
    static constexpr const char* NO_RECT = "no_rect";

    // Collects the areas anew; a model that is no armature leaves them as they were.
    void dataRefresh() override;

    // The bone name of the first area (in ascending name order) that holds the point, edges included;
    // "no_rect" when none does.
    std::string isInRect(const engine::Vec2& point) const;

    engine::Armature* getArmature() const { return _armature.get(); }
    const std::map<std::string, engine::Rect>& getAreas() const { return _areas; }

  protected:
    OperateLogic_rect() = default;

    // The bean's model as an armature (null when it is none), kept as the logic's armature.
    engine::Armature* takeArmature();
    // The areas become the bones whose names contain `part` and that have a display, each rectangle's
    // origin moved by `shift` and its size grown by `growth`.
    void collectAreas(const std::string& part, const engine::Vec2& shift = engine::Vec2(),
                      const engine::Size& growth = engine::Size());
    std::map<std::string, engine::Rect>& areas() { return _areas; }
    // The armature's bone of that name, or null.
    engine::Bone* boneNamed(const std::string& name) const;
    // The display a bone of that name shows, or null.
    engine::Node* displayOf(const std::string& name) const;
    // The world rectangle of what `bone` shows: its display's local origin in world space and its content
    // size.
    static engine::Rect displayRect(engine::Bone* bone);

  private:
    engine::WeakPtr<engine::Armature> _armature;
    std::map<std::string, engine::Rect> _areas;
};
