// Skeleton attachments (see Attachment.h).
#include "engine/skeleton/Attachment.h"

#include <cmath>

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Slot.h"

namespace engine {

// Works out the corners, vertices and texture coordinates of attachments. Region attachments
// compute four corners and four matching coordinates when they are set; meshes keep coordinates
// relative to the picture and remap them whenever the mesh or the region changes. Weighted meshes
// also blend their vertices from the bones on each computeVertices call.
Attachment::~Attachment() = default;

TexturedAttachment::~TexturedAttachment() {
    clearRetained(_texture);
}

void TexturedAttachment::setTexture(Texture2D* texture) {
    setRetained(_texture, texture);
}

// Only stores the span; a mesh must run updateUVs afterwards for it to take effect.
void TexturedAttachment::setRegionSpan(float u, float v, float u2, float v2, bool rotate) {
    _regionU = u;
    _regionV = v;
    _regionU2 = u2;
    _regionV2 = v2;
    _regionRotate = rotate;
}

// Before turning, the corners run bottom left, top left, top right, bottom right, with y up.
// Example: a 4 x 2 picture at the origin turned 90 degrees has c = 0 and s = 1, so (-2, -1) goes
// to (-1, 2).
void RegionAttachment::setPlacement(const Placement& placement) {
    _placement = placement;
    const float hw = placement.width * placement.scaleX * 0.5f;
    const float hh = placement.height * placement.scaleY * 0.5f;
    const float r = degreesToRadians(placement.rotation);
    const float c = std::cos(r);
    const float s = std::sin(r);
    // Clockwise rotation: x' = x cos + y sin, y' = -x sin + y cos.
    auto corner = [&](float x, float y) {
        return Vec2(placement.x + x * c + y * s, placement.y - x * s + y * c);
    };
    _corners = {corner(-hw, -hh), corner(-hw, hh), corner(hw, hh), corner(hw, -hh)};
}

void RegionAttachment::setRegion(const AtlasRegion& region) {
    setTexture(region.page ? region.page->getTexture() : nullptr);
    setUVs(region.u, region.v, region.u2, region.v2, region.rotate);
}

void RegionAttachment::setUVs(float u, float v, float u2, float v2, bool rotate) {
    setRegionSpan(u, v, u2, v2, rotate);
    if (rotate) {
        // The picture is stored turned clockwise: its bottom left is the stored top left.
        _uvs = {u, v, u2, v, u2, v2, u, v2};
    } else {
        // Same corner order as _corners; v2 is the bottom edge, as v grows downwards.
        _uvs = {u, v2, u, v, u2, v, u2, v2};
    }
}

void TexturedMeshAttachment::setMesh(std::vector<float> regionUVs, std::vector<uint16_t> triangles) {
    _regionUVs = std::move(regionUVs);
    _triangles = std::move(triangles);
    // Called here and in setRegion, so the mesh and its region may be set in either order.
    updateUVs();
}

void TexturedMeshAttachment::setRegion(const AtlasRegion& region) {
    setTexture(region.page ? region.page->getTexture() : nullptr);
    setRegionSpan(region.u, region.v, region.u2, region.v2, region.rotate);
    updateUVs();
}

// Example: with u from 0.5 to 0.75 and v from 0 to 0.5, the point (0.25, 0.5) maps to (0.5625,
// 0.25) upright and to (0.625, 0.125) rotated.
void TexturedMeshAttachment::updateUVs() {
    const float w = _regionU2 - _regionU;
    const float h = _regionV2 - _regionV;
    _uvs.resize(_regionUVs.size());
    for (size_t i = 0; i + 1 < _regionUVs.size(); i += 2) {
        const float s = _regionUVs[i];
        const float t = _regionUVs[i + 1];
        if (_regionRotate) {
            // A point (s, t) of the upright picture sits at (1 - t, s) of the region stored turned clockwise.
            _uvs[i] = _regionU + (1.0f - t) * w;
            _uvs[i + 1] = _regionV + s * h;
        } else {
            _uvs[i] = _regionU + s * w;
            _uvs[i + 1] = _regionV + t * h;
        }
    }
}

void MeshAttachment::setGeometry(std::vector<float> vertices, std::vector<float> regionUVs,
                                 std::vector<uint16_t> triangles) {
    _vertices = std::move(vertices);
    setMesh(std::move(regionUVs), std::move(triangles));
}

void WeightedMeshAttachment::setGeometry(const std::vector<std::vector<Weight>>& weights,
                                         std::vector<float> regionUVs, std::vector<uint16_t> triangles) {
    _weights.clear();
    // The weights lie in one flat list, and vertex k owns those from _starts[k] up to, not
    // including, _starts[k + 1]: vertices with 2, 1 and 3 weights give 0, 2, 3, 6.
    _starts.assign(1, 0);
    for (const std::vector<Weight>& vertex : weights) {
        _weights.insert(_weights.end(), vertex.begin(), vertex.end());
        _starts.push_back(_weights.size());
    }
    setMesh(std::move(regionUVs), std::move(triangles));
}

void WeightedMeshAttachment::computeVertices(const std::vector<SkeletonBone*>& bones,
                                             std::vector<Vec2>& out) const {
    out.clear();
    out.reserve(_starts.size() - 1);
    for (size_t k = 0; k + 1 < _starts.size(); ++k) {
        Vec2 place;
        for (size_t i = _starts[k]; i < _starts[k + 1]; ++i) {
            const Weight& w = _weights[i];
            if (w.bone < 0 || size_t(w.bone) >= bones.size()) {
                continue;  // the reader refuses such weights; a hand-made mesh may still hold one
            }
            const Vec2 p = bones[size_t(w.bone)]->getTransform().apply(Vec2(w.x, w.y));
            // Weights are used as given, without dividing by their sum: 0.75 of x = 10 and 0.25 of
            // x = 20 give 12.5.
            place.x += p.x * w.weight;
            place.y += p.y * w.weight;
        }
        out.push_back(place);
    }
}

}  // namespace engine
