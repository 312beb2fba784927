// The scene helper's bone operations on editor armatures. A sequence of animations keeps its state in the
// armature's movement-event callback, so each armature has its own.
#include "component/helper/NodeHelperBone.h"

#include <deque>
#include <memory>

#include "engine/base/Check.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/Skin.h"

using engine::Node;
using engine::Sprite;
using engine::Vec2;

namespace {

// The bone of that name, or null; a null armature is logged.
engine::Bone* namedBone(engine::Armature* armature, const std::string& boneName) {
    if (armature == nullptr) {
        engine::log("Armature can not be nullptr!");
        return nullptr;
    }
    return armature->getBone(boneName);
}

}  // namespace

// The bone is found through namedBone, so a null armature and an unknown name both end here with
// nothing changed.
void NodeHelperBone::hideBone(engine::Armature* armature, const std::string& boneName) {
    engine::Bone* bone = namedBone(armature, boneName);
    if (bone == nullptr) {
        return;
    }
    // This comes before the index change, because the display to fade is looked up as the one the
    // bone shows now.
    if (Node* display = bone->getDisplayRenderNode()) {
        display->setOpacity(0);
    }
    bone->changeDisplayWithIndex(-1, true);
}

void NodeHelperBone::showBone(engine::Armature* armature, const std::string& boneName) {
    engine::Bone* bone = namedBone(armature, boneName);
    if (bone == nullptr) {
        return;
    }
    // A negative index is the state hideBone leaves behind. The earlier index is not remembered,
    // so a bone hidden while showing display 2 comes back with display 0.
    if (bone->getDisplayManager()->getCurrentDisplayIndex() < 0) {
        bone->changeDisplayWithIndex(0, true);
    }
    // Looked up only after the switch above, so the opacity goes to the display that is now shown.
    if (Node* display = bone->getDisplayRenderNode()) {
        display->setOpacity(255);
    }
}

void NodeHelperBone::changeBoneSkin(engine::Armature* armature, const std::string& boneName, Sprite* sprite) {
    if (armature == nullptr) {
        ENGINE_ASSERT(false, "The Armature is nullptr");
        return;
    }
    engine::Bone* bone = armature->getBone(boneName);
    if (bone == nullptr) {
        return;
    }
    // Display 0 is selected first so that the node tested next is the one at index 0, not
    // whichever display was showing before.
    bone->changeDisplayWithIndex(0, true);
    // The cast also gives null when the bone has no display node, so that case takes the
    // replacement path below.
    if (auto* skin = dynamic_cast<engine::Skin*>(bone->getDisplayRenderNode())) {
        // A null sprite is accepted here and leaves the skin with its present frame; only the path
        // below cannot do without one.
        if (sprite != nullptr) {
            skin->setSpriteFrame(sprite->getSpriteFrame());
        }
        return;
    }
    ENGINE_CHECK(sprite != nullptr, "Bone %s has no skin and no sprite was given to show instead.",
                 boneName.c_str());
    bone->addDisplay(sprite, 0);
    bone->changeDisplayWithIndex(0, true);
}

void NodeHelperBone::changeBoneSkin(engine::Armature* armature, const std::string& boneName,
                                    const std::string& pictureFile) {
    // If no sprite comes back for the file, the null is passed on: a bone with a skin keeps its
    // picture, and one without fails the check.
    changeBoneSkin(armature, boneName, Sprite::create(pictureFile));
}

void NodeHelperBone::changeSkinWithScale(engine::Armature* armature, const std::string& boneName,
                                         Node* display, float scale) {
    if (armature == nullptr || display == nullptr) {
        engine::log("A bone display cannot be changed with a null armature or display.");
        return;
    }
    const engine::ArmatureData* data = armature->getArmatureData();
    // Both lookups must succeed: the data supplies the rest position and the live bone takes the
    // display.
    const engine::BoneData* boneData = data != nullptr ? data->getBoneData(boneName) : nullptr;
    engine::Bone* bone = armature->getBone(boneName);
    if (boneData == nullptr || bone == nullptr) {
        return;
    }
    // With a rest position of (40, -10), scale 0.5 gives (20, -5) and scale 1 gives (0, 0). The
    // scale only moves the display; its own scale factors are not set here, so the caller has to
    // do that.
    display->setPosition(Vec2(boneData->x * (1 - scale), boneData->y * (1 - scale)));
    bone->addDisplay(display, 0);
    bone->changeDisplayWithIndex(0, true);
}

bool NodeHelperBone::isTouchInBone(engine::Bone* /*bone*/, const Vec2& /*point*/) const {
    return false;
}

void NodeHelperBone::setBonesBlendFuncAlpha(engine::Armature* armature) {
    ENGINE_CHECK(armature != nullptr, "The bones of a null armature cannot take a blend function.");
    for (engine::Bone* bone : armature->getBones()) {
        bone->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    }
}

void NodeHelperBone::sequenceAniamtions(engine::Armature* armature, const std::vector<std::string>& names) {
    ENGINE_CHECK(armature != nullptr, "A sequence of animations cannot play on a null armature.");
    // The state lives in the armature's event callback, so every armature has its own sequence.
    struct Sequence {
        // Names still waiting to be played; the one now playing has already been taken out.
        std::deque<std::string> queue;
        // The name started last. Events that carry another name do not advance the sequence.
        std::string current;
    };
    // Shared ownership lets copies of the callback work on one queue and keeps it alive after this
    // method returns.
    auto sequence = std::make_shared<Sequence>();
    for (size_t i = 0; i < names.size(); ++i) {
        // The marker counts only after the first place: {"a", "SequenceEnd", "b"} plays just "a",
        // while a leading "SequenceEnd" is queued as an ordinary name.
        if (i > 0 && names[i] == SEQUENCE_END) {
            break;
        }
        sequence->queue.push_back(names[i]);
    }
    // The first name is queued whatever it is, so this holds only for an empty list. Returning
    // before the callback is set leaves a sequence already running on the armature in place.
    if (sequence->queue.empty()) {
        return;
    }
    sequence->current = sequence->queue.front();
    sequence->queue.pop_front();
    engine::ArmatureAnimation* animation = armature->getAnimation();
    // Set before play() below, so that the first movement's events already reach this sequence.
    animation->setMovementEventCallFunc(
        [sequence](engine::Armature* target, engine::MovementEventType type, const std::string& movement) {
            engine::log("%s = %s, t = %d, size = %d", movement.c_str(), sequence->current.c_str(),
                        static_cast<int>(type), static_cast<int>(sequence->queue.size()));
            // For {"a", "b"}, the completion of "a" starts "b" and empties the queue; the next
            // event, of whatever type, takes the other branch. While names are waiting, other
            // events fall through both branches.
            if (movement == sequence->current && type == engine::MovementEventType::COMPLETE &&
                !sequence->queue.empty()) {
                // The state moves on before play(), so an event sent during that call is compared
                // with the new name.
                sequence->current = sequence->queue.front();
                sequence->queue.pop_front();
                target->getAnimation()->play(sequence->current, -1, -1);
            } else if (sequence->queue.empty()) {
                // The animation calls a copy of this callback, so `sequence` outlives the removal.
                target->getAnimation()->setMovementEventCallFunc(nullptr);
                sequence->current.clear();
            }
        });
    animation->play(sequence->current, -1, -1);
}
