// Draw commands queued on the Renderer. Commands are owned by the nodes that queue them (a member
// re-initialised every frame), so a steady frame allocates nothing; the renderer keeps only pointers, and the
// command and the vertex data it points at must stay alive until Renderer::render() has run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class ProgramState;
class RenderTarget;
class Texture2D;

// The renderer's one vertex layout: position in the target's points (already transformed), colour, texture
// coordinate with (0,0) at the top left of the picture.
struct Vertex {
    float x = 0, y = 0, z = 0;
    Color4B color;
    float u = 0, v = 0;
};

// Four corners; drawn as the triangles (tl, bl, tr) and (br, tr, bl).
struct Quad {
    Vertex tl, bl, tr, br;
};

class RenderCommand {
  public:
    enum class Type { QUAD, TRIANGLES, CUSTOM, GROUP };

    virtual ~RenderCommand() = default;
    Type getType() const { return _type; }
    // Commands of one queue run by global z (stable: equal z keep the order they were queued in).
    float getGlobalZOrder() const { return _globalZOrder; }

  protected:
    explicit RenderCommand(Type type) : _type(type) {}

    Type _type;
    float _globalZOrder = 0;
};

// Geometry that batches with its neighbours when texture, program state and blend are the same.
class BatchCommand : public RenderCommand {
  public:
    unsigned getTextureName() const { return _textureName; }
    ProgramState* getProgramState() const { return _programState; }
    const BlendFunc& getBlendFunc() const { return _blend; }

  protected:
    explicit BatchCommand(Type type) : RenderCommand(type) {}
    void setMaterial(float globalZOrder, const Texture2D* texture, ProgramState* state,
                     const BlendFunc& blend);

    unsigned _textureName = 0;              // 0 draws with a white texture
    ProgramState* _programState = nullptr;  // null: the standard position-texture-colour program
    BlendFunc _blend;
};

class QuadCommand : public BatchCommand {
  public:
    QuadCommand() : BatchCommand(Type::QUAD) {}
    void init(float globalZOrder, const Texture2D* texture, ProgramState* state, const BlendFunc& blend,
              const Quad* quads, size_t quadCount);
    const Quad* getQuads() const { return _quads; }
    size_t getQuadCount() const { return _quadCount; }

  private:
    const Quad* _quads = nullptr;
    size_t _quadCount = 0;
};

class TrianglesCommand : public BatchCommand {
  public:
    TrianglesCommand() : BatchCommand(Type::TRIANGLES) {}
    void init(float globalZOrder, const Texture2D* texture, ProgramState* state, const BlendFunc& blend,
              const Vertex* vertices, size_t vertexCount, const uint16_t* indices, size_t indexCount);
    const Vertex* getVertices() const { return _vertices; }
    size_t getVertexCount() const { return _vertexCount; }
    const uint16_t* getIndices() const { return _indices; }
    size_t getIndexCount() const { return _indexCount; }

  private:
    const Vertex* _vertices = nullptr;
    size_t _vertexCount = 0;
    const uint16_t* _indices = nullptr;
    size_t _indexCount = 0;
};

// A callback run in queue order, after everything queued before it has been drawn. Scissor and stencil
// changes of clipping nodes are made from such callbacks.
class CustomCommand : public RenderCommand {
  public:
    CustomCommand() : RenderCommand(Type::CUSTOM) {}
    void init(float globalZOrder) { _globalZOrder = globalZOrder; }
    void init(float globalZOrder, std::function<void()> function) {
        _globalZOrder = globalZOrder;
        func = std::move(function);
    }
    void execute() const {
        if (func) {
            func();
        }
    }

    std::function<void()> func;
};

// A sub-queue: the commands queued between Renderer::pushGroup and popGroup run together at this command's
// place, sorted by global z among themselves.
class GroupCommand : public RenderCommand {
  public:
    GroupCommand() : RenderCommand(Type::GROUP) {}
    void init(float globalZOrder) { _globalZOrder = globalZOrder; }
    size_t getQueueIndex() const { return _queueIndex; }
    // Null for a plain group.
    virtual const class RenderTargetCommand* asRenderTarget() const { return nullptr; }

  private:
    friend class Renderer;
    size_t _queueIndex = 0;
};

// A group drawn into a render target: the target is bound (and cleared as asked) before its commands run,
// with the projection over the target's points, and the previous target is restored after them.
class RenderTargetCommand : public GroupCommand {
  public:
    enum ClearFlags : unsigned { CLEAR_NONE = 0, CLEAR_COLOR = 1, CLEAR_DEPTH = 2, CLEAR_STENCIL = 4 };

    void init(float globalZOrder, RenderTarget* target, unsigned clearFlags = CLEAR_NONE,
              const Color4F& clearColor = Color4F(0, 0, 0, 0), float clearDepth = 1.0f,
              int clearStencil = 0) {
        GroupCommand::init(globalZOrder);
        _target = target;
        _clearFlags = clearFlags;
        _clearColor = clearColor;
        _clearDepth = clearDepth;
        _clearStencil = clearStencil;
    }
    const RenderTargetCommand* asRenderTarget() const override { return this; }
    RenderTarget* getTarget() const { return _target; }
    unsigned getClearFlags() const { return _clearFlags; }
    const Color4F& getClearColor() const { return _clearColor; }
    float getClearDepth() const { return _clearDepth; }
    int getClearStencil() const { return _clearStencil; }

  private:
    RenderTarget* _target = nullptr;
    unsigned _clearFlags = CLEAR_NONE;
    Color4F _clearColor;
    float _clearDepth = 1.0f;
    int _clearStencil = 0;
};

}  // namespace engine
