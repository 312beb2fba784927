// Command execution, batching, targets, scissor and stencil state.
// The GL state the renderer set is remembered (in _known) across render() calls and not set again; it is
// forgotten after every custom command and whenever invalidateState() has been called since (by any code
// that used GL directly), so raw GL in between cannot leave the renderer with stale assumptions.
#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Image.h"
#include "engine/render/ProgramState.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

GLuint makeOnePixelTexture(const uint8_t (&rgba)[4]) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

// Bumped by invalidateState(); a renderer whose remembered state is of an older count forgets it.
unsigned gStateEpoch = 0;

// The stencil bits of layers 0..count-1.
GLuint layerMask(size_t count) {
    // Three layers give (1 << 3) - 1 = 7, the bits 1, 2 and 4. From eight on, the mask is the
    // whole stencil byte.
    return count >= 8 ? 0xFFu : ((1u << count) - 1u);
}

}  // namespace

Renderer::Renderer() {
    // Queue 0 takes the commands outside any group and exists for the renderer's whole life.
    _queues.resize(1);
    _vertices.reserve(4096);
    // 4096 vertices are 1024 quads, which need 1024 * 6 = 6144 indices. Both lists grow past this
    // when a batch is larger.
    _indices.reserve(6144);
}

Renderer::~Renderer() {
    clearRetained(_defaultState);
    // The GL names exist only once init() has succeeded, and deleting them needs their context to
    // be current.
    if (_initialised) {
        const GLuint textures[] = {_whiteTexture, _emptyTexture};
        glDeleteTextures(2, textures);
        const GLuint buffers[] = {_vertexBuffer, _indexBuffer, _quadIndexBuffer};
        glDeleteBuffers(3, buffers);
    }
}

// Both checks come before any member is changed, so a failed call leaves an earlier set-up as it
// was.
bool Renderer::init(unsigned framebuffer, int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        log("Cannot start the renderer on a screen of %dx%d pixels.", pixelWidth, pixelHeight);
        return false;
    }
    ProgramState* state =
        GLProgramCache::getInstance()->getSharedProgramState(GLProgram::SHADER_POSITION_TEXTURE_COLOR);
    if (!state) {
        log("Cannot start the renderer: the standard program cannot be built.");
        return false;
    }
    setRetained(_defaultState, state);
    _screenFramebuffer = framebuffer;
    _screenPixelWidth = pixelWidth;
    _screenPixelHeight = pixelHeight;
    // The screen starts with one point per pixel, so applyScissor() scales by 1 until the two
    // sizes differ.
    _screenPoints = Size(float(pixelWidth), float(pixelHeight));
    _known = KnownState();  // possibly a new context
    if (!_initialised) {
        const uint8_t white[4] = {255, 255, 255, 255};
        const uint8_t empty[4] = {0, 0, 0, 0};
        _whiteTexture = makeOnePixelTexture(white);
        _emptyTexture = makeOnePixelTexture(empty);
        GLuint buffers[3] = {0, 0, 0};
        glGenBuffers(3, buffers);
        _vertexBuffer = buffers[0];
        _indexBuffer = buffers[1];
        _quadIndexBuffer = buffers[2];
    }
    _initialised = true;
    return true;
}

// ---- queueing -----------------------------------------------------------------------------------------

size_t Renderer::acquireQueue() {
    if (_queuesInUse == _queues.size()) {
        _queues.emplace_back();
    }
    _queues[_queuesInUse].clear();
    return _queuesInUse++;
}

void Renderer::addCommand(RenderCommand* command) {
    if (!command) {
        return;
    }
    // The innermost open group receives the command; with none open it goes to queue 0.
    const size_t queue = _groupStack.empty() ? 0 : _groupStack.back();
    _queues[queue].push_back(command);
}

void Renderer::pushGroup(GroupCommand* group) {
    if (!group) {
        log("Cannot open a render group: the group command is null.");
        return;
    }
    // The group is added before its own queue is opened, so it lands in the enclosing queue and
    // marks the place where its content runs. The queue index holds only until the queues are next
    // emptied.
    addCommand(group);
    group->_queueIndex = acquireQueue();
    _groupStack.push_back(group->_queueIndex);
    const RenderTargetCommand* targetCommand = group->asRenderTarget();
    const RenderTarget* target = targetCommand ? targetCommand->getTarget() : nullptr;
    if (target) {
        // Culling must measure against the surface the commands will be drawn on, so a target
        // group brings its own size in points.
        _groupViews.push_back(target->getContentSize());
    } else {
        // A plain group, or a target command without a target, keeps the view of the group around
        // it, or the screen's when it is outermost.
        _groupViews.push_back(_groupViews.empty() ? _screenPoints : _groupViews.back());
    }
}

void Renderer::popGroup() {
    if (_groupStack.empty()) {
        log("Cannot close a render group: none is open.");
        return;
    }
    // The two stacks are pushed and popped together: cullsBox() reads the top of one as the view
    // of the group on top of the other.
    _groupStack.pop_back();
    _groupViews.pop_back();
}

bool Renderer::cullsBox(float minX, float minY, float maxX, float maxY) {
    if (!_culling) {
        return false;
    }
    // The box must be in the points of the innermost open group's view. With a view 100 wide, a
    // box from 100 to 120 is outside, while one from 99.5 to 120 is kept.
    const Size& view = _groupViews.empty() ? _screenPoints : _groupViews.back();
    // Pixels are covered where their centres lie inside: a box that at most touches the view's edge covers
    // none of its pixels. NaN corners compare false and keep the quad.
    const bool outside = maxX <= 0.0f || maxY <= 0.0f || minX >= view.width || minY >= view.height;
    _culled += outside ? 1u : 0u;
    return outside;
}

// Tests the box around all the vertices, so a slanted shape may be kept although none of it shows,
// but a visible one is not dropped. With no vertices there is no box and the answer is false.
bool Renderer::cullsVertices(const Vertex* vertices, size_t count) {
    if (!_culling || vertices == nullptr || count == 0) {
        return false;
    }
    float minX = vertices[0].x, maxX = minX, minY = vertices[0].y, maxY = minY;
    for (size_t i = 1; i < count; ++i) {
        minX = std::min(minX, vertices[i].x);
        maxX = std::max(maxX, vertices[i].x);
        minY = std::min(minY, vertices[i].y);
        maxY = std::max(maxY, vertices[i].y);
    }
    return cullsBox(minX, minY, maxX, maxY);
}

bool Renderer::cullsQuad(const Quad& quad) {
    if (!_culling) {
        return false;
    }
    // All four corners are compared because a rotated or mirrored quad can have any of them as its
    // outermost point.
    return cullsBox(std::min(std::min(quad.tl.x, quad.bl.x), std::min(quad.tr.x, quad.br.x)),
                    std::min(std::min(quad.tl.y, quad.bl.y), std::min(quad.tr.y, quad.br.y)),
                    std::max(std::max(quad.tl.x, quad.bl.x), std::max(quad.tr.x, quad.br.x)),
                    std::max(std::max(quad.tl.y, quad.bl.y), std::max(quad.tr.y, quad.br.y)));
}

// A group counts as one command in its enclosing queue, in addition to the commands in its own.
size_t Renderer::getQueuedCommandCount() const {
    size_t count = 0;
    for (size_t i = 0; i < _queuesInUse; ++i) {
        count += _queues[i].size();
    }
    return count;
}

// ---- rendering ----------------------------------------------------------------------------------------

void Renderer::render() {
    // Runs everything queued since the queues were last emptied. The order below matters: groups
    // are closed, the screen becomes the first target, the queues run, and only then are the
    // command pointers dropped.
    if (!_initialised) {
        log("Cannot render: the renderer has not been initialised.");
        return;
    }
    // A custom command's callback could call back into here; a second run would clear the target
    // and clip stacks the outer one is using.
    if (_rendering) {
        log("Cannot render from inside a render: the commands stay queued for the running one.");
        return;
    }
    closeOpenGroups("Rendering");
    _rendering = true;
    _drawCalls = 0;
    _targets.clear();
    _scissors.clear();
    _stencils.clear();
    TargetFrame screen;
    screen.framebuffer = _screenFramebuffer;
    screen.pixelWidth = _screenPixelWidth;
    screen.pixelHeight = _screenPixelHeight;
    screen.points = _screenPoints;
    // The screen stays at the bottom of the target stack for the whole run, so a render-target
    // group always has a target to return to.
    _targets.push_back(screen);
    bindTarget(screen);

    executeQueue(0, 0);
    // The last batch has no following command to force it out, so it is drawn here.
    flush();

    // After this the renderer holds no command pointers in its queues, so nodes may change or free
    // their commands.
    emptyQueues();
    _targets.clear();
    _scissors.clear();
    _stencils.clear();
    if (_touchedGL) {
        // Clipping never outlives render(): with no target left, both switch off. The frame buffer left bound
        // is the last one drawn into.
        applyScissor();
        applyStencil();
        _touchedGL = false;
    }
    // Still set when nothing was drawn after the last bindTarget(); the next render() sets it
    // anew.
    _targetPending = false;
    _lastDrawCalls = _drawCalls;
    _rendering = false;
}

// Acts at once instead of being queued, so it must come before render() or it wipes the picture.
// The scissor test and colour mask are opened because glClear obeys both.
void Renderer::clear(const Color4F& color) {
    syncKnownState();
    glBindFramebuffer(GL_FRAMEBUFFER, _screenFramebuffer);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(color.r, color.g, color.b, color.a);
    // Colour only: nothing draws with the depth test, and each stencil clip clears its own bit before use.
    glClear(GL_COLOR_BUFFER_BIT);
    // The changes just made are recorded, so prepareTarget() need not bind the screen again for
    // the first draw.
    if (_known.valid) {
        _known.framebuffer = _screenFramebuffer;
        _known.scissorTest = false;
        _known.scissorSet = true;
    }
}

// The count is shared by all renderers and can be raised without having one at hand. Each renderer
// notices the difference later, in syncKnownState().
void Renderer::invalidateState() {
    ++gStateEpoch;
}

void Renderer::forgetState() {
    // The fresh state is not valid, and until syncKnownState() makes it so, the setters issue
    // their GL calls without recording them as known.
    _known = KnownState();
}

// Must run before remembered values are relied on. A changed count throws them all away, after
// which every setting is sent to GL once more.
void Renderer::syncKnownState() {
    if (!_known.valid || _known.epoch != gStateEpoch) {
        _known = KnownState();
        _known.valid = true;
        _known.epoch = gStateEpoch;
    }
}

void Renderer::setScissorTest(bool on) {
    // The call is skipped only when the value is known, not merely when it equals the default of a
    // forgotten state.
    if (_known.scissorSet && _known.scissorTest == on) {
        return;
    }
    if (on) {
        glEnable(GL_SCISSOR_TEST);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    _known.scissorTest = on;
    // While the state is not valid this stays false, so the next call goes to GL again.
    _known.scissorSet = _known.valid;
}

// The clear reaches GL first, the visit only queues commands, and render() then draws them. A null
// scene still clears the screen and runs whatever was queued before.
void Renderer::drawScene(Node* scene, const Color4F& clearColor) {
    clear(clearColor);
    if (scene) {
        scene->visit(this, AffineTransform::IDENTITY, 0);
    }
    render();
}

// Drops a frame without drawing it: groups are closed and pointers forgotten, and the draw call
// count reads 0. During a render it refuses, because the queues are being walked.
void Renderer::discard() {
    if (_rendering) {
        log("Cannot discard from inside a render: the commands stay queued for the running one.");
        return;
    }
    closeOpenGroups("Discarding");
    emptyQueues();
    _lastDrawCalls = 0;
}

// Besides closing groups this ends the culling count of the frame: the total moves to _lastCulled
// and counting restarts at 0. Both render() and discard() therefore call it once.
void Renderer::closeOpenGroups(const char* doing) {
    if (!_groupStack.empty()) {
        log("%s with %zu render group(s) still open: they are closed now.", doing, _groupStack.size());
        _groupStack.clear();
        _groupViews.clear();
    }
    _lastCulled = _culled;
    _culled = 0;
}

void Renderer::emptyQueues() {
    for (size_t i = 0; i < _queuesInUse; ++i) {
        // Clearing keeps each list's capacity for the next frame. The count goes back to 1, not 0,
        // because queue 0 is never handed out by acquireQueue().
        _queues[i].clear();
    }
    _queuesInUse = 1;
}

// The visit's effects on the nodes remain while its commands are thrown away, along with anything
// queued before this call.
void Renderer::visitScene(Node* scene) {
    if (scene) {
        scene->visit(this, AffineTransform::IDENTITY, 0);
    }
    discard();
}

void Renderer::resetState() {
    // Switches nothing else changes, set once while the remembered state holds.
    if (!_known.fixedSet) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DITHER);
        glDepthMask(GL_FALSE);
        glBlendEquation(GL_FUNC_ADD);
        // Recorded only while the state is valid; after a custom command the whole group of
        // switches is set again.
        _known.fixedSet = _known.valid;
    }
    // Clips come after the target is chosen, since the scissor box is scaled by the current
    // target's pixels per point and each target has its own stencil layers.
    applyScissor();
    applyStencil();
}

// Does the work bindTarget() put off. It must run before any draw or clear in a target; when
// nothing is pending or no target exists it returns at once.
void Renderer::prepareTarget() {
    if (!_targetPending || _targets.empty()) {
        return;
    }
    syncKnownState();
    const TargetFrame& frame = currentTarget();
    if (_known.framebuffer != frame.framebuffer) {
        glBindFramebuffer(GL_FRAMEBUFFER, frame.framebuffer);
        _known.framebuffer = frame.framebuffer;
    }
    // Compared separately from the frame buffer, as two targets of the same size can share a
    // viewport setting.
    if (_known.viewportWidth != frame.pixelWidth || _known.viewportHeight != frame.pixelHeight) {
        glViewport(0, 0, frame.pixelWidth, frame.pixelHeight);
        _known.viewportWidth = frame.pixelWidth;
        _known.viewportHeight = frame.pixelHeight;
    }
    _targetPending = false;
    // Tells render() that there is GL state to switch off at its end.
    _touchedGL = true;
    resetState();
}

// Uniform values stay with their program, so returning to a program that was last given this
// matrix needs no upload. The caller must upload when the answer is false, because the matrix is
// already recorded as sent.
bool Renderer::projectionSent(unsigned program) {
    // Answers whether `program` already holds _projection, and records that it will hold it from now.
    for (KnownState::Projection& sent : _known.projections) {
        if (sent.program == program) {
            if (std::memcmp(sent.matrix, _projection, sizeof(_projection)) == 0) {
                return true;
            }
            std::memcpy(sent.matrix, _projection, sizeof(_projection));
            return false;
        }
    }
    // A new program takes the first free slot, marked by program 0. When all slots are taken
    // nothing is recorded and the matrix is sent on each flush, which costs a call but stays
    // correct.
    if (_known.valid) {
        for (KnownState::Projection& sent : _known.projections) {
            if (sent.program == 0) {
                sent.program = program;
                std::memcpy(sent.matrix, _projection, sizeof(_projection));
                return false;
            }
        }
    }
    return false;
}

void Renderer::bindTarget(const TargetFrame& frame) {
    // The frame buffer is bound, and the state set, by prepareTarget() before the first GL work in it, so a
    // target nothing draws into (the screen around a render texture's group) costs no GL call.
    _targetPending = true;
    // Orthographic over the target's points, origin bottom left, z from -1024 to 1024.
    const float w = frame.points.width > 0 ? frame.points.width : 1.0f;
    // A size of zero or less is replaced by 1 so the divisions below stay finite.
    const float h = frame.points.height > 0 ? frame.points.height : 1.0f;
    std::memset(_projection, 0, sizeof(_projection));
    // The matrix is column by column, with the shift in elements 12 and 13. For a target 480
    // points wide, x = 0 gives -1 and x = 480 gives 480 * 2 / 480 - 1 = 1, the two edges of clip
    // space.
    _projection[0] = 2.0f / w;
    _projection[5] = 2.0f / h;
    _projection[10] = -1.0f / 1024.0f;
    _projection[12] = -1.0f;
    _projection[13] = -1.0f;
    _projection[15] = 1.0f;
}

// Runs one queue in order and calls itself through executeGroup() for nested groups. Depth counts
// the nesting and picks the scratch list, so a sort inside a group does not overwrite the list of
// the queue around it.
void Renderer::executeQueue(size_t queueIndex, size_t depth) {
    // Sorting by global z only when some command has one; insertion into a kept scratch list is stable and
    // allocates nothing once the scratch has grown.
    const std::vector<RenderCommand*>* commands = &_queues[queueIndex];
    const bool needsSort = std::any_of(commands->begin(), commands->end(),
                                       [](const RenderCommand* c) { return c->getGlobalZOrder() != 0.0f; });
    if (needsSort) {
        if (_sortScratch.size() <= depth) {
            _sortScratch.resize(depth + 1);
        }
        std::vector<RenderCommand*>& sorted = _sortScratch[depth];
        sorted.assign(commands->begin(), commands->end());
        for (size_t i = 1; i < sorted.size(); ++i) {
            RenderCommand* item = sorted[i];
            size_t j = i;
            // The strict comparison keeps equal z in queue order. For z values 2(a), 0(b), 0(c), b
            // moves before a, then c passes a and stops at b, giving b, c, a.
            while (j > 0 && sorted[j - 1]->getGlobalZOrder() > item->getGlobalZOrder()) {
                sorted[j] = sorted[j - 1];
                --j;
            }
            sorted[j] = item;
        }
        commands = &sorted;
    }
    for (size_t i = 0; i < commands->size(); ++i) {
        RenderCommand* command = (*commands)[i];
        switch (command->getType()) {
            case RenderCommand::Type::QUAD:
            case RenderCommand::Type::TRIANGLES:
                // The cast relies on the type tag: of the commands, only QuadCommand and
                // TrianglesCommand pass these two types.
                executeBatch(static_cast<const BatchCommand*>(command));
                break;
            case RenderCommand::Type::CUSTOM:
                // Geometry gathered so far was queued earlier, so it must be drawn before the
                // callback changes any state or draws itself.
                flush();
                // Raw GL inside may change anything, the bound frame buffer included: all is set again before
                // the next GL work.
                prepareTarget();
                static_cast<const CustomCommand*>(command)->execute();
                forgetState();
                _targetPending = true;
                break;
            case RenderCommand::Type::GROUP:
                // Batches do not cross the start of a group: what is gathered belongs to the
                // current target, and the group may switch to another.
                flush();
                executeGroup(static_cast<const GroupCommand*>(command), depth + 1);
                break;
        }
    }
}

void Renderer::executeGroup(const GroupCommand* group, size_t depth) {
    const RenderTargetCommand* targetCommand = group->asRenderTarget();
    RenderTarget* target = targetCommand ? targetCommand->getTarget() : nullptr;
    // The commands queued inside such a group are skipped with it; they stay in their queue until
    // the queues are emptied.
    if (targetCommand && !target) {
        log("Skipping a render-target group without a target.");
        return;
    }
    if (target) {
        TargetFrame frame;
        frame.framebuffer = target->getFramebuffer();
        frame.pixelWidth = target->getPixelsWide();
        frame.pixelHeight = target->getPixelsHigh();
        frame.points = target->getContentSize();
        // Clips opened outside do not reach into the target. With two scissors open, the base is
        // 2, and isScissorEnabled() stays false until a third is pushed inside.
        frame.scissorBase = _scissors.size();
        frame.stencilBase = _stencils.size();
        _targets.push_back(frame);
        bindTarget(frame);
        const unsigned flags = targetCommand->getClearFlags();
        if (flags != RenderTargetCommand::CLEAR_NONE) {
            // A clear needs the target really bound and its clips off, so the delayed work is done
            // now. Without clear flags it waits for the first draw.
            prepareTarget();
            GLbitfield bits = 0;
            if (flags & RenderTargetCommand::CLEAR_COLOR) {
                const Color4F& c = targetCommand->getClearColor();
                glClearColor(c.r, c.g, c.b, c.a);
                bits |= GL_COLOR_BUFFER_BIT;
            }
            if (flags & RenderTargetCommand::CLEAR_DEPTH) {
                // glClear obeys the depth mask, which resetState() keeps closed; it is closed
                // again after the clear to match the remembered state.
                glDepthMask(GL_TRUE);
                glClearDepthf(targetCommand->getClearDepth());
                bits |= GL_DEPTH_BUFFER_BIT;
            }
            if (flags & RenderTargetCommand::CLEAR_STENCIL) {
                glStencilMask(0xFF);
                glClearStencil(targetCommand->getClearStencil());
                bits |= GL_STENCIL_BUFFER_BIT;
            }
            glClear(bits);
            glDepthMask(GL_FALSE);
        }
    }
    executeQueue(group->getQueueIndex(), depth);
    // The remaining batch must go out while this target is still on top of the stack, or it would
    // be drawn into the one around it.
    flush();
    if (target) {
        // Scissors or stencil layers left open inside the target end with it.
        _scissors.resize(currentTarget().scissorBase);
        _stencils.resize(currentTarget().stencilBase);
        _targets.pop_back();
        // Mipmaps of a texture just drawn into hold the old picture: make them again from the new one.
        Texture2D* texture = target->getTexture();
        if (texture->hasMipmaps()) {
            texture->generateMipmap();
            syncKnownState();  // the texture binding of unit 0 changed
        }
        // Brings back the outer projection and marks the outer target as pending, so its frame
        // buffer, viewport and clips are set before the next draw there.
        bindTarget(currentTarget());
    }
}

// Adds a command's geometry to the current batch and draws nothing itself, except that it flushes
// when the batch cannot take the command. All checks come before the first change, so a rejected
// command leaves the batch intact.
void Renderer::executeBatch(const BatchCommand* command) {
    ProgramState* state = command->getProgramState() ? command->getProgramState() : _defaultState;
    size_t vertexCount = 0;
    size_t indexCount = 0;
    const QuadCommand* quads = nullptr;
    const TrianglesCommand* triangles = nullptr;
    if (command->getType() == RenderCommand::Type::QUAD) {
        quads = static_cast<const QuadCommand*>(command);
        vertexCount = quads->getQuadCount() * 4;
        indexCount = quads->getQuadCount() * 6;
    } else {
        triangles = static_cast<const TrianglesCommand*>(command);
        vertexCount = triangles->getVertexCount();
        indexCount = triangles->getIndexCount();
    }
    if (vertexCount == 0 || indexCount == 0) {
        return;
    }
    if (vertexCount > MAX_BATCH_VERTICES) {
        log("Skipping a draw command of %zu vertices: one command can hold at most %zu.", vertexCount,
            MAX_BATCH_VERTICES);
        return;
    }
    // An index past the command's own vertices would, once shifted by the base, point into a
    // neighbour's vertices or past the buffer.
    if (triangles) {
        const uint16_t* indices = triangles->getIndices();
        for (size_t i = 0; i < indexCount; ++i) {
            if (indices[i] >= vertexCount) {
                log("Skipping a triangles command: index %u is past its %zu vertices.", unsigned(indices[i]),
                    vertexCount);
                return;
            }
        }
    }
    // An empty batch never counts as the same material, because its texture, state and blend are
    // left over from an earlier one.
    const bool sameMaterial = _batchIndexCount != 0 && _batchTexture == command->getTextureName() &&
                              _batchState == state && _batchBlend == command->getBlendFunc();
    // The vertex limit keeps each index within 16 bits. After the flush the batch is empty, and a
    // command that passed the size check above fits into it.
    if (!sameMaterial || _vertices.size() + vertexCount > MAX_BATCH_VERTICES) {
        flush();
        _batchTexture = command->getTextureName();
        _batchState = state;
        _batchBlend = command->getBlendFunc();
    }
    // Indices are relative to the command, so they are moved by the vertices already gathered.
    // After two quads the base is 8, and a triangle 0, 1, 2 becomes 8, 9, 10.
    const auto base = static_cast<uint16_t>(_vertices.size());
    if (quads) {
        const Quad* q = quads->getQuads();
        for (size_t i = 0; i < quads->getQuadCount(); ++i) {
            _vertices.push_back(q[i].tl);
            _vertices.push_back(q[i].bl);
            _vertices.push_back(q[i].tr);
            _vertices.push_back(q[i].br);
        }
        // A batch of quads alone stores no indices, as flush() uses the shared pattern buffer.
        // Once triangles have joined, quads must write theirs out too.
        if (!_batchIsQuads) {
            appendQuadIndices(_indices, base, quads->getQuadCount());
        }
    } else {
        if (_batchIsQuads) {
            // Triangles join quads of the same material: the quads' share of the pattern is written out.
            _batchIsQuads = false;
            _indices.clear();
            // Up to here the batch held only quads, at six indices each: a count of 12 means two
            // quads, whose 12 indices are written before the triangles'. For an empty batch this
            // adds nothing.
            appendQuadIndices(_indices, 0, _batchIndexCount / 6);
        }
        _vertices.insert(_vertices.end(), triangles->getVertices(), triangles->getVertices() + vertexCount);
        const uint16_t* indices = triangles->getIndices();
        for (size_t i = 0; i < indexCount; ++i) {
            _indices.push_back(static_cast<uint16_t>(base + indices[i]));
        }
    }
    _batchIndexCount += indexCount;
}

// Expects each quad's vertices in the order tl, bl, tr, br, as executeBatch() stores them. From
// first vertex 0, the second quad gets 4, 5, 6 and 7, 6, 5.
void Renderer::appendQuadIndices(std::vector<uint16_t>& indices, size_t firstVertex, size_t quadCount) {
    for (size_t i = 0; i < quadCount; ++i) {
        const auto b = static_cast<uint16_t>(firstVertex + i * 4);
        const uint16_t quadIndices[6] = {
            b, uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 3), uint16_t(b + 2), uint16_t(b + 1)};
        indices.insert(indices.end(), quadIndices, quadIndices + 6);
    }
}

// Leaves the pattern buffer bound for the draw call that follows, also when it returns early
// because the buffer is already large enough.
void Renderer::bindQuadIndices(size_t quadCount) {
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadIndexBuffer);
    if (quadCount <= _quadIndexCapacity) {
        return;
    }
    // Grown by doubling, up to the largest batch; the pattern is uploaded once per growth.
    size_t capacity = std::max<size_t>(_quadIndexCapacity, 64);
    // For 100 quads, 64 doubles to 128, and 128 * 6 indices of two bytes make 1536 bytes.
    while (capacity < quadCount) {
        capacity *= 2;
    }
    // The cap cannot fall below the request: executeBatch() keeps a batch within
    // MAX_BATCH_VERTICES, and a quad takes four of them.
    capacity = std::min(capacity, MAX_BATCH_VERTICES / 4);
    std::vector<uint16_t> pattern;
    pattern.reserve(capacity * 6);
    appendQuadIndices(pattern, 0, capacity);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(pattern.size() * sizeof(uint16_t)),
                 pattern.data(), GL_STATIC_DRAW);
    _quadIndexCapacity = capacity;
}

// Draws the gathered batch in one call and empties it. It has to run before anything that changes
// the target, the clips or the order of drawing; with an empty batch it does nothing, not even
// bind the target.
void Renderer::flush() {
    if (_batchIndexCount == 0) {
        return;
    }
    prepareTarget();
    // Unit 0 holds the command's texture unless the state binds something there itself.
    const unsigned texture = _batchTexture ? _batchTexture : _whiteTexture;
    if (!_known.texture0Set || _known.texture0 != texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        _known.texture0 = texture;
        _known.texture0Set = _known.valid;
    }
    GLProgram* program = _batchState ? _batchState->getGLProgram() : nullptr;
    const bool programCurrent = program && _known.valid && _known.program == program->getProgram();
    // When the state cannot be applied the draw is skipped, but the batch is still emptied below,
    // so its geometry does not leak into the next one.
    if (_batchState && _batchState->apply(_emptyTexture, programCurrent)) {
        if (_batchState->bindsTextures()) {
            _known.texture0Set = false;  // a sampler of the state may use unit 0
        }
        _known.program = program->getProgram();
        const int projection = program->getProjectionLocation();
        if (projection >= 0 && !projectionSent(program->getProgram())) {
            glUniformMatrix4fv(projection, 1, GL_FALSE, _projection);
        }
        // Factors ONE and ZERO give source * 1 + destination * 0, a plain overwrite, so blending
        // can be switched off.
        const bool blend = !(_batchBlend.src == GL_ONE && _batchBlend.dst == GL_ZERO);
        if (!_known.blendSet || _known.blend != blend) {
            if (blend) {
                glEnable(GL_BLEND);
            } else {
                glDisable(GL_BLEND);
            }
            _known.blend = blend;
        }
        // Factors matter only while blending is on, so an opaque batch leaves them alone and a
        // later blended one compares with the last pair sent.
        if (blend &&
            (!_known.blendSet || _known.blendSrc != _batchBlend.src || _known.blendDst != _batchBlend.dst)) {
            glBlendFunc(_batchBlend.src, _batchBlend.dst);
            _known.blendSrc = _batchBlend.src;
            _known.blendDst = _batchBlend.dst;
        } else if (!blend && !_known.blendSet) {
            _known.blendSrc = _known.blendDst = ~0u;  // the factors are not known
        }
        _known.blendSet = _known.valid;
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
        // The whole store is replaced on each flush, so its size follows the batch and no offsets
        // need tracking.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)),
                     _vertices.data(), GL_STREAM_DRAW);
        if (_batchIsQuads) {
            bindQuadIndices(_batchIndexCount / 6);
        } else {
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indices.size() * sizeof(uint16_t)),
                         _indices.data(), GL_STREAM_DRAW);
        }
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_COLOR);
        glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_TEX_COORD);
        // The offsets count from the start of the buffer bound to GL_ARRAY_BUFFER at this moment,
        // so the vertex buffer must be bound before these calls.
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, x)));
        // GL_TRUE scales the colour bytes to the range 0 to 1: 255 arrives in the shader as 1.0.
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, color)));
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, u)));
        // With an element buffer bound, the null pointer means offset 0 in that buffer.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_batchIndexCount), GL_UNSIGNED_SHORT, nullptr);
        // Unbound again, because other GL code that passes plain memory pointers would have them
        // read as buffer offsets.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        ++_drawCalls;
    }
    _vertices.clear();
    _indices.clear();
    _batchIndexCount = 0;
    // An empty batch counts as quads until triangles join it.
    _batchIsQuads = true;
}

// ---- scissor ------------------------------------------------------------------------------------------

void Renderer::pushScissor(const Rect& rect) {
    if (_targets.empty()) {
        log("Cannot clip to a rectangle outside render(): scissor calls belong in custom commands.");
        return;
    }
    // What was gathered before the call must still be drawn under the old clip.
    flush();
    Rect clip = rect;
    // A negative size is turned round to cover the same area: x = 10 with width -4 becomes x = 6
    // with width 4.
    if (clip.size.width < 0) {
        clip.origin.x += clip.size.width;
        clip.size.width = -clip.size.width;
    }
    if (clip.size.height < 0) {
        clip.origin.y += clip.size.height;
        clip.size.height = -clip.size.height;
    }
    // Each entry is stored already cut to the one around it, so the top of the stack alone is the
    // clip in force. Clips of an outer target are left out.
    if (isScissorEnabled()) {
        const Rect& outer = _scissors.back();
        const float x0 = std::max(clip.getMinX(), outer.getMinX());
        const float y0 = std::max(clip.getMinY(), outer.getMinY());
        const float x1 = std::min(clip.getMaxX(), outer.getMaxX());
        const float y1 = std::min(clip.getMaxY(), outer.getMaxY());
        // An outer clip of 0 to 50 and a new one of 40 to 70 leave 40 to 50. If the new one runs
        // from 60 to 70, the width 50 - 60 is raised to 0 and nothing is drawn.
        clip = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    _scissors.push_back(clip);
    applyScissor();
}

// Refuses when the current target has no clip of its own, so a group cannot remove a scissor
// opened outside it.
void Renderer::popScissor() {
    if (!isScissorEnabled()) {
        log("Cannot end a scissor clip: none is active in the current target.");
        return;
    }
    flush();
    _scissors.pop_back();
    applyScissor();
}

bool Renderer::isScissorEnabled() const {
    // Entries below the base belong to targets further out and do not count here.
    return !_targets.empty() && _scissors.size() > currentTarget().scissorBase;
}

// Without a clip the answer is the full area of the current target, or of the screen outside
// render(), in points.
Rect Renderer::getScissorRect() const {
    if (isScissorEnabled()) {
        return _scissors.back();
    }
    if (_targets.empty()) {
        return Rect(Vec2::ZERO, _screenPoints);
    }
    return Rect(Vec2::ZERO, currentTarget().points);
}

void Renderer::applyScissor() {
    if (!isScissorEnabled()) {
        setScissorTest(false);
        return;
    }
    const TargetFrame& frame = currentTarget();
    const Rect& clip = _scissors.back();
    const float sx = frame.points.width > 0 ? float(frame.pixelWidth) / frame.points.width : 1.0f;
    const float sy = frame.points.height > 0 ? float(frame.pixelHeight) / frame.points.height : 1.0f;
    // Edges are rounded rather than sizes, so neighbouring clips meet exactly. At 1.5 pixels per
    // point, clips from 1 to 3 and 3 to 5 become pixels 2 to 5 and 5 to 8.
    const auto x0 = static_cast<GLint>(std::lround(clip.getMinX() * sx));
    const auto y0 = static_cast<GLint>(std::lround(clip.getMinY() * sy));
    const auto x1 = static_cast<GLint>(std::lround(clip.getMaxX() * sx));
    const auto y1 = static_cast<GLint>(std::lround(clip.getMaxY() * sy));
    setScissorTest(true);
    // Both GL and the projection count y from the bottom, so the box needs no flipping.
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

// ---- stencil ------------------------------------------------------------------------------------------

int Renderer::getStencilDepth() const {
    // Counts the current target's layers, ignored ones included, so that each begin still has its
    // matching end.
    return _targets.empty() ? 0 : static_cast<int>(_stencils.size() - currentTarget().stencilBase);
}

// First of three steps: after this call the shape is drawn, endStencilWrite() switches to the
// clipped content, and endStencilClip() removes the layer. Each nesting level owns one bit of the
// stencil buffer.
void Renderer::beginStencilClip(bool inverted) {
    if (_targets.empty()) {
        log("Cannot begin a stencil clip outside render(): stencil calls belong in custom commands.");
        return;
    }
    flush();
    StencilLayer layer;
    layer.inverted = inverted;
    layer.writing = true;
    const int depth = getStencilDepth();
    if (depth >= MAX_STENCIL_LAYERS) {
        log("Cannot nest more than %d stencil clips: the content is drawn without this one.",
            MAX_STENCIL_LAYERS);
        layer.ignored = true;
        // The layer is pushed all the same, so that the caller's later end calls remove this one
        // and not the layer below.
        _stencils.push_back(layer);
        return;
    }
    // Start this layer's bit cleared (or set, when inverted) everywhere.
    const GLuint bit = 1u << depth;
    _known.stencilClear = false;
    glEnable(GL_STENCIL_TEST);
    glStencilMask(bit);
    // The stencil mask limits the clear to this layer's bit, so 0xFF sets only that one. At depth
    // 2 the bit is 4, and the bits of the two outer layers stay as they are.
    glClearStencil(inverted ? 0xFF : 0);
    glClear(GL_STENCIL_BUFFER_BIT);
    _stencils.push_back(layer);
    applyStencil();
}

void Renderer::endStencilWrite() {
    if (getStencilDepth() == 0 || !_stencils.back().writing) {
        log("Cannot end the stencil drawing: no stencil clip is being drawn.");
        return;
    }
    // The shape must be drawn while its bit is still being written; after the switch it would show
    // up as content.
    flush();
    _stencils.back().writing = false;
    applyStencil();
}

void Renderer::endStencilClip() {
    if (getStencilDepth() == 0) {
        log("Cannot end a stencil clip: none is active in the current target.");
        return;
    }
    // Content still gathered belongs inside the clip, so it is drawn before the layer goes.
    flush();
    _stencils.pop_back();
    applyStencil();
}

// Works out the whole stencil set-up from the layer stack, so it can be called after any change to
// the stack or the target. It has three outcomes: no clipping, writing a shape, or testing
// content.
void Renderer::applyStencil() {
    // Layers that count: those below the first ignored one.
    size_t active = 0;
    const size_t base = _targets.empty() ? 0 : currentTarget().stencilBase;
    for (size_t i = base; i < _stencils.size() && !_stencils[i].ignored; ++i) {
        ++active;
    }
    if (active == 0) {
        // Skipped when the state is known to be off already, so frames without clips do not repeat
        // these calls.
        if (!_known.stencilClear) {
            glDisable(GL_STENCIL_TEST);
            glStencilMask(0xFF);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            _known.stencilClear = _known.valid;
        }
        return;
    }
    _known.stencilClear = false;
    glEnable(GL_STENCIL_TEST);
    const StencilLayer& top = _stencils[base + active - 1];
    if (top.writing && base + active == _stencils.size()) {
        // The stencil's own drawing: every fragment it keeps writes this layer's bit, nothing reaches colour.
        const GLuint bit = 1u << (active - 1);
        // GL_NEVER makes every fragment fail, and the failure action stores the reference value. A
        // normal layer sets its bit where the shape is; an inverted one, whose bit began set,
        // clears it there.
        glStencilFunc(GL_NEVER, top.inverted ? 0 : bit, bit);
        glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
        glStencilMask(bit);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        return;
    }
    // A top layer that is still being written here has an ignored layer above it. Its bit is not
    // finished, so the test leaves it out.
    const GLuint mask = layerMask(top.writing ? active - 1 : active);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    if (mask == 0) {
        glDisable(GL_STENCIL_TEST);
    } else {
        // Content shows only where all the bits are set: with three layers the mask is 7, and a
        // pixel holding 5 is hidden. Inverted layers need no case of their own, as their bit stays
        // set outside the shape.
        glStencilFunc(GL_EQUAL, static_cast<GLint>(mask), mask);
    }
}

// ---- read-back ----------------------------------------------------------------------------------------

Image* Renderer::readPixels(const RenderTarget* target) {
    // A null target means the screen.
    const GLuint framebuffer = target ? target->getFramebuffer() : _screenFramebuffer;
    const int width = target ? target->getPixelsWide() : _screenPixelWidth;
    const int height = target ? target->getPixelsHigh() : _screenPixelHeight;
    if (width <= 0 || height <= 0) {
        log("Cannot read pixels back: the renderer has no screen yet.");
        return nullptr;
    }
    flush();
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> pixels(rowBytes * static_cast<size_t>(height));
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Rows are packed without padding, to match the buffer of width * 4 bytes per row.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The earlier binding is put back before the error check, so the failure path leaves it right
    // as well.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        log("Cannot read pixels back from frame buffer %u: GL error 0x%04X.", framebuffer, error);
        return nullptr;
    }
    // GL's rows start at the bottom; images start at the top.
    std::vector<uint8_t> flipped(pixels.size());
    // In a picture of height 3, row 0 is copied from GL's row 2, row 1 from itself and row 2 from
    // row 0.
    for (int y = 0; y < height; ++y) {
        std::memcpy(flipped.data() + static_cast<size_t>(y) * rowBytes,
                    pixels.data() + static_cast<size_t>(height - 1 - y) * rowBytes, rowBytes);
    }
    auto* image = new Image();
    if (!image->initWithRawData(flipped.data(), flipped.size(), width, height, 8, true)) {
        delete image;
        return nullptr;
    }
    // The caller gets an autoreleased image and must retain it to keep it.
    image->autorelease();
    return image;
}

}  // namespace engine
