// Decoding of data packed into text files: base64 (as particle plists embed their pictures) and gzip or zlib
// streams (zlib's inflate). Both refuse damaged input and never grow past a caller's limit. Any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace packed {

// Standard base64; white space is skipped, padding is optional. False on any other character.
bool base64Decode(const std::string& text, std::vector<uint8_t>& out);
// True when the bytes start like a gzip or zlib stream.
bool looksCompressed(const uint8_t* bytes, size_t size);
// Inflates a gzip or zlib stream (found from its header). False when the stream is damaged, truncated, or
// would inflate to more than `maxBytes`.
bool inflate(const uint8_t* bytes, size_t size, std::vector<uint8_t>& out, size_t maxBytes);

}  // namespace packed
}  // namespace engine
