// The princess that the dress-up, the contest and the dormitory share: one slot-and-attachment skeleton
// ("animation/dress/skeleton.json") kept by GameData (GameData::getDressModel), made by the first scene that
// needs her. Each scene takes that same object out of the scene that showed her last, adds it to its own
// content layer and dresses it from GameData's clothing indexes; she keeps what she wears between scenes.
// Her skins are named by the mode id ("1" to "5"), her slots by category ("<category>_1", "_2" ...) plus
// "shoes_2", "f_brow", "make_up" and "eye", her animations "aniLoop", "aniDress01", "aniDress02" and
// "aniHair" (docs/game/dress-up.md). Engine thread only.
#pragma once

#include <string>

namespace engine {
class Node;
class SkeletonAnimation;
}  // namespace engine

class Princess {
  public:
    static constexpr const char* SKELETON = "animation/dress/skeleton.json";
    static constexpr const char* ATLAS = "animation/dress/skeleton.atlas";
    static constexpr const char* LOOP = "aniLoop";
    static constexpr const char* SHOES_SLOT = "shoes_2";
    static constexpr const char* DRESS_ROOT = "content/dress";
    static constexpr const char* MAKEUP_ROOT = "content/makeup";

    // GameData's princess, or a new one (at scale 1) that GameData keeps from now on; null, with the
    // engine's log line, when her files cannot be read.
    static engine::SkeletonAnimation* shared();
    // shared() in the skin of GameData's mode id, taken out of her former parent and added to `parent` at
    // `z`. She is taken without clean-up, and her own update is scheduled again, so she moves on animating
    // even when the scene that showed her last was cleaned up with her still in it. Null when she cannot be
    // made; then nothing is added.
    static engine::SkeletonAnimation* showOn(engine::Node* parent, int z);

    // The picture root of a clothing type: "content/makeup" for "eye", "headwear", "necklace" and
    // "earings", "content/dress" for every other type.
    static std::string rootOf(const std::string& type);
    // Dresses her from GameData's indexes of the mode id (GameData::changedByIndexData with rootOf: every
    // type in name order, missing parts hidden), then her shoes: "<shoesRoot>/shoes/<index>.png" in
    // "shoes_2" (showShoes).
    static void dress(engine::SkeletonAnimation* model, const std::string& shoesRoot);
    // The picture "<root>/shoes/<index>.png" in the slot "shoes_2" at alpha 1, when both exist; otherwise
    // the slot keeps what it shows.
    static void showShoes(engine::SkeletonAnimation* model, const std::string& root, long index);
    // The colour alpha (0 to 1) of her slots "<type>_1", "<type>_2" ... up to the first she lacks.
    static void setSlotsAlpha(engine::SkeletonAnimation* model, const std::string& type, float alpha);
};
