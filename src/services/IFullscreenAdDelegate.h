#pragma once

// The game's say over fullscreen video ads: whether they play muted, and input while they show.
class IFullscreenAdDelegate {
public:
    virtual ~IFullscreenAdDelegate() = default;
    virtual bool ShouldMuteVideoAd() = 0;
    virtual void FullscreenAdSetAppInputActive(bool active) = 0;
};
