// The page-turn grid action: over its duration the node grid's picture folds over from the bottom-right
// corner towards the top-left one, until at the end the whole page lies turned beyond it. The folded part is
// the picture mirrored across the fold line and drawn on top. The target must be a NodeGrid; it gets a grid
// of the given size (kept after the action ends).
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/ActionsInterval.h"

namespace engine {

class Grid3D;

class PageTurn3D : public ActionInterval {
  public:
    // Null (logged) for a grid without cells.
    static PageTurn3D* create(float duration, const Size& gridSize);
    ~PageTurn3D() override;

    const Size& getGridSize() const { return _gridSize; }

    PageTurn3D* clone() const override;
    // A target that is not a NodeGrid is logged and left alone.
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    PageTurn3D() = default;

    Size _gridSize;
    Grid3D* _grid = nullptr;
};

}  // namespace engine
