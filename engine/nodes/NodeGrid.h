// A node whose content can be drawn through a grid: while its grid is active, the children (and the target,
// when it is not a child) are drawn into the grid's texture over the node's content rect, and that texture
// is drawn stretched over the grid's moved vertices. Without an active grid it draws like a plain node.
// A content size of zero takes the visible size. The grid stays in place (and active) after its action ends.
#pragma once

#include <vector>

#include "engine/render/RenderCommand.h"
#include "engine/scene/Node.h"

namespace engine {

class Grid3D;
class RenderTarget;

class NodeGrid : public Node {
  public:
    ENGINE_CREATE_FUNC(NodeGrid)
    ~NodeGrid() override;

    Grid3D* getGrid() const { return _grid; }
    void setGrid(Grid3D* grid);
    // Drawn with the children (retained).
    void setTarget(Node* target);
    Node* getTarget() const { return _target; }
    // The rectangle grids cover: (0, 0, content size), or the visible size when the content size is zero.
    Rect getGridRect() const;

    void onEnter() override;
    void onExit() override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;

  protected:
    NodeGrid() = default;
    bool prepareCapture();

    Grid3D* _grid = nullptr;
    Node* _target = nullptr;
    RenderTarget* _capture = nullptr;
    RenderTargetCommand _captureCommand;
    std::vector<Node*> _drawList;
    std::vector<Vertex> _vertices;
    std::vector<uint16_t> _indices;
    TrianglesCommand _meshCommand;
};

}  // namespace engine
