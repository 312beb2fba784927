// The audio front over the engine's audio engine and its stored settings.
#include "depends/znlibrary/audio/ZNAudioUtil.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

using engine::AudioEngine;
using engine::Director;
using engine::UserDefault;

namespace {

ZNAudioUtil* s_instance = nullptr;

// Below 0 (or not a number) gives 0, 1 or more gives 1.
float clampVolume(float volume) {
    // The test is negated because every comparison with NaN is false: written as volume <= 0 it
    // would let NaN through to the engine. For example -0.2 gives 0 and 1.7 gives 1.
    if (!(volume > 0.0f)) {
        return 0.0f;
    }
    return volume >= 1.0f ? 1.0f : volume;
}

}  // namespace

ZNAudioUtil* ZNAudioUtil::getInstance() {
    if (s_instance == nullptr) {
        // The pointer is set before the settings are loaded, so a getInstance() reached during
        // loading finds this instance and does not build another.
        s_instance = new ZNAudioUtil();
        s_instance->loadAudioConfig();
    }
    return s_instance;
}

void ZNAudioUtil::destroyInstance() {
    ZNAudioUtil* doomed = s_instance;
    s_instance = nullptr;  // its destructor may ask for the instance: it finds none and builds a new one
    delete doomed;
}

// The engine is borrowed, never deleted here. The constructor leaves the members at their defaults
// and does not touch the engine's volumes.
ZNAudioUtil::ZNAudioUtil(AudioEngine* audio)
    : _audio(audio != nullptr ? audio : AudioEngine::getInstance()) {}

ZNAudioUtil::~ZNAudioUtil() {
    if (Director* director = Director::existingInstance()) {
        // The one-shot scheduled by playModelEffect captures this object; left in the scheduler it
        // would later clear the lock of a destroyed instance.
        director->getScheduler()->unscheduleAllForTarget(this);
    }
}

void ZNAudioUtil::loadAudioConfig() {
    UserDefault* store = UserDefault::getInstance();
    _allAudio = store->getBoolForKey(KEY_ALL_AUDIO, true);
    _voiceAudio = store->getBoolForKey(KEY_VOICE_AUDIO, true);
    _bgMusic = store->getBoolForKey(KEY_BG_MUSIC, true);
    _effectMusic = store->getBoolForKey(KEY_EFFECT_MUSIC, true);
    _bgVolume = store->getFloatForKey(KEY_BG_VOLUME, 1.0f);
    _effectVolume = store->getFloatForKey(KEY_EFFECT_VOLUME, 1.0f);
    // A switched-off channel is muted in the engine only, while the member keeps the stored
    // volume. Saving therefore writes the player's own level back, not 0.
    _audio->setBackgroundMusicVolume(_bgMusic ? _bgVolume : 0.0f);
    _audio->setEffectsVolume(_effectMusic ? _effectVolume : 0.0f);
}

// All six values are written on each save, so a volume changed through a setter is stored by the
// next switch change or by exitStopAndSaveConfig.
void ZNAudioUtil::saveAudioConfig() {
    UserDefault* store = UserDefault::getInstance();
    store->setBoolForKey(KEY_ALL_AUDIO, _allAudio);
    store->setBoolForKey(KEY_VOICE_AUDIO, _voiceAudio);
    store->setBoolForKey(KEY_BG_MUSIC, _bgMusic);
    store->setBoolForKey(KEY_EFFECT_MUSIC, _effectMusic);
    store->setFloatForKey(KEY_BG_VOLUME, _bgVolume);
    store->setFloatForKey(KEY_EFFECT_VOLUME, _effectVolume);
    store->flush();
}

void ZNAudioUtil::preloadBackgroundMusic(const char* path) {
    _audio->preloadBackgroundMusic(path);
}

void ZNAudioUtil::preloadEffect(const char* path) {
    _audio->preloadEffect(path);
}

void ZNAudioUtil::playBackGroundMusic(const std::string& path) {
    // The comparison has to come before the assignment. The track is remembered even while music
    // is off, which lets switchAllAudio start a track that was requested during the silence.
    const bool changed = path != _backgroundTrack;
    if (changed) {
        _backgroundTrack = path;
    }
    if (!musicOn()) {
        return;
    }
    if (_backgroundTrack.empty()) {
        _audio->stopBackgroundMusic();
        return;
    }
    // Asking again for the current track leaves it playing without a break. To start it from the
    // beginning it must first be forgotten, through an empty path or closeBgMusic.
    if (changed) {
        _audio->stopBackgroundMusic();
        _audio->playBackgroundMusic(_backgroundTrack, true);
    }
}

void ZNAudioUtil::stopBackGroundMusic() {
    _audio->stopBackgroundMusic();
}

void ZNAudioUtil::pauseBackgroundMusic() {
    _audio->pauseBackgroundMusic();
}

void ZNAudioUtil::resumeBackgroundMusic() {
    // Pausing has no such test, but resuming without it could bring back music after a switch was
    // turned off.
    if (musicOn()) {
        _audio->resumeBackgroundMusic();
    }
}

unsigned ZNAudioUtil::playEffect(const char* path, bool loop) {
    if (!effectsOn()) {
        return NO_SOUND;
    }
    return _audio->playEffect(path, loop, 1.0f, 0.0f, 1.0f);
}

unsigned ZNAudioUtil::playEffectWithStop(const char* path, bool loop, unsigned soundId) {
    if (!effectsOn()) {
        return NO_SOUND;
    }
    _audio->stopEffect(soundId);
    return _audio->playEffect(path, loop, 1.0f, 0.0f, 1.0f);
}

void ZNAudioUtil::stopEffectBySoundId(unsigned soundId) {
    _audio->stopEffect(soundId);
}

void ZNAudioUtil::stopAllEffect() {
    _audio->stopAllEffects();
}

void ZNAudioUtil::stopEffectByPath(const std::string& /*path*/) {}

void ZNAudioUtil::playRandomEffect(std::vector<std::string> paths) {
    if (paths.empty()) {
        engine::log("ZNAudioUtil::playRandomEffect: the list of sounds is empty; nothing plays.");
        return;
    }
    // The cast to size_t makes the remainder non-negative, so the index always lies inside the
    // list: with three paths and a random 7 it is 1. The empty check above also keeps this from
    // dividing by zero.
    const int index = static_cast<int>(static_cast<size_t>(engine::Chance::rand()) % paths.size());
    engine::log("================>index:%d", index);
    playEffect(paths[static_cast<size_t>(index)].c_str(), false);
}

void ZNAudioUtil::playModelEffect(const std::string& path, float seconds) {
    // Only whether the lock is empty matters; the path in it is not compared, so the same line
    // requested twice is dropped like a different one.
    if (!_voiceLock.empty()) {
        engine::log("model effect is playing.");
        return;
    }
    // The lock is taken before playing and regardless of the outcome: if effects are switched off
    // nothing sounds, yet further lines are still refused until the time is up.
    _voiceLock = path;
    playEffect(path.c_str(), false);
    Director* director = Director::getInstance();
    // Interval 0 and repeat 0 with a delay of `seconds` make this run once. Using this object as
    // the target is what lets the destructor cancel it.
    director->getScheduler()->schedule([this](float) { _voiceLock.clear(); }, this, 0.0f, 0, seconds,
                                       director->isPaused(), VOICE_LOCK_KEY);
}

void ZNAudioUtil::closeBgMusic() {
    _audio->stopBackgroundMusic();
    // Forgetting the track makes the next playBackGroundMusic count as a change, even for the path
    // that was just playing.
    _backgroundTrack.clear();
    _bgMusic = false;
    saveAudioConfig();
}

void ZNAudioUtil::openBgMusic() {
    _bgMusic = true;
    saveAudioConfig();
}

void ZNAudioUtil::closeAllEffect() {
    _audio->stopAllEffects();
    _effectMusic = false;
    saveAudioConfig();
}

void ZNAudioUtil::openAllEffect() {
    _effectMusic = true;
    saveAudioConfig();
}

// Unlike switchAllAudio, which flips only AllAudio, this also turns both channel switches off, so
// the player's separate choices for music and effects are lost. openAllAudio likewise turns both
// on.
void ZNAudioUtil::closeAllAudio() {
    closeBgMusic();
    closeAllEffect();
    _allAudio = false;
    saveAudioConfig();
}

void ZNAudioUtil::openAllAudio() {
    _allAudio = true;
    openBgMusic();
    openAllEffect();
    saveAudioConfig();
}

void ZNAudioUtil::switchAllAudio() {
    playEffect(CLICK_SOUND, false);
    _allAudio = !_allAudio;
    if (_allAudio) {
        // An empty remembered track has nothing to play.
        if (!_backgroundTrack.empty()) {
            // The engine is called directly because playBackGroundMusic would see an unchanged
            // track and start nothing.
            _audio->playBackgroundMusic(_backgroundTrack, true);
        }
    } else {
        _audio->stopBackgroundMusic();
        _audio->stopAllEffects();
    }
    saveAudioConfig();
}

// Works through the volumes alone: nothing is stopped, so music runs on unheard and is audible
// again at its current position. The stored volumes and the other switches stay as they are.
void ZNAudioUtil::switchAllAudioByVoice() {
    _voiceAudio = !_voiceAudio;
    if (_voiceAudio) {
        _audio->setBackgroundMusicVolume(_bgVolume);
        _audio->setEffectsVolume(1.0f);
    } else {
        _audio->setBackgroundMusicVolume(0.0f);
        _audio->setEffectsVolume(0.0f);
    }
    saveAudioConfig();
}

void ZNAudioUtil::setBgMusicVolume(float volume) {
    // Ignoring the call keeps a muted channel at its engine volume and preserves the level chosen
    // earlier.
    if (!_bgMusic) {
        return;
    }
    _bgVolume = clampVolume(volume);
    _audio->setBackgroundMusicVolume(_bgVolume);
}

void ZNAudioUtil::setEffectMusicVolume(float volume) {
    if (!_effectMusic) {
        return;
    }
    _effectVolume = clampVolume(volume);
    _audio->setEffectsVolume(_effectVolume);
}

// The remembered track and the switches are left alone, so the stop itself changes no setting that
// is saved.
void ZNAudioUtil::exitStopAndSaveConfig() {
    _audio->stopAllEffects();
    _audio->stopBackgroundMusic();
    saveAudioConfig();
}

void ZNAudioUtil::update(float /*dt*/) {
    _frameCount += 1.0f;
    if (_frameCount >= VOICE_LOCK_FRAMES) {
        _voiceLock.clear();
    }
}
