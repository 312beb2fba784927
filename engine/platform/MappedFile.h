// A file's bytes held read-only for as long as any user keeps them: mapped from the file where the system
// allows it (so only the pages read come into memory, and they are the file's, not the heap's), else read
// once into memory. And a file's identity: its device, inode, size and change time, following links, so the
// same file reached under several names is known as one, and a file rewritten in place as another.
// Safe from any thread; the bytes must not be written. A mapped file cut short by someone else while mapped
// faults on reading its lost end: map only files the process owns for reading, such as its assets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = -1;
    int64_t changedNanoseconds = 0;

    // The identity of the file at `path` (links followed); an invalid one (size -1) when it cannot be read.
    static FileIdentity of(const std::string& path);
    bool isValid() const { return size >= 0; }
    bool operator==(const FileIdentity& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               changedNanoseconds == other.changedNanoseconds;
    }
    bool operator!=(const FileIdentity& other) const { return !(*this == other); }
};

struct FileIdentityHash {
    size_t operator()(const FileIdentity& id) const {
        uint64_t h = id.device * 0x9E3779B97F4A7C15ull;
        h ^= id.inode + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h ^= uint64_t(id.size) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h ^= uint64_t(id.changedNanoseconds) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        return size_t(h);
    }
};

class MappedFile {
  public:
    // The whole regular file at `path` (a full path), or null when it cannot be opened or read; `error` (when
    // given) then says why. An empty file gives no bytes (data() null, size() 0).
    static std::shared_ptr<const MappedFile> open(const std::string& path, std::string* error = nullptr);

    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const uint8_t* data() const { return _data; }
    size_t size() const { return _size; }
    // True when the bytes are the file's own pages; false when they were read into memory.
    bool isMapped() const { return _mapped; }
    // The identity of the file when it was opened.
    const FileIdentity& getIdentity() const { return _identity; }

  private:
    MappedFile() = default;

    const uint8_t* _data = nullptr;
    size_t _size = 0;
    bool _mapped = false;
    FileIdentity _identity;
};

}  // namespace engine
