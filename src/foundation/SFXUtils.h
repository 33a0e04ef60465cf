#pragma once

#include <memory>

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// The one sound operation every clip of the sound player goes through.
class SFXUtils {
public:
    // Sets the clip on the source, starts it and returns the source. A null source throws the
    // caller-null exception "Calling AudioSource.Play() but AudioSource is null.".
    static engine::AudioSource* Play(engine::AudioSource* audioSource,
                                     std::shared_ptr<engine::AudioClip> clip);
};
