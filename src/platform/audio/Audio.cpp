/*
 * Keeps the table of live voices and moves their positions by frame time, while the back end only
 * makes them audible. Play adds an entry and asks the device for a handle; advance, hooked in
 * before each frame's Update, moves the entries, wraps loops and erases voices that ended. A voice
 * whose handle is 0 is still live and still moves, so timing does not depend on the device.
 */
#include "platform/audio/Audio.h"

#include <cmath>
#include <map>

#include "platform/audio/AudioClip.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/engine/EngineContext.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {

struct Voice {
    std::shared_ptr<AudioClip> clip;
    AudioBackend::Handle handle = 0;  // 0 while the device plays nothing for it
    double position = 0;              // seconds into the clip
    float volume = 1;
    bool loop = false;
    bool music = false;
    bool paused = false;
    int64_t startFrame = 0;  // its position first moves on the frame after this one
};

struct State {
    std::unique_ptr<AudioBackend> backend;  // the host's choice: kept by OnContextReset
    std::map<Audio::VoiceId, Voice> voices;
    Audio::VoiceId lastId = 0;
    FrameLoop::HookId hook = 0;

    // Silences every voice on the device that stays.
    void OnContextReset() {
        Audio::StopAll();
        lastId = 0;
    }
};

// A store of the context, so never destroyed: clips held by the resource cache are freed at exit and
// still call ForgetClip.
State& state() {
    return EngineContext::Store<State>();
}

Voice* find(Audio::VoiceId id) {
    auto& voices = state().voices;
    const auto it = voices.find(id);
    return it == voices.end() ? nullptr : &it->second;
}

// Callers pass only unpaused voices without a handle, since a start overwrites the old one. A
// non-looping voice at the clip's end gets no device voice and is left for advance to erase; a
// looping one starts again at 0. This keeps the offset below the clip's length, as StartParams
// requires.
void startDevice(Voice& voice) {
    if (voice.position >= voice.clip->length()) {
        if (!voice.loop) return;
        voice.position = 0;
    }
    AudioBackend::StartParams params;
    params.loop = voice.loop;
    params.music = voice.music;
    params.volume = voice.volume;
    params.offset = static_cast<float>(voice.position);
    voice.handle = Audio::backend().Start(*voice.clip, params);
}

void stopDevice(Voice& voice) {
    // A nonzero handle comes from the back end in use, so backend() opens nothing here.
    if (voice.handle) Audio::backend().Stop(voice.handle);
    voice.handle = 0;
}

void advance() {
    auto& s = state();
    const double delta = Time::unscaledDeltaTime();
    const int64_t frame = Time::frameCount();
    for (auto it = s.voices.begin(); it != s.voices.end();) {
        Voice& voice = it->second;
        // A voice started on frame 10 keeps its offset through frame 10 and first moves on frame
        // 11, so it is not charged for time that passed before it began.
        if (!voice.paused && voice.startFrame < frame) {
            voice.position += delta;
            const double length = voice.clip->length();
            if (voice.position >= length) {
                if (!voice.loop) {
                    // The device stops before the erase, which may drop the last reference to the
                    // clip and so free it.
                    stopDevice(voice);
                    it = s.voices.erase(it);
                    continue;
                }
                // The overshoot is kept so that loops do not drift: 1.95 s plus 0.1 s in a 2 s
                // clip gives 0.05 s.
                voice.position = std::fmod(voice.position, length);
            }
        }
        ++it;
    }
    // Reads the pointer directly, so that a frame without sound does not open a device.
    if (s.backend) s.backend->Update();
}

void ensureHook() {
    auto& s = state();
    if (!s.hook) s.hook = FrameLoop::AddHook(FramePhase::BeforeUpdate, advance);
}

std::unique_ptr<AudioBackend> openDefault() {
    if (auto sdl = SdlAudioBackend::Open()) return sdl;
    Log::Warning("[Audio] No audio device could be opened; sound stays silent");
    return std::make_unique<NullAudioBackend>();
}

}  // namespace

AudioBackend& Audio::backend() {
    auto& s = state();
    if (!s.backend) s.backend = openDefault();
    return *s.backend;
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // The handles belong to the old back end, so they must be stopped before it is replaced.
    StopAll();
    state().backend = std::move(backend);
}

Audio::VoiceId Audio::Play(std::shared_ptr<AudioClip> clip, const PlayParams& params) {
    // A zero length would also make the fmod in advance yield NaN.
    if (!clip || clip->length() <= 0) return 0;
    ensureHook();
    auto& s = state();
    // The old music voice leaves the device first, as there is only one music stream.
    if (params.music) {
        for (auto it = s.voices.begin(); it != s.voices.end();) {
            if (it->second.music) {
                stopDevice(it->second);
                it = s.voices.erase(it);
            } else {
                ++it;
            }
        }
    }
    Voice voice;
    voice.clip = std::move(clip);
    voice.loop = params.loop;
    voice.music = params.music;
    voice.volume = Clamp01(params.volume);
    voice.position = Clamp(params.offset, 0.0f, voice.clip->length());
    voice.startFrame = Time::frameCount();
    startDevice(voice);
    const VoiceId id = ++s.lastId;
    s.voices.emplace(id, std::move(voice));
    return id;
}

void Audio::Stop(VoiceId id) {
    if (Voice* voice = find(id)) {
        stopDevice(*voice);
        state().voices.erase(id);
    }
}

void Audio::SetPaused(VoiceId id, bool paused) {
    Voice* voice = find(id);
    if (!voice || voice->paused == paused) return;
    voice->paused = paused;
    if (voice->handle) {
        backend().SetPaused(voice->handle, paused);
    } else if (!paused) {
        // A voice moved while paused lost its device voice; it starts again where it now is.
        startDevice(*voice);
    }
}

void Audio::SetVolume(VoiceId id, float volume) {
    Voice* voice = find(id);
    if (!voice) return;
    volume = Clamp01(volume);
    if (voice->volume == volume) return;
    voice->volume = volume;
    // Without a device voice, the stored volume is used at its next start.
    if (voice->handle) backend().SetVolume(voice->handle, volume);
}

void Audio::SetLoop(VoiceId id, bool loop) {
    Voice* voice = find(id);
    if (!voice || voice->loop == loop) return;
    voice->loop = loop;
    // Looping is fixed when the device starts a voice, so the change needs a restart; a paused
    // voice gets it when it is unpaused.
    Seek(id, static_cast<float>(voice->position));
}

void Audio::Seek(VoiceId id, float seconds) {
    Voice* voice = find(id);
    if (!voice) return;
    voice->position = Clamp(seconds, 0.0f, voice->clip->length());
    stopDevice(*voice);
    if (!voice->paused) startDevice(*voice);
}

bool Audio::IsActive(VoiceId id) {
    return find(id) != nullptr;
}

bool Audio::IsPaused(VoiceId id) {
    const Voice* voice = find(id);
    return voice && voice->paused;
}

float Audio::Position(VoiceId id) {
    const Voice* voice = find(id);
    return voice ? static_cast<float>(voice->position) : 0.0f;
}

bool Audio::IsSounding(VoiceId id) {
    const Voice* voice = find(id);
    return voice && voice->handle && backend().IsSounding(voice->handle);
}

int Audio::activeVoiceCount() {
    return static_cast<int>(state().voices.size());
}

void Audio::StopAll() {
    auto& s = state();
    for (auto& [id, voice] : s.voices) stopDevice(voice);
    s.voices.clear();
}

void Audio::ForgetClip(int32_t clipInstanceId) {
    // Goes past backend(), which could open a device just to free a clip.
    if (auto& backend = state().backend) backend->ForgetClip(clipInstanceId);
}

}  // namespace engine
