// Skeleton nodes (see SkeletonAnimation.h).
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/internal/JsonFields.h"

namespace engine {

namespace {

// The two triangles of a region quad (bottom left, top left, top right, bottom right).
const uint16_t REGION_TRIANGLES[6] = {0, 1, 2, 2, 3, 0};

// The clamp keeps the cast in range, and adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 =
// 128, and 1 becomes 255.5, cut to 255.
uint8_t toByte(float value) {
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Outline points of what the slot shows, in the skeleton's space.
template <class Visit>
void forEachOutlinePoint(const Slot& slot, const std::vector<SkeletonBone*>& bones, Visit visit) {
    const Attachment* attachment = slot.getAttachment();
    if (!attachment) {
        return;
    }
    const AffineTransform& bone = slot.getBone()->getTransform();
    auto visitPairs = [&](const std::vector<float>& v) {
        // The bound `i + 1` leaves out a lone trailing number: five floats give two points.
        for (size_t i = 0; i + 1 < v.size(); i += 2) {
            visit(bone.apply(Vec2(v[i], v[i + 1])));
        }
    };
    switch (attachment->getType()) {
        case AttachmentType::REGION:
            for (const Vec2& corner : static_cast<const RegionAttachment*>(attachment)->getCorners()) {
                visit(bone.apply(corner));
            }
            break;
        case AttachmentType::MESH:
            visitPairs(static_cast<const MeshAttachment*>(attachment)->getVertices());
            break;
        case AttachmentType::BOUNDING_BOX:
            visitPairs(static_cast<const BoundingBoxAttachment*>(attachment)->getVertices());
            break;
        case AttachmentType::WEIGHTED_MESH: {
            std::vector<Vec2> points;
            // These points come back in the skeleton's space, so the slot's bone must not be
            // applied to them again.
            static_cast<const WeightedMeshAttachment*>(attachment)->computeVertices(bones, points);
            for (const Vec2& p : points) {
                visit(p);
            }
            break;
        }
    }
}

}  // namespace

SkeletonAnimation::SkeletonAnimation() = default;

SkeletonAnimation::~SkeletonAnimation() {
    // Slots go first because they point to bones. The data both were built from is a member, so it
    // outlives this body.
    for (Slot* slot : _slots) {
        delete slot;
    }
    for (SkeletonBone* bone : _bones) {
        delete bone;
    }
}

SkeletonAnimation* SkeletonAnimation::createWithFile(const std::string& skeletonFile,
                                                     const std::string& atlasFile, float scale) {
    auto* node = new SkeletonAnimation();
    // Only a fully initialised node is autoreleased; the caller must retain it or add it to a
    // parent to keep it. A failed one is deleted here, and the destructor copes with the bones and
    // slots not having been built.
    if (node->initWithFile(skeletonFile, atlasFile, scale)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool SkeletonAnimation::initWithFile(const std::string& skeletonFile, const std::string& atlasFile,
                                     float scale) {
    if (!Node::init()) {
        return false;
    }
    // The atlas is loaded before the skeleton because parse() needs it.
    _atlas = Atlas::createFromFile(atlasFile);
    if (!_atlas) {
        log("Cannot create the skeleton %s: its atlas %s cannot be read.", skeletonFile.c_str(),
            atlasFile.c_str());
        return false;
    }
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(skeletonFile)) {
        log("Cannot create the skeleton %s: the file does not exist.", skeletonFile.c_str());
        return false;
    }
    // Checked before reading, so an oversized document is never loaded into memory.
    if (files->getFileSize(skeletonFile) > int64_t(jsonfields::MAX_DOCUMENT_BYTES)) {
        log("Cannot create the skeleton %s: the file is too large.", skeletonFile.c_str());
        return false;
    }
    _data = SkeletonData::parse(files->getStringFromFile(skeletonFile), *_atlas, scale,
                                "the skeleton " + skeletonFile);
    if (!_data) {
        return false;
    }
    for (const SkeletonBoneData& boneData : _data->getBones()) {
        // Relies on the data listing parents before children: a bone whose parent is 2 must come
        // at index 3 or later, or _bones has no such entry yet. updateWorldTransform() depends on
        // the same order.
        SkeletonBone* parent = boneData.parent >= 0 ? _bones[size_t(boneData.parent)] : nullptr;
        _bones.push_back(new SkeletonBone(&boneData, parent));
    }
    for (const SlotData& slotData : _data->getSlots()) {
        _slots.push_back(new Slot(&slotData, _bones[size_t(slotData.bone)]));
    }
    // One entry per slot, sized once: draw() gives the renderer pointers to the commands inside,
    // so the vector must not reallocate while they are queued.
    _draws.resize(_slots.size());
    _state = AnimationState(_data.get());
    // The order matters: the pose sets bones and attachments, the transforms follow from the pose,
    // and the content size is measured from both. It is the setup pose's size, not that of a later
    // animation frame.
    setToSetupPose();
    updateWorldTransform();
    setContentSize(attachmentsRect().size);
    scheduleUpdate();
    return true;
}

Slot* SkeletonAnimation::findSlot(const std::string& name) const {
    for (Slot* slot : _slots) {
        if (slot->getName() == name) {
            return slot;
        }
    }
    return nullptr;
}

SkeletonBone* SkeletonAnimation::findBone(const std::string& name) const {
    for (SkeletonBone* bone : _bones) {
        if (bone->getName() == name) {
            return bone;
        }
    }
    return nullptr;
}

Attachment* SkeletonAnimation::getAttachment(const std::string& slotName,
                                             const std::string& attachmentName) const {
    const int slot = _data->findSlotIndex(slotName);
    if (slot < 0) {
        return nullptr;
    }
    // The current skin wins; whatever it lacks comes from the default skin, so a skin need only
    // hold the attachments that differ.
    if (_skin) {
        if (Attachment* attachment = _skin->getAttachment(slot, attachmentName)) {
            return attachment;
        }
    }
    const SkeletonSkin* fallback = _data->getDefaultSkin();
    return fallback ? fallback->getAttachment(slot, attachmentName) : nullptr;
}

bool SkeletonAnimation::setAttachment(const std::string& slotName, const std::string& attachmentName) {
    Slot* slot = findSlot(slotName);
    if (!slot) {
        log("Cannot set an attachment on the slot %s: the skeleton has no such slot.", slotName.c_str());
        return false;
    }
    // An empty name is a valid request to show nothing, so it succeeds without a lookup.
    if (attachmentName.empty()) {
        slot->setAttachment(nullptr);
        return true;
    }
    Attachment* attachment = getAttachment(slotName, attachmentName);
    if (!attachment) {
        log("Cannot set the attachment %s on the slot %s: no skin has it.", attachmentName.c_str(),
            slotName.c_str());
        return false;
    }
    slot->setAttachment(attachment);
    return true;
}

bool SkeletonAnimation::setSkin(const std::string& skinName) {
    const SkeletonSkin* skin = nullptr;
    // An empty name leaves `skin` null, which clears the current skin but leaves the slots showing
    // what they show until something sets them again.
    if (!skinName.empty()) {
        skin = _data->findSkin(skinName);
        if (!skin) {
            log("Cannot set the skin %s: the skeleton has no such skin.", skinName.c_str());
            return false;
        }
    }
    if (skin) {
        for (Slot* slot : _slots) {
            const int index = slot->getData().index;
            // Changing from one skin to another goes by what is shown now: a slot showing "sword"
            // gets the new skin's "sword", or keeps the old one if there is none. With no skin
            // before, the setup attachment names decide instead, whatever the slot currently
            // shows.
            if (_skin) {
                if (const Attachment* shown = slot->getAttachment()) {
                    if (Attachment* replacement = skin->getAttachment(index, shown->getName())) {
                        slot->setAttachment(replacement);
                    }
                }
            } else if (!slot->getData().attachmentName.empty()) {
                if (Attachment* attachment = skin->getAttachment(index, slot->getData().attachmentName)) {
                    slot->setAttachment(attachment);
                }
            }
        }
    }
    // Assigned after the loop, which still needs to know whether a skin was set before.
    _skin = skin;
    return true;
}

void SkeletonAnimation::setSlotsToSetupPose() {
    for (Slot* slot : _slots) {
        slot->setColor(slot->getData().color);
        const std::string& name = slot->getData().attachmentName;
        // Looked up through getAttachment(), so the setup pose appears in the current skin, with
        // the default skin as fallback.
        slot->setAttachment(name.empty() ? nullptr : getAttachment(slot->getName(), name));
    }
}

void SkeletonAnimation::setBonesToSetupPose() {
    for (SkeletonBone* bone : _bones) {
        bone->setToSetupPose();
    }
}

void SkeletonAnimation::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void SkeletonAnimation::updateWorldTransform() {
    // A single pass is enough because _bones holds parents before their children; in another order
    // a child would use its parent's previous transform.
    for (SkeletonBone* bone : _bones) {
        bone->updateWorldTransform();
    }
}

TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    return _state.setAnimation(track, name, loop);
}

TrackEntry* SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    return _state.addAnimation(track, name, loop, delay);
}

void SkeletonAnimation::clearTrack(int track) {
    _state.clearTrack(track);
}

void SkeletonAnimation::clearTracks() {
    _state.clearTracks();
}

void SkeletonAnimation::setMix(const std::string& from, const std::string& to, float duration) {
    _state.setMix(from, to, duration);
}

void SkeletonAnimation::update(float dt) {
    RetainGuard hold(this);  // a listener may remove the node
    // The animation state names attachments by slot index and name. Resolving them through
    // getAttachment() at this moment makes a running animation follow the skin set now.
    _state.update(dt, _bones, _slots, [this](int slot, const std::string& name) -> Attachment* {
        return getAttachment(_slots[size_t(slot)]->getName(), name);
    });
    // Has to follow the state update, which changes the bones' local poses; draw() and the bounds
    // read the resulting transforms.
    updateWorldTransform();
}

Rect SkeletonAnimation::attachmentsRect() const {
    bool any = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const Slot* slot : _slots) {
        // Fully transparent slots do not widen the bounds. Bounding boxes do count, although
        // draw() skips them.
        if (slot->getColor().a <= 0.0f) {
            continue;
        }
        forEachOutlinePoint(*slot, _bones, [&](const Vec2& p) {
            // The first point seeds all four limits. Starting from zero would pull the origin in:
            // points from x 50 to 80 would give a width of 80 instead of 30.
            if (!any) {
                minX = maxX = p.x;
                minY = maxY = p.y;
                any = true;
            }
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        });
    }
    return any ? Rect(minX, minY, maxX - minX, maxY - minY) : Rect();
}

Rect SkeletonAnimation::getBoundingBox() const {
    // Measured from the current pose on every call, so it can differ from the content size fixed
    // at initialisation.
    return getNodeToParentTransform().apply(attachmentsRect());
}

// Queues at most one command per slot, in slot order, so that order is kept among the commands.
// Each pass works out the colour, fills the slot's vertices with fully transformed positions,
// picks the triangles and then tests for culling. Transforms are taken as update() left them.
void SkeletonAnimation::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    const float nodeAlpha = getDisplayedOpacity() / 255.0f;
    const Color3B& nodeColor = getDisplayedColor();
    ProgramState* state = inheritedProgramState(this);
    for (size_t i = 0; i < _slots.size(); ++i) {
        const Slot* slot = _slots[i];
        const Attachment* attachment = slot->getAttachment();
        if (!attachment || attachment->getType() == AttachmentType::BOUNDING_BOX) {
            continue;
        }
        // The cast holds because bounding boxes, the one kind without a texture, were skipped
        // above.
        const auto* textured = static_cast<const TexturedAttachment*>(attachment);
        const Color4F& sc = slot->getColor();
        const Color4F& ac = textured->getColor();
        // The alphas multiply: slot 0.5, attachment 1 and node opacity 128 give about 0.251, which
        // toByte() turns into 64. A full white channel is scaled by the same factor and also
        // becomes 64.
        const float a = sc.a * ac.a * nodeAlpha;
        if (a <= 0.0f || !textured->getTexture()) {
            continue;
        }
        // Premultiplied: the colour channels carry the alpha.
        const Color4B color(toByte(sc.r * ac.r * nodeColor.r / 255.0f * a),
                            toByte(sc.g * ac.g * nodeColor.g / 255.0f * a),
                            toByte(sc.b * ac.b * nodeColor.b / 255.0f * a), toByte(a));
        // Carries bone space through skeleton space to the space being drawn in. Regions and plain
        // meshes use it; weighted meshes do not.
        const AffineTransform world = transform.concat(slot->getBone()->getTransform());
        // The vertices and the command live in the node rather than on the stack because the
        // renderer is given a pointer to the command. Reusing the entry also saves allocating
        // vertices on every draw.
        SlotDraw& d = _draws[i];
        const uint16_t* indices = nullptr;
        size_t indexCount = 0;
        if (attachment->getType() == AttachmentType::REGION) {
            const auto* region = static_cast<const RegionAttachment*>(attachment);
            d.vertices.resize(4);
            for (size_t k = 0; k < 4; ++k) {
                const Vec2 p = world.apply(region->getCorners()[k]);
                // Texture coordinates are stored as pairs, so corner 2 reads entries 4 and 5.
                d.vertices[k] =
                    Vertex{p.x, p.y, 0, color, region->getUVs()[2 * k], region->getUVs()[2 * k + 1]};
            }
            indices = REGION_TRIANGLES;
            indexCount = 6;
        } else if (attachment->getType() == AttachmentType::MESH) {
            const auto* mesh = static_cast<const MeshAttachment*>(attachment);
            const std::vector<float>& v = mesh->getVertices();
            const std::vector<float>& uv = mesh->getUVs();
            if (uv.size() < v.size()) {
                continue;  // coordinates replaced by a caller without matching the vertices
            }
            // Two floats make one vertex: eight floats give four.
            d.vertices.resize(v.size() / 2);
            for (size_t k = 0; k < d.vertices.size(); ++k) {
                const Vec2 p = world.apply(Vec2(v[2 * k], v[2 * k + 1]));
                d.vertices[k] = Vertex{p.x, p.y, 0, color, uv[2 * k], uv[2 * k + 1]};
            }
            indices = mesh->getTriangles().data();
            indexCount = mesh->getTriangles().size();
        } else {
            // A weighted mesh: its vertices follow their bones, not the slot's.
            const auto* mesh = static_cast<const WeightedMeshAttachment*>(attachment);
            // _weightedPoints is scratch space shared by all slots; its content is copied into the
            // slot's own vertices before the next slot overwrites it.
            mesh->computeVertices(_bones, _weightedPoints);
            const std::vector<float>& uv = mesh->getUVs();
            // Ten points need twenty coordinates; with fewer, the loop below would read past the
            // end.
            if (uv.size() < _weightedPoints.size() * 2) {
                continue;
            }
            d.vertices.resize(_weightedPoints.size());
            for (size_t k = 0; k < d.vertices.size(); ++k) {
                // Uses `transform`, not `world`: the points already include their bones' movement,
                // and `world` would add the slot's bone on top.
                const Vec2 p = transform.apply(_weightedPoints[k]);
                d.vertices[k] = Vertex{p.x, p.y, 0, color, uv[2 * k], uv[2 * k + 1]};
            }
            indices = mesh->getTriangles().data();
            indexCount = mesh->getTriangles().size();
        }
        // Tested only now because culling looks at the transformed vertices.
        if (indexCount == 0 || renderer->cullsVertices(d.vertices.data(), d.vertices.size())) {
            continue;  // nothing to draw, or wholly outside the view it would be drawn into
        }
        // The command is given no matrix, which is why the vertices had to be transformed above.
        // The blend function matches the premultiplied vertex colours.
        d.command.init(getGlobalZOrder(), textured->getTexture(), state, BlendFunc::ALPHA_PREMULTIPLIED,
                       d.vertices.data(), d.vertices.size(), indices, indexCount);
        renderer->addCommand(&d.command);
    }
}

}  // namespace engine
