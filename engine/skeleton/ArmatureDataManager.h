// The cache of armature data by file: adding a file reads it once and registers its armatures by name;
// removing it forgets them, so the next add reads the file afresh. Armatures already made keep the data they
// were made from. Singleton on the engine thread; destroyInstance() gives tests a fresh cache.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/skeleton/ArmatureData.h"

namespace engine {

class ArmatureDataManager {
  public:
    static ArmatureDataManager* getInstance();
    static void destroyInstance();

    // Reads our armature JSON from `path` (the game names it "*.ExportJson"; the file at that path is read as
    // it is). Adding a file already added changes nothing. False (and a log line) when the file is missing
    // or broken; nothing is registered then. An armature name already registered from another file is taken
    // over by this one.
    bool addArmatureFileInfo(const std::string& path);
    // Forgets the armatures registered from `path`; unknown paths change nothing.
    void removeArmatureFileInfo(const std::string& path);
    bool hasArmatureFileInfo(const std::string& path) const;

    // Null when no added file holds an armature of that name.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
    size_t getArmatureCount() const { return _armatures.size(); }

  private:
    struct Entry {
        std::shared_ptr<const ArmatureData> data;
        std::string file;
    };

    ArmatureDataManager() = default;
    std::string keyFor(const std::string& path) const;

    std::unordered_map<std::string, Entry> _armatures;
    std::unordered_map<std::string, std::vector<std::string>> _files;  // file key -> armature names
};

}  // namespace engine
