/*
 * Draws the swipe path as stretched sprites. Each selected block starts a line, the newest line
 * follows the pointer, and selecting the next block pins it there before another one starts.
 * LinesManager keeps the active lines in selection order and borrows them from a pool, while Line
 * turns a target point into an angle and a width. Awake has to build the pool before any line can
 * start.
 */
#include "game/core/LinesManager.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Input.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

ENGINE_REGISTER_COMPONENT(Line);
ENGINE_REGISTER_COMPONENT(LinesManager);

namespace {
constexpr float kRadToDeg = 57.29577951308232f;
}

void Line::InitStartTransform(engine::SceneObject* block) {
    engine::Vector3 position = block->transform()->localPosition();
    position.z = kLineZ;
    transform()->SetLocalPosition(position);
    SetWidth(0);
}

void Line::SetWidth(float width) {
    engine::SpriteRenderer* sprite = _lineSprite.Get();
    if (!sprite) return;
    const float scaleX = sprite->transform()->localScale().x;
    // The object's scale multiplies the sprite's size, so it is divided out: width 100 at scale
    // 0.5 needs size 200, which Width() reads back as 100. A zero scale gives size 0 instead of
    // dividing by zero.
    sprite->SetSize({scaleX != 0 ? width / scaleX : 0, sprite->size().y});
}

float Line::Width() const {
    const engine::SpriteRenderer* sprite = _lineSprite.Get();
    return sprite ? sprite->size().x * sprite->transform()->localScale().x : 0;
}

void Line::StretchToTouchPos() {
    engine::Camera* camera = engine::Camera::main();
    engine::Transform* parent = transform()->parent();
    if (!camera || !parent) return;
    const engine::Vector2 screen = engine::Input::pointerPosition();
    const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    engine::Vector3 local = parent->InverseTransformPoint(world);
    local.z = 0;
    stretchTo(local);
}

void Line::StretchToTransform(engine::SceneObject* target) {
    stretchTo(target->transform()->localPosition());
}

void Line::stretchTo(engine::Vector3 p) {
    const engine::Vector3 from = transform()->localPosition();
    const float dx = p.x - from.x, dy = p.y - from.y;
    // atan2 keeps the signs of both offsets, so every direction works: an offset of (30, 40) gives
    // about 53.13 degrees and width 50.
    transform()->SetLocalEulerAngles({0, 0, std::atan2(dy, dx) * kRadToDeg});
    SetWidth(std::sqrt(dx * dx + dy * dy));
}

void LinesManager::Awake() {
    if (engine::SceneObject* templ = lineTemplate.Get())
        linePool = std::make_unique<SimplePoolManager<Line>>(templ, transform(), kLinesInAdvance);
}

void LinesManager::ActivateNewLine(engine::SceneObject* block) {
    // Has to happen before the push below, while the previous line is still the last entry and so
    // the current one.
    if (Line* current = CurrentLine()) current->StretchToTransform(block);
    if (!linePool) return;
    Line* line = linePool->PoolInstantiate(transform());
    activatingLines.push_back(line);
    line->InitStartTransform(block);
}

void LinesManager::DeactivateLastLine() {
    if (activatingLines.empty()) return;
    Line* line = activatingLines.back().Get();
    // The entry goes even if its line no longer exists. The line before it becomes current and
    // follows the pointer at the next stretch call.
    activatingLines.pop_back();
    if (line && linePool) linePool->PoolDestroy(line);
}

void LinesManager::DeactivateAllLines() {
    for (const engine::Ref<Line>& line : activatingLines)
        if (line && linePool) linePool->PoolDestroy(line.Get());
    activatingLines.clear();
}

void LinesManager::Stretching_CurrentLine_ToTouchPos() {
    if (Line* current = CurrentLine()) current->StretchToTouchPos();
}
