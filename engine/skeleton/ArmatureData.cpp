// Reading armature files into ArmatureData. Every field is optional with a neutral default; structure errors
// (unknown parent, duplicate bone, too many of anything) refuse the whole file so that no half-read armature
// is ever cached.
#include "engine/skeleton/ArmatureData.h"

#include <algorithm>
#include <unordered_set>

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/skeleton/internal/JsonFields.h"

namespace engine {

using jsonfields::Json;

// Parses the text of an armature file into shared, read-only armature records. Within an armature,
// bones are read before movements, because movement keys are checked against the bone names. The
// readers return false after logging a structural error, and the entry point then discards what it
// has gathered, so an empty result means the file was refused. Lookups by name are linear searches
// that return null when nothing matches, and the returned pointers refer into the armature's own
// lists.
const BoneData* ArmatureData::getBoneData(const std::string& boneName) const {
    for (const BoneData& bone : bones) {
        if (bone.name == boneName) {
            return &bone;
        }
    }
    return nullptr;
}

// Also used while movements are being read: it sees those stored so far, which is how a repeated
// name is found.
const MovementData* ArmatureData::getMovement(const std::string& movementName) const {
    for (const MovementData& movement : movements) {
        if (movement.name == movementName) {
            return &movement;
        }
    }
    return nullptr;
}

namespace {

using L = ArmatureFileLimits;

// Shared by bones and displays. Missing scales become 1 and the other fields 0, so an entry
// without placement leaves its target unmoved and unscaled.
void readPlacement(const Json& json, BaseData& out) {
    out.x = jsonfields::readFloat(json, "x", 0.0f);
    out.y = jsonfields::readFloat(json, "y", 0.0f);
    out.scaleX = jsonfields::readFloat(json, "scaleX", 1.0f);
    out.scaleY = jsonfields::readFloat(json, "scaleY", 1.0f);
    out.rotation = jsonfields::readFloat(json, "rotation", 0.0f);
    out.zOrder = jsonfields::readInt(json, "z", 0, -100000, 100000);
}

// A display's placement: the bone's fields, with the file's rotation folded into the editor's skews, and the
// tween rotation and colour.
void readSkinData(const Json& json, BaseData& out) {
    readPlacement(json, out);
    const float turn = degreesToRadians(out.rotation);
    out.rotation = 0.0f;
    // The angle is added to one skew and subtracted from the other, which together express a plain
    // rotation. A rotation of 90 with no skews gives about 1.571 and -1.571, in radians. The
    // rotation itself is set to 0 so that the turn is not counted twice.
    out.skewX = jsonfields::readFloat(json, "skewX", 0.0f) + turn;
    out.skewY = jsonfields::readFloat(json, "skewY", 0.0f) - turn;
    out.tweenRotate = jsonfields::readFloat(json, "tweenRotate", 0.0f);
    // The colour is marked as used only when the file holds a colour object; channels missing from
    // that object count as 255.
    if (const Json* color = jsonfields::objectMember(json, "color")) {
        out.isUseColorInfo = true;
        out.a = jsonfields::readInt(*color, "a", 255, 0, 255);
        out.r = jsonfields::readInt(*color, "r", 255, 0, 255);
        out.g = jsonfields::readInt(*color, "g", 255, 0, 255);
        out.b = jsonfields::readInt(*color, "b", 255, 0, 255);
    }
}

// Appends the bones in file order, which the armature later relies on to find parents. An armature
// without a bone list is accepted and has no bones; false means the file must be refused.
bool readBones(const Json& json, ArmatureData& armature, const std::string& what) {
    const Json* bones = jsonfields::arrayMember(json, "bones");
    if (!bones) {
        return true;
    }
    if (bones->size() > L::MAX_BONES) {
        log("Cannot read %s: armature %s has more than %zu bones.", what.c_str(), armature.name.c_str(),
            L::MAX_BONES);
        return false;
    }
    // Maps each bone read so far to its nesting level. It also serves to detect repeated names and
    // to check that a parent comes before its child.
    std::unordered_map<std::string, int> depth;
    for (const Json& b : *bones) {
        BoneData bone;
        bone.name = jsonfields::readString(b, "name");
        bone.parentName = jsonfields::readString(b, "parent");
        if (bone.name.empty() || depth.count(bone.name)) {
            log("Cannot read %s: armature %s has a bone without a name or a bone name twice (\"%s\").",
                what.c_str(), armature.name.c_str(), bone.name.c_str());
            return false;
        }
        int level = 0;
        if (!bone.parentName.empty()) {
            auto parent = depth.find(bone.parentName);
            if (parent == depth.end()) {
                log("Cannot read %s: bone %s names the parent %s, which is not a bone listed before it.",
                    what.c_str(), bone.name.c_str(), bone.parentName.c_str());
                return false;
            }
            // A root has level 0, its child 1, its grandchild 2. The level comes from the parent's
            // stored one, so no chain has to be walked.
            level = parent->second + 1;
            if (level > L::MAX_BONE_DEPTH) {
                log("Cannot read %s: bone %s is nested more than %d bones deep.", what.c_str(),
                    bone.name.c_str(), L::MAX_BONE_DEPTH);
                return false;
            }
        }
        // Entered after the parent lookup, so a bone that names itself as parent is refused. As
        // parents must already be listed, the hierarchy cannot contain a cycle.
        depth[bone.name] = level;
        readPlacement(b, bone);
        if (const Json* displays = jsonfields::arrayMember(b, "displays")) {
            if (displays->size() > L::MAX_DISPLAYS) {
                log("Cannot read %s: bone %s has more than %zu displays.", what.c_str(), bone.name.c_str(),
                    L::MAX_DISPLAYS);
                return false;
            }
            for (const Json& d : *displays) {
                DisplayData display;
                display.image = jsonfields::readString(d, "image");
                readSkinData(d, display.skinData);
                bone.displays.push_back(std::move(display));
            }
        }
        // Without a display field the first display is shown, or none (-1) if the bone has no
        // displays.
        const int fallback = bone.displays.empty() ? -1 : 0;
        bone.displayIndex = jsonfields::readInt(b, "display", fallback, -1, int(L::MAX_DISPLAYS));
        // With 3 displays the usable indexes are 0 to 2, so 3 becomes -1 and the bone starts with
        // nothing shown instead of failing the file.
        if (bone.displayIndex >= int(bone.displays.size())) {
            bone.displayIndex = -1;
        }
        armature.bones.push_back(std::move(bone));
    }
    return true;
}

// Needs the armature's bones to be in place already, because keys are matched against their names.
// An armature without a movement list is accepted; false means the file must be refused.
bool readMovements(const Json& json, ArmatureData& armature, const std::string& what) {
    const Json* movements = jsonfields::arrayMember(json, "movements");
    if (!movements) {
        return true;
    }
    if (movements->size() > L::MAX_MOVEMENTS) {
        log("Cannot read %s: armature %s has more than %zu movements.", what.c_str(), armature.name.c_str(),
            L::MAX_MOVEMENTS);
        return false;
    }
    // Counts across every movement and bone of this armature, so many short key lists reach the
    // limit just as one long list does.
    size_t keyCount = 0;
    for (const Json& m : *movements) {
        MovementData movement;
        movement.name = jsonfields::readString(m, "name");
        if (movement.name.empty() || armature.getMovement(movement.name)) {
            log("Cannot read %s: armature %s has a movement without a name or a movement name twice "
                "(\"%s\").",
                what.c_str(), armature.name.c_str(), movement.name.c_str());
            return false;
        }
        movement.duration = jsonfields::readInt(m, "frames", 0, 0, L::MAX_DURATION);
        movement.loop = jsonfields::readBool(m, "loop", false);
        movement.blendFrames = jsonfields::readInt(m, "blendFrames", 0, 0, L::MAX_DURATION);
        if (const Json* bones = jsonfields::objectMember(m, "bones")) {
            for (auto it = bones->begin(); it != bones->end(); ++it) {
                // Keys for an unknown bone are skipped rather than refused: the other bones of the
                // movement can still play. They do not add to the key count either.
                if (!armature.getBoneData(it.key())) {
                    log("Armature file %s: movement %s keys the unknown bone %s; the keys are ignored.",
                        what.c_str(), movement.name.c_str(), it.key().c_str());
                    continue;
                }
                if (!it.value().is_array()) {
                    continue;
                }
                // Counted before the keys are read, so a list that breaks the limit is refused
                // before memory is spent on it.
                keyCount += it.value().size();
                if (keyCount > L::MAX_KEY_FRAMES) {
                    log("Cannot read %s: armature %s has more than %zu key frames.", what.c_str(),
                        armature.name.c_str(), L::MAX_KEY_FRAMES);
                    return false;
                }
                std::vector<FrameData> frames;
                for (const Json& k : it.value()) {
                    FrameData key;
                    key.frame = jsonfields::readInt(k, "frame", 0, 0, L::MAX_DURATION);
                    key.x = jsonfields::readFloat(k, "x", 0.0f);
                    key.y = jsonfields::readFloat(k, "y", 0.0f);
                    key.scaleX = jsonfields::readFloat(k, "scaleX", 1.0f);
                    key.scaleY = jsonfields::readFloat(k, "scaleY", 1.0f);
                    key.rotation = jsonfields::readFloat(k, "rotation", 0.0f);
                    key.opacity = std::clamp(jsonfields::readFloat(k, "opacity", 255.0f), 0.0f, 255.0f);
                    // Read only when present. Otherwise a key that says nothing about the display
                    // would be given -1 instead of keeping the default of FrameData.
                    if (jsonfields::member(k, "display")) {
                        key.display = jsonfields::readInt(k, "display", -1, -1, int(L::MAX_DISPLAYS));
                    }
                    frames.push_back(key);
                }
                // Playback finds keys by binary search, so they must be in frame order whatever
                // the file's order. The sort is stable: of two keys at frame 10, the one listed
                // later stays later and is the one in force from frame 10 on.
                std::stable_sort(frames.begin(), frames.end(),
                                 [](const FrameData& a, const FrameData& b) { return a.frame < b.frame; });
                // An empty list is stored as well; playback treats it like a bone without keys.
                movement.boneFrames[it.key()] = std::move(frames);
            }
        }
        // Stored once complete, so the duplicate check for the next movement includes this one.
        armature.movements.push_back(std::move(movement));
    }
    return true;
}

}  // namespace

// Returns the armatures in file order, or an empty list if the file is refused. The `what` text
// serves to name the file in log lines, and `folder` is stored with each armature.
std::vector<std::shared_ptr<const ArmatureData>> parseArmatureFile(const std::string& text,
                                                                   const std::string& what,
                                                                   const std::string& folder) {
    std::vector<std::shared_ptr<const ArmatureData>> result;
    Json doc;
    if (!jsonfields::parseDocument(text, what, doc)) {
        return result;
    }
    const Json* armatures = jsonfields::arrayMember(doc, "armatures");
    if (!armatures || armatures->empty()) {
        log("Cannot read %s: it lists no armatures.", what.c_str());
        return result;
    }
    if (armatures->size() > L::MAX_ARMATURES) {
        log("Cannot read %s: it lists more than %zu armatures.", what.c_str(), L::MAX_ARMATURES);
        return result;
    }
    float frameRate = jsonfields::readFloat(doc, "frameRate", 60.0f);
    // Written as a negated range so that a value that is not a number fails as well, along with 0,
    // negative rates and rates above 1000. A bad rate is replaced, not treated as a reason to
    // refuse the file.
    if (!(frameRate > 0.0f && frameRate <= 1000.0f)) {
        log("Armature file %s: frame rate %g is not usable; 60 is used.", what.c_str(), double(frameRate));
        frameRate = 60.0f;
    }
    std::unordered_set<std::string> names;
    for (const Json& a : *armatures) {
        auto armature = std::make_shared<ArmatureData>();
        armature->name = jsonfields::readString(a, "name");
        armature->frameRate = frameRate;
        armature->folder = folder;
        // The insert both records the name and reports whether it was new. The set lives for one
        // call, so names are compared within this file and not with files read earlier.
        if (armature->name.empty() || !names.insert(armature->name).second) {
            log("Cannot read %s: an armature has no name or a name used twice (\"%s\").", what.c_str(),
                armature->name.c_str());
            // Armatures already read are dropped too: if the third of three is bad, the caller
            // gets none.
            result.clear();
            return result;
        }
        // Bones must come first, as the movement reader looks them up; when they fail, the
        // movements are not read at all.
        if (!readBones(a, *armature, what) || !readMovements(a, *armature, what)) {
            result.clear();
            return result;
        }
        result.push_back(std::move(armature));
    }
    return result;
}

}  // namespace engine
