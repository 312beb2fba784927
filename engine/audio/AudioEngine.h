// The engine's audio interface: one background music track and any number of sound effects.
// This backend makes no sound: it keeps the state a device would report and records every call with its time
// (Clock::monotonicSeconds) so tests can read what was played. Engine thread only.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct AudioCall {
    double time = 0.0;      // Clock::monotonicSeconds() when the call was made
    std::string operation;  // the method name, e.g. "playEffect"
    std::string path;       // the file as the caller named it ("" when the call takes none)
    unsigned id = 0;        // the effect id the call answered or acted on (0 when none)
    bool loop = false;
    float value = 0.0f;  // volume for the setters, gain for playEffect, 1 for stopBackgroundMusic(true)
    float pitch = 0.0f;  // playEffect only
    float pan = 0.0f;    // playEffect only
};

class AudioEngine {
  public:
    static AudioEngine* getInstance();
    static void destroyInstance();

    // Music. Playing starts the named track from its beginning, replacing the current one. A missing file is
    // logged and leaves no music playing, as the device's player fails to open it.
    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop = false);
    // `release` also forgets the track (isBackgroundMusicPlaying and the path are cleared either way).
    void stopBackgroundMusic(bool release = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return !_musicPath.empty() && !_musicPaused; }
    // The track last played ("" after a stop or when none was played).
    const std::string& getBackgroundMusicPath() const { return _musicPath; }
    // Volumes are clamped to [0, 1] (a value that is not a number counts as 0); the record keeps the
    // value as the caller gave it.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return _musicVolume; }

    // Effects. playEffect answers an id, increasing from 1, even for a missing file (logged): the device's
    // engine plays nothing for it yet answers an id, and the ids stay comparable between runs.
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return _effectsVolume; }
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);

    const std::vector<AudioCall>& getRecord() const { return _record; }
    void clearRecord() { _record.clear(); }

  private:
    AudioEngine() = default;
    void record(const char* operation, const std::string& path, unsigned id = 0, bool loop = false,
                float value = 0.0f, float pitch = 0.0f, float pan = 0.0f);
    bool fileExists(const char* what, const std::string& path) const;

    std::vector<AudioCall> _record;
    std::string _musicPath;  // empty when no music plays
    bool _musicPaused = false;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
    unsigned _lastEffectId = 0;
};

}  // namespace engine
