// POSIX file-system helpers and the Java-side questions about storage and asset folders.
#include "depends/znlibrary/utils/FileUtility.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "depends/znlibrary/utils/SystemQuestions.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

bool FileUtility::createDirectory(const char* path) {
    if (path == nullptr || path[0] == '\0') {
        return false;
    }
    if (::mkdir(path, 0777) == 0) {
        // mkdir applies the creation mask; chmod gives the intended permissions without changing the mask,
        // which is process-wide and would race with other threads creating files.
        if (::chmod(path, 0777) != 0) {
            engine::log("FileUtility could not set the permissions of %s: %s.", path, std::strerror(errno));
        }
        return true;
    }
    if (errno == EEXIST) {
        struct stat info {};
        return ::stat(path, &info) == 0 && S_ISDIR(info.st_mode);
    }
    engine::log("FileUtility could not create the directory %s: %s.", path, std::strerror(errno));
    return false;
}

bool FileUtility::isFileExist(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    bool readable = ::fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode);
    ::close(fd);
    return readable;
}

bool FileUtility::createFile(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    return std::fclose(file) == 0;
}

std::string FileUtility::getFileDirectory(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash < 2) {
        return path;
    }
    return path.substr(0, slash);
}

std::string FileUtility::getFilePath(const char* directory, const char* name) {
    std::string path = directory != nullptr ? directory : "";
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    path += name != nullptr ? name : "";
    return path;
}

bool FileUtility::isDir(const char* path) {
    struct stat info {};
    return path != nullptr && ::lstat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool FileUtility::isFile(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

namespace {

// Installed by the system functions; read on the engine thread.
std::atomic<SystemQuestions*> s_systemQuestions{nullptr};

// Removes everything inside the open directory `fd` (taken over and closed). Entries are reached relative to
// their directory's descriptor, so no path grows with the depth of the tree and no link is followed. False
// when anything is left: a folder that could not be opened (out of descriptors, no permission) or an entry
// that could not be removed.
bool emptyDirectory(int fd) {
    DIR* directory = ::fdopendir(fd);
    if (directory == nullptr) {
        ::close(fd);
        return false;
    }
    bool complete = true;
    int parent = ::dirfd(directory);
    while (dirent* entry = ::readdir(directory)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
            continue;
        }
        struct stat info {};
        if (::fstatat(parent, name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
            complete = complete && errno == ENOENT;  // gone meanwhile counts as removed
            continue;
        }
        int flags = 0;
        if (S_ISDIR(info.st_mode)) {
            int child = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child < 0 || !emptyDirectory(child)) {
                complete = false;
                continue;
            }
            flags = AT_REMOVEDIR;
        }
        // Regular files, emptied folders, and links themselves (never what they point to).
        if (::unlinkat(parent, name, flags) != 0 && errno != ENOENT) {
            complete = false;
        }
    }
    ::closedir(directory);
    return complete;
}

}  // namespace

bool FileUtility::removeDir(const std::string& given) {
    const std::string path = engine::FileUtils::withoutTrailingSeparators(given);
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return true;
    }
    if (S_ISREG(info.st_mode)) {
        return ::unlink(path.c_str()) == 0 || errno == ENOENT;
    }
    if (!S_ISDIR(info.st_mode)) {
        return true;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    return emptyDirectory(fd);
}

void FileUtility::setSystemQuestions(SystemQuestions* questions) {
    s_systemQuestions.store(questions);
}

std::string FileUtility::getStoragePath() {
    SystemQuestions* questions = s_systemQuestions.load();
    return questions != nullptr ? questions->storagePath() : std::string();
}

int32_t FileUtility::getImgFileCount(const std::string& folder) {
    SystemQuestions* questions = s_systemQuestions.load();
    return questions != nullptr ? questions->assetFileCount(folder) : 0;
}
