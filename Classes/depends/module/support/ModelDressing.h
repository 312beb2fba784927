// Putting pictures on the parts of an activity's model: an item of a category on the armature bones or
// skeleton slots named after the category ("<category>_1", "<category>_2"... up to the first part the model
// lacks), and one picture on one bone. Shared by the three activity base layers. Static operations; engine
// thread only.
#pragma once

#include <string>

namespace engine {
class Armature;
class Bone;
class SkeletonAnimation;
}  // namespace engine

class ModelDressing {
  public:
    // What a part does when its item has no picture for it.
    enum class Missing { KEEP, HIDE };

    // Item `item` of `category` under the picture root `root` on the armature's bones: each bone shows its
    // first display with the part's picture (the first falling back to the item's single picture). A bone
    // whose picture does not load follows `first` (part 1) or `others`. Then the texture cache drops what
    // nothing uses. Answers whether the armature has part 1.
    static bool dressBones(engine::Armature* armature, const std::string& root, const std::string& category,
                           long item, Missing first, Missing others);
    // The same on the skeleton's slots: a slot with a picture shows it at alpha 1; a slot without one gets
    // alpha 0 when `hideMissing`, else keeps what it shows.
    static void dressSlots(engine::SkeletonAnimation* skeleton, const std::string& root,
                           const std::string& category, long item, bool hideMissing);

    // The bone's first display shows the picture: it is forced to display 0; an armature skin takes the
    // picture's frame, any other display (or none) is replaced by a sprite of the picture. A picture that
    // does not load changes nothing more. A missing bone: nothing.
    static void changeBoneSkin(engine::Armature* armature, const std::string& boneName,
                               const std::string& picture);

  private:
    // Forces display 0 when the bone has one.
    static void showFirstDisplay(engine::Bone* bone);
    // Forces the bone's display 0 and gives it the picture's frame when it is a sprite; false (nothing
    // changed) when the picture does not load.
    static bool showOnFirstDisplay(engine::Bone* bone, const std::string& picture);
};
