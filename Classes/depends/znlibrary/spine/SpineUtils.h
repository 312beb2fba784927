// Changes what a slot of a slot-and-attachment skeleton shows without rebuilding the skeleton: a whole
// picture on the slot's current attachment, a skin's attachment on one slot, and atlas page and region
// helpers. Every texture shown through changeDisplay is kept (retained once) in a process-wide list so it
// stays alive while a slot shows it; only clearDisplayTexs empties that list. Static operations; engine
// thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Atlas;
class MeshAttachment;
class Node;
class SkeletonAnimation;
class Slot;
class Sprite;
class Texture2D;
class WeightedMeshAttachment;
struct AtlasPage;
struct AtlasRegion;
}  // namespace engine

class SpineUtils {
  public:
    // Shows the whole texture on the slot's current attachment: a region fills its quad with it; a mesh or a
    // weighted mesh reads it as holding the attachment's atlas region with the region's corner at the
    // texture's origin, at the atlas's pixel scale. A missing slot, an empty slot or a bounding box changes
    // nothing (the texture is kept all the same).
    static void changeDisplay(engine::SkeletonAnimation* skeleton, const std::string& slotName,
                              engine::Texture2D* texture);
    // The picture through the texture cache; nothing happens when it cannot be loaded.
    static void changeDisplay(engine::SkeletonAnimation* skeleton, const std::string& slotName,
                              const std::string& imagePath);
    // The texture form, for textures drawn by render textures (which hold the picture bottom row first):
    // the slot shows it upright.
    static void changeDisplayByRendertextrure(engine::SkeletonAnimation* skeleton,
                                              const std::string& slotName, engine::Texture2D* texture);
    // Gives the slot the attachment of the slot's own name that the named skin holds for it; logs and
    // changes nothing when the skin, the slot or the attachment is missing.
    static void changeSkin(engine::SkeletonAnimation* skeleton, const std::string& skinName,
                           const std::string& slotName);
    // Releases every kept texture.
    static void clearDisplayTexs();
    // Textures kept by changeDisplay.
    static size_t getDisplayTexCount();

    // A new page named "SelfAtlasPage" around the texture, with the format, filters and wraps of the atlas's
    // first page and the texture's size; not linked into the atlas. `page` is not read. Null without a
    // texture.
    static std::unique_ptr<engine::AtlasPage> copyAtlasPage(const engine::Atlas* atlas,
                                                            const engine::AtlasPage* page,
                                                            engine::Texture2D* texture);
    // Points the region at the whole page (sizes of the page, no offsets, coordinates 0..1, not rotated).
    static void setAtlasRegion(engine::AtlasRegion* region, engine::AtlasPage* page);
    // Recomputes the mesh's drawn coordinates from its region coordinates and region span; a region the atlas
    // stores turned a quarter clockwise is read turned back, so the coordinates stay inside its span.
    static void meshAttachment_updateUVs(engine::MeshAttachment* mesh);
    // The same for a weighted mesh.
    static void weightedMeshAttachment_updateUVs(engine::WeightedMeshAttachment* mesh);

    // One edge (a, b) of the crossing-number test for p: adds 1 to *count when a ray from p toward +x crosses
    // it. Summed over a polygon's edges, an odd count means p lies inside.
    static void isCross(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& p, int* count);

    // Placeholders kept for callers: the first three change nothing, isPointInSlot always answers false.
    static void addDisplayToBone(engine::SkeletonAnimation* skeleton, const std::string& boneName,
                                 engine::Sprite* sprite);
    static void addDisplayToSlot(engine::SkeletonAnimation* skeleton, const std::string& slotName,
                                 engine::Sprite* sprite);
    static void addRTDisplayToSlot(engine::SkeletonAnimation* skeleton, const std::string& slotName,
                                   engine::Sprite* sprite);
    static bool isPointInSlot(engine::Slot* slot, const engine::Vec2& point);
};
