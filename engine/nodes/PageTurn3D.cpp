// The page turn: each vertex on the corner's side of a fold line that sweeps across the page is mirrored
// across that line and lifted, so the fold's cells draw over the flat ones.
#include "engine/nodes/PageTurn3D.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/nodes/Grid3D.h"
#include "engine/nodes/NodeGrid.h"

namespace engine {

PageTurn3D* PageTurn3D::create(float duration, const Size& gridSize) {
    if (!(gridSize.width >= 1.0f && gridSize.height >= 1.0f)) {
        log("Cannot make a page turn over a grid of %g x %g cells.", static_cast<double>(gridSize.width),
            static_cast<double>(gridSize.height));
        return nullptr;
    }
    auto* action = new PageTurn3D();
    action->_gridSize = gridSize;
    return finishCreate(action, action->initWithDuration(duration));
}

PageTurn3D::~PageTurn3D() {
    clearRetained(_grid);
}

PageTurn3D* PageTurn3D::clone() const {
    return create(_duration, _gridSize);
}

void PageTurn3D::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    clearRetained(_grid);
    auto* nodeGrid = dynamic_cast<NodeGrid*>(target);
    if (!nodeGrid) {
        log("A page turn was started on a node that is not a grid node; the node is left as it is.");
        return;
    }
    const int columns = static_cast<int>(_gridSize.width);
    const int rows = static_cast<int>(_gridSize.height);
    Grid3D* grid = nodeGrid->getGrid();
    const Rect rect = nodeGrid->getGridRect();
    if (!grid || grid->getColumns() != columns || grid->getRows() != rows || !grid->getRect().equals(rect)) {
        grid = Grid3D::create(columns, rows, rect);
        nodeGrid->setGrid(grid);
    }
    if (grid) {
        grid->reset();
        grid->setActive(true);
        setRetained(_grid, grid);
    }
}

void PageTurn3D::update(float t) {
    if (!_grid) {
        return;
    }
    const Rect& rect = _grid->getRect();
    // Unit direction from the bottom-right corner to the top-left one, and the page's extent along it.
    const float dx = -rect.size.width;
    const float dy = rect.size.height;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0) {
        return;
    }
    const float nx = dx / length;
    const float ny = dy / length;
    const float fold = t * length;
    for (int c = 0; c <= _grid->getColumns(); ++c) {
        for (int r = 0; r <= _grid->getRows(); ++r) {
            Vec3 v = _grid->getOriginalVertex(c, r);
            const float along = (v.x - rect.getMaxX()) * nx + (v.y - rect.getMinY()) * ny;
            if (along < fold || t >= 1.0f) {
                const float mirror = 2.0f * (fold - along);
                v.x += mirror * nx;
                v.y += mirror * ny;
                v.z = fold - along;
            }
            _grid->setVertex(c, r, v);
        }
    }
}

}  // namespace engine
