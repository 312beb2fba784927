// Mapping with mmap (read-only, private), falling back to one read into a buffer of the file's size when the
// file cannot be mapped; identities from fstat, taken on the same open descriptor as the bytes.
#include "engine/platform/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

FileIdentity identityOf(const struct stat& info) {
    FileIdentity id;
    id.device = uint64_t(info.st_dev);
    id.inode = uint64_t(info.st_ino);
    id.size = int64_t(info.st_size);
    id.changedNanoseconds = int64_t(info.st_mtim.tv_sec) * 1000000000 + int64_t(info.st_mtim.tv_nsec);
    return id;
}

void say(std::string* error, const std::string& why) {
    if (error) {
        *error = why;
    }
}

// Reads `size` bytes of `fd` into a new buffer; null (errno kept) when they cannot all be read.
uint8_t* readAll(int fd, size_t size) {
    auto* bytes = static_cast<uint8_t*>(std::malloc(size));
    if (bytes == nullptr) {
        return nullptr;
    }
    size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, bytes + done, size - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            std::free(bytes);
            return nullptr;
        }
        done += size_t(got);
    }
    return bytes;
}

}  // namespace

FileIdentity FileIdentity::of(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return FileIdentity();
    }
    return identityOf(info);
}

std::shared_ptr<const MappedFile> MappedFile::open(const std::string& path, std::string* error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        say(error, std::strerror(errno));
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        say(error, "not a regular file");
        return nullptr;
    }
    std::shared_ptr<MappedFile> file(new MappedFile());
    file->_identity = identityOf(info);
    file->_size = size_t(info.st_size);
    if (file->_size > 0) {
        void* mapped = ::mmap(nullptr, file->_size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped != MAP_FAILED) {
            file->_data = static_cast<const uint8_t*>(mapped);
            file->_mapped = true;
        } else {
            file->_data = readAll(fd, file->_size);
            if (file->_data == nullptr) {
                say(error, std::strerror(errno != 0 ? errno : EIO));
                file->_size = 0;
                ::close(fd);
                return nullptr;
            }
        }
    }
    ::close(fd);  // a mapping outlives its descriptor
    return file;
}

MappedFile::~MappedFile() {
    if (_data == nullptr) {
        return;
    }
    if (_mapped) {
        ::munmap(const_cast<uint8_t*>(_data), _size);
    } else {
        std::free(const_cast<uint8_t*>(_data));
    }
}

}  // namespace engine
