#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/WorldDrawable.h"

namespace engine {

class Graphic;
class Renderer;
class RectTransform;

// The root of a UI tree. A root canvas sizes its own rectangle to the screen divided by its scale
// factor (from a CanvasScaler on the same object, else 1) and places it:
// - ScreenSpaceOverlay: world units are screen pixels (origin bottom-left); drawn over everything
//   else, canvases by sorting order, then hierarchy order.
// - ScreenSpaceCamera: in front of its camera at planeDistance, scaled so that it fills the camera's
//   view; drawn in the camera pass with the world's sprites (sorting order, then depth). Without a
//   world camera it uses the main camera; with no camera at all it behaves as an overlay.
// - WorldSpace: its rectangle is left as it is and drawn by the main camera.
// Graphics below are drawn in hierarchy order; canvas groups fade them and rect masks clip them. A
// canvas below another draws as part of it unless it overrides sorting.
class Canvas final : public Component, public WorldDrawable {
    ENGINE_TYPE_NAME(Canvas)

public:
    Canvas() { MarkKind(component_kind::kCanvas); }

public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    int sortingOrder() const override { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    Camera* worldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* camera);
    // World units in front of the camera, for ScreenSpaceCamera.
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance);
    // For a nested canvas: draw on its own, by its sorting order, instead of inside its parent.
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }

    // Design units per screen pixel's inverse: screen pixels per canvas unit.
    float scaleFactor() const { return scaleFactor_; }
    // The screen area the canvas covers, in pixels (the whole screen for screen-space canvases).
    Rect pixelRect() const;
    bool isRootCanvas() const;
    // The camera that draws it: the world camera, else the main camera; null for an overlay (and when
    // there is no camera at all).
    Camera* renderingCamera() const;
    // A screen point (pixels, bottom-left origin) in the canvas's world space.
    Vector2 ScreenToWorld(Vector2 screen) const;
    Vector2 WorldToScreen(Vector3 world) const;

    // Brings the root rectangle up to date with the screen, the scaler and the camera; does nothing
    // when nothing changed.
    void UpdateLayout();
    static void UpdateAll();

    // Root canvases and canvases that override sorting, enabled, in overlay drawing order.
    static std::vector<Canvas*> OverlayCanvases();
    // Every canvas that draws on its own (root or overriding), enabled.
    static std::vector<Canvas*> DrawingCanvases();

    // Draws the graphics below with `worldToPixels`.
    void DrawGraphics(Renderer& renderer, const Affine2D& worldToPixels);
    // The topmost raycast target under a screen point, honouring canvas groups and masks; null when
    // none.
    Graphic* Raycast(Vector2 screen) const;

    // WorldDrawable: the camera pass draws ScreenSpaceCamera and WorldSpace canvases.
    float depth() const override;
    void DrawWorld(Renderer& renderer, const Affine2D& worldToPixels) override;
    Camera* drawingCamera() const override { return drawsInCameraPass() ? renderingCamera() : nullptr; }
    bool hostsDrawablesBelow() const override { return true; }

    // For CanvasScaler: the factor changed.
    void SetScaleFactorFromScaler(float factor);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The nearest canvas above this one; null for a root canvas.
    const Canvas* parentCanvas() const;
    bool drawsInCameraPass() const;

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1;

    static constexpr std::pair<std::string_view, RenderMode> kRenderModeNames[] = {
        {"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
        {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
        {"WorldSpace", RenderMode::WorldSpace}};

    ENGINE_COMPONENT_FIELDS(Canvas, Component) {
        ENGINE_FIELD(renderMode_, "renderMode", field::Names(kRenderModeNames));
        ENGINE_FIELD(sortingOrder_, "sortingOrder");
        ENGINE_FIELD(planeDistance_, "planeDistance");
        ENGINE_FIELD(overrideSorting_, "overrideSorting");
        ENGINE_FIELD(worldCamera_, "worldCamera");
        ENGINE_COPIED(scaleFactor_);
    }
};

}  // namespace engine
