// Creators of the figure node types for the layout reader.
#include "engine/skeleton/LayoutNodeTypes.h"

#include "engine/base/Log.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureAnimation.h"
#include "engine/skeleton/ArmatureDataManager.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/LayoutReader.h"

namespace engine {
namespace {

// Builds armature and skeleton nodes from the fields of a layout entry. Registration gives the
// reader one creator per type name; each creator checks its required names, loads the data, makes
// the node and starts an animation if one is named. A creator returns null when the node cannot be
// made. A missing text field reads as an empty string, so absent and blank fields are treated
// alike.
std::string textField(const ValueMap& fields, const char* key) {
    auto it = fields.find(key);
    return it == fields.end() ? std::string() : it->second.asString();
}

Node* createArmature(const ValueMap& fields) {
    std::string file = textField(fields, "file");
    std::string name = textField(fields, "armature");
    if (file.empty() || name.empty()) {
        log("A layout armature needs both a \"file\" and an \"armature\" name.");
        return nullptr;
    }
    // The file has to be in the data cache before Armature::create() is asked for an armature by
    // name.
    if (!ArmatureDataManager::getInstance()->addArmatureFileInfo(file)) {
        return nullptr;
    }
    Armature* armature = Armature::create(name);
    std::string animation = textField(fields, "animation");
    if (armature && !animation.empty()) {
        armature->getAnimation()->play(animation);
    }
    return armature;
}

Node* createSkeleton(const ValueMap& fields) {
    std::string json = textField(fields, "json");
    std::string atlas = textField(fields, "atlas");
    if (json.empty() || atlas.empty()) {
        log("A layout skeleton needs both a \"json\" and an \"atlas\" file.");
        return nullptr;
    }
    auto scale = fields.find("scale");
    SkeletonAnimation* skeleton = SkeletonAnimation::createWithFile(
        json, atlas, scale == fields.end() ? 1.0f : scale->second.asFloat());
    std::string animation = textField(fields, "animation");
    // Without an animation name the skeleton stays in the setup pose that its initialisation gave
    // it.
    if (skeleton && !animation.empty()) {
        auto loop = fields.find("loop");
        skeleton->setAnimation(0, animation, loop == fields.end() ? true : loop->second.asBool());
    }
    return skeleton;
}

}  // namespace

void registerLayoutNodeTypes() {
    ui::LayoutReader::registerNodeType("Armature", createArmature);
    ui::LayoutReader::registerNodeType("Skeleton", createSkeleton);
}

}  // namespace engine
