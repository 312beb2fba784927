// What a skeleton slot shows: a textured quad (region), a textured triangle mesh in the slot's bone's space
// (mesh) or one whose vertices follow several bones by weight (weighted mesh), or a polygon used only for hit
// areas (bounding box). Geometry is in the bone's space, except a weighted mesh's, which is in each weighting
// bone's own. An attachment keeps its texture
// (retained) and its texture coordinates ((0,0) = top left of the texture), so a caller can point it at any
// texture or region: the game shows whole pictures on slots this way.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class SkeletonBone;
class Texture2D;
struct AtlasRegion;

enum class AttachmentType { REGION, MESH, BOUNDING_BOX, WEIGHTED_MESH };

class Attachment {
  public:
    virtual ~Attachment();
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    AttachmentType getType() const { return _type; }
    const std::string& getName() const { return _name; }

  protected:
    Attachment(AttachmentType type, std::string name) : _type(type), _name(std::move(name)) {}

  private:
    AttachmentType _type;
    std::string _name;
};

// Texture and region coordinates shared by the region and mesh kinds.
class TexturedAttachment : public Attachment {
  public:
    ~TexturedAttachment() override;
    // Retained; null draws nothing.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }
    float getRegionU() const { return _regionU; }
    float getRegionV() const { return _regionV; }
    float getRegionU2() const { return _regionU2; }
    float getRegionV2() const { return _regionV2; }
    bool getRegionRotate() const { return _regionRotate; }
    const Color4F& getColor() const { return _color; }
    void setColor(const Color4F& color) { _color = color; }

  protected:
    TexturedAttachment(AttachmentType type, std::string name) : Attachment(type, std::move(name)) {}
    void setRegionSpan(float u, float v, float u2, float v2, bool rotate);

    Texture2D* _texture = nullptr;
    float _regionU = 0, _regionV = 0, _regionU2 = 1, _regionV2 = 1;
    bool _regionRotate = false;
    Color4F _color = Color4F::WHITE;
};

// A quad of width x height centred on (x, y) in the bone's space, turned by rotation (degrees, clockwise) and
// scaled. Vertices are in the order bottom left, top left, top right, bottom right.
class RegionAttachment : public TexturedAttachment {
  public:
    explicit RegionAttachment(std::string name)
        : TexturedAttachment(AttachmentType::REGION, std::move(name)) {}

    struct Placement {
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    };
    void setPlacement(const Placement& placement);
    const Placement& getPlacement() const { return _placement; }

    // Shows the region: its page's texture and coordinates.
    void setRegion(const AtlasRegion& region);
    // The texture-coordinate span the quad shows; rotated spans are read turned 90 degrees clockwise.
    void setUVs(float u, float v, float u2, float v2, bool rotate);
    // Per-vertex texture coordinates (u, v pairs in vertex order); writable for callers that set them.
    std::array<float, 8>& getUVs() { return _uvs; }
    const std::array<float, 8>& getUVs() const { return _uvs; }
    // The four corners in the bone's space, in vertex order.
    const std::array<Vec2, 4>& getCorners() const { return _corners; }

  private:
    Placement _placement;
    std::array<float, 8> _uvs{0, 1, 0, 0, 1, 0, 1, 1};
    std::array<Vec2, 4> _corners;
};

// What the two mesh kinds share: region coordinates (0..1 over the region, v down, one pair per vertex),
// triangles (indices into the vertices) and the texture coordinates actually drawn (getUVs()).
class TexturedMeshAttachment : public TexturedAttachment {
  public:
    const std::vector<float>& getRegionUVs() const { return _regionUVs; }
    const std::vector<uint16_t>& getTriangles() const { return _triangles; }
    size_t getVertexCount() const { return _regionUVs.size() / 2; }
    std::vector<float>& getUVs() { return _uvs; }
    const std::vector<float>& getUVs() const { return _uvs; }

    // Shows the region: its page's texture and coordinates, then updateUVs().
    void setRegion(const AtlasRegion& region);
    // Sets the region span as given (for example 0..1 over a whole picture); call updateUVs() after it.
    void setRegionUVs(float u, float v, float u2, float v2, bool rotate) {
        setRegionSpan(u, v, u2, v2, rotate);
    }
    // Recomputes the drawn coordinates from the region coordinates and the region span.
    void updateUVs();

  protected:
    TexturedMeshAttachment(AttachmentType type, std::string name)
        : TexturedAttachment(type, std::move(name)) {}
    void setMesh(std::vector<float> regionUVs, std::vector<uint16_t> triangles);

  private:
    std::vector<float> _regionUVs;
    std::vector<uint16_t> _triangles;
    std::vector<float> _uvs;
};

// A triangle mesh whose vertices (x, y pairs) are in the slot's bone's space.
class MeshAttachment : public TexturedMeshAttachment {
  public:
    explicit MeshAttachment(std::string name)
        : TexturedMeshAttachment(AttachmentType::MESH, std::move(name)) {}

    void setGeometry(std::vector<float> vertices, std::vector<float> regionUVs,
                     std::vector<uint16_t> triangles);
    const std::vector<float>& getVertices() const { return _vertices; }

  private:
    std::vector<float> _vertices;
};

// A triangle mesh whose every vertex follows one or more bones: its place is the sum, over its weights, of
// the point (x, y) in that bone's space carried by the bone's transform, times the weight. The slot's own
// bone does not move it.
class WeightedMeshAttachment : public TexturedMeshAttachment {
  public:
    struct Weight {
        int bone = 0;  // index of the bone in the skeleton
        float x = 0, y = 0;
        float weight = 1;
    };

    explicit WeightedMeshAttachment(std::string name)
        : TexturedMeshAttachment(AttachmentType::WEIGHTED_MESH, std::move(name)) {}

    // `weights[k]` lists the weights of vertex k; `regionUVs` holds one pair per vertex.
    void setGeometry(const std::vector<std::vector<Weight>>& weights, std::vector<float> regionUVs,
                     std::vector<uint16_t> triangles);
    // The weights of vertex k are getWeights()[getWeightStarts()[k] .. getWeightStarts()[k + 1]).
    const std::vector<Weight>& getWeights() const { return _weights; }
    const std::vector<size_t>& getWeightStarts() const { return _starts; }
    // Every vertex's place in the skeleton's space with the bones as they are now (`bones` in skeleton
    // order); one point per vertex into `out`.
    void computeVertices(const std::vector<SkeletonBone*>& bones, std::vector<Vec2>& out) const;

  private:
    std::vector<Weight> _weights;
    std::vector<size_t> _starts{0};
};

// A polygon (x, y pairs in the bone's space) that only counts for bounds and hit tests.
class BoundingBoxAttachment : public Attachment {
  public:
    explicit BoundingBoxAttachment(std::string name)
        : Attachment(AttachmentType::BOUNDING_BOX, std::move(name)) {}
    void setVertices(std::vector<float> vertices) { _vertices = std::move(vertices); }
    const std::vector<float>& getVertices() const { return _vertices; }

  private:
    std::vector<float> _vertices;
};

}  // namespace engine
