/*
 * Plays clips through SDL_mixer: Start decodes a clip or finds it in a cache, then sends it to the
 * single music stream or to a free effect channel. An effect plays through its own view, a chunk
 * header pointing into the cached samples, so samples must outlive views. Later calls compare that
 * view with the channel's chunk before touching the channel. Finished effects are noticed only
 * when Update polls, which also restarts loops begun part-way.
 */
#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kBufferSamples = 1024;

// Scales 0..1 to the mixer's 0..128, rounding to nearest: 0.5 gives 64.
int mixVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

bool openMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kBufferSamples) != 0) {
        // Undoes the successful init, so that a second attempt starts the subsystem afresh and
        // reads the driver hint again.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

SDL_RWops* readerOf(const AudioClip& clip) {
    return SDL_RWFromConstMem(clip.data().data(), static_cast<int>(clip.data().size()));
}

// The 1 passed to `load` hands it the reader to free, on failure too. A failed decode is not
// cached, so the next Start tries again. Music keeps streaming from the clip's own bytes, which
// must therefore stay in memory until ForgetClip or the destructor frees it.
template <class Decoded>
Decoded* decode(std::map<int32_t, Decoded*>& cache, const AudioClip& clip,
                Decoded* (*load)(SDL_RWops*, int)) {
    if (const auto it = cache.find(clip.instanceId()); it != cache.end()) return it->second;
    Decoded* decoded = load(readerOf(clip), 1);
    if (!decoded) {
        Log::Error("[Audio] Cannot decode " + clip.path() + ": " + Mix_GetError());
        return nullptr;
    }
    cache.emplace(clip.instanceId(), decoded);
    return decoded;
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
    if (!openMixer()) {
        Log::Warning(std::string("[Audio] Cannot open the audio device (") + SDL_GetError() +
                     "); using SDL's dummy driver");
        // Override priority is needed to beat a driver named in the environment.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!openMixer()) {
            Log::Warning(std::string("[Audio] Cannot open SDL's dummy audio driver: ") + SDL_GetError());
            return nullptr;
        }
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kChannels);
    const char* driver = SDL_GetCurrentAudioDriver();
    auto backend = std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(driver ? driver : ""));
    Uint16 format = 0;
    int channels = 0;
    // Start turns seconds into bytes with these values, so they come from the opened mixer: 16-bit
    // stereo gives 16 / 8 * 2 = 4 bytes a frame.
    if (Mix_QuerySpec(&backend->frequency_, &format, &channels)) {
        backend->frameBytes_ = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    }
    Log::Info("[Audio] SDL_mixer on the \"" + backend->driver_ + "\" driver, " +
              std::to_string(backend->frequency_) + " Hz");
    return backend;
}

SdlAudioBackend::SdlAudioBackend(std::string driver) : driver_(std::move(driver)) {}

SdlAudioBackend::~SdlAudioBackend() {
    // Playback stops before anything is freed, and the chunks go after the views that point into
    // their samples. Freeing a view releases only its header.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [handle, effect] : effects_) Mix_FreeChunk(effect.view);
    for (auto& [id, chunk] : chunks_) Mix_FreeChunk(chunk);
    for (auto& [id, music] : musics_) Mix_FreeMusic(music);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioBackend::Handle SdlAudioBackend::Start(const AudioClip& clip, const StartParams& params) {
    if (params.music) {
        Mix_Music* music = decode(musics_, clip, Mix_LoadMUS_RW);
        if (!music || Mix_FadeInMusicPos(music, params.loop ? -1 : 1, 0, params.offset) != 0) return 0;
        Mix_VolumeMusic(mixVolume(params.volume));
        // A new track takes over the stream, and the previous track's handle then matches nothing.
        music_ = ++lastHandle_;
        musicClip_ = clip.instanceId();
        return music_;
    }
    Effect effect;
    effect.whole = decode(chunks_, clip, Mix_LoadWAV_RW);
    if (!effect.whole) return 0;
    effect.clipId = clip.instanceId();
    // Truncating to whole frames before multiplying keeps the start on a frame boundary: 0.5 s at
    // 44100 Hz and 4 bytes is 22050 * 4 = 88200. A start at or past the end yields handle 0.
    const int64_t offset = static_cast<int64_t>(params.offset * frequency_) * frameBytes_;
    if (offset >= static_cast<int64_t>(effect.whole->alen)) return 0;
    // The mixer would repeat only the view, which here lacks the clip's beginning. The tail
    // therefore plays once (loops 0) and Update then loops the whole clip; from offset 0 the view
    // is the whole clip and loops at once (-1).
    effect.loopAfterTail = params.loop && offset > 0;
    effect.volume = mixVolume(params.volume);
    if (!playView(effect, offset, params.loop && offset == 0 ? -1 : 0)) {
        Log::Warning("[Audio] Every mixer channel is busy; " + clip.path() + " plays silently");
        return 0;
    }
    const Handle handle = ++lastHandle_;
    effects_.emplace(handle, effect);
    return handle;
}

bool SdlAudioBackend::playView(Effect& effect, int64_t byteOffset, int loops) {
    int channel = 0;
    while (channel < kChannels && Mix_Playing(channel)) ++channel;
    if (channel == kChannels) return false;
    Mix_Chunk* view = Mix_QuickLoad_RAW(effect.whole->abuf + byteOffset,
                                        static_cast<Uint32>(effect.whole->alen - byteOffset));
    if (!view) return false;
    // The volume goes first, so that the channel never sounds at the level of its previous voice.
    Mix_Volume(channel, effect.volume);
    if (Mix_PlayChannel(channel, view, loops) < 0) {
        Mix_FreeChunk(view);
        return false;
    }
    // The old view is replaced only once the new one plays, so a failure leaves the effect
    // unchanged. On a first start it is null, which Mix_FreeChunk accepts.
    Mix_FreeChunk(effect.view);
    effect.view = view;
    effect.channel = channel;
    return true;
}

// Both tests matter: a channel still reports its last chunk after finishing, and may be playing
// another voice's. A paused channel counts as playing, so Update does not drop paused effects.
bool SdlAudioBackend::owns(const Effect& effect) const {
    return effect.channel >= 0 && Mix_GetChunk(effect.channel) == effect.view && Mix_Playing(effect.channel);
}

// Halts the channel only while it is still this effect's, since a later voice may have it. Callers
// erase the map entry themselves.
void SdlAudioBackend::release(Effect& effect) {
    if (owns(effect)) Mix_HaltChannel(effect.channel);
    Mix_FreeChunk(effect.view);
    effect.view = nullptr;
}

void SdlAudioBackend::Stop(Handle handle) {
    if (handle == music_) {
        Mix_HaltMusic();
        music_ = 0;
        musicClip_ = 0;
        return;
    }
    const auto it = effects_.find(handle);
    if (it == effects_.end()) return;
    release(it->second);
    effects_.erase(it);
}

void SdlAudioBackend::SetPaused(Handle handle, bool paused) {
    if (handle == music_) {
        paused ? Mix_PauseMusic() : Mix_ResumeMusic();
        return;
    }
    const auto it = effects_.find(handle);
    if (it == effects_.end() || !owns(it->second)) return;
    paused ? Mix_Pause(it->second.channel) : Mix_Resume(it->second.channel);
}

void SdlAudioBackend::SetVolume(Handle handle, float volume) {
    if (handle == music_) {
        Mix_VolumeMusic(mixVolume(volume));
        return;
    }
    const auto it = effects_.find(handle);
    if (it == effects_.end()) return;
    // Stored even when no channel is owned, because playView applies it when the loop takes over.
    it->second.volume = mixVolume(volume);
    if (owns(it->second)) Mix_Volume(it->second.channel, it->second.volume);
}

bool SdlAudioBackend::IsSounding(Handle handle) const {
    // Handle 0 is excluded because music_ is also 0 when there is no music.
    if (handle && handle == music_) return Mix_PlayingMusic() != 0;
    const auto it = effects_.find(handle);
    return it != effects_.end() && owns(it->second);
}

void SdlAudioBackend::Update() {
    for (auto it = effects_.begin(); it != effects_.end();) {
        Effect& effect = it->second;
        if (owns(effect)) {
            ++it;
            continue;
        }
        if (effect.loopAfterTail) {
            // Cleared first, so the takeover is tried once; if no channel is free, the effect is
            // released below.
            effect.loopAfterTail = false;
            if (playView(effect, 0, -1)) {
                ++it;
                continue;
            }
        }
        release(effect);
        it = effects_.erase(it);
    }
}

void SdlAudioBackend::ForgetClip(int32_t clipInstanceId) {
    // Everything playing the clip stops before its decoded data is freed, as the views point into
    // the chunk's samples.
    if (musicClip_ == clipInstanceId) Stop(music_);
    for (auto it = effects_.begin(); it != effects_.end();) {
        if (it->second.clipId == clipInstanceId) {
            release(it->second);
            it = effects_.erase(it);
        } else {
            ++it;
        }
    }
    if (const auto it = chunks_.find(clipInstanceId); it != chunks_.end()) {
        Mix_FreeChunk(it->second);
        chunks_.erase(it);
    }
    if (const auto it = musics_.find(clipInstanceId); it != musics_.end()) {
        Mix_FreeMusic(it->second);
        musics_.erase(it);
    }
}

}  // namespace engine
