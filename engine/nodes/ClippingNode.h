// A node whose children are drawn only inside (or, inverted, only outside) the shape its stencil node draws.
// Uses the renderer's stencil levels, so it works on the screen and inside render textures made with a
// depth-stencil buffer, and nests up to Renderer::MAX_STENCIL_LAYERS deep. The stencil is retained and
// entered and exited with the clipping node, but it is not a child: it is drawn only into the stencil.
#pragma once

#include "engine/render/RenderCommand.h"
#include "engine/scene/Node.h"

namespace engine {

class ProgramState;

class ClippingNode : public Node {
  public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override;
    bool init(Node* stencil);
    ~ClippingNode() override;

    Node* getStencil() const { return _stencil; }
    void setStencil(Node* stencil);
    // 1 (the default) keeps every fragment the stencil draws; below 1 the stencil is drawn with the
    // alpha-test program, which keeps only texels whose alpha is above the threshold.
    float getAlphaThreshold() const { return _alphaThreshold; }
    void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
    bool isInverted() const { return _inverted; }
    void setInverted(bool inverted) { _inverted = inverted; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;

    // Without a stencil the children are drawn unclipped.
    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;

  protected:
    ClippingNode() = default;
    ProgramState* alphaTestState();

    Node* _stencil = nullptr;
    float _alphaThreshold = 1.0f;
    bool _inverted = false;
    ProgramState* _alphaTest = nullptr;
    Renderer* _renderer = nullptr;  // the renderer of the visit in progress, for the commands
    CustomCommand _beginCommand;
    CustomCommand _endWriteCommand;
    CustomCommand _endCommand;
};

}  // namespace engine
