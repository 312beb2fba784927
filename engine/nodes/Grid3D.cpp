// Grid vertices.
#include "engine/nodes/Grid3D.h"

#include "engine/base/Log.h"

namespace engine {

// Builds evenly spaced vertices over a rectangle and keeps two sets, the starting positions and
// the ones that get moved. create fills both alike and returns an autoreleased grid; access by
// position goes through contains, which logs and refuses a position outside, and reset copies the
// starting set over the moved one.
Grid3D* Grid3D::create(int columns, int rows, const Rect& rect) {
    if (columns <= 0 || rows <= 0 || (columns + 1) * (rows + 1) > 65536 || columns * rows > 10000) {
        log("Cannot make a grid of %d x %d cells: it needs at least one and at most 10000 cells.", columns,
            rows);
        return nullptr;
    }
    auto* grid = new Grid3D();
    grid->_columns = columns;
    grid->_rows = rows;
    grid->_rect = rect;
    grid->_original.resize(static_cast<size_t>((columns + 1) * (rows + 1)));
    for (int c = 0; c <= columns; ++c) {
        for (int r = 0; r <= rows; ++r) {
            Vec3& v = grid->_original[grid->indexOf(c, r)];
            // Four columns over a width of 100 from x = 10 give 10, 35, 60, 85 and 110; z stays 0.
            v.x = rect.origin.x + rect.size.width * static_cast<float>(c) / static_cast<float>(columns);
            v.y = rect.origin.y + rect.size.height * static_cast<float>(r) / static_cast<float>(rows);
        }
    }
    grid->_vertices = grid->_original;
    grid->autorelease();
    return grid;
}

bool Grid3D::contains(int column, int row) const {
    // The upper bounds are inclusive, as there is one more vertex than cells each way.
    if (column < 0 || row < 0 || column > _columns || row > _rows) {
        log("The grid vertex (%d, %d) lies outside the %d x %d grid.", column, row, _columns, _rows);
        return false;
    }
    return true;
}

Vec3 Grid3D::getOriginalVertex(int column, int row) const {
    return contains(column, row) ? _original[indexOf(column, row)] : Vec3();
}

Vec3 Grid3D::getVertex(int column, int row) const {
    return contains(column, row) ? _vertices[indexOf(column, row)] : Vec3();
}

void Grid3D::setVertex(int column, int row, const Vec3& vertex) {
    if (contains(column, row)) {
        _vertices[indexOf(column, row)] = vertex;
    }
}

void Grid3D::reset() {
    _vertices = _original;
}

}  // namespace engine
