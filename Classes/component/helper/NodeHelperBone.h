// The scene helper's operations on the bones of editor armatures (part of NodeHelper): showing and hiding a
// bone, changing its picture, the premultiplied blend on every bone, and a sequence of animations played
// one after another. Engine thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Armature;
class Bone;
class Node;
class Sprite;
}  // namespace engine

class NodeHelperBone {
  public:
    // hideBone: the shown display turns transparent and the bone shows nothing (-1). showBone: a bone that
    // shows nothing shows display 0, then the shown display turns opaque (a bone showing display 2 keeps
    // it). A null armature logs "Armature can not be nullptr!"; unknown bones are ignored.
    void hideBone(engine::Armature* armature, const std::string& boneName);
    void showBone(engine::Armature* armature, const std::string& boneName);
    // Shows display 0 of the bone; a skin there takes the sprite's frame, anything else (or no display) is
    // replaced by the sprite itself as display 0. A null armature raises "The Armature is nullptr".
    void changeBoneSkin(engine::Armature* armature, const std::string& boneName, engine::Sprite* sprite);
    void changeBoneSkin(engine::Armature* armature, const std::string& boneName,
                        const std::string& pictureFile);
    // Puts display at (x (1 - scale), y (1 - scale)) from the bone's rest data and shows it as display 0.
    // Nothing when the bone is missing from the armature or its data.
    void changeSkinWithScale(engine::Armature* armature, const std::string& boneName, engine::Node* display,
                             float scale);
    // Part of the interface with no use: always false.
    bool isTouchInBone(engine::Bone* bone, const engine::Vec2& point) const;
    // Every bone (and so every sprite display, now and later) draws with (ONE, ONE_MINUS_SRC_ALPHA).
    void setBonesBlendFuncAlpha(engine::Armature* armature);
    // The end marker of a name list.
    static constexpr const char* SEQUENCE_END = "SequenceEnd";
    // Plays the names one after another on the armature: each next one when the one playing sends its
    // completion event (a looping movement never completes). The list ends at the first "SequenceEnd" (not
    // played) or at its end. The sequence belongs to the armature: a new sequence on the same armature
    // replaces it, one on another armature leaves it alone. Its event callback is removed at the first
    // movement event that arrives after the last name has started.
    template <class... Names>
    void sequenceAniamtions(engine::Armature* armature, const std::string& first, const Names&... names) {
        sequenceAniamtions(armature, std::vector<std::string>{first, std::string(names)...});
    }
    void sequenceAniamtions(engine::Armature* armature, const std::vector<std::string>& names);

  protected:
    NodeHelperBone() = default;
    ~NodeHelperBone() = default;
};
