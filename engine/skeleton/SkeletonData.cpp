// Reading skeleton JSON into SkeletonData. Structure errors (unknown bone or slot, missing region, a mesh
// whose triangles point past its vertices, too many of anything) refuse the whole file.
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/internal/JsonFields.h"

namespace engine {

using jsonfields::Json;

// Turns parsed JSON into the bones, slots, skins and animations of a SkeletonData, and finds them
// again by name with linear scans. parse checks the document and the scale, then makes a
// SkeletonDataReader for that single document, which fills one SkeletonData in a fixed order:
// bones, slots, skins, animations. Later stages turn names into indices through the same finders,
// so whatever they name must have been read already. The first problem stops the reading and
// travels up as false or null, so the caller gets either a complete object or null.
Attachment* SkeletonSkin::getAttachment(int slotIndex, const std::string& name) const {
    auto it = _attachments.find(std::make_pair(slotIndex, name));
    return it == _attachments.end() ? nullptr : it->second.get();
}

// Takes ownership. The key is the slot index with the attachment's own name, so the same name may
// be used on different slots. A second attachment under the same key replaces and destroys the
// first, which leaves pointers from getAttachment dangling. The attachment must not be null, as
// its name is read at once.
void SkeletonSkin::addAttachment(int slotIndex, std::unique_ptr<Attachment> attachment) {
    const std::string name = attachment->getName();
    _attachments[std::make_pair(slotIndex, name)] = std::move(attachment);
}

// The index is the bone's position in the list, or -1. While the bones are still being read it
// sees just those added so far, and readBones relies on this both to refuse duplicates and to
// demand that parents come first.
int SkeletonData::findBoneIndex(const std::string& name) const {
    for (size_t i = 0; i < _bones.size(); ++i) {
        if (_bones[i].name == name) {
            return int(i);
        }
    }
    return -1;
}

int SkeletonData::findSlotIndex(const std::string& name) const {
    for (size_t i = 0; i < _slots.size(); ++i) {
        if (_slots[i].name == name) {
            return int(i);
        }
    }
    return -1;
}

// The skin stays owned by this object. Skins are held through unique_ptr, so the returned pointer
// survives growth of the list.
SkeletonSkin* SkeletonData::findSkin(const std::string& name) const {
    for (const auto& skin : _skins) {
        if (skin->getName() == name) {
            return skin.get();
        }
    }
    return nullptr;
}

// Points at the element inside _animations itself, so the result must not be kept beyond the life
// of this object.
const SkeletonAnimationData* SkeletonData::findAnimation(const std::string& name) const {
    for (const SkeletonAnimationData& animation : _animations) {
        if (animation.name == name) {
            return &animation;
        }
    }
    return nullptr;
}

// The reader keeps the file's name and the scale for its log lines and lengths.
class SkeletonDataReader {
  public:
    // The atlas is held by reference and has to outlive the reader; the name for the log lines is
    // copied.
    SkeletonDataReader(const Atlas& atlas, float scale, const std::string& what)
        : _atlas(atlas), _scale(scale), _what(what) {}

    std::unique_ptr<SkeletonData> read(const Json& doc) {
        _data = std::make_unique<SkeletonData>();
        // The order matters: slots look up bones, skins look up slots and (for weights) bones, and
        // animations look up both. The || chain stops at the first stage that fails, so no stage
        // runs on half-read input.
        if (!readBones(doc) || !readSlots(doc) || !readSkins(doc) || !readAnimations(doc)) {
            return nullptr;
        }
        // A member is not moved implicitly on return, hence the std::move; the reader gives the
        // result away and holds null afterwards.
        return std::move(_data);
    }

  private:
    // Returns false so that a bool reader can log and leave in one statement. Readers that return
    // a pointer call it and then return null themselves.
    bool fail(const std::string& problem) {
        log("Cannot read %s: %s.", _what.c_str(), problem.c_str());
        return false;
    }

    // Lenient, unlike the structure checks: a missing list, or one without exactly four entries,
    // gives the whole fallback and no log line. Otherwise channels are clamped, so [2, 0.5, -1, 1]
    // becomes (1, 0.5, 0, 1). Being static, it can be called from the captureless lambda that
    // fills color keys.
    static Color4F readColor(const Json& object, const char* key, const Color4F& fallback) {
        const Json* c = jsonfields::arrayMember(object, key);
        if (!c || c->size() != 4) {
            return fallback;
        }
        auto channel = [&](size_t i, float def) {
            return std::clamp(jsonfields::asFloat((*c)[i], def), 0.0f, 1.0f);
        };
        return Color4F(channel(0, fallback.r), channel(1, fallback.g), channel(2, fallback.b),
                       channel(3, fallback.a));
    }

    // A missing list counts as success and leaves `out` empty; the caller finds a mismatch by
    // comparing sizes. `scale` is the skeleton's scale for positions and 1 for texture
    // coordinates, which are not lengths.
    bool readFloats(const Json& object, const char* key, float scale, std::vector<float>& out) {
        const Json* list = jsonfields::arrayMember(object, key);
        if (!list) {
            return true;
        }
        // Two numbers, x and y, for each vertex allowed. The check comes before the reserve so
        // that an oversized list costs no memory here.
        if (list->size() > SkeletonData::MAX_VERTICES * 2) {
            return fail(std::string("a list \"") + key + "\" is longer than allowed");
        }
        out.reserve(list->size());
        for (const Json& v : *list) {
            if (!v.is_number()) {
                return fail(std::string("a list \"") + key + "\" holds something other than numbers");
            }
            out.push_back(jsonfields::asFloat(v, 0.0f) * scale);
        }
        return true;
    }

    // Indices in threes, each below `vertexCount`.
    bool readTriangles(const Json& a, const std::string& name, size_t vertexCount,
                       std::vector<uint16_t>& triangles) {
        const Json* list = jsonfields::arrayMember(a, "triangles");
        // Here a missing list is an error, while an empty one passes, since 0 is a multiple of 3.
        if (!list || list->size() % 3 != 0 || list->size() > SkeletonData::MAX_VERTICES * 3) {
            return fail("mesh " + name + " needs a list of triangles (three indices each)");
        }
        triangles.reserve(list->size());
        for (const Json& index : *list) {
            const float i = jsonfields::asFloat(index, -1.0f);
            // With 4 vertices the indices 0 to 3 pass and 4 is refused; a number written as 1.0 is
            // refused too, as it is not an integer in the JSON. The sign test has to come before
            // the cast, because converting a negative float to size_t is undefined.
            if (!index.is_number_integer() || i < 0 || size_t(i) >= vertexCount) {
                return fail("mesh " + name + " has a triangle index outside its vertices");
            }
            triangles.push_back(static_cast<uint16_t>(i));
        }
        return true;
    }

    // "vertices": one list per vertex of [bone name, x, y, weight] entries (x and y in that bone's space).
    bool readWeights(const Json& a, const std::string& name,
                     std::vector<std::vector<WeightedMeshAttachment::Weight>>& out) {
        const Json* vertices = jsonfields::arrayMember(a, "vertices");
        if (!vertices || vertices->size() > SkeletonData::MAX_VERTICES) {
            return fail("weighted mesh " + name + " needs a list of vertices, at most " +
                        std::to_string(SkeletonData::MAX_VERTICES));
        }
        out.reserve(vertices->size());
        for (const Json& vertex : *vertices) {
            // A vertex needs at least one weight, since its position comes from its bones alone:
            // the format has no other coordinates for it.
            if (!vertex.is_array() || vertex.empty() ||
                vertex.size() > SkeletonData::MAX_WEIGHTS_PER_VERTEX) {
                return fail("weighted mesh " + name + " has a vertex without weights or with more than " +
                            std::to_string(SkeletonData::MAX_WEIGHTS_PER_VERTEX));
            }
            std::vector<WeightedMeshAttachment::Weight> weights;
            for (const Json& entry : vertex) {
                // The order of the tests matters: the entries are indexed once the value is known
                // to be an array of four, as reading past the end of a const JSON array is
                // undefined.
                const bool shaped = entry.is_array() && entry.size() == 4 && entry[0].is_string() &&
                                    entry[1].is_number() && entry[2].is_number() && entry[3].is_number();
                if (!shaped) {
                    return fail("weighted mesh " + name + " has a weight that is not [bone, x, y, weight]");
                }
                WeightedMeshAttachment::Weight w;
                // Names become indices here, so the stored weights refer to positions in the bone
                // list and that list must keep its order.
                w.bone = _data->findBoneIndex(entry[0].get<std::string>());
                if (w.bone < 0) {
                    return fail("weighted mesh " + name + " names the unknown bone \"" +
                                entry[0].get<std::string>() + "\"");
                }
                // The offset is a length in the bone's space and takes the scale; the weight is a
                // share and stays as written. With scale 0.5, [\"arm\", 10, 4, 0.75] gives x 5, y
                // 2, weight 0.75.
                w.x = jsonfields::asFloat(entry[1], 0.0f) * _scale;
                w.y = jsonfields::asFloat(entry[2], 0.0f) * _scale;
                w.weight = jsonfields::asFloat(entry[3], 0.0f);
                weights.push_back(w);
            }
            out.push_back(std::move(weights));
        }
        return true;
    }

    bool readBones(const Json& doc) {
        const Json* bones = jsonfields::arrayMember(doc, "bones");
        if (!bones || bones->empty()) {
            return fail("it has no bones");
        }
        if (bones->size() > SkeletonData::MAX_BONES) {
            return fail("it has more bones than allowed");
        }
        // Nesting level of the bones read so far, in step with _data->_bones, so a parent's index
        // also finds its level.
        std::vector<int> depth;
        for (const Json& b : *bones) {
            SkeletonBoneData bone;
            bone.name = jsonfields::readString(b, "name");
            // Names have to be unique because parents, slots, weights and timelines refer to bones
            // by name, and the finder would return just the first of two.
            if (bone.name.empty() || _data->findBoneIndex(bone.name) >= 0) {
                return fail("a bone has no name or a name used twice (\"" + bone.name + "\")");
            }
            const std::string parent = jsonfields::readString(b, "parent");
            int level = 0;
            if (!parent.empty()) {
                // The current bone is not in the list yet, so naming itself or a later bone fails
                // like an unknown name. This rules out cycles and guarantees parent index < child
                // index, so one forward pass over the bones meets parents before their children.
                bone.parent = _data->findBoneIndex(parent);
                if (bone.parent < 0) {
                    return fail("bone " + bone.name + " names the parent " + parent +
                                ", which is not a bone listed before it");
                }
                // A bone without a parent has level 0, its child 1, its grandchild 2. A level
                // equal to MAX_BONE_DEPTH is still accepted. Several parentless bones are allowed.
                level = depth[size_t(bone.parent)] + 1;
                if (level > SkeletonData::MAX_BONE_DEPTH) {
                    return fail("bone " + bone.name + " is nested too deep");
                }
            }
            depth.push_back(level);
            // Positions are lengths and take the scale. Rotation and the bone's own scale factors
            // do not, or the size would be applied again through the bones.
            bone.x = jsonfields::readFloat(b, "x", 0) * _scale;
            bone.y = jsonfields::readFloat(b, "y", 0) * _scale;
            bone.rotation = jsonfields::readFloat(b, "rotation", 0);
            bone.scaleX = jsonfields::readFloat(b, "scaleX", 1);
            bone.scaleY = jsonfields::readFloat(b, "scaleY", 1);
            _data->_bones.push_back(bone);
        }
        return true;
    }

    bool readSlots(const Json& doc) {
        const Json* slots = jsonfields::arrayMember(doc, "slots");
        // A skeleton without slots is valid, unlike one without bones.
        if (!slots) {
            return true;
        }
        if (slots->size() > SkeletonData::MAX_SLOTS) {
            return fail("it has more slots than allowed");
        }
        for (const Json& s : *slots) {
            SlotData slot;
            slot.name = jsonfields::readString(s, "name");
            if (slot.name.empty() || _data->findSlotIndex(slot.name) >= 0) {
                return fail("a slot has no name or a name used twice (\"" + slot.name + "\")");
            }
            const std::string bone = jsonfields::readString(s, "bone");
            // A slot must have a bone: an absent name fails here as well, since readBones lets no
            // bone have an empty name.
            slot.bone = _data->findBoneIndex(bone);
            if (slot.bone < 0) {
                return fail("slot " + slot.name + " names the unknown bone \"" + bone + "\"");
            }
            // Taken before the push, so it equals the slot's position in the list and the number
            // findSlotIndex returns. Skins use that same number in their keys.
            slot.index = int(_data->_slots.size());
            slot.color = readColor(s, "color", Color4F::WHITE);
            // Kept as a name and not checked against the skins, which are read after the slots.
            slot.attachmentName = jsonfields::readString(s, "attachment");
            _data->_slots.push_back(slot);
        }
        return true;
    }

    std::unique_ptr<Attachment> readAttachment(const std::string& name, const Json& a) {
        const std::string type = jsonfields::readString(a, "type", "region");
        // The region is looked up by path, or by the attachment's own name if no path is given.
        // Attachments with different names can thus share one region.
        const std::string path = jsonfields::readString(a, "path", name);
        // Handled before the region lookup because a bounding box draws nothing and needs no entry
        // in the atlas.
        if (type == "boundingbox") {
            auto box = std::make_unique<BoundingBoxAttachment>(name);
            std::vector<float> vertices;
            if (!readFloats(a, "vertices", _scale, vertices)) {
                // The helper has already logged the problem, so null goes back without a second
                // line; the mesh branches do the same.
                return nullptr;
            }
            if (vertices.size() % 2 != 0) {
                fail("bounding box " + name + " has an odd number of coordinates");
                return nullptr;
            }
            box->setVertices(std::move(vertices));
            return box;
        }
        // Done once for the remaining types. As it precedes the type checks, an unknown type whose
        // region is also missing is reported as a missing region.
        const AtlasRegion* region = _atlas.findRegion(path);
        if (!region) {
            fail("attachment " + name + " names the region " + path + ", which the atlas lacks");
            return nullptr;
        }
        if (type == "region") {
            auto attachment = std::make_unique<RegionAttachment>(name);
            RegionAttachment::Placement p;
            p.x = jsonfields::readFloat(a, "x", 0) * _scale;
            p.y = jsonfields::readFloat(a, "y", 0) * _scale;
            p.rotation = jsonfields::readFloat(a, "rotation", 0);
            p.scaleX = jsonfields::readFloat(a, "scaleX", 1);
            p.scaleY = jsonfields::readFloat(a, "scaleY", 1);
            // The default is the region's size in the atlas, and the scale applies to either
            // source: a region 64 wide at scale 0.5 gives 32, while an explicit width of 100 gives
            // 50.
            p.width = jsonfields::readFloat(a, "width", float(region->width)) * _scale;
            p.height = jsonfields::readFloat(a, "height", float(region->height)) * _scale;
            attachment->setPlacement(p);
            attachment->setRegion(*region);
            attachment->setColor(readColor(a, "color", Color4F::WHITE));
            return attachment;
        }
        if (type == "mesh") {
            auto mesh = std::make_unique<MeshAttachment>(name);
            std::vector<float> vertices;
            std::vector<float> uvs;
            std::vector<uint16_t> triangles;
            if (!readFloats(a, "vertices", _scale, vertices) || !readFloats(a, "uvs", 1.0f, uvs)) {
                return nullptr;
            }
            // Comparing the sizes also catches a list that is absent on one side, which readFloats
            // leaves empty. Eight numbers in both lists make 4 vertices; the pair check ensures
            // that the division by 2 below loses nothing.
            if (vertices.size() != uvs.size() || vertices.size() % 2 != 0) {
                fail("mesh " + name + " needs as many vertex coordinates as texture coordinates, in pairs");
                return nullptr;
            }
            if (!readTriangles(a, name, vertices.size() / 2, triangles)) {
                return nullptr;
            }
            mesh->setColor(readColor(a, "color", Color4F::WHITE));
            // The counts have to be checked before this, as the three vectors are moved away and
            // the locals are not usable afterwards.
            mesh->setGeometry(std::move(vertices), std::move(uvs), std::move(triangles));
            mesh->setRegion(*region);
            return mesh;
        }
        if (type == "weightedmesh") {
            auto mesh = std::make_unique<WeightedMeshAttachment>(name);
            std::vector<std::vector<WeightedMeshAttachment::Weight>> weights;
            std::vector<float> uvs;
            std::vector<uint16_t> triangles;
            if (!readWeights(a, name, weights) || !readFloats(a, "uvs", 1.0f, uvs)) {
                return nullptr;
            }
            // Weights hold one list per vertex, but uvs are flat: 4 vertices need 8 numbers. The
            // vertex count for the triangles is therefore weights.size(), without a division.
            if (uvs.size() != weights.size() * 2) {
                fail("weighted mesh " + name + " needs a pair of texture coordinates for each vertex");
                return nullptr;
            }
            if (!readTriangles(a, name, weights.size(), triangles)) {
                return nullptr;
            }
            mesh->setColor(readColor(a, "color", Color4F::WHITE));
            mesh->setGeometry(weights, std::move(uvs), std::move(triangles));
            mesh->setRegion(*region);
            return mesh;
        }
        fail("attachment " + name + " has the unknown type \"" + type + "\"");
        return nullptr;
    }

    bool readSkins(const Json& doc) {
        const Json* skins = jsonfields::objectMember(doc, "skins");
        if (!skins) {
            return true;
        }
        if (skins->size() > SkeletonData::MAX_SKINS) {
            return fail("it has more skins than allowed");
        }
        // Counted across all skins and slots of the file, not per skin; exactly MAX_ATTACHMENTS
        // are still accepted.
        size_t total = 0;
        for (auto skinIt = skins->begin(); skinIt != skins->end(); ++skinIt) {
            // Filled while still local and added to the data once all its slots are read.
            auto skin = std::make_unique<SkeletonSkin>(skinIt.key());
            if (!skinIt.value().is_object()) {
                return fail("skin " + skinIt.key() + " is not an object");
            }
            for (auto slotIt = skinIt.value().begin(); slotIt != skinIt.value().end(); ++slotIt) {
                const int slot = _data->findSlotIndex(slotIt.key());
                if (slot < 0 || !slotIt.value().is_object()) {
                    return fail("skin " + skinIt.key() + " lists the unknown slot \"" + slotIt.key() + "\"");
                }
                for (auto it = slotIt.value().begin(); it != slotIt.value().end(); ++it) {
                    if (++total > SkeletonData::MAX_ATTACHMENTS) {
                        return fail("it has more attachments than allowed");
                    }
                    std::unique_ptr<Attachment> attachment = readAttachment(it.key(), it.value());
                    // readAttachment has logged the reason already.
                    if (!attachment) {
                        return false;
                    }
                    skin->addAttachment(slot, std::move(attachment));
                }
            }
            _data->_skins.push_back(std::move(skin));
        }
        // Looked up after the loop, when the list is complete, so the default skin may stand
        // anywhere in the file. The result is null if no skin has that name, and the pointer does
        // not own the skin.
        _data->_defaultSkin = _data->findSkin("default");
        return true;
    }

    // Reads one list of keys of any type: the time is handled here and `fill` sets the rest.
    // `duration` is raised, never lowered, so calls that share it end up with the latest key time
    // among them. A missing list is no error and leaves the timeline empty.
    template <class Key, class Fill>
    bool readKeys(const Json& object, const char* key, std::vector<Key>& out, float& duration, Fill fill) {
        const Json* list = jsonfields::arrayMember(object, key);
        if (!list) {
            return true;
        }
        // The count runs on over all timelines and animations of the file, and is checked before
        // any key of this list is stored.
        _keys += list->size();
        if (_keys > SkeletonData::MAX_KEYS) {
            return fail("it has more animation keys than allowed");
        }
        for (const Json& k : *list) {
            Key value;
            // Negative times are moved to 0, so no key lies before the animation's start.
            value.time = std::max(0.0f, jsonfields::readFloat(k, "time", 0));
            fill(k, value);
            duration = std::max(duration, value.time);
            out.push_back(value);
        }
        // Keys may come in any order in the file, but leave here in ascending time. The stable
        // sort keeps keys of equal time in file order: times 1, 0.5a, 0.5b become 0.5a, 0.5b, 1.
        std::stable_sort(out.begin(), out.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
        return true;
    }

    bool readAnimations(const Json& doc) {
        const Json* animations = jsonfields::objectMember(doc, "animations");
        if (!animations) {
            return true;
        }
        if (animations->size() > SkeletonData::MAX_ANIMATIONS) {
            return fail("it has more animations than allowed");
        }
        // A local copy, so that the lambdas below can capture a plain float instead of the reader.
        const float scale = _scale;
        for (auto it = animations->begin(); it != animations->end(); ++it) {
            SkeletonAnimationData animation;
            animation.name = it.key();
            // Shared by all the readKeys calls of this animation, for bones and slots alike.
            float duration = 0;
            if (const Json* bones = jsonfields::objectMember(it.value(), "bones")) {
                for (auto b = bones->begin(); b != bones->end(); ++b) {
                    BoneTimeline timeline;
                    timeline.bone = _data->findBoneIndex(b.key());
                    if (timeline.bone < 0) {
                        return fail("animation " + animation.name + " keys the unknown bone \"" + b.key() +
                                    "\"");
                    }
                    // The && stops at the first list that fails, and readKeys has logged the
                    // reason by then.
                    const bool ok = readKeys(b.value(), "rotate", timeline.rotate, duration,
                                             [](const Json& k, RotateKey& key) {
                                                 key.angle = jsonfields::readFloat(k, "angle", 0);
                                             }) &&
                                    readKeys(b.value(), "translate", timeline.translate, duration,
                                             [scale](const Json& k, VectorKey& key) {
                                                 // Translations are lengths, so they take the
                                                 // skeleton's scale as the bones' positions do; an
                                                 // absent axis means 0.
                                                 key.x = jsonfields::readFloat(k, "x", 0) * scale;
                                                 key.y = jsonfields::readFloat(k, "y", 0) * scale;
                                             }) &&
                                    readKeys(b.value(), "scale", timeline.scale, duration,
                                             [](const Json& k, VectorKey& key) {
                                                 // Factors, not lengths: they skip the skeleton's
                                                 // scale, and an absent axis means 1, which leaves
                                                 // the size alone, where 0 would collapse the bone.
                                                 key.x = jsonfields::readFloat(k, "x", 1);
                                                 key.y = jsonfields::readFloat(k, "y", 1);
                                             });
                    if (!ok) {
                        return false;
                    }
                    animation.bones.push_back(std::move(timeline));
                }
            }
            if (const Json* slots = jsonfields::objectMember(it.value(), "slots")) {
                for (auto s = slots->begin(); s != slots->end(); ++s) {
                    SlotTimeline timeline;
                    timeline.slot = _data->findSlotIndex(s.key());
                    if (timeline.slot < 0) {
                        return fail("animation " + animation.name + " keys the unknown slot \"" + s.key() +
                                    "\"");
                    }
                    const bool ok = readKeys(s.value(), "attachment", timeline.attachment, duration,
                                             [](const Json& k, AttachmentKey& key) {
                                                 // The name is stored unchecked: a key naming an
                                                 // attachment that no skin has does not refuse the
                                                 // file.
                                                 key.name = jsonfields::readString(k, "name");
                                             }) &&
                                    readKeys(s.value(), "color", timeline.color, duration,
                                             [](const Json& k, ColorKey& key) {
                                                 key.color = readColor(k, "color", Color4F::WHITE);
                                             });
                    if (!ok) {
                        return false;
                    }
                    animation.slots.push_back(std::move(timeline));
                }
            }
            // The file can lengthen an animation past its last key but not cut it short: with the
            // last key at 1.5, a duration of 2 gives 2 and a duration of 1 gives 1.5. An animation
            // without keys lasts as long as its duration says, or 0.
            animation.duration = std::max(duration, jsonfields::readFloat(it.value(), "duration", 0));
            _data->_animations.push_back(std::move(animation));
        }
        return true;
    }

    const Atlas& _atlas;
    float _scale;
    std::string _what;
    // Keys counted so far in the whole document. It is not reset between animations, and parse
    // makes a new reader for each document.
    size_t _keys = 0;
    // The object being filled, present from the start of read. After a failure it stays here half
    // filled and is destroyed with the reader.
    std::unique_ptr<SkeletonData> _data;
};

std::unique_ptr<SkeletonData> SkeletonData::parse(const std::string& text, const Atlas& atlas, float scale,
                                                  const std::string& what) {
    Json doc;
    if (!jsonfields::parseDocument(text, what, doc)) {
        return nullptr;
    }
    // Written as !(scale > 0) so that NaN is refused too, as it would pass a test for scale <= 0.
    // Infinity fails the upper bound; exactly 1000 is accepted.
    if (!(scale > 0.0f) || scale > 1000.0f) {
        log("Cannot read %s: the scale %g is not usable.", what.c_str(), double(scale));
        return nullptr;
    }
    // The reader is a temporary, so its reference to the atlas lasts for this call alone.
    return SkeletonDataReader(atlas, scale, what).read(doc);
}

}  // namespace engine
