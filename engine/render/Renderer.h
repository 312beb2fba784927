// The renderer: nodes queue commands while they are visited, render() draws everything queued so far, in
// order. Consecutive quad/triangle commands with the same texture, program state and blend draw in one
// glDrawElements. Coordinates are points of the current target (the screen or a render target), origin bottom
// left, y up. Scissor and stencil calls are made while rendering (from custom commands) and apply to the
// current target. Engine thread only; a GL context must be current. No allocation in a steady frame: queues
// and vertex buffers keep their capacity.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/RenderCommand.h"

namespace engine {

class Image;
class Node;
class ProgramState;
class RenderTarget;

class Renderer {
  public:
    // Nested clipping levels the stencil buffer can hold (one bit each).
    static constexpr int MAX_STENCIL_LAYERS = 8;
    static constexpr size_t MAX_BATCH_VERTICES = 65536;

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // `framebuffer` is the screen (0 on a device, the GL context's off-screen buffer headless) of
    // `pixelWidth` x `pixelHeight`; the screen's size in points starts equal to its pixels.
    bool init(unsigned framebuffer, int pixelWidth, int pixelHeight);
    // The design size: the screen's projection spans it, whatever its pixel size.
    void setScreenPointSize(const Size& size) { _screenPoints = size; }
    const Size& getScreenPointSize() const { return _screenPoints; }

    // --- queueing (while visiting) --------------------------------------------------------------------
    void addCommand(RenderCommand* command);
    // Queues `group` here; what is queued until popGroup() runs inside it.
    void pushGroup(GroupCommand* group);
    void popGroup();
    // Render textures: pushGroup / popGroup with a render-target command.
    void beginRenderTarget(RenderTargetCommand* command) { pushGroup(command); }
    void endRenderTarget() { popGroup(); }
    // Groups (render targets included) pushed and not yet popped.
    size_t getOpenGroupCount() const { return _groupStack.size(); }
    size_t getQueuedCommandCount() const;

    // Culling: whether a box of points (the extent of what a node is about to queue) lies wholly outside the
    // view it would be drawn into: the innermost render target being queued, else the screen (its design
    // size). Such a box covers no pixel, so the node leaves its command out (sprites, colour layers and
    // skeleton attachments do); each answer of true counts one culled command. Always false while culling
    // is off (on by default).
    bool cullsBox(float minX, float minY, float maxX, float maxY);
    // The same for the box of `count` vertices (false for none) and of a quad.
    bool cullsVertices(const Vertex* vertices, size_t count);
    bool cullsQuad(const Quad& quad);
    void setCulling(bool on) { _culling = on; }
    bool isCulling() const { return _culling; }
    // Commands culled between the render before the last one and the last one.
    unsigned getCulledCount() const { return _lastCulled; }

    // The renderer remembers the GL state it set (bound frame buffer and viewport, program, blend, scissor
    // and stencil switches, unit 0's texture, each program's projection) from one render() to the next and
    // does not set it again. Code that calls GL directly between renders (outside custom commands, after
    // which the state is forgotten anyway) must call invalidateState() before the next render; every renderer
    // then sets everything afresh once.
    static void invalidateState();

    // Draws everything queued, now, and empties the queues. Called once per frame and at once after a render
    // texture ends, so the texture is complete when the caller goes on.
    void render();
    // Clears the screen's colour at once. Depth and stencil keep what they hold: nothing tests depth, and
    // every stencil clip starts by clearing its own bit.
    void clear(const Color4F& color);
    // Clears, visits `scene` from the identity, renders: the frame's draw.
    void drawScene(Node* scene, const Color4F& clearColor = Color4F(0, 0, 0, 1));
    // Empties the queues without drawing them and without a GL call: what was queued since the last render()
    // is dropped (groups left open are closed, with a log line). The culled count then reads as after a
    // render of what was queued; the draw calls read 0.
    void discard();
    // A frame whose screen is not drawn: visits `scene` from the identity as drawScene does, so that what
    // visiting computes (layouts, placements, culling) is the same, then discards what it queued. The screen
    // keeps the picture it had; render textures drawn during the visit are drawn as ever.
    void visitScene(Node* scene);

    // --- while rendering ------------------------------------------------------------------------------
    // Clips to `rect` (points of the current target) intersected with the current clip.
    void pushScissor(const Rect& rect);
    void popScissor();
    bool isScissorEnabled() const;
    // The current clip rectangle in points; the whole target when clipping is off.
    Rect getScissorRect() const;

    // Stencil clipping: begin, draw the stencil (colour writes off: what it draws marks the clip area,
    // fragments its program discards do not), endStencilWrite, draw the content (only inside the area, or
    // only outside when inverted, and inside every enclosing clip), endStencilClip.
    void beginStencilClip(bool inverted);
    void endStencilWrite();
    void endStencilClip();
    int getStencilDepth() const;

    // --- read-back and statistics ---------------------------------------------------------------------
    // The pixels of the screen (target null) or of a render target as they are now, rows from the top,
    // premultiplied. Null (and a log line) when reading fails. Handed to the release pool.
    Image* readPixels(const RenderTarget* target = nullptr);
    // glDrawElements calls of the last render().
    unsigned getDrawCallCount() const { return _lastDrawCalls; }

  private:
    // Before a render or a discard: closes the groups left open (logged, `doing` naming the call) and moves
    // the culled count to the last one's.
    void closeOpenGroups(const char* doing);
    // After a render or a discard: the queues empty, only the screen's in use.
    void emptyQueues();

    struct TargetFrame {
        unsigned framebuffer = 0;
        int pixelWidth = 0;
        int pixelHeight = 0;
        Size points;
        size_t scissorBase = 0;
        size_t stencilBase = 0;
    };
    // GL state as this renderer last set it; `valid` false: nothing is known.
    struct KnownState {
        struct Projection {
            unsigned program = 0;
            float matrix[16] = {0};
        };
        bool valid = false;
        unsigned epoch = 0;  // the invalidateState() count this holds for
        unsigned framebuffer = ~0u;
        int viewportWidth = -1;
        int viewportHeight = -1;
        unsigned program = 0;
        bool fixedSet = false;      // depth, cull, dither off, depth mask off, blend equation add
        bool stencilClear = false;  // stencil test off, stencil mask 0xFF, colour writes on
        bool scissorSet = false;
        bool scissorTest = false;
        bool blendSet = false;
        bool blend = false;
        unsigned blendSrc = 0, blendDst = 0;
        bool texture0Set = false;  // unit 0 active with texture0 bound
        unsigned texture0 = 0;
        Projection projections[8];  // the last projection sent, for up to eight programs
    };
    struct StencilLayer {
        bool inverted = false;
        bool writing = true;
        bool ignored = false;  // past MAX_STENCIL_LAYERS: drawn unclipped
    };

    size_t acquireQueue();
    void executeQueue(size_t queueIndex, size_t depth);
    void executeBatch(const BatchCommand* command);
    void executeGroup(const GroupCommand* group, size_t depth);
    void flush();
    // The fixed pattern (two triangles per quad) for `quadCount` quads whose vertices start at `firstVertex`.
    static void appendQuadIndices(std::vector<uint16_t>& indices, size_t firstVertex, size_t quadCount);
    // Binds the static quad pattern, grown to hold `quadCount` quads when needed.
    void bindQuadIndices(size_t quadCount);
    void resetState();
    // Makes `frame` the target of what follows; prepareTarget() binds it and sets the state when GL work in
    // it comes.
    void bindTarget(const TargetFrame& frame);
    void prepareTarget();
    // Starts remembering afresh when nothing is known or invalidateState() was called since.
    void syncKnownState();
    void forgetState();
    void setScissorTest(bool on);
    bool projectionSent(unsigned program);
    void applyScissor();
    void applyStencil();
    const TargetFrame& currentTarget() const { return _targets.back(); }

    bool _initialised = false;
    unsigned _screenFramebuffer = 0;
    int _screenPixelWidth = 0;
    int _screenPixelHeight = 0;
    Size _screenPoints;

    std::vector<std::vector<RenderCommand*>> _queues;
    size_t _queuesInUse = 1;
    std::vector<size_t> _groupStack;
    // The view (points) of each open group: its render target's size, or the enclosing group's view.
    std::vector<Size> _groupViews;
    bool _culling = true;
    unsigned _culled = 0;
    unsigned _lastCulled = 0;
    std::vector<std::vector<RenderCommand*>> _sortScratch;
    bool _rendering = false;

    std::vector<TargetFrame> _targets;
    std::vector<Rect> _scissors;
    std::vector<StencilLayer> _stencils;
    float _projection[16] = {0};
    bool _targetPending = false;  // the current target is not bound, or its state not set, yet
    bool _touchedGL = false;      // this render() has bound a target
    KnownState _known;

    // The batch being gathered.
    std::vector<Vertex> _vertices;
    // Indices of the batch; while it holds only quads they follow the fixed quad pattern, are not written
    // here and draw from _quadIndexBuffer.
    std::vector<uint16_t> _indices;
    size_t _batchIndexCount = 0;
    bool _batchIsQuads = true;
    unsigned _batchTexture = 0;
    ProgramState* _batchState = nullptr;
    BlendFunc _batchBlend;

    ProgramState* _defaultState = nullptr;
    unsigned _whiteTexture = 0;
    unsigned _emptyTexture = 0;
    unsigned _vertexBuffer = 0;
    unsigned _indexBuffer = 0;
    unsigned _quadIndexBuffer = 0;
    size_t _quadIndexCapacity = 0;  // quads the pattern in _quadIndexBuffer covers
    unsigned _drawCalls = 0;
    unsigned _lastDrawCalls = 0;
};

}  // namespace engine
