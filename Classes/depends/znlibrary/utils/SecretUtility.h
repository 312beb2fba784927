// The file scrambler: a byte-wise XOR of a whole file with a short repeating key. Scrambling is its own
// inverse, so the same operation reads a scrambled table back. This is obfuscation, not protection. The key
// is a setting of the program (setKey); its default must stay as it is, or files scrambled with it stop
// reading. Engine thread only (it reads through the engine's file utilities and the key is not guarded).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Data.h"

class SecretUtility {
  public:
    using Key = std::array<uint8_t, 5>;

    // The whole file (found through the search paths), XOR-scrambled with the key; empty when the file cannot
    // be read. The caller owns the buffer.
    static engine::Data encryptFile(const std::string& path);
    // The same operation: scrambling a scrambled file restores it.
    static engine::Data decryptFile(const std::string& path);
    // XOR-scrambles `size` bytes in place; byte i uses key value i mod 5.
    static void scramble(uint8_t* bytes, size_t size);

    static const Key& getKey();
    static void setKey(const Key& key);
    // The key files are scrambled with unless the program sets another.
    static constexpr Key DEFAULT_KEY = {0x5A, 0x4E, 0x71, 0x56, 0x2D};

  private:
    static Key _key;
};
