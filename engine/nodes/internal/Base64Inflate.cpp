// base64 by table; inflate through zlib with automatic gzip/zlib header detection (window bits 15 + 32).
#include "engine/nodes/internal/Base64Inflate.h"

#include <zlib.h>

namespace engine {
namespace packed {
namespace {

// Unpacks data in separate steps that share no state: base64Decode() turns text into bytes,
// looksCompressed() tests the first two bytes, and inflate() expands a stream chunk by chunk. Both
// decoders clear `out` first and again on failure, so a caller never gets partial data.
int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

}  // namespace

bool base64Decode(const std::string& text, std::vector<uint8_t>& out) {
    out.clear();
    out.reserve(text.size() / 4 * 3);
    uint32_t buffer = 0;
    int bits = 0;
    bool padding = false;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            continue;
        }
        if (c == '=') {
            padding = true;
            continue;
        }
        const int value = base64Value(c);
        if (value < 0 || padding) {
            out.clear();
            return false;  // a foreign character, or data after the padding
        }
        // Each character adds 6 bits, and a byte leaves once 8 are waiting. "TW" is 19 then 22: 12
        // bits, giving 0x4D with 4 left over. Older bits shift out of the top harmlessly.
        buffer = (buffer << 6) | uint32_t(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((buffer >> bits) & 0xFFu));
        }
    }
    return true;
}

bool looksCompressed(const uint8_t* bytes, size_t size) {
    if (!bytes || size < 2) {
        return false;
    }
    const bool gzip = bytes[0] == 0x1F && bytes[1] == 0x8B;
    // The zlib header names method 8 (deflate) and, read as a big-endian number, divides by 31:
    // 0x789C is 30876, or 31 * 996.
    const bool zlibStream = (bytes[0] & 0x0F) == 8 && ((unsigned(bytes[0]) << 8) | bytes[1]) % 31 == 0;
    return gzip || zlibStream;
}

bool inflate(const uint8_t* bytes, size_t size, std::vector<uint8_t>& out, size_t maxBytes) {
    out.clear();
    // The upper limit keeps the cast to zlib's 32-bit avail_in from cutting the size.
    if (!bytes || size == 0 || size > 0xFFFFFFFFu) {
        return false;
    }
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        return false;
    }
    stream.next_in = const_cast<Bytef*>(bytes);
    stream.avail_in = static_cast<uInt>(size);
    uint8_t chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof(chunk);
        // The leading :: picks zlib's function instead of this one.
        status = ::inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            break;
        }
        const size_t produced = sizeof(chunk) - stream.avail_out;
        // Checked before appending, so `out` never exceeds maxBytes; exactly maxBytes is accepted.
        if (out.size() + produced > maxBytes) {
            status = Z_MEM_ERROR;
            break;
        }
        out.insert(out.end(), chunk, chunk + produced);
        if (status == Z_OK && produced == 0 && stream.avail_in == 0) {
            status = Z_BUF_ERROR;  // truncated: no input left and no end of stream
        }
    }
    // Every way out of the loop passes here, which frees zlib's state.
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        out.clear();
        return false;
    }
    return true;
}

}  // namespace packed
}  // namespace engine
