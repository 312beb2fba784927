// The names of an activity's item pictures under its picture root ("content/makeup", "content/nail",
// "content/dress"): the icons of a category are "<root>/<category>/icon/<n>.png"; item n puts
// "<root>/<category>/<n>_<i>.png" on the model's part "<category>_<i>" (i from 1), the first part falling
// back to "<root>/<category>/<n>.png".
#pragma once

#include <string>

struct ItemPictures {
    static std::string iconFolder(const std::string& root, const std::string& category) {
        return root + "/" + category + "/icon";
    }
    static std::string icon(const std::string& folder, long n) {
        return folder + "/" + std::to_string(n) + ".png";
    }
    // The model's part i of a category: a bone of an armature or a slot of a skeleton.
    static std::string part(const std::string& category, int i) { return category + "_" + std::to_string(i); }
    static std::string partPicture(const std::string& root, const std::string& category, long item, int i) {
        return root + "/" + category + "/" + std::to_string(item) + "_" + std::to_string(i) + ".png";
    }
    static std::string itemPicture(const std::string& root, const std::string& category, long item) {
        return root + "/" + category + "/" + std::to_string(item) + ".png";
    }
};
