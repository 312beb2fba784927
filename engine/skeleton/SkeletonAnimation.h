// A slot-and-attachment skeleton on stage: a node that reads its own skeleton data and atlas, poses its bones
// and slots from the animation tracks in its per-frame update, and draws its region, mesh and weighted mesh
// attachments with TrianglesCommand in slot order (premultiplied alpha). The node's origin is the skeleton's
// origin.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderCommand.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Slot.h"

namespace engine {

class SkeletonAnimation : public Node {
  public:
    // The skeleton JSON and its atlas; lengths times `scale`. Null and a log line when either is missing or
    // broken.
    static SkeletonAnimation* createWithFile(const std::string& skeletonFile, const std::string& atlasFile,
                                             float scale = 1.0f);
    ~SkeletonAnimation() override;

    // --- parts --------------------------------------------------------------------------------------------
    // Null when there is no such slot / bone.
    Slot* findSlot(const std::string& name) const;
    SkeletonBone* findBone(const std::string& name) const;
    const std::vector<Slot*>& getSlots() const { return _slots; }
    const SkeletonData* getSkeletonData() const { return _data.get(); }
    const Atlas* getAtlas() const { return _atlas.get(); }

    // The attachment of that name for the slot: from the current skin, else from the default skin. Null
    // when neither has it or there is no such slot.
    Attachment* getAttachment(const std::string& slotName, const std::string& attachmentName) const;
    // Shows the named attachment on the slot (an empty name shows nothing). False (logged) for an unknown
    // slot or attachment; the slot is unchanged then.
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);
    // Changes the skin: slots showing an attachment the new skin also has (by name) take the new skin's;
    // when there was no skin before, every slot takes its setup attachment from the new skin where it has
    // one. False (logged) for an unknown skin. An empty name removes the skin.
    bool setSkin(const std::string& skinName);
    const SkeletonSkin* getSkin() const { return _skin; }
    void setSlotsToSetupPose();
    void setBonesToSetupPose();
    void setToSetupPose();

    // --- animation ----------------------------------------------------------------------------------------
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void clearTrack(int track = 0);
    void clearTracks();
    TrackEntry* getCurrent(int track = 0) const { return _state.getCurrent(track); }
    void setMix(const std::string& from, const std::string& to, float duration);
    void setStartListener(AnimationState::Listener listener) { _state.setStartListener(std::move(listener)); }
    void setEndListener(AnimationState::Listener listener) { _state.setEndListener(std::move(listener)); }
    void setCompleteListener(AnimationState::CompleteListener listener) {
        _state.setCompleteListener(std::move(listener));
    }
    AnimationState* getState() { return &_state; }
    // Bones' transforms from their current placement (the update does it after posing).
    void updateWorldTransform();

    // --- node ---------------------------------------------------------------------------------------------
    // The union of the current attachments' outlines (regions, meshes, bounding boxes of slots that are not
    // fully transparent), in the parent's space.
    Rect getBoundingBox() const override;
    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

  protected:
    SkeletonAnimation();

  private:
    bool initWithFile(const std::string& skeletonFile, const std::string& atlasFile, float scale);
    Rect attachmentsRect() const;

    std::unique_ptr<Atlas> _atlas;
    std::unique_ptr<SkeletonData> _data;
    std::vector<SkeletonBone*> _bones;  // owned
    std::vector<Slot*> _slots;          // owned, in draw order
    const SkeletonSkin* _skin = nullptr;
    AnimationState _state{nullptr};

    struct SlotDraw {
        std::vector<Vertex> vertices;
        TrianglesCommand command;
    };
    std::vector<SlotDraw> _draws;       // one per slot, reused every frame
    std::vector<Vec2> _weightedPoints;  // a weighted mesh's vertices while it is drawn
};

}  // namespace engine
