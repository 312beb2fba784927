// Shared set-up of the fuzz targets: engine log lines are dropped, and the readers that load pictures share
// one engine with a GL context, made once for the whole run and never torn down (the process ends with it).
// Its asset root is the project's asset pack (with "particle/" searched too); its writable folder holds
// "page.png", a 16 x 16 picture, and the scratch folder "test_armature/", the armature pictures of the pack.
#pragma once

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlistCodec.h"
#include "engine/render/Image.h"
#include "engine/testing/TestEngine.h"

namespace fuzz {

// The plist codec's limits as the game's files meet them (FileUtils' own).
constexpr engine::plist::Limits PLIST_LIMITS{engine::FileUtils::maxPlistBytes,
                                             engine::FileUtils::maxPlistDepth};

inline void silenceLog() {
    engine::setLogSink([](const std::string&) {});
}

// Log lines dropped; nothing else set up.
inline void quiet() {
    static const bool once = [] {
        silenceLog();
        return true;
    }();
    (void)once;
}

// Replaces the file with the input's bytes (plainly: an atomic write syncs the disk twice per input).
inline void writeInput(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// A folder of this run's own, ending with '/', where inputs are written as files: in memory (/dev/shm) where
// there is one, as a file system would slow every input down.
inline const std::string& scratchFolder() {
    static const std::string folder = [] {
        for (const char* base : {"/dev/shm", "/tmp"}) {
            std::string pattern = std::string(base) + "/engine-fuzz-XXXXXX";
            if (mkdtemp(pattern.data()) != nullptr) {
                return pattern + "/";
            }
        }
        return std::string("/tmp/");
    }();
    return folder;
}

inline engine::testing::TestEngine& drawingEngine() {
    static engine::testing::TestEngine* const engine = [] {
        // Mesa rasterises on this thread and keeps no shader cache, as in the tests.
        setenv("LP_NUM_THREADS", "0", 0);
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
        engine::testing::TestEngineOptions options;
        options.frameSize = engine::Size(64, 64);
        options.designSize = engine::Size(64, 64);
        options.rendering = true;
        auto* made = new engine::testing::TestEngine(options);
        silenceLog();  // the kit captures lines for tests; a fuzz run would keep millions
        engine::FileUtils::getInstance()->addSearchPath("particle/");
        std::vector<uint8_t> pixels(16 * 16 * 4, 200);
        engine::Image page;
        page.initWithRawData(pixels.data(), pixels.size(), 16, 16);
        page.saveToFile(made->writablePath() + "page.png", false);
        std::error_code ignored;
        std::filesystem::create_directory_symlink(
            engine::FileUtils::getInstance()->getAssetRoot() + "animation/test_armature",
            scratchFolder() + "test_armature", ignored);
        return made;
    }();
    return *engine;
}

// Equal as values, with not-a-number equal to itself (a plist keeps "nan").
inline bool sameValue(const engine::Value& a, const engine::Value& b) {
    using Type = engine::Value::Type;
    if (a.getType() != b.getType()) {
        return false;
    }
    switch (a.getType()) {
        case Type::DOUBLE:
            return (std::isnan(a.asDouble()) && std::isnan(b.asDouble())) || a.asDouble() == b.asDouble();
        case Type::VECTOR: {
            const engine::ValueVector& x = a.asValueVector();
            const engine::ValueVector& y = b.asValueVector();
            if (x.size() != y.size()) {
                return false;
            }
            for (size_t i = 0; i < x.size(); ++i) {
                if (!sameValue(x[i], y[i])) {
                    return false;
                }
            }
            return true;
        }
        case Type::MAP: {
            const engine::ValueMap& x = a.asValueMap();
            const engine::ValueMap& y = b.asValueMap();
            if (x.size() != y.size()) {
                return false;
            }
            for (const auto& [key, value] : x) {
                auto other = y.find(key);
                if (other == y.end() || !sameValue(value, other->second)) {
                    return false;
                }
            }
            return true;
        }
        default:
            return a == b;
    }
}

}  // namespace fuzz
