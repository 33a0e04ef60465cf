/*
 * Lays out root canvases against the screen or their camera, then draws their graphics and finds
 * the graphic under a pointer. Enabled canvases sit in a list kept in the engine context; layout
 * runs over that list before each update and again from the display's UI pass. Overlay canvases
 * are drawn from that pass in sorted order, while canvases with a camera are drawn through
 * DrawWorld. Drawing and hit testing share one hierarchy walk, so both see the same order, group
 * state and masks, and the last graphic hit is the topmost.
 */
#include "platform/ui/Canvas.h"
#include "platform/engine/ComponentRegistry.h"

#include <algorithm>

#include "platform/engine/EngineContext.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "platform/render/Display.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"

namespace engine {

namespace {

// The display draws the overlay canvases over its camera pass, after laying every canvas out.
[[maybe_unused]] const bool kDrawnByTheDisplay = [] {
    // The constant exists for its initializer, which hands the display two callbacks: one for
    // layout, one for drawing. OverlayCanvases returns ascending order, so later canvases paint
    // over earlier ones.
    Display::SetUiPass({[] { Canvas::UpdateAll(); },
                        [](Renderer& renderer, const Affine2D& screenToPixels) {
                            for (Canvas* canvas : Canvas::OverlayCanvases())
                                canvas->DrawGraphics(renderer, screenToPixels);
                        }});
    return true;
}();

struct EnabledCanvases {
    std::vector<Canvas*> list;
};

std::vector<Canvas*>& Canvases() {
    return EngineContext::Store<EnabledCanvases>().list;
}

// Sibling indices from the root down, so that canvases compare in hierarchy order.
std::vector<int> HierarchyKey(const SceneObject* object) {
    std::vector<int> key;
    for (; object; object = object->parent()) key.push_back(object->siblingIndex());
    std::reverse(key.begin(), key.end());
    return key;
}

// The walk that drawing and pointer hits share: every active object below the canvas in hierarchy
// order, with the opacity and interaction of its groups and the masks above it.
struct WalkState {
    float alpha = 1;
    bool blocksRaycasts = true;
    std::vector<const RectMask*> masks;
    std::optional<PixelRect> clip;
};

// The state is taken by value, so what one object's groups and mask change reaches its descendants
// but not its siblings. `worldToPixels` may be null when the caller needs no pixel clip; `masks`
// is filled either way.
template <class Visit>
void Walk(const SceneObject* object, WalkState state, const Affine2D* worldToPixels, bool root,
          Visit& visit) {
    if (!object->activeInHierarchy()) return;
    const int count = object->componentCount();
    const RectMask* mask = nullptr;
    bool anyGraphic = false;
    // Groups apply to the graphics of their own object too, wherever they sit among its components.
    for (int i = 0; i < count; ++i) {
        Component* c = object->componentAt(i);
        const uint8_t kinds = c->kinds();
        if (kinds == 0 || !c->enabled()) continue;
        if (kinds & component_kind::kCanvasGroup) {
            const auto* group = static_cast<const CanvasGroup*>(c);
            // Nested alphas multiply: 0.4 inside a parent at 0.5 gives 0.2, but stays 0.4 when the
            // group ignores its parents.
            state.alpha = (group->ignoreParentGroups() ? 1.0f : state.alpha) * group->alpha();
            state.blocksRaycasts =
                (group->ignoreParentGroups() || state.blocksRaycasts) && group->blocksRaycasts();
        } else if (kinds & component_kind::kGraphic) {
            anyGraphic = true;
        } else if (kinds & component_kind::kRectMask) {
            mask = static_cast<const RectMask*>(c);
        } else if ((kinds & component_kind::kCanvas) && !root &&
                   static_cast<const Canvas*>(c)->overrideSorting()) {
            // Returning from the first loop, before any visit, leaves out this object's own
            // graphics and its whole subtree. The root is exempt, or an overriding canvas could
            // not draw itself.
            return;  // drawn on its own
        }
    }
    for (int i = 0; anyGraphic && i < count; ++i) {
        Component* c = object->componentAt(i);
        if ((c->kinds() & component_kind::kGraphic) && c->enabled()) visit(static_cast<Graphic*>(c), state);
    }
    // The mask is added after this object's own graphics were visited, so it clips the objects
    // below but not the graphics beside it.
    if (mask) {
        state.masks.push_back(mask);
        if (worldToPixels) {
            const PixelRect r = mask->PixelClip(*worldToPixels);
            // Nested masks narrow the clip to the area they share.
            state.clip = state.clip ? PixelRect::Intersect(*state.clip, r) : r;
        }
    }
    const int children = object->childCount();
    for (int i = 0; i < children; ++i) Walk(object->GetChild(i), state, worldToPixels, false, visit);
}

// Opacity and raycast blocking that the groups above a canvas that draws on its own pass down.
WalkState InheritedState(const SceneObject* object) {
    // Starts at the parent because Walk applies the groups on the canvas's own object; starting at
    // the object would count its alpha twice. Masks and clip stay empty here.
    WalkState state;
    for (const SceneObject* o = object->parent(); o; o = o->parent()) {
        if (auto* group = o->GetComponent<CanvasGroup>(); group && group->enabled()) {
            state.alpha *= group->alpha();
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
            // The ignoring group's own values are already included; only those above it are cut
            // off.
            if (group->ignoreParentGroups()) break;
        }
    }
    return state;
}

}  // namespace

void Canvas::OnEnable() {
    Canvases().push_back(this);
    RegisterDrawable();
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // Before input routing, so that hits use this frame's layout.
        FrameLoop::AddHook(
            FramePhase::BeforeUpdate, [] { UpdateAll(); }, -1000);
    }
    // Sizes the canvas at once rather than leaving it stale until the next layout hook.
    UpdateLayout();
}

void Canvas::OnDisable() {
    std::erase(Canvases(), this);
    UnregisterDrawable();
}

void Canvas::SetRenderMode(RenderMode mode) {
    if (mode == renderMode_) return;
    renderMode_ = mode;
    UpdateLayout();
}

void Canvas::SetWorldCamera(Camera* camera) {
    if (camera == worldCamera_.Get()) return;
    worldCamera_ = camera;
    UpdateLayout();
}

void Canvas::SetPlaneDistance(float distance) {
    if (distance == planeDistance_) return;
    planeDistance_ = distance;
    UpdateLayout();
}

void Canvas::SetScaleFactorFromScaler(float factor) {
    // UpdateLayout divides by the factor, so zero and negative values are dropped.
    if (factor <= 0 || factor == scaleFactor_) return;
    scaleFactor_ = factor;
    UpdateLayout();
}

const Canvas* Canvas::parentCanvas() const {
    const SceneObject* parent = sceneObject()->parent();
    return parent ? parent->GetComponentInParent<Canvas>() : nullptr;
}

bool Canvas::isRootCanvas() const {
    return !parentCanvas();
}

Camera* Canvas::renderingCamera() const {
    switch (renderMode_) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
        case RenderMode::WorldSpace:
            return worldCamera_ ? worldCamera_.Get() : Camera::main();
    }
    return nullptr;
}

bool Canvas::drawsInCameraPass() const {
    // A nested canvas follows the canvas above it, even when it overrides sorting; its own render
    // mode is not consulted.
    if (const Canvas* parent = parentCanvas()) return parent->drawsInCameraPass();
    return renderingCamera() != nullptr;
}

Rect Canvas::pixelRect() const {
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Vector2 Canvas::ScreenToWorld(Vector2 screen) const {
    if (const Canvas* parent = parentCanvas()) return parent->ScreenToWorld(screen);
    const Camera* camera = renderingCamera();
    // Without a camera one world unit is one pixel, so the point passes through unchanged.
    return camera ? camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0)).xy() : screen;
}

Vector2 Canvas::WorldToScreen(Vector3 world) const {
    if (const Canvas* parent = parentCanvas()) return parent->WorldToScreen(world);
    const Camera* camera = renderingCamera();
    return camera ? camera->WorldToScreenPoint(world).xy() : world.xy();
}

void Canvas::UpdateLayout() {
    // Nested and world-space canvases keep the rectangle they were given.
    if (!sceneObject() || !isRootCanvas() || renderMode_ == RenderMode::WorldSpace) return;
    RectTransform* rect = sceneObject()->rectTransform();
    if (!rect) rect = sceneObject()->EnsureRectTransform();
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        scaleFactor_ = scaler->scaleFactor();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // A 1920x1080 screen at factor 2 gives a 960x540 rectangle, which the scale of 2 stretches
    // back over the screen, centred at (960, 540).
    const Vector2 size{w / scaleFactor_, h / scaleFactor_};
    Vector3 position{w * 0.5f, h * 0.5f, 0};
    float scale = scaleFactor_;
    if (const Camera* camera = renderingCamera()) {
        const Vector3 eye = camera->transform()->position();
        position = {eye.x, eye.y, eye.z + planeDistance_};
        // Converts the pixel scale to world units: at 0.01 units per pixel and factor 2 the scale
        // is 0.02, so 960 canvas units span 19.2 world units, the width of 1920 pixels.
        scale = scaleFactor_ * camera->WorldUnitsPerPixel();
    }
    // Each setter runs only on a difference, so the repeated calls per frame leave an unchanged
    // transform untouched.
    if (rect->anchorMin() != Vector2(0.5f, 0.5f)) rect->SetAnchorMin({0.5f, 0.5f});
    if (rect->anchorMax() != Vector2(0.5f, 0.5f)) rect->SetAnchorMax({0.5f, 0.5f});
    if (rect->pivot() != Vector2(0.5f, 0.5f)) rect->SetPivot({0.5f, 0.5f});
    if (rect->sizeDelta() != size) rect->SetSizeDelta(size);
    if (rect->localScale() != Vector3(scale, scale, scale)) rect->SetLocalScale({scale, scale, scale});
    if (rect->localPosition() != position) rect->SetLocalPosition(position);
}

void Canvas::UpdateAll() {
    // Iterates over a copy, so a canvas that is enabled or disabled during layout cannot
    // invalidate the loop.
    for (Canvas* canvas : std::vector<Canvas*>(Canvases())) canvas->UpdateLayout();
}

std::vector<Canvas*> Canvas::DrawingCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : Canvases()) {
        if (c->isRootCanvas() || c->overrideSorting()) out.push_back(c);
    }
    return out;
}

std::vector<Canvas*> Canvas::OverlayCanvases() {
    std::vector<std::pair<Canvas*, std::vector<int>>> keyed;
    for (Canvas* c : DrawingCanvases()) {
        if (!c->drawsInCameraPass()) keyed.emplace_back(c, HierarchyKey(c->sceneObject()));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first->sortingOrder() != b.first->sortingOrder())
            return a.first->sortingOrder() < b.first->sortingOrder();
        // Keys compare element by element and a prefix sorts first: a canvas at {0, 2} draws
        // before one nested at {0, 2, 1}, which therefore appears on top.
        return a.second < b.second;
    });
    std::vector<Canvas*> out;
    for (auto& [c, key] : keyed) out.push_back(c);
    return out;
}

float Canvas::depth() const {
    if (renderMode_ == RenderMode::ScreenSpaceCamera) {
        // Matches the z that UpdateLayout gives the canvas; with no camera the transform's own z
        // is used.
        if (const Camera* camera = renderingCamera())
            return camera->transform()->position().z + planeDistance_;
    }
    return transform()->position().z;
}

void Canvas::DrawWorld(Renderer& renderer, const Affine2D& worldToPixels) {
    // Every enabled canvas registers as a drawable, so this filters out overlays, which the
    // display's pass draws, and nested canvases that their parent's walk already covers.
    if (drawsInCameraPass() && (isRootCanvas() || overrideSorting())) DrawGraphics(renderer, worldToPixels);
}

void Canvas::DrawGraphics(Renderer& renderer, const Affine2D& worldToPixels) {
    std::optional<PixelRect> current;
    // `current` starts empty, which also means "no clip"; the flag forces the first SetClip, so a
    // clip left on the renderer by earlier drawing is replaced.
    bool clipSet = false;
    auto visit = [&](Graphic* g, const WalkState& state) {
        const std::optional<PixelRect> clip = g->maskable() ? state.clip : std::nullopt;
        if (!clipSet || clip != current) {
            renderer.SetClip(clip);
            current = clip;
            clipSet = true;
        }
        g->Draw({&renderer, worldToPixels, state.alpha, clip});
    };
    Walk(sceneObject(), InheritedState(sceneObject()), &worldToPixels, true, visit);
    // Removes the last graphic's clip so that it does not cut off whatever is drawn next.
    renderer.SetClip(std::nullopt);
}

Graphic* Canvas::Raycast(Vector2 screen) const {
    const Vector2 world = ScreenToWorld(screen);
    Graphic* top = nullptr;
    auto visit = [&](Graphic* g, const WalkState& state) {
        if (!g->raycastTarget() || !state.blocksRaycasts || !g->HitsWorldPoint(world)) return;
        for (const RectMask* mask : state.masks) {
            if (!mask->Contains(world)) return;
        }
        // Later visits overwrite earlier ones: the walk runs in drawing order, so the final hit is
        // the one drawn on top.
        top = g;
    };
    Walk(sceneObject(), InheritedState(sceneObject()), nullptr, true, visit);
    return top;
}

ENGINE_REGISTER_COMPONENT(Canvas);

}  // namespace engine
