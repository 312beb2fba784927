// Slot pictures on skeletons. The kept-texture list is file-level state: nothing in the game empties it, so
// shown textures live for the process.
#include "depends/znlibrary/spine/SpineUtils.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Vector.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/Slot.h"

namespace {

// Changes what a skeleton's slot shows, by editing the attachment the slot already has or by
// giving it a skin's attachment. The texture form of changeDisplay does the main work: it keeps
// the texture in the list below, finds the slot and rewrites the attachment's texture and
// coordinates by type. The path form loads a texture and passes it on; the render-texture form
// calls it first, then turns the vertical coordinates over. The list has no lock, so these calls
// belong on one thread. The atlas helpers and the edge test do not use it.
engine::Vector<engine::Texture2D*>& shownTextures() {
    // Never freed, so no texture is released after the GL context at process exit.
    static auto* textures = new engine::Vector<engine::Texture2D*>();
    return *textures;
}

// A texture shown many times is listed once, so getDisplayTexCount counts different textures. Null
// is not listed.
void keep(engine::Texture2D* texture) {
    engine::Vector<engine::Texture2D*>& textures = shownTextures();
    if (texture != nullptr && !textures.contains(texture)) {
        textures.pushBack(texture);
    }
}

// A mesh's new texture holds its atlas region with the region's corner at the texture's origin, at the
// atlas's pixel scale: its coordinates, already within the region's span, are moved to the origin and scaled
// from the atlas's first page to the texture.
void readTextureAsRegion(const engine::SkeletonAnimation* skeleton, engine::TexturedMeshAttachment* mesh,
                         const engine::Texture2D* texture) {
    const engine::Atlas* atlas = skeleton->getAtlas();
    // Without a texture or a first page there is no scale to work out, so the coordinates stay as
    // updateUVs left them.
    if (texture == nullptr || atlas == nullptr || atlas->getPages().empty()) {
        return;
    }
    const float pageWidth = static_cast<float>(atlas->getPages().front()->width);
    const float pageHeight = static_cast<float>(atlas->getPages().front()->height);
    const engine::Size& size = texture->getContentSize();
    // Both sizes are divisors below.
    if (size.width <= 0 || size.height <= 0) {
        return;
    }
    std::vector<float>& uvs = mesh->getUVs();
    for (size_t k = 0; k + 1 < uvs.size(); k += 2) {
        // With a page 1024 wide, a region starting at u 0.25 and a texture 256 wide, u 0.375
        // becomes (0.375 - 0.25) * (1024 / 256) = 0.5, the middle of the texture.
        uvs[k] = (uvs[k] - mesh->getRegionU()) * (pageWidth / size.width);
        uvs[k + 1] = (uvs[k + 1] - mesh->getRegionV()) * (pageHeight / size.height);
    }
}

}  // namespace

void SpineUtils::changeDisplay(engine::SkeletonAnimation* skeleton, const std::string& slotName,
                               engine::Texture2D* texture) {
    keep(texture);
    if (skeleton == nullptr) {
        return;
    }
    engine::Slot* slot = skeleton->findSlot(slotName);
    if (slot == nullptr || slot->getAttachment() == nullptr) {
        return;
    }
    engine::Attachment* attachment = slot->getAttachment();
    // The casts below are unchecked, so the type has to be tested first. An attachment of another
    // type matches no branch and stays as it was.
    if (attachment->getType() == engine::AttachmentType::REGION) {
        auto* region = static_cast<engine::RegionAttachment*>(attachment);
        region->setTexture(texture);
        region->setUVs(0, 0, 1, 1, false);
        // Four u, v pairs, one for each corner of the quad: (0,1), (0,0), (1,0), (1,1). They
        // replace whatever setUVs worked out.
        region->getUVs() = {0, 1, 0, 0, 1, 0, 1, 1};
    } else if (attachment->getType() == engine::AttachmentType::MESH) {
        auto* mesh = static_cast<engine::MeshAttachment*>(attachment);
        mesh->setTexture(texture);
        // The coordinates are rebuilt from the region before they are rescaled.
        // readTextureAsRegion works in place, so without this a second picture on the same mesh
        // would rescale the values already scaled for the first.
        meshAttachment_updateUVs(mesh);
        readTextureAsRegion(skeleton, mesh, texture);
    } else if (attachment->getType() == engine::AttachmentType::WEIGHTED_MESH) {
        auto* mesh = static_cast<engine::WeightedMeshAttachment*>(attachment);
        mesh->setTexture(texture);
        // Rebuilt before the rescaling for the same reason as in the mesh branch.
        weightedMeshAttachment_updateUVs(mesh);
        readTextureAsRegion(skeleton, mesh, texture);
    }
}

void SpineUtils::changeDisplay(engine::SkeletonAnimation* skeleton, const std::string& slotName,
                               const std::string& imagePath) {
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(imagePath);
    // The texture form does not refuse null: it would set it on the attachment. A failed load
    // therefore stops here and the slot keeps its present picture.
    if (texture != nullptr) {
        changeDisplay(skeleton, slotName, texture);
    }
}

void SpineUtils::changeDisplayByRendertextrure(engine::SkeletonAnimation* skeleton,
                                               const std::string& slotName, engine::Texture2D* texture) {
    // Has to run before the turning over, because it writes the coordinates afresh. That also
    // makes repeated calls harmless: each one starts from upright values, so a second call does
    // not undo the first.
    changeDisplay(skeleton, slotName, texture);
    // A render texture holds its picture bottom row first: the vertical coordinates are turned over, so
    // that the slot shows it upright.
    engine::Slot* slot = skeleton ? skeleton->findSlot(slotName) : nullptr;
    engine::Attachment* attachment = slot ? slot->getAttachment() : nullptr;
    if (attachment == nullptr || texture == nullptr) {
        return;
    }
    if (attachment->getType() == engine::AttachmentType::REGION) {
        // The corners changeDisplay has just written, with v replaced by 1 - v: (0,1) becomes
        // (0,0), (0,0) becomes (0,1), and so on.
        static_cast<engine::RegionAttachment*>(attachment)->getUVs() = {0, 0, 0, 1, 1, 1, 1, 0};
    } else if (attachment->getType() == engine::AttachmentType::MESH ||
               attachment->getType() == engine::AttachmentType::WEIGHTED_MESH) {
        std::vector<float>& uvs = static_cast<engine::TexturedMeshAttachment*>(attachment)->getUVs();
        // Starts at 1 and steps by 2 to touch only the v of each pair; a v of 0.25 becomes 0.75.
        for (size_t k = 1; k < uvs.size(); k += 2) {
            uvs[k] = 1 - uvs[k];
        }
    }
}

void SpineUtils::changeSkin(engine::SkeletonAnimation* skeleton, const std::string& skinName,
                            const std::string& slotName) {
    if (skeleton == nullptr || skeleton->getSkeletonData() == nullptr) {
        return;
    }
    const engine::SkeletonData* data = skeleton->getSkeletonData();
    const engine::SkeletonSkin* skin = data->findSkin(skinName);
    if (skin == nullptr) {
        engine::log("not found skin named : %s!", skinName.c_str());
        return;
    }
    engine::Slot* slot = skeleton->findSlot(slotName);
    if (slot == nullptr) {
        engine::log("not found slot named : %s!", slotName.c_str());
        return;
    }
    // The slot's name is used twice: for the slot's index in the skeleton data and as the
    // attachment's name. An attachment the skin holds under a different name is not found.
    engine::Attachment* attachment = skin->getAttachment(data->findSlotIndex(slotName), slotName);
    if (attachment == nullptr) {
        engine::log("not found attachment in skin named : %s!", skinName.c_str());
        return;
    }
    // The slot now points at the skin's attachment. A picture set earlier by changeDisplay belongs
    // to the previous attachment object, so this slot no longer shows it unless both are the same
    // object.
    slot->setAttachment(attachment);
}

// Gives up the list's hold on the textures. One that nothing else holds is freed, so call this
// only when no slot draws them any more.
void SpineUtils::clearDisplayTexs() {
    shownTextures().clear();
}

size_t SpineUtils::getDisplayTexCount() {
    return shownTextures().size();
}

std::unique_ptr<engine::AtlasPage> SpineUtils::copyAtlasPage(const engine::Atlas* atlas,
                                                             const engine::AtlasPage* /*page*/,
                                                             engine::Texture2D* texture) {
    if (texture == nullptr) {
        engine::log("Cannot build an atlas page around a null texture.");
        return nullptr;
    }
    auto copy = std::make_unique<engine::AtlasPage>();
    copy->name = "SelfAtlasPage";
    // Without an atlas page to copy from, the format, filters and wraps keep the values a new
    // AtlasPage starts with.
    if (atlas != nullptr && !atlas->getPages().empty()) {
        const engine::AtlasPage& first = *atlas->getPages().front();
        copy->format = first.format;
        copy->minFilter = first.minFilter;
        copy->magFilter = first.magFilter;
        copy->uWrap = first.uWrap;
        copy->vWrap = first.vWrap;
    }
    copy->setTexture(texture);
    copy->width = static_cast<int>(texture->getContentSize().width);
    copy->height = static_cast<int>(texture->getContentSize().height);
    return copy;
}

// The region receives the bare page pointer and takes no ownership. A page made by copyAtlasPage
// must therefore be kept by its owner for as long as the region is used.
void SpineUtils::setAtlasRegion(engine::AtlasRegion* region, engine::AtlasPage* page) {
    if (region == nullptr || page == nullptr) {
        return;
    }
    region->width = region->originalWidth = page->width;
    region->height = region->originalHeight = page->height;
    region->x = region->y = 0;
    region->offsetX = region->offsetY = 0;
    region->u = region->v = 0;
    region->u2 = region->v2 = 1;
    region->rotate = false;
    // Logs the name of the page the region is leaving, so it has to come before the assignment
    // below.
    engine::log("ssssssssssss %s", region->page != nullptr ? region->page->name.c_str() : "");
    region->page = page;
}

void SpineUtils::meshAttachment_updateUVs(engine::MeshAttachment* mesh) {
    // The attachment knows how the engine stores a rotated region (turned clockwise), so it maps the region
    // coordinates itself; an unrotated span is regionU + s * width, regionV + t * height.
    if (mesh != nullptr) {
        mesh->updateUVs();
    }
}

void SpineUtils::weightedMeshAttachment_updateUVs(engine::WeightedMeshAttachment* mesh) {
    if (mesh != nullptr) {
        mesh->updateUVs();
    }
}

void SpineUtils::isCross(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& p, int* count) {
    // A level edge is not counted; its neighbours settle the crossing. Leaving here also keeps the
    // slope below from being zero.
    if (count == nullptr || a.y == b.y) {
        return;
    }
    const float low = std::min(a.y, b.y);
    const float high = std::max(a.y, b.y);
    // The lower end is left out and the upper end counts, so a corner shared by two edges is not
    // counted twice when the outline passes through it. With p at height 2, an edge from 0 to 2
    // can count and the next, from 2 to 4, cannot.
    if (p.y < low || p.y > high || p.y == low) {
        return;
    }
    // The edge's x at the height of p (a.x for a vertical edge).
    const float edgeX = a.x == b.x ? a.x : (p.y - a.y) / ((a.y - b.y) / (a.x - b.x)) + a.x;
    // For the edge (0,0) to (4,4) and p at (1,2), edgeX is 2 and 1 <= 2, so the edge counts. A
    // point exactly on the edge counts too.
    if (p.x <= edgeX) {
        ++*count;
    }
}

void SpineUtils::addDisplayToBone(engine::SkeletonAnimation*, const std::string&, engine::Sprite*) {}

void SpineUtils::addDisplayToSlot(engine::SkeletonAnimation*, const std::string&, engine::Sprite*) {}

void SpineUtils::addRTDisplayToSlot(engine::SkeletonAnimation*, const std::string&, engine::Sprite*) {}

bool SpineUtils::isPointInSlot(engine::Slot*, const engine::Vec2&) {
    return false;
}
