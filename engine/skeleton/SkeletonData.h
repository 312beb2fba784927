// The data of a slot-and-attachment skeleton as read from our skeleton JSON (docs/engine/skeleton.md):
// bones, slots in draw order, skins of attachments by (slot, name), and animations of bone rotation,
// translation and scale and of slot attachment and colour. Each skeleton node reads its own copy, so changes
// to attachments (a swapped texture) stay with that node.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Color.h"
#include "engine/skeleton/Attachment.h"

namespace engine {

class Atlas;

struct SkeletonBoneData {
    std::string name;
    int parent = -1;  // index of a bone listed before, or -1
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    Color4F color = Color4F::WHITE;
    std::string attachmentName;  // shown in the setup pose; empty for none
};

// Attachments by (slot index, attachment name).
class SkeletonSkin {
  public:
    explicit SkeletonSkin(std::string name) : _name(std::move(name)) {}
    const std::string& getName() const { return _name; }
    // Null when the skin has no such attachment.
    Attachment* getAttachment(int slotIndex, const std::string& name) const;
    void addAttachment(int slotIndex, std::unique_ptr<Attachment> attachment);
    size_t getAttachmentCount() const { return _attachments.size(); }

  private:
    std::string _name;
    std::map<std::pair<int, std::string>, std::unique_ptr<Attachment>> _attachments;
};

// Key frames. Bone values are relative to the setup pose (rotation and translation added, scale multiplied);
// slot colours are absolute. Values between keys are linear; attachment keys hold until the next key.
struct RotateKey {
    float time = 0, angle = 0;
};
struct VectorKey {
    float time = 0, x = 0, y = 0;
};
struct ColorKey {
    float time = 0;
    Color4F color = Color4F::WHITE;
};
struct AttachmentKey {
    float time = 0;
    std::string name;  // empty: none
};

struct BoneTimeline {
    int bone = 0;
    std::vector<RotateKey> rotate;
    std::vector<VectorKey> translate;
    std::vector<VectorKey> scale;
};
struct SlotTimeline {
    int slot = 0;
    std::vector<AttachmentKey> attachment;
    std::vector<ColorKey> color;
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0;  // seconds
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
};

class SkeletonData {
  public:
    static constexpr size_t MAX_BONES = 512;
    static constexpr size_t MAX_SLOTS = 512;
    static constexpr size_t MAX_SKINS = 128;
    static constexpr size_t MAX_ATTACHMENTS = 8192;
    static constexpr size_t MAX_VERTICES = 65535;
    static constexpr size_t MAX_WEIGHTS_PER_VERTEX = 16;
    static constexpr size_t MAX_ANIMATIONS = 512;
    static constexpr size_t MAX_KEYS = 262144;
    static constexpr int MAX_BONE_DEPTH = 64;

    // Reads the skeleton text; regions come from `atlas` and all lengths are multiplied by `scale`.
    // Null with a log line naming `what` when the text is broken or names a region the atlas lacks.
    static std::unique_ptr<SkeletonData> parse(const std::string& text, const Atlas& atlas, float scale,
                                               const std::string& what);

    const std::vector<SkeletonBoneData>& getBones() const { return _bones; }
    const std::vector<SlotData>& getSlots() const { return _slots; }
    const std::vector<std::unique_ptr<SkeletonSkin>>& getSkins() const { return _skins; }
    const std::vector<SkeletonAnimationData>& getAnimations() const { return _animations; }
    // The skin named "default", or null.
    SkeletonSkin* getDefaultSkin() const { return _defaultSkin; }

    int findBoneIndex(const std::string& name) const;
    int findSlotIndex(const std::string& name) const;
    SkeletonSkin* findSkin(const std::string& name) const;
    const SkeletonAnimationData* findAnimation(const std::string& name) const;

  private:
    std::vector<SkeletonBoneData> _bones;
    std::vector<SlotData> _slots;
    std::vector<std::unique_ptr<SkeletonSkin>> _skins;
    SkeletonSkin* _defaultSkin = nullptr;
    std::vector<SkeletonAnimationData> _animations;

    friend class SkeletonDataReader;
};

}  // namespace engine
