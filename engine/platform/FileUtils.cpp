// File access: name resolution, reads, listing, atomic writes, and plist files (the codec is PlistCodec).
// Resolution keeps no cache, so a file created or removed is seen by the next lookup. Nothing here throws:
// the file-system calls are the POSIX ones or std::filesystem with error codes.
#include "engine/platform/FileUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/platform/PlistCodec.h"
#include "engine/platform/UserDefault.h"

namespace engine {
namespace {

// Finds files by name through an ordered list of folders, reads them whole, lists and changes
// folders, and replaces files in one step through a temporary. Lookups go through resolve, which
// refuses a name that holds a NUL or climbs out of its root, then tries the search paths in order
// and the asset root last. Writing, renaming and removing take the path as given, without that
// search. The plist calls on files put the codec on top of the same whole-file read and atomic
// write.
FileUtils* s_instance = nullptr;

std::string withTrailingSlash(const std::string& dir) {
    if (dir.empty() || dir.back() == '/') {
        return dir;
    }
    return dir + '/';
}

// True when one of the path's parts is "..".
bool hasParentSegment(const std::string& path) {
    // Running to start == size also tests the part after a final '/'. Parts are compared whole:
    // "a/.." matches, "a..b" does not.
    for (size_t start = 0; start <= path.size();) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        if (path.compare(start, end - start, "..") == 0) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

// `dir` made absolute and normal, with a trailing '/' ("" stays ""). Folders are kept absolute, so that a
// full path handed back to a caller resolves the same way when it is read again.
std::string absoluteFolder(const std::string& dir) {
    if (dir.empty()) {
        return dir;
    }
    std::error_code error;
    // The normal form is worked out on the text alone, so links are not followed:
    // "/data/./x/../game" becomes "/data/game/". On an error the folder is kept as given.
    std::filesystem::path absolute = std::filesystem::absolute(dir, error);
    return withTrailingSlash(error ? dir : absolute.lexically_normal().string());
}

bool statKind(const std::string& path, bool wantDirectory) {
    struct stat info {};
    // stat follows links, so a link to a file counts as a file; a broken link counts as neither
    // kind.
    if (::stat(path.c_str(), &info) != 0) {
        return false;
    }
    return wantDirectory ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode);
}

// Reads a whole regular file. False (with `why` set) when it cannot be opened or read, or exceeds `limit`.
bool readWholeFile(const std::string& path, size_t limit, Data& out, std::string& why) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    struct stat info {};
    // The check is made on the open descriptor, so the object tested is the one that is then read,
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        why = "not a regular file";
        ::close(fd);
        return false;
    }
    auto expected = static_cast<uint64_t>(info.st_size);
    if (expected > limit) {
        why = "larger than " + std::to_string(limit) + " bytes";
        ::close(fd);
        return false;
    }
    // Read until end of file rather than trusting the size: the file may change while we read it. One byte
    // more than the size, so that the read that finds the end needs no larger buffer (and a caller that
    // ends the bytes with a NUL finds room for it).
    size_t capacity = expected > 0 ? static_cast<size_t>(expected < limit ? expected + 1 : expected) : 4096;
    // A 100-byte file gets 101 bytes here: one read can take the 100 and the next finds the end. A
    // reported size of 0 still gets 4096, since files such as those in /proc report 0 and yet hold
    // bytes.
    auto* buffer = static_cast<uint8_t*>(std::malloc(capacity));
    size_t used = 0;
    bool ok = buffer != nullptr;
    while (ok) {
        if (used == capacity) {
            if (capacity >= limit) {
                why = "larger than " + std::to_string(limit) + " bytes";
                ok = false;
                break;
            }
            size_t grown = std::min(limit, capacity * 2);
            // The answer goes into a second pointer because a failed realloc returns null and
            // leaves the old block alive, to be freed below.
            auto* bigger = static_cast<uint8_t*>(std::realloc(buffer, grown));
            if (bigger == nullptr) {
                ok = false;
                break;
            }
            buffer = bigger;
            capacity = grown;
        }
        ssize_t got = ::read(fd, buffer + used, capacity - used);
        if (got < 0) {
            // A signal came before any byte was read; nothing is lost, so the read is simply
            // repeated.
            if (errno == EINTR) {
                continue;
            }
            why = std::strerror(errno);
            ok = false;
        } else if (got == 0) {
            break;
        } else {
            used += static_cast<size_t>(got);
        }
    }
    ::close(fd);
    if (!ok) {
        // The other failures have set `why`, so an empty one means that malloc or realloc failed.
        if (why.empty()) {
            why = "out of memory";
        }
        std::free(buffer);
        return false;
    }
    out.fastSet(buffer, used);
    if (used == 0) {
        out.clear();
    }
    return true;
}

// A write may take fewer bytes than offered: if 60 of 100 go out, the loop offers the remaining
// 40. A size of 0 succeeds without a write.
bool writeAll(int fd, const uint8_t* bytes, size_t size) {
    while (size > 0) {
        ssize_t wrote = ::write(fd, bytes, size);
        if (wrote < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes += wrote;
        size -= static_cast<size_t>(wrote);
    }
    return true;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new FileUtils();
    }
    return s_instance;
}

// Pointers handed out earlier are dead after this. The next getInstance makes a new object, so the
// roots and search paths must be set again.
void FileUtils::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void FileUtils::setAssetRoot(const std::string& dir) {
    _assetRoot = absoluteFolder(dir);
}

// The slash is added before the comparison, so "ui" and "ui/" are one entry, and adding a known
// path moves it: with "a/", "b/" stored, adding "b" at the front gives "b/", "a/". An empty path
// stays empty and stands for the asset root itself.
void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string entry = withTrailingSlash(path);
    _searchPaths.erase(std::remove(_searchPaths.begin(), _searchPaths.end(), entry), _searchPaths.end());
    if (front) {
        _searchPaths.insert(_searchPaths.begin(), std::move(entry));
    } else {
        _searchPaths.push_back(std::move(entry));
    }
}

// Each path goes through addSearchPath, so it gets its slash and a repeated path is kept once.
void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    _searchPaths.clear();
    for (const std::string& path : paths) {
        addSearchPath(path);
    }
}

bool FileUtils::holdsNul(const std::string& name) {
    if (name.find('\0') == std::string::npos) {
        return false;
    }
    std::string shown;
    for (char c : name) {
        // The NUL is spelled out as two visible characters, since "%s" would end the logged name
        // at it.
        shown += c == '\0' ? std::string("\\0") : std::string(1, c);
    }
    log("FileUtils: refusing the name \"%s\": it holds a NUL byte, so the system would take the name for the "
        "part before it.",
        shown.c_str());
    return true;
}

bool FileUtils::refusesName(const std::string& name) const {
    return holdsNul(name) || leavesItsRoot(name);
}

// Judges the text of the name only, without asking the disk, so it also works for files yet to be
// created. A name without ".." parts passes at once, wherever it points.
bool FileUtils::leavesItsRoot(const std::string& name) const {
    if (!hasParentSegment(name)) {
        return false;
    }
    const std::string normal = std::filesystem::path(name).lexically_normal().string();
    std::string root;
    if (!isAbsolutePath(name)) {
        // Normalising leaves ".." in front only when the name climbs past its start: "a/../b"
        // becomes "b" and passes, "a/../../b" becomes "../b" and is refused. Testing for "../"
        // lets a plain name such as "..b" through.
        if (normal != ".." && normal.compare(0, 3, "../") != 0) {
            return false;
        }
        root = "the folder it is named in";
    } else {
        // The innermost of our roots that the name starts in; a full path elsewhere has none to leave.
        std::vector<std::string> roots{_assetRoot, _writablePath};
        for (const std::string& searchPath : _searchPaths) {
            if (isAbsolutePath(searchPath)) {
                // Stored search paths have only had their slash added, so they are normalised here
                // like the other two roots.
                roots.push_back(absoluteFolder(searchPath));
            }
        }
        for (const std::string& candidate : roots) {
            // The name is matched as written, before its ".." parts take effect, and the longest
            // match wins. With roots "/d/" and "/d/save/", the name "/d/save/../x" is held to
            // "/d/save/" and refused, although "/d/x" still lies in "/d/".
            if (!candidate.empty() && name.compare(0, candidate.size(), candidate) == 0 &&
                candidate.size() > root.size()) {
                root = candidate;
            }
        }
        // The added '/' lets the root folder itself pass: "/d/save/../save" normalises to
        // "/d/save", which would otherwise miss the final slash of "/d/save/".
        if (root.empty() || (normal + '/').compare(0, root.size(), root) == 0) {
            return false;
        }
    }
    log("FileUtils: refusing the name \"%s\": its \"..\" parts lead out of %s.", name.c_str(), root.c_str());
    return true;
}

// The first match wins, so an earlier search path hides a file of the same name in a later one. A
// plain miss is not logged here, which keeps isFileExist and isDirectoryExist quiet; callers that
// need the file log it themselves.
std::string FileUtils::resolve(const std::string& name, bool wantDirectory) const {
    if (name.empty() || refusesName(name)) {
        return "";
    }
    if (isAbsolutePath(name)) {
        return statKind(name, wantDirectory) ? name : "";
    }
    for (const std::string& searchPath : _searchPaths) {
        // Stored search paths end in '/', so plain joining works: root "/app/", path "ui/" and
        // name "a.png" give "/app/ui/a.png".
        std::string candidate = (isAbsolutePath(searchPath) ? searchPath : _assetRoot + searchPath) + name;
        if (statKind(candidate, wantDirectory)) {
            return candidate;
        }
    }
    std::string candidate = _assetRoot + name;
    return statKind(candidate, wantDirectory) ? candidate : "";
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    std::string path = resolve(name, false);
    if (path.empty()) {
        log("FileUtils: cannot find the file \"%s\" in the search paths or the asset root.", name.c_str());
    }
    return path;
}

// Empty data comes back for a missing or unreadable file as well as for one that is really empty;
// only the log tells them apart. SIZE_MAX means that no size limit applies here.
Data FileUtils::getDataFromFile(const std::string& name) const {
    Data data;
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        return data;
    }
    std::string why;
    if (!readWholeFile(path, SIZE_MAX, data, why)) {
        log("FileUtils: cannot read the file \"%s\": %s.", path.c_str(), why.c_str());
    }
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    Data data = getDataFromFile(name);
    // The explicit length keeps NUL bytes inside the text.
    return std::string(reinterpret_cast<const char*>(data.getBytes()), data.getSize());
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !resolve(name, false).empty();
}

bool FileUtils::isDirectoryExist(const std::string& name) const {
    return !resolve(name, true).empty();
}

bool FileUtils::isAbsolutePath(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

// Works from the end until nothing more comes off: "a/b/./" becomes "a/b/.", then "a/b". The size
// tests keep "/" from shrinking to an empty path.
std::string FileUtils::withoutTrailingSeparators(std::string path) {
    for (;;) {
        if (path.size() > 1 && path.back() == '/') {
            path.pop_back();
        } else if (path.size() > 2 && path.compare(path.size() - 2, 2, "/.") == 0) {
            path.resize(path.size() - 2);
        } else {
            return path;
        }
    }
}

std::string FileUtils::getFolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Answers paths with the folder in front, not bare names. A trailing '/' marks a folder, and
// listFilesRecursively and getFileCount rely on that mark.
std::vector<std::string> FileUtils::listFiles(const std::string& dir) const {
    std::vector<std::string> entries;
    std::string folder = resolve(dir, true);
    if (folder.empty()) {
        log("FileUtils: cannot list the folder \"%s\": it does not exist.", dir.c_str());
        return entries;
    }
    folder = withTrailingSlash(folder);
    DIR* handle = ::opendir(folder.c_str());
    if (handle == nullptr) {
        log("FileUtils: cannot list the folder \"%s\": %s.", folder.c_str(), std::strerror(errno));
        return entries;
    }
    while (const dirent* entry = ::readdir(handle)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
            continue;
        }
        std::string path = folder + entry->d_name;
        entries.push_back(statKind(path, true) ? path + '/' : path);
    }
    ::closedir(handle);
    // readdir promises no order; sorting makes the result the same on every run.
    std::sort(entries.begin(), entries.end());
    return entries;
}

std::vector<std::string> FileUtils::listFilesRecursively(const std::string& dir) const {
    std::vector<std::string> result;
    std::vector<std::string> pending = listFiles(dir);
    // The list serves as a stack read from its back, so it is reversed to bring the first path out
    // first. Each folder is then followed by its contents before its next sibling: "/r/a/",
    // "/r/a/x", "/r/b".
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty()) {
        std::string path = std::move(pending.back());
        pending.pop_back();
        result.push_back(path);
        if (path.back() != '/') {
            continue;
        }
        // Descend only into real folders: a link to a folder is listed but not followed, so a link
        // loop cannot make the walk endless.
        struct stat info {};
        // With the trailing '/' lstat would look through a link to the folder behind it, so the
        // slash is cut off first.
        std::string real = path.substr(0, path.size() - 1);
        if (::lstat(real.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            continue;
        }
        std::vector<std::string> children = listFiles(path);
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return result;
}

// Counts regular files directly in the folder and leaves out subfolders and names that start with
// a dot: "a.png", ".hidden" and "sub/" count as 1. A missing folder gives 0.
int FileUtils::getFileCount(const std::string& dir) const {
    int count = 0;
    for (const std::string& path : listFiles(dir)) {
        size_t slash = path.find_last_of('/');
        if (path.back() != '/' && path[slash + 1] != '.' && statKind(path, false)) {
            ++count;
        }
    }
    return count;
}

// -1 means missing or refused, while 0 is a real, empty file.
int64_t FileUtils::getFileSize(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) {
        return -1;
    }
    return static_cast<int64_t>(info.st_size);
}

void FileUtils::setWritablePath(const std::string& dir) {
    const std::string folder = absoluteFolder(dir);
    // Both sides are absolute and normal, so another spelling of the same folder changes nothing
    // and does not disturb the settings.
    if (folder == _writablePath) {
        return;
    }
    // The new folder is stored before UserDefault is told, so the path is already current during
    // that call.
    _writablePath = folder;
    UserDefault::writablePathChanged();  // the stored settings live in this folder
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) {
        log("FileUtils: cannot create a folder with an empty path.");
        return false;
    }
    if (refusesName(path)) {
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // The result is judged by what is on disk afterwards, so a folder that already existed counts
    // as success.
    if (!statKind(path, true)) {
        log("FileUtils: cannot create the folder \"%s\": %s.", path.c_str(),
            error ? error.message().c_str() : "a file is in the way");
        return false;
    }
    return true;
}

bool FileUtils::removeFile(const std::string& path) const {
    if (refusesName(path)) {
        return false;
    }
    struct stat info {};
    // lstat looks at the entry itself, so a link, even a broken one, can be removed without
    // touching its target.
    if (path.empty() || ::lstat(path.c_str(), &info) != 0) {
        log("FileUtils: cannot remove the file \"%s\": it does not exist.", path.c_str());
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        log("FileUtils: cannot remove \"%s\" as a file: it is a folder.", path.c_str());
        return false;
    }
    if (::unlink(path.c_str()) != 0) {
        log("FileUtils: cannot remove the file \"%s\": %s.", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

bool FileUtils::removeDirectory(const std::string& given) const {
    // Comparing the normal form also catches other spellings of the root folder, such as "/./" or
    // "/a/..".
    if (given.empty() || std::filesystem::path(given).lexically_normal() == "/") {
        log("FileUtils: refusing to remove the folder \"%s\".", given.c_str());
        return false;
    }
    if (refusesName(given)) {
        return false;
    }
    // The entry itself, never what a link points to: "tree/link/" names the link.
    const std::string path = withoutTrailingSeparators(given);
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        log("FileUtils: cannot remove the folder \"%s\": it is not a folder.", path.c_str());
        return false;
    }
    std::error_code error;
    // Links inside the tree are removed as links and their targets stay. After an error part of
    // the tree may already be gone.
    std::filesystem::remove_all(path, error);
    if (error) {
        log("FileUtils: cannot remove the folder \"%s\": %s.", path.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

bool FileUtils::renameFile(const std::string& oldPath, const std::string& newPath) const {
    if (refusesName(oldPath) || refusesName(newPath)) {
        return false;
    }
    // An existing file at the new path is replaced in one step. Moving to another file system
    // fails, since rename does not copy.
    if (::rename(oldPath.c_str(), newPath.c_str()) != 0) {
        log("FileUtils: cannot rename \"%s\" to \"%s\": %s.", oldPath.c_str(), newPath.c_str(),
            std::strerror(errno));
        return false;
    }
    return true;
}

bool FileUtils::writeDataToFile(const Data& data, const std::string& path) const {
    return writeBytesAtomically(data.getBytes(), data.getSize(), path);
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const {
    return writeBytesAtomically(text.data(), text.size(), path);
}

// Writes a temporary file next to the target, syncs it and renames it over the target, so a reader
// finds the whole old file or the whole new one, and a failure before the rename leaves the old
// one in place. The folder must already exist.
bool FileUtils::writeBytesAtomically(const void* bytes, size_t size, const std::string& path) {
    if (path.empty() || path.back() == '/') {
        log("FileUtils: cannot write a file at \"%s\": it is not a file path.", path.c_str());
        return false;
    }
    // The roots live in the instance, so the ".." check runs only while there is one; the NUL
    // check needs none.
    if (holdsNul(path) || (s_instance != nullptr && s_instance->leavesItsRoot(path))) {
        return false;
    }
    // Past the process's file-size limit a write raises SIGXFSZ, which ends the process: refuse it first.
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && size > limit.rlim_cur) {
        log("FileUtils: cannot write the file \"%s\": its %zu bytes are more than the process may write to "
            "one "
            "file.",
            path.c_str(), size);
        return false;
    }
    static std::atomic<unsigned> counter{0};
    std::string folder = getFolderOf(path);
    // The temporary shares the target's folder because rename works only within one file system.
    // The process id and the counter keep writers in other processes and threads apart, as in
    // "a.plist.tmp-4120-7".
    std::string temporary = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);

    // O_EXCL makes the open fail if that name is already there, rather than write into another
    // file.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        log("FileUtils: cannot write the file \"%s\": %s.", path.c_str(), std::strerror(errno));
        return false;
    }
    // Null bytes are written as an empty file, whatever the size says.
    bool ok = writeAll(fd, static_cast<const uint8_t*>(bytes), bytes == nullptr ? 0 : size);
    // The contents must reach the disk before the rename; otherwise a power loss could leave the
    // new name on a file with missing data.
    ok = ok && ::fsync(fd) == 0;
    // Taken now because close may overwrite errno before the log line uses it.
    int savedErrno = errno;
    // close stands first in the condition so that it runs even after a failed write.
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        savedErrno = errno;
        ok = false;
    }
    if (!ok) {
        log("FileUtils: cannot write the file \"%s\": %s.", path.c_str(), std::strerror(savedErrno));
        ::unlink(temporary.c_str());
        return false;
    }
    // Make the rename itself durable.
    int folderFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place here, so a folder that cannot be opened does not turn the
    // write into a failure.
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

namespace {

// The codec's limits: this class's own.
constexpr plist::Limits PLIST_LIMITS{FileUtils::maxPlistBytes, FileUtils::maxPlistDepth};

// Reads and parses the plist at the resolved `path`, checking that it holds `kind`. False after a log line.
bool readPlistFile(const std::string& path, Value::Type kind, Value& value) {
    // fullPathForFilename has already logged the miss, so no second line is written.
    if (path.empty()) {
        return false;
    }
    Data data;
    std::string why;
    // Passing the plist limit to the read turns away an oversized file by its reported size,
    // before memory is taken for it.
    if (!readWholeFile(path, FileUtils::maxPlistBytes, data, why)) {
        log("FileUtils: cannot read the plist \"%s\": %s.", path.c_str(), why.c_str());
        return false;
    }
    return plist::parse(reinterpret_cast<const char*>(data.getBytes()), data.getSize(), "\"" + path + "\"",
                        kind, PLIST_LIMITS, value);
}

bool writePlist(const Value& value, const std::string& path) {
    std::string out;
    std::string why;
    // The whole text is built in memory first, so a value that cannot be encoded leaves an
    // existing file untouched.
    if (!plist::encode(value, PLIST_LIMITS, out, why)) {
        log("FileUtils: cannot write the plist \"%s\": %s.", path.c_str(), why.c_str());
        return false;
    }
    return FileUtils::writeBytesAtomically(out.data(), out.size(), path);
}
}  // namespace

// An empty map stands for a missing file, a failed parse or another top-level kind as well as for
// an empty plist. Code that must tell them apart has to check for the file first.
ValueMap FileUtils::getValueMapFromFile(const std::string& name) const {
    Value value;
    if (!readPlistFile(fullPathForFilename(name), Value::Type::MAP, value)) {
        return {};
    }
    return std::move(value.asValueMap());
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& name) const {
    Value value;
    if (!readPlistFile(fullPathForFilename(name), Value::Type::VECTOR, value)) {
        return {};
    }
    return std::move(value.asValueVector());
}

// Parses bytes already in memory, so no name is resolved and no file is touched; a failed parse
// gives an empty map.
ValueMap FileUtils::getValueMapFromData(const char* bytes, size_t size) const {
    Value value;
    if (!plist::parse(bytes, size, "data", Value::Type::MAP, PLIST_LIMITS, value)) {
        return {};
    }
    return std::move(value.asValueMap());
}

ValueVector FileUtils::getValueVectorFromData(const char* bytes, size_t size) const {
    Value value;
    if (!plist::parse(bytes, size, "data", Value::Type::VECTOR, PLIST_LIMITS, value)) {
        return {};
    }
    return std::move(value.asValueVector());
}

// Wrapped in a Value because writePlist handles maps and vectors through that one type. The path
// is used as given, not looked up in the search paths.
bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& path) const {
    return writePlist(Value(map), path);
}

bool FileUtils::writeValueVectorToFile(const ValueVector& vector, const std::string& path) const {
    return writePlist(Value(vector), path);
}

}  // namespace engine
