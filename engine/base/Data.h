// A byte buffer that owns its memory: whole-file reads, encoded pictures, anything passed around as raw
// bytes. Copying copies the bytes; moving is cheap. The buffer is allocated with std::malloc, so fastSet and
// takeBuffer hand memory in and out in the form C libraries expect (release it with std::free).
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

class Data {
  public:
    Data() = default;
    Data(const Data& other);
    Data(Data&& other) noexcept;
    Data& operator=(const Data& other);
    Data& operator=(Data&& other) noexcept;
    ~Data();

    const uint8_t* getBytes() const { return _bytes; }
    uint8_t* getBytes() { return _bytes; }
    size_t getSize() const { return _size; }
    // True when there are no bytes (an empty buffer is null: there is nothing to read).
    bool isNull() const { return _bytes == nullptr || _size == 0; }

    // Replaces the contents with a copy of `size` bytes at `bytes`.
    void copy(const uint8_t* bytes, size_t size);
    // Takes ownership of `bytes` (from std::malloc), dropping the old contents. Null or size 0 empties the
    // buffer and frees `bytes`.
    void fastSet(uint8_t* bytes, size_t size);
    // Hands the buffer to the caller (who frees it with std::free) and leaves this buffer empty. `size` may
    // be null.
    uint8_t* takeBuffer(size_t* size);
    void clear();

    bool operator==(const Data& other) const;
    bool operator!=(const Data& other) const { return !(*this == other); }

  private:
    uint8_t* _bytes = nullptr;
    size_t _size = 0;
};

}  // namespace engine
