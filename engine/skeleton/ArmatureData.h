// The data of editor armatures as read from our armature file (the JSON form documented in
// docs/engine/skeleton.md): bones with their rest placement and display lists, and named movements of key
// frames per bone. Plain values, shared read-only by every armature made from them.
#pragma once

#include <climits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// A placement: position, scale and rotation (degrees, clockwise, as nodes turn), and a z order. A display's
// placement (its skin data) also holds the editor's record of a turn and a colour: skewX and skewY in radians
// (shown as the rotation skews deg(skewX) and -deg(skewY), so a plain turn of r radians clockwise is skewX =
// r, skewY = -r), the tween rotation (whole turns a key adds while tweening; kept for the game, not used
// here), and a colour and opacity applied when isUseColorInfo. Bones place themselves by x, y, rotation and
// scale.
struct BaseData {
    float x = 0.0f;
    float y = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f;
    int zOrder = 0;
    float skewX = 0.0f;
    float skewY = 0.0f;
    float tweenRotate = 0.0f;
    bool isUseColorInfo = false;
    int a = 255;
    int r = 255;
    int g = 255;
    int b = 255;
};

// One entry of a bone's display list as the file describes it: a sprite showing `image`, which is a sprite
// frame name or a picture path, placed by `skinData` in the bone's space. A display's file `rotation` is read
// into the skews (see BaseData), so the record holds its whole turn in the editor's form.
struct DisplayData {
    std::string image;
    BaseData skinData;
};

// A bone's rest data: its placement relative to its parent bone (BaseData), its displays and the display
// shown at rest (-1: none).
struct BoneData : BaseData {
    std::string name;
    std::string parentName;
    std::vector<DisplayData> displays;
    int displayIndex = 0;
};

// One key of a bone in a movement. x, y and rotation are added to the bone's rest values, scaleX and scaleY
// multiply them; opacity is absolute (0..255); display, when not NO_DISPLAY_CHANGE, is shown from this key
// on.
struct FrameData {
    static constexpr int NO_DISPLAY_CHANGE = INT_MIN;

    int frame = 0;
    float x = 0.0f;
    float y = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f;
    float opacity = 255.0f;
    int display = NO_DISPLAY_CHANGE;
};

// A named movement: `duration` frames long at the file's frame rate, looping or not, blending in over
// `blendFrames` frames when played with the default blend, with key frames per bone name (sorted by frame).
struct MovementData {
    std::string name;
    int duration = 0;
    bool loop = false;
    int blendFrames = 0;
    std::unordered_map<std::string, std::vector<FrameData>> boneFrames;
};

struct ArmatureData {
    std::string name;
    float frameRate = 60.0f;
    // Folder of the file it came from ("" or ending in '/'); display pictures are looked up there first.
    std::string folder;
    // Parents come before their children.
    std::vector<BoneData> bones;
    std::vector<MovementData> movements;

    const BoneData* getBoneData(const std::string& boneName) const;
    const MovementData* getMovement(const std::string& movementName) const;
};

// Limits of an armature file; larger files are refused.
struct ArmatureFileLimits {
    static constexpr size_t MAX_ARMATURES = 256;
    static constexpr size_t MAX_BONES = 1024;
    static constexpr size_t MAX_DISPLAYS = 64;
    static constexpr size_t MAX_MOVEMENTS = 1024;
    static constexpr size_t MAX_KEY_FRAMES = 65536;
    static constexpr int MAX_BONE_DEPTH = 64;
    static constexpr int MAX_DURATION = 1000000;
};

// Reads the armatures of one file's text. `what` names the file in log lines. Empty (with a log line) when
// the text is broken; a bone whose parent is unknown, or which would be nested too deep, breaks the file.
std::vector<std::shared_ptr<const ArmatureData>> parseArmatureFile(const std::string& text,
                                                                   const std::string& what,
                                                                   const std::string& folder);

}  // namespace engine
