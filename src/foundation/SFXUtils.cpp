/*
 * Puts a clip on an audio source and starts it, refusing a null source.
 */
#include "foundation/SFXUtils.h"

#include "foundation/LogUtils.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

engine::AudioSource* SFXUtils::Play(engine::AudioSource* audioSource,
                                    std::shared_ptr<engine::AudioClip> clip) {
    if (!audioSource) throw LogUtils::CallerNullException("AudioSource", "Play");
    // The clip is set first so that Play starts the new one.
    audioSource->SetClip(std::move(clip));
    audioSource->Play();
    return audioSource;
}
