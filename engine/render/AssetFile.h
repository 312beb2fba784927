// The render layer's file access: reading pictures and atlases, writing saved images.
// One seam so that name resolution follows the engine's file utilities; engine thread or workers (reads
// only).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The full path of `name`, or "" when no such file exists (no log line: callers say what failed).
std::string resolveAssetPath(const std::string& name);
// Reads the whole file at `path` (already resolved). False when it cannot be read; an empty file is read
// (true, no bytes).
bool readAssetFile(const std::string& path, std::vector<uint8_t>& bytes);
// Writes `bytes` to `path`, replacing the file. False when it cannot be written.
bool writeAssetFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace engine
