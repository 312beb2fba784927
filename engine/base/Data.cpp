// The owning byte buffer. Memory comes from std::malloc so that buffers can be handed to and taken from
// C libraries without a copy.
#include "engine/base/Data.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace engine {

// Manages one malloc block and its length, which change together: an empty buffer has a null
// pointer and size 0. Copies go through copy(), while moves and takeBuffer pass the block on and
// leave the source empty, so each block has one owner to free it.
Data::Data(const Data& other) {
    copy(other._bytes, other._size);
}

Data::Data(Data&& other) noexcept
    : _bytes(std::exchange(other._bytes, nullptr)), _size(std::exchange(other._size, 0)) {}

Data& Data::operator=(const Data& other) {
    if (this != &other) {
        copy(other._bytes, other._size);
    }
    return *this;
}

Data& Data::operator=(Data&& other) noexcept {
    // Without this test a self-move would free the block and lose the contents.
    if (this != &other) {
        clear();
        _bytes = std::exchange(other._bytes, nullptr);
        _size = std::exchange(other._size, 0);
    }
    return *this;
}

Data::~Data() {
    clear();
}

void Data::copy(const uint8_t* bytes, size_t size) {
    if (bytes == nullptr || size == 0) {
        clear();
        return;
    }
    auto* fresh = static_cast<uint8_t*>(std::malloc(size));
    // A failed allocation also drops the old contents, so the caller sees an empty buffer and not
    // stale bytes.
    if (fresh == nullptr) {
        clear();
        return;
    }
    std::memcpy(fresh, bytes, size);
    // The old block is freed only after the copy, since `bytes` may point into it.
    clear();
    _bytes = fresh;
    _size = size;
}

void Data::fastSet(uint8_t* bytes, size_t size) {
    // Handing back the block already held only changes the length; clearing first would free it.
    // With 100 bytes allocated, a size of 40 keeps the first 40. The size must not exceed the
    // allocation.
    if (bytes != nullptr && bytes == _bytes) {
        if (size == 0) {
            clear();
        } else {
            _size = size;
        }
        return;
    }
    clear();
    if (bytes == nullptr || size == 0) {
        std::free(bytes);
        return;
    }
    _bytes = bytes;
    _size = size;
}

uint8_t* Data::takeBuffer(size_t* size) {
    if (size != nullptr) {
        *size = _size;
    }
    _size = 0;
    return std::exchange(_bytes, nullptr);
}

void Data::clear() {
    std::free(_bytes);
    _bytes = nullptr;
    _size = 0;
}

bool Data::operator==(const Data& other) const {
    if (_size != other._size) {
        return false;
    }
    return _size == 0 || std::memcmp(_bytes, other._bytes, _size) == 0;
}

}  // namespace engine
