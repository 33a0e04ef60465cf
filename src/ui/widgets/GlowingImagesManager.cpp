/*
 * Steps a shared index around the ring on a countdown. Start derives the interval and warms the
 * images; Update then starts a pair of fades at each step, and the controllers carry them out in
 * their own updates.
 */
#include "ui/widgets/GlowingImagesManager.h"

#include <stdexcept>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"

ENGINE_REGISTER_COMPONENT(GlowingImagesManager);

void GlowingImagesManager::Configure(const engine::TemplateProps& props) {
    props.Read("_time", _time);
    props.Read("_fadingTime", _fadingTime);
    props.Read("_rotationMin", _rotationMin);
    props.Read("_rotationMax", _rotationMax);
    props.ReadRefs("_glowingControllers", _glowingControllers);
}

GlowingImageController* GlowingImagesManager::controller(size_t index) const {
    // A bad index throws, while an empty reference gives null, which callers skip.
    return _glowingControllers.at(index).Get();
}

void GlowingImagesManager::Start() {
    const size_t count = _glowingControllers.size();
    // Computed once, so later changes to _time have no effect. With _time 8 and 4 images a step
    // comes every 2 seconds.
    _debugEachTime = count > 0 ? _time / static_cast<float>(count) : 0;
    // The last image is left out and gets its speed from its first FadeUp. Writing i + 1 < count
    // also avoids unsigned wrap-around when the list is empty.
    for (size_t i = 0; i + 1 < count; ++i) {
        if (GlowingImageController* c = controller(i)) c->Warm(_rotationMin, _rotationMax);
    }
    _debugAlphas.assign(count, 0);
}

void GlowingImagesManager::Update() {
    _debugCounting -= engine::Time::deltaTime();
    if (_debugCounting < 0) {
        _debugCounting = _debugEachTime;
        const size_t count = _glowingControllers.size();
        if (count == 0) throw std::out_of_range("GlowingImagesManager: no glowing image controllers");
        // With 4 images, index 3 fades image 3 in and image 0 out, and the next index is 0.
        const size_t index = static_cast<size_t>(_debugIndex) % count;
        if (GlowingImageController* next = controller((index + 1) % count)) next->FadeDown(_fadingTime);
        if (GlowingImageController* current = controller(index)) {
            current->FadeUp(_rotationMin, _rotationMax, _fadingTime);
        }
        _debugIndex = static_cast<int>((index + 1) % count);
    }
    for (size_t i = 0; i < _glowingControllers.size() && i < _debugAlphas.size(); ++i) {
        const GlowingImageController* c = controller(i);
        _debugAlphas[i] = c && c->_image ? c->_image->alpha() : 0;
    }
}
