// Stored settings: typed values under text keys, kept in memory and persisted by flush() to one file
// (by default "<writable path>UserDefault.xml"). Safe to call from any thread (one lock guards the store).
// A flush replaces the file atomically, so a crash leaves the old or the new settings, never a torn file.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "engine/base/Value.h"

namespace engine {

class UserDefault {
  public:
    static UserDefault* getInstance();
    // Any thread; threads asking at the same moment get the same instance.
    // destroyInstance drops it without flushing (like a process that ends; no other thread may be using it);
    // the next getInstance reads the file again.
    static void destroyInstance();

    // Each get answers the caller's default when the key is absent. A key stored with another type converts
    // by the rules of Value (a text "12" read as an integer is 12).
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);

    // Writes the store to its file. With no change since the last flush it writes nothing and answers true.
    // False (and a log line) when the file cannot be written.
    bool flush();

    // Moves the store to another file (tests); pending changes are flushed to the old file first.
    void setFilePath(const std::string& path);
    std::string getFilePath();

    // FileUtils calls this when the writable folder changes. Unless setFilePath chose a file, the store
    // follows the folder: one loaded without a folder (a read or write before the folder was set) reads the
    // file there and keeps what was changed in memory on top of it, unsaved until the next flush; one loaded
    // from another folder flushes its pending changes there and reads the new file at its next use.
    static void writablePathChanged();

    // Hears every change of a stored value (a set that stores an equal value is none) on the thread that
    // made it, after the store's lock is released: the key and the new value, or null for a deletion. One
    // observer for the process (the host writes its transcript from it); an empty one stops it.
    using ChangeObserver = std::function<void(const std::string& key, const Value* value)>;
    static void setChangeObserver(ChangeObserver observer);

  private:
    UserDefault() = default;
    // The private members below expect the lock to be held.
    bool flushLocked();
    void ensureLoaded();
    void load();
    // Moves a damaged file aside (logged with `why`); when that fails, flushes are refused so it is kept.
    void setAside(const std::string& why);
    void setValue(const std::string& key, Value value);
    void followWritablePath();
    // Loaded with no file: values live in memory only.
    bool inMemoryOnly() const { return _loaded && _filePath.empty(); }
    static void notifyChange(const std::string& key, const Value* value);
    const Value* find(const std::string& key);
    std::string defaultFilePath() const;

    std::mutex _mutex;
    std::map<std::string, Value> _values;
    std::string _filePath;
    bool _filePathSet = false;
    bool _loaded = false;
    bool _dirty = false;
    // Set when an unreadable file could not be set aside: flushing would destroy it, so flushes are refused.
    bool _writeBlocked = false;
    // Keys deleted while the store lived in memory only: they are deleted from the file it then reads.
    std::set<std::string> _deletedInMemory;
};

}  // namespace engine
