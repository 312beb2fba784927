// File access for the engine and the game: name resolution through an asset root and ordered search paths,
// whole-file reads, folder listing, the writable folder, and plist value maps and vectors.
// One instance per process (getInstance); engine thread for configuration, reads are safe from worker threads
// once the search paths are set. Writes go through a temporary file and a rename, so a file is never torn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Data.h"
#include "engine/base/Value.h"

namespace engine {

class FileUtils {
  public:
    static FileUtils* getInstance();
    // Drops the instance (tests start from a clean one); the next getInstance makes a fresh one.
    static void destroyInstance();

    // The folder relative names resolve against (the packaged assets). Stored with a trailing '/'.
    void setAssetRoot(const std::string& dir);
    const std::string& getAssetRoot() const { return _assetRoot; }

    // Search paths are kept as given (with a trailing '/'); a relative one lies under the asset root.
    // A path is listed once: adding one that is already listed moves it to the front or the back as asked.
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

    // An absolute name is answered as it is when the file exists. A relative name is tried under each search
    // path in order, then under the asset root. "" (and a log line) when no file is found. A name whose ".."
    // parts lead out of where it starts ("res/../../x", "<asset root>../x"), or that holds a NUL byte, is
    // refused, with a log line, by every lookup below and every write.
    std::string fullPathForFilename(const std::string& name) const;
    // The whole file; empty (and a log line) when it is missing or cannot be read.
    Data getDataFromFile(const std::string& name) const;
    std::string getStringFromFile(const std::string& name) const;

    // Resolve like fullPathForFilename, without logging. isFileExist answers regular files only.
    bool isFileExist(const std::string& name) const;
    bool isDirectoryExist(const std::string& name) const;
    static bool isAbsolutePath(const std::string& path);
    // `path` without trailing "/" and "/." parts, so that its last part names the entry itself: "tree/link/"
    // names the link, not the folder it points to. "/" stays "/".
    static std::string withoutTrailingSeparators(std::string path);
    // The folder part of `path` with its trailing '/' ("a/b/" for "a/b/c.png"), or "" for a bare name.
    static std::string getFolderOf(const std::string& path);

    // Entries of a folder (resolved like a file name), as full paths sorted by name; folders end with '/'.
    // Empty (and a log line) when the folder is missing.
    std::vector<std::string> listFiles(const std::string& dir) const;
    // Every entry below the folder, depth first, each folder before its contents.
    std::vector<std::string> listFilesRecursively(const std::string& dir) const;
    // The number of regular files directly in the folder, leaving out hidden ones (names starting with '.'),
    // which the packaging of the assets leaves out too. 0 when the folder is missing.
    int getFileCount(const std::string& dir) const;
    // The size of a file in bytes (resolved like a file name); -1 (and a log line) when it is missing.
    int64_t getFileSize(const std::string& name) const;

    // The folder the game may write to, set by the host or a test. Stored with a trailing '/'; "" until set.
    // The stored settings follow it (UserDefault::writablePathChanged).
    void setWritablePath(const std::string& dir);
    const std::string& getWritablePath() const { return _writablePath; }

    // Paths below are used as given (callers build them from getWritablePath()). All answer success. A path
    // whose ".." parts lead out of the folder it starts in is refused with a log line (see leavesItsRoot).
    bool createDirectory(const std::string& path) const;
    // Removes a regular file (not a folder).
    bool removeFile(const std::string& path) const;
    // Removes a folder and everything in it, never following a link: a link to a folder, however the path
    // is spelled ("tree/link/"), is not a folder and is refused. Refuses "" and the file-system root.
    bool removeDirectory(const std::string& path) const;
    bool renameFile(const std::string& oldPath, const std::string& newPath) const;
    // Replaces the file at `path` atomically: temporary file in the same folder, write, sync, rename, sync
    // the folder. A crash at any moment leaves the old file or the new one. Data larger than the process's
    // file-size limit is refused with a log line (the write would end the process with SIGXFSZ).
    bool writeDataToFile(const Data& data, const std::string& path) const;
    bool writeStringToFile(const std::string& text, const std::string& path) const;
    static bool writeBytesAtomically(const void* bytes, size_t size, const std::string& path);

    // Plists (the XML form): dict, array, string, integer, real, true, false, date (kept as its text) and
    // data (kept as its base64 text). Malformed, oversized (over maxPlistBytes) or too deeply nested
    // (over maxPlistDepth) input is refused with a log line and answers an empty container.
    ValueMap getValueMapFromFile(const std::string& name) const;
    ValueVector getValueVectorFromFile(const std::string& name) const;
    ValueMap getValueMapFromData(const char* bytes, size_t size) const;
    ValueVector getValueVectorFromData(const char* bytes, size_t size) const;
    bool writeValueMapToFile(const ValueMap& map, const std::string& path) const;
    bool writeValueVectorToFile(const ValueVector& vector, const std::string& path) const;

    static constexpr size_t maxPlistBytes = 64u * 1024u * 1024u;
    static constexpr int maxPlistDepth = 64;

  private:
    FileUtils() = default;
    // The full path of an existing entry of the wanted kind, or "".
    std::string resolve(const std::string& name, bool wantDirectory) const;
    // True (after a log line) when `name` holds a NUL byte: the system would find the file named by the part
    // before it, while callers (the texture cache) key it by the whole text.
    static bool holdsNul(const std::string& name);
    // holdsNul or leavesItsRoot: the check of every lookup and write.
    bool refusesName(const std::string& name) const;
    // True (after a log line) when the ".." parts of `name` lead out of where it starts: above its own start
    // for a relative name; out of the asset root, the writable folder or an absolute search path for a full
    // path that starts inside one of them (checked on the text, links are not followed).
    bool leavesItsRoot(const std::string& name) const;

    std::string _assetRoot;
    std::vector<std::string> _searchPaths;
    std::string _writablePath;
};

}  // namespace engine
