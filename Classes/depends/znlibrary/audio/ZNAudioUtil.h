// The game's one audio front: background tracks, sound effects and one-at-a-time model voice lines over the
// engine's audio engine, under four stored switches and two stored volumes. The remembered track and the
// voice-line lock live in memory only. Engine thread only.
#pragma once

#include <string>
#include <vector>

namespace engine {
class AudioEngine;
}

// Keys of the stored settings.
inline constexpr const char* KEY_ALL_AUDIO = "AllAudio";
inline constexpr const char* KEY_VOICE_AUDIO = "VoiceAudio";
inline constexpr const char* KEY_BG_MUSIC = "BgMusic";
inline constexpr const char* KEY_EFFECT_MUSIC = "EffectMusic";
inline constexpr const char* KEY_BG_VOLUME = "BgVolume";
inline constexpr const char* KEY_EFFECT_VOLUME = "EffectVolume";

class ZNAudioUtil {
  public:
    // What the play operations answer when a switch keeps them silent.
    static constexpr unsigned NO_SOUND = 0xFFFFFFFFu;
    // Scheduler key of the one-shot that frees the voice-line lock.
    static constexpr const char* VOICE_LOCK_KEY = "JovAudio";
    // Frames after which the frame hook frees the voice-line lock.
    static constexpr float VOICE_LOCK_FRAMES = 240.0f;
    // The game's click sound: buttons without a layout sound of their own, dialogs and popups, and the audio
    // switch itself.
    static constexpr const char* CLICK_SOUND = "sound/ui/bt_common.mp3";

    // The single instance, built and loaded from the stored settings on the first call, never freed.
    static ZNAudioUtil* getInstance();
    // Destroys the instance; the next getInstance() builds a new one. The game never calls it; the test
    // support does before each test.
    static void destroyInstance();

    // Drives `audio` (the engine's audio engine unless given). getInstance() is the game's instance; a
    // separate one is for a test that needs a fresh state. Settings are read only by loadAudioConfig.
    explicit ZNAudioUtil(engine::AudioEngine* audio = nullptr);
    virtual ~ZNAudioUtil();
    ZNAudioUtil(const ZNAudioUtil&) = delete;
    ZNAudioUtil& operator=(const ZNAudioUtil&) = delete;

    // Reads the six settings (defaults: switches on, volumes 1.0), then sets the engine's music volume to
    // BgVolume (0 while BgMusic is off) and its effects volume to EffectVolume (0 while EffectMusic is off).
    void loadAudioConfig();
    // Writes the six settings and flushes the store.
    void saveAudioConfig();

    void preloadBackgroundMusic(const char* path);
    void preloadEffect(const char* path);

    // Remembers the track and plays it looped when AllAudio and BgMusic are on; a track already remembered is
    // never restarted, and "" stops the music.
    void playBackGroundMusic(const std::string& path);
    // Stops the music; the remembered track stays.
    void stopBackGroundMusic();
    void pauseBackgroundMusic();
    // Resumes only while AllAudio and BgMusic are on.
    void resumeBackgroundMusic();

    // Plays the effect (at pitch 1, pan 0, gain 1) when AllAudio and EffectMusic are on and answers its sound
    // id; otherwise plays nothing and answers NO_SOUND.
    unsigned playEffect(const char* path, bool loop);
    // Like playEffect, first stopping the effect `soundId`; with a switch off it neither stops nor plays.
    unsigned playEffectWithStop(const char* path, bool loop, unsigned soundId);
    void stopEffectBySoundId(unsigned soundId);
    void stopAllEffect();
    // Stops nothing: effects are stopped by their sound id.
    void stopEffectByPath(const std::string& path);
    // Plays one of the paths once, chosen with the engine's rand(); an empty list plays nothing.
    void playRandomEffect(std::vector<std::string> paths);
    // A model voice line: while another holds the lock it is dropped (logged); otherwise it takes the lock,
    // plays once through playEffect and frees the lock `seconds` later, whatever the clip's length.
    void playModelEffect(const std::string& path, float seconds);

    // Switches; each saves the settings.
    void closeBgMusic();  // stops the music and forgets the remembered track
    void openBgMusic();   // nothing starts until the next playBackGroundMusic
    void closeAllEffect();
    void openAllEffect();
    void closeAllAudio();
    void openAllAudio();
    // Sounds the click first (only when audio was on), toggles AllAudio; when now on, plays the remembered
    // track whatever BgMusic says; when now off, stops the music and all effects.
    void switchAllAudio();
    // Toggles VoiceAudio; on: music volume BgVolume and effects volume 1.0; off: both 0.
    void switchAllAudioByVoice();

    // Clamped to [0, 1] and applied at once; ignored while the channel's switch is off. Neither saves.
    void setBgMusicVolume(float volume);
    void setEffectMusicVolume(float volume);

    // AllAudio and VoiceAudio both on.
    bool getAudioState() const { return _allAudio && _voiceAudio; }
    bool getBgMusicState() const { return _bgMusic; }
    bool getEffectState() const { return _effectMusic; }
    float getBgVolume() const { return _bgVolume; }

    // Stops all effects and the music, then saves the settings.
    void exitStopAndSaveConfig();

    // Frame hook (the frame time is ignored): counts frames and frees the voice-line lock once the count
    // reaches VOICE_LOCK_FRAMES. Nothing registers it; the one-shot of playModelEffect frees the lock.
    void update(float dt);

  private:
    bool musicOn() const { return _allAudio && _bgMusic; }
    bool effectsOn() const { return _allAudio && _effectMusic; }

    float _frameCount = 0.0f;
    std::string _voiceLock;
    bool _allAudio = true;
    bool _voiceAudio = true;
    bool _bgMusic = true;
    bool _effectMusic = true;
    std::string _backgroundTrack;
    float _bgVolume = 1.0f;
    float _effectVolume = 1.0f;
    engine::AudioEngine* _audio = nullptr;
};
