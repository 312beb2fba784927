// The make-up brush: reveals, stroke by stroke, the picture of the item chosen in the grid
// ("makeup/<category>/<item>.png", the category being the bean's target path) on the canvas of the bean's
// bone. Every tool working on that bone paints on the same canvas; a new item takes effect at the next
// touch-down and leaves what was painted. clearResults fades the canvas away. Sends no logic event.
#pragma once

#include <string>

#include "depends/component/runtimetool/tool_effect/Logic_MakeUp.h"
#include "engine/base/WeakPtr.h"

class SmearBone;

namespace engine {
class Armature;
}

class Logic_10 : public Logic_MakeUp {
  public:
    ENGINE_CREATE_FUNC(Logic_10)

    // Finds the armature, the bone and its canvas (made when the bone shows none) for the chosen item.
    void dataRefresh() override;
    // Switches the canvas to the chosen item's picture in paint mode; the canvas joins the results.
    void touchDown(const engine::Vec2& point) override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    void clearResults() override;
    void updateIndex(long index) override;

    SmearBone* getCanvas() const { return _canvas.get(); }
    const std::string& getTargetPath() const { return _targetPath; }

  protected:
    Logic_10() = default;

    // The picture of item `index` of `category`: "makeup/<category>/<index>.png".
    virtual std::string formatTargetPath(const std::string& category, long index) const;
    // The target path formatted again from the bean's category and the item number.
    void refreshTargetPath();

  private:
    engine::WeakPtr<engine::Armature> _armature;
    engine::WeakPtr<SmearBone> _canvas;  // owned by the bone
    std::string _targetPath;
};
