// Command initialisers.
#include "engine/render/RenderCommand.h"

#include "engine/render/Texture2D.h"

namespace engine {

// Both batching commands pass their material through here. The texture is reduced to its GL name,
// so a name that changes later is not seen until the next init(); a null texture becomes 0, which
// flush() replaces with the white one.
void BatchCommand::setMaterial(float globalZOrder, const Texture2D* texture, ProgramState* state,
                               const BlendFunc& blend) {
    _globalZOrder = globalZOrder;
    _textureName = texture ? texture->getName() : 0;
    _programState = state;
    _blend = blend;
}

void QuadCommand::init(float globalZOrder, const Texture2D* texture, ProgramState* state,
                       const BlendFunc& blend, const Quad* quads, size_t quadCount) {
    setMaterial(globalZOrder, texture, state, blend);
    _quads = quads;
    // A null array forces the count to 0, so executeBatch() returns before it could read through
    // the pointer.
    _quadCount = quads ? quadCount : 0;
}

void TrianglesCommand::init(float globalZOrder, const Texture2D* texture, ProgramState* state,
                            const BlendFunc& blend, const Vertex* vertices, size_t vertexCount,
                            const uint16_t* indices, size_t indexCount) {
    setMaterial(globalZOrder, texture, state, blend);
    _vertices = vertices;
    _vertexCount = vertices ? vertexCount : 0;
    _indices = indices;
    _indexCount = indices ? indexCount : 0;
}

}  // namespace engine
