#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/widgets/SimplePoolManager.h"

namespace engine {}

// One swipe line: a sprite whose drawn width is the line's length. The line's origin is its start point
// and its x axis points along it (the sprite's pivot sits on its left edge).
//
// Template setting: "lineSprite" (the sprite renderer).
class Line : public engine::Component {
    ENGINE_TYPE_NAME(Line)

public:
    // Lines lie this far behind the letter blocks, in the wheel's local z.
    static constexpr float kLineZ = 50;

    // Starts the line at the block: its local position is the block's with z = kLineZ, width 0.
    void InitStartTransform(engine::SceneObject* block);
    // The sprite's drawn width = width / the x scale of the sprite's own object; its height is kept.
    void SetWidth(float width);
    // Stretches to the pointer: its screen position through the main camera into the parent's space.
    void StretchToTouchPos();
    void StretchToTransform(engine::SceneObject* target);
    // Turns about z towards p and takes the distance as width (both points taken at z = 0).
    void stretchTo(engine::Vector3 p);

    float Width() const;

private:
    engine::Ref<engine::SpriteRenderer> _lineSprite;

    ENGINE_COMPONENT_FIELDS(Line, engine::Component) { ENGINE_FIELD(_lineSprite, "lineSprite"); }
};

// The wheel's swipe lines: one from each selected block to the next and one from the last selected
// block to the finger (the current line, the last of activatingLines). Lines come from a pool of 10 made
// when the manager wakes, grown on demand, under the manager's own object, which shares the blocks'
// coordinate frame.
//
// Template setting: "lineTemplate" (an object with a Line, usually an inactive child).
class LinesManager : public engine::Component {
    ENGINE_TYPE_NAME(LinesManager)

public:
    static constexpr int kLinesInAdvance = 10;

    // Fixes the current line, if any, at the block, and starts a new current line there.
    void ActivateNewLine(engine::SceneObject* block);
    // Returns the last line to the pool.
    void DeactivateLastLine();
    void DeactivateAllLines();
    void Stretching_CurrentLine_ToTouchPos();

    const std::vector<engine::Ref<Line>>& ActivatingLines() const { return activatingLines; }
    // The current line (the one following the finger); null when none.
    Line* CurrentLine() const { return activatingLines.empty() ? nullptr : activatingLines.back().Get(); }
    // Lines waiting in the pool.
    int32_t WaitingLines() const { return linePool ? linePool->DeactiveCount() : 0; }

protected:
    void Awake() override;

private:
    engine::Ref<engine::SceneObject> lineTemplate;
    std::unique_ptr<SimplePoolManager<Line>> linePool;
    std::vector<engine::Ref<Line>> activatingLines;

    ENGINE_COMPONENT_FIELDS(LinesManager, engine::Component) { ENGINE_FIELD(lineTemplate, "lineTemplate"); }
};
