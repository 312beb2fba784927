// A grid of (columns + 1) x (rows + 1) vertices over a rectangle, which grid actions move in 3D; a NodeGrid
// with an active grid draws its content as a texture stretched over the moved vertices. Vertices are
// addressed by grid position (column, row), row 0 at the bottom.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

class Grid3D : public Ref {
  public:
    // Null (logged) for a grid without cells or with too many vertices for one draw.
    static Grid3D* create(int columns, int rows, const Rect& rect);

    int getColumns() const { return _columns; }
    int getRows() const { return _rows; }
    const Rect& getRect() const { return _rect; }
    bool isActive() const { return _active; }
    void setActive(bool active) { _active = active; }

    // Outside the grid: the origin (logged).
    Vec3 getOriginalVertex(int column, int row) const;
    Vec3 getVertex(int column, int row) const;
    void setVertex(int column, int row, const Vec3& vertex);
    // Puts every vertex back where it started.
    void reset();

  private:
    Grid3D() = default;
    bool contains(int column, int row) const;
    size_t indexOf(int column, int row) const {
        return static_cast<size_t>(column) * static_cast<size_t>(_rows + 1) + static_cast<size_t>(row);
    }

    int _columns = 0;
    int _rows = 0;
    Rect _rect;
    bool _active = false;
    std::vector<Vec3> _original;
    std::vector<Vec3> _vertices;
};

}  // namespace engine
