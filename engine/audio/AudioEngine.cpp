// The recording audio backend. State changes follow what a device's player reports; every call, valid or not,
// is appended to the record so that a test sees exactly what the game asked for.
#include "engine/audio/AudioEngine.h"

#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// Null until the first getInstance and again after destroyInstance, so the next getInstance starts
// with an empty record, both volumes at 1 and effect ids from 1.
AudioEngine* s_instance = nullptr;

float clampedVolume(float volume) {
    if (!(volume >= 0.0f)) {  // also catches a value that is not a number
        return 0.0f;
    }
    return volume > 1.0f ? 1.0f : volume;
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new AudioEngine();
    }
    return s_instance;
}

void AudioEngine::destroyInstance() {
    // Deleting null does nothing, so this may run twice or before any getInstance; pointers handed
    // out earlier dangle afterwards.
    delete s_instance;
    s_instance = nullptr;
}

void AudioEngine::record(const char* operation, const std::string& path, unsigned id, bool loop, float value,
                         float pitch, float pan) {
    // The values fill AudioCall by position, so they must follow its field order: value, pitch and
    // pan are all floats, and a swap would still compile.
    _record.push_back(AudioCall{Clock::monotonicSeconds(), operation, path, id, loop, value, pitch, pan});
}

bool AudioEngine::fileExists(const char* what, const std::string& path) const {
    if (FileUtils::getInstance()->isFileExist(path)) {
        return true;
    }
    log("AudioEngine: cannot find the %s \"%s\"; nothing is played.", what, path.c_str());
    return false;
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    record("preloadBackgroundMusic", path);
    fileExists("music", path);
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    record("playBackgroundMusic", path, 0, loop);
    // A missing file empties the path, which also ends the track that was playing before.
    _musicPath = fileExists("music", path) ? path : std::string();
    // A pause left from the previous track would otherwise make the new one report as not playing.
    _musicPaused = false;
}

void AudioEngine::stopBackgroundMusic(bool release) {
    record("stopBackgroundMusic", "", 0, false, release ? 1.0f : 0.0f);
    _musicPath.clear();
    _musicPaused = false;
}

void AudioEngine::pauseBackgroundMusic() {
    record("pauseBackgroundMusic", "");
    // Without a track the flag stays false, though the call is still recorded.
    if (!_musicPath.empty()) {
        _musicPaused = true;
    }
}

void AudioEngine::resumeBackgroundMusic() {
    record("resumeBackgroundMusic", "");
    _musicPaused = false;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // Recorded before clamping: 1.5 is kept as 1.5 here and stored as 1 below.
    record("setBackgroundMusicVolume", "", 0, false, volume);
    _musicVolume = clampedVolume(volume);
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    // Ids skip 0 (no effect) when the counter wraps.
    if (++_lastEffectId == 0) {
        _lastEffectId = 1;
    }
    // The id is advanced first, so the entry carries the same id the caller receives.
    record("playEffect", path, _lastEffectId, loop, gain, pitch, pan);
    // Called only for its log line; the result does not change the id returned.
    fileExists("effect", path);
    return _lastEffectId;
}

void AudioEngine::stopEffect(unsigned id) {
    // No state is kept per effect, so an unknown or already stopped id is simply recorded.
    record("stopEffect", "", id);
}

void AudioEngine::pauseEffect(unsigned id) {
    record("pauseEffect", "", id);
}

void AudioEngine::resumeEffect(unsigned id) {
    record("resumeEffect", "", id);
}

void AudioEngine::stopAllEffects() {
    // The id counter is left alone, so later effects continue the numbering.
    record("stopAllEffects", "");
}

void AudioEngine::setEffectsVolume(float volume) {
    record("setEffectsVolume", "", 0, false, volume);
    _effectsVolume = clampedVolume(volume);
}

void AudioEngine::preloadEffect(const std::string& path) {
    record("preloadEffect", path);
    fileExists("effect", path);
}

void AudioEngine::unloadEffect(const std::string& path) {
    // Unlike preloadEffect, this does not look for the file, so a missing one logs nothing.
    record("unloadEffect", path);
}

}  // namespace engine
