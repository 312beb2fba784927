// Grid drawing: capture the content into the grid's render target, then draw it over the grid's vertices,
// flat cells first so that folded-over cells (lifted in z by the page turn) lie on top.
#include "engine/nodes/NodeGrid.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/nodes/Grid3D.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ChildSnapshot.h"
#include "engine/scene/Director.h"

namespace engine {

NodeGrid::~NodeGrid() {
    clearRetained(_grid);
    clearRetained(_target);
    clearRetained(_capture);
}

void NodeGrid::setGrid(Grid3D* grid) {
    setRetained(_grid, grid);
}

// A target that is a child gets its enter and exit calls with the other children; one that is not
// gets them from this class. The old target leaves before setRetained() drops what may be its last
// reference, and the new one enters only if this node is already running.
void NodeGrid::setTarget(Node* target) {
    if (target == _target) {
        return;
    }
    const bool ownLifeCycle = _target && _target->getParent() != this;
    if (ownLifeCycle && _target->isRunning()) {
        _target->onExit();
    }
    setRetained(_target, target);
    if (_target && _target->getParent() != this && _running && !_target->isRunning()) {
        _target->onEnter();
    }
}

void NodeGrid::onEnter() {
    Node::onEnter();
    if (_target && _target->getParent() != this && !_target->isRunning()) {
        _target->onEnter();
    }
}

// The reverse order of onEnter(): a target that is not a child leaves before the node itself does.
void NodeGrid::onExit() {
    if (_target && _target->getParent() != this && _target->isRunning()) {
        _target->onExit();
    }
    Node::onExit();
}

Rect NodeGrid::getGridRect() const {
    if (_contentSize.width > 0 && _contentSize.height > 0) {
        return Rect(Vec2::ZERO, _contentSize);
    }
    return Rect(Vec2::ZERO, Director::getInstance()->getVisibleSize());
}

// Makes sure _capture matches the grid's rectangle, rounded up to whole pixels (100.5 becomes
// 101). A target of the right size is reused from draw to draw. False, for an empty rectangle or a
// failed creation, makes visit() draw the content plainly.
bool NodeGrid::prepareCapture() {
    const Rect rect = _grid->getRect();
    const int w = static_cast<int>(std::ceil(rect.size.width));
    const int h = static_cast<int>(std::ceil(rect.size.height));
    if (w <= 0 || h <= 0) {
        return false;
    }
    if (!_capture || _capture->getPixelsWide() != w || _capture->getPixelsHigh() != h) {
        RenderTarget* target = RenderTarget::create(w, h, Texture2D::PixelFormat::RGBA8888, true);
        if (!target) {
            log("Cannot draw a grid node through its grid: its %d x %d texture cannot be made.", w, h);
            return false;
        }
        setRetained(_capture, target);
    }
    return true;
}

void NodeGrid::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    if (!_visible) {
        return;
    }
    // The order of the tests matters: prepareCapture() uses _grid without checking it. In this
    // fallback a target that is not a child is drawn after the node, under the node's transform,
    // as a child would be.
    if (!renderer || !_grid || !_grid->isActive() || !prepareCapture()) {
        Node::visit(renderer, parentTransform, parentFlags);
        if (_target && _target->getParent() != this) {
            _target->visit(renderer, parentTransform.concat(getNodeToParentTransform()), parentFlags);
        }
        return;
    }
    // Keeps the node alive until the end, even if code run while visiting the content drops its
    // last other reference.
    retain();
    applyNormalizedPosition();
    const AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    const Rect rect = _grid->getRect();

    // 1. The content, in the node's own space shifted to the grid's rectangle, into the capture.
    _captureCommand.init(_globalZOrder, _capture,
                         RenderTargetCommand::CLEAR_COLOR | RenderTargetCommand::CLEAR_DEPTH |
                             RenderTargetCommand::CLEAR_STENCIL);
    renderer->beginRenderTarget(&_captureCommand);
    // With a rectangle at (10, 20), content at (10, 20) lands at (0, 0) of the capture. The node's
    // own transform is left out here and applied to the vertices later.
    const AffineTransform local = AffineTransform::IDENTITY.translate(-rect.origin.x, -rect.origin.y);
    sortAllChildren();
    _drawList.assign(_children.begin(), _children.end());
    if (_target && _target->getParent() != this) {
        _drawList.push_back(_target);
    }
    {
        const ChildSnapshot drawn(_drawList);
        for (Node* node : drawn.items()) {
            // The content is visited under the capture's transform instead of the node's usual
            // one, so transforms kept from an earlier visit must count as out of date.
            node->visit(renderer, local, parentFlags | FLAGS_TRANSFORM_DIRTY);
        }
    }
    renderer->endRenderTarget();
    // The list holds plain pointers without references, so none are kept past this draw.
    _drawList.clear();

    // 2. The capture over the moved vertices. The capture holds its picture bottom row first, so v runs up.
    const int columns = _grid->getColumns();
    const int rows = _grid->getRows();
    // A grid of 4 x 3 cells has 5 x 4 = 20 vertices, stored column by column; at() below relies on
    // that order.
    _vertices.resize(static_cast<size_t>((columns + 1) * (rows + 1)));
    size_t k = 0;
    for (int c = 0; c <= columns; ++c) {
        for (int r = 0; r <= rows; ++r) {
            const Vec3 v = _grid->getVertex(c, r);
            const Vec3 o = _grid->getOriginalVertex(c, r);
            // The moved vertex sets where a point is drawn and the original one which part of the
            // picture it shows; the difference is the distortion. In a rectangle 200 wide starting
            // at 0, a vertex from x 50 keeps u 0.25 wherever it moves. The z value only picks the
            // drawing pass below.
            const Vec2 p = world.apply(Vec2(v.x, v.y));
            Vertex& out = _vertices[k++];
            out.x = p.x;
            out.y = p.y;
            out.z = 0;
            // The captured picture is premultiplied, so the opacity scales all four channels
            // alike.
            out.color = Color4B(_displayedOpacity, _displayedOpacity, _displayedOpacity, _displayedOpacity);
            out.u = (o.x - rect.origin.x) / rect.size.width;
            out.v = (o.y - rect.origin.y) / rect.size.height;
        }
    }
    _indices.clear();
    // With 3 rows, at(2, 1) is 2 * 4 + 1 = 9. The 16-bit indices reach 65536 vertices.
    auto at = [rows](int c, int r) { return static_cast<uint16_t>(c * (rows + 1) + r); };
    // Pass 0 takes the flat cells and pass 1 those with at least one corner above z 0, so each
    // cell is added exactly once. Later triangles cover earlier ones, as the vertices are all
    // written with z 0.
    for (int pass = 0; pass < 2; ++pass) {
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < rows; ++r) {
                const bool lifted = _grid->getVertex(c, r).z > 0 || _grid->getVertex(c + 1, r).z > 0 ||
                                    _grid->getVertex(c, r + 1).z > 0 || _grid->getVertex(c + 1, r + 1).z > 0;
                if (lifted != (pass == 1)) {
                    continue;
                }
                // Two triangles sharing the diagonal from (c + 1, r) to (c, r + 1).
                _indices.insert(_indices.end(), {at(c, r), at(c + 1, r), at(c, r + 1), at(c + 1, r),
                                                 at(c + 1, r + 1), at(c, r + 1)});
            }
        }
    }
    _meshCommand.init(_globalZOrder, _capture->getTexture(), nullptr, BlendFunc::ALPHA_PREMULTIPLIED,
                      _vertices.data(), _vertices.size(), _indices.data(), _indices.size());
    renderer->addCommand(&_meshCommand);
    // Must stay last: this may free the node, and no member can be used after it.
    release();
}

}  // namespace engine
