#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/RectTransform.h"

namespace engine {
class Canvas;
class Component;
class SceneObject;
class Transform;
}  // namespace engine

// Chainable operations on UI rectangles and measurements of them, in design units and in world units.
// Every setter returns the rectangle it received. A null rectangle (or canvas) raises LogUtils'
// caller-null exception ("Calling RectTransform.SetLeft() but RectTransform is null."), except where
// an operation says otherwise.
//
// Terms: a rectangle's real width is its size delta x plus its anchor span width (anchorSizeWidth),
// likewise its real height. World measurements go through the rectangle's canvas (GetCanvas); a
// rectangle with no canvas above it is measured as if its units were world units.
//
// Operations that would divide by a zero width, height or canvas size (ApplySafeArea in ScreenUtils,
// the Fit family, SetAnchorToCurrentSize, SetAnchorToMiddle) leave the rectangle as it is; the pure
// measurements give the floating-point result (infinity or not-a-number). Main thread only.
class RectUtils {
public:
    using Rect = engine::RectTransform;

    // ---- conversions and tests ----

    // The transform as a UI rectangle; null for null. Raises GeneralException "Cannot cast transform
    // to UIRect(), object: " + the object's name (+ the logging facade's stack trace) for a transform
    // that is not a UI rectangle.
    static Rect* UIRect(engine::Transform* transform);
    // The rectangle of the component's (the object's) transform. Raises GeneralException
    // "Component to get UIRect from is null" ("SceneObject to get UIRect from is null") for null.
    static Rect* UIRect(engine::Component* component);
    static Rect* UIRect(engine::SceneObject* sceneObject);
    // A canvas's own rectangle.
    static Rect* UIRect(engine::Canvas* canvas);
    // UIRect(component), or null instead of any error.
    static Rect* TryUIRect(engine::Component* component);
    // False for null.
    static bool IsUIRect(const engine::Transform* transform);
    // The first canvas on the rectangle or, walking up, on its ancestors (active or not); null when
    // there is none.
    static engine::Canvas* GetCanvas(const Rect* rect);
    // Both offsets are the zero vector (within a squared distance of 1e-10); false for null.
    static bool IsZero(const Rect* rect);
    // False without a UI rectangle parent; true when the parent fills its own parent exactly (zero
    // offsets, anchors (0, 0) and (1, 1)); otherwise whether the parent carries a canvas.
    static bool CanDebugSafeArea(const Rect* rect);
    // The anchors differ on that axis (exact comparison).
    static bool IsStretchingWidth(const Rect* rect);
    static bool IsStretchingHeight(const Rect* rect);

    // ---- offsets, size delta and pivot ----

    // Offset min x, offset min y, minus offset max x, minus offset max y.
    static Rect* SetLeft(Rect* rect, float left);
    static Rect* SetBottom(Rect* rect, float bottom);
    static Rect* SetRight(Rect* rect, float right);
    static Rect* SetTop(Rect* rect, float top);
    static float GetLeft(const Rect* rect);
    static float GetRight(const Rect* rect);
    static float GetTop(const Rect* rect);
    static float GetBottom(const Rect* rect);
    // All four offsets 0.
    static Rect* Zero(Rect* rect);
    static Rect* SetSizeDelta(Rect* rect, float x, float y);
    static Rect* SetSizeDeltaX(Rect* rect, float x);
    static Rect* SetSizeDeltaY(Rect* rect, float y);
    static Rect* SetWidth(Rect* rect, float x) { return SetSizeDeltaX(rect, x); }
    static Rect* SetHeight(Rect* rect, float y) { return SetSizeDeltaY(rect, y); }
    static Rect* SetPivotLeft(Rect* rect) { return SetPivotX(rect, 0); }
    static Rect* SetPivotCenterX(Rect* rect) { return SetPivotX(rect, 0.5f); }
    static Rect* SetPivotRight(Rect* rect) { return SetPivotX(rect, 1); }
    static Rect* SetPivotBottom(Rect* rect) { return SetPivotY(rect, 0); }
    static Rect* SetPivotCenterY(Rect* rect) { return SetPivotY(rect, 0.5f); }
    static Rect* SetPivotTop(Rect* rect) { return SetPivotY(rect, 1); }
    static Rect* SetPivot(Rect* rect, float pivotX, float pivotY);
    static Rect* SetPivotX(Rect* rect, float x);
    static Rect* SetPivotY(Rect* rect, float y);

    // ---- anchors (min and max together; the other axis is kept) ----

    static Rect* SetAnchorCenter(Rect* rect) { return SetAnchor(rect, 0.5f, 0.5f); }
    static Rect* SetAnchorLeft(Rect* rect) { return SetAnchorX(rect, 0); }
    static Rect* SetAnchorCenterX(Rect* rect) { return SetAnchorX(rect, 0.5f); }
    static Rect* SetAnchorRight(Rect* rect) { return SetAnchorX(rect, 1); }
    static Rect* SetAnchorBottom(Rect* rect) { return SetAnchorY(rect, 0); }
    static Rect* SetAnchorCenterY(Rect* rect) { return SetAnchorY(rect, 0.5f); }
    static Rect* SetAnchorTop(Rect* rect) { return SetAnchorY(rect, 1); }
    static Rect* SetAnchorX(Rect* rect, float xPercent) { return SetAnchorX(rect, xPercent, xPercent); }
    static Rect* SetAnchorY(Rect* rect, float yPercent) { return SetAnchorY(rect, yPercent, yPercent); }
    static Rect* SetAnchor(Rect* rect, float xPercent, float yPercent);
    static Rect* SetAnchorX(Rect* rect, float xMin, float xMax);
    static Rect* SetAnchorY(Rect* rect, float yMin, float yMax);
    // Anchors x from 0 to 1; with the insets, then SetLeft(left) and SetRight(right).
    static Rect* SetAnchorHorizontalFullStrech(Rect* rect) { return SetAnchorX(rect, 0, 1); }
    static Rect* SetAnchorHorizontalFullStrech(Rect* rect, float left, float right);
    // Anchors y from 0 to 1; with the insets, then SetTop(top) and SetBottom(bottom).
    static Rect* SetAnchorVerticalFullStrech(Rect* rect) { return SetAnchorY(rect, 0, 1); }
    static Rect* SetAnchorVerticalFullStrech(Rect* rect, float top, float bottom);

    // ---- anchored position ----

    static Rect* SetAnchoredPositionX(Rect* rect, float x);
    static Rect* SetAnchoredPositionY(Rect* rect, float y);
    static Rect* SetAnchoredPosition(Rect* rect, engine::Vector2 position);
    static Rect* SetAnchoredPosition(Rect* rect, float x, float y);
    // Adds to the anchored position.
    static Rect* TranslateAnchoredPosition(Rect* rect, float x, float y);
    static Rect* TranslateAnchoredPositionX(Rect* rect, float x);
    static Rect* TranslateAnchoredPositionY(Rect* rect, float y);
    // Sets the anchored position to the vector: it does not add (callers rely on that).
    static Rect* TranslateAnchoredPosition(Rect* rect, engine::Vector2 position);

    // ---- whole-rectangle operations ----

    // Anchors (0, 0) to (1, 1), local scale 1, every offset 0.
    static void SetFullParentCanvas(Rect* rect);
    // Local scale (±1, ±1, 1), keeping the signs of x and y.
    static void OneScale(engine::Transform* transform);
    // Folds the local scale into the size: size delta = scale x real size on each axis, then scale 1.
    static void ToOneScale(Rect* rect);
    // Anchors to the rectangle's present world extent within its parent's, then OneScale and zero
    // offsets: it stays where it is and stretches with its parent from then on. Unchanged when the
    // parent is not a UI rectangle or has no world width or height.
    static void SetAnchorToCurrentSize(Rect* rect);
    // Both anchors at the centre of that extent, anchored position 0, OneScale, and a size delta of
    // the real size times the old scale's magnitude. Unchanged in the same cases.
    static void SetAnchorToMiddle(Rect* rect);

    // ---- measurements ----

    // Real width and height: size delta plus the anchor span.
    static float RectSizeWidth(const Rect* rect);
    static float RectSizeHeight(const Rect* rect);
    // 1 for a rectangle that carries a canvas; otherwise the parent's width (its canvas's size delta
    // when it carries one, else its real width when it is a UI rectangle, else 1; 1 with no parent)
    // times the anchor span.
    static float anchorSizeWidth(const Rect* rect);
    static float anchorSizeHeight(const Rect* rect);
    static float SizeDeltaX(const engine::Canvas* canvas);
    static float SizeDeltaY(const engine::Canvas* canvas);
    static float LossyScaleX(const engine::Canvas* canvas);
    static float LossyScaleY(const engine::Canvas* canvas);
    // The rectangle's lossy scale over its canvas's (1 with no canvas).
    static float RectLossyScaleX(const Rect* rect);
    static float RectLossyScaleY(const Rect* rect);
    // Half the world width (height) the canvas shows: its camera's orthographic size times the aspect
    // (without it for the height) for a canvas drawn by a camera; half its size delta for an overlay;
    // the main camera's for a world-space canvas, or for none.
    static float RightScreenAsWorldPosition(const engine::Canvas* canvas);
    static float TopScreenAsWorldPosition(const engine::Canvas* canvas);
    static float LeftScreenAsWorldPosition(const engine::Canvas* canvas) {
        return -RightScreenAsWorldPosition(canvas);
    }
    static float BotScreenAsWorldPosition(const engine::Canvas* canvas) {
        return -TopScreenAsWorldPosition(canvas);
    }
    static float CanvasWorldWidth(const engine::Canvas* canvas) {
        return 2 * RightScreenAsWorldPosition(canvas);
    }
    static float CanvasWorldHeight(const engine::Canvas* canvas) {
        return 2 * TopScreenAsWorldPosition(canvas);
    }
    // World units per design unit of the canvas (1 for none).
    static float WidthSizeToWorldFactor(const engine::Canvas* canvas);
    static float HeightSizeToWorldFactor(const engine::Canvas* canvas);
    // The rectangle's size in world units, through its own canvas.
    static float RectWorldWidth(const Rect* rect);
    static float RectWorldHeight(const Rect* rect);
    // World x (y) of the rectangle's position, minus (plus) half its world width (height).
    static float LeftWorldPosition(const Rect* rect);
    static float RightWorldPosition(const Rect* rect);
    static float BottomWorldPosition(const Rect* rect);
    static float TopWorldPosition(const Rect* rect);
    // The rectangle's left (right) world edge from its parent's left edge, over the parent's world
    // width; the top (bottom) edge from the parent's bottom edge over its world height. The parent
    // must be a UI rectangle.
    static float GetAnchorLeftToCurrentRealSizePosition(const Rect* rect);
    static float GetAnchorRightToCurrentRealSizePosition(const Rect* rect);
    static float GetAnchorTopToCurrentRealSizePosition(const Rect* rect);
    static float GetAnchorBottomToCurrentRealSizePosition(const Rect* rect);

    // ---- fitting (uniform local scale) ----

    // Scale = min(target real width / current real width, maxScale); unchanged for a current width of
    // 0. FitHeight likewise; Fit takes the smallest of both ratios and maxScale, unchanged when either
    // current size is 0.
    static void FitWidth(Rect* currentRect, const Rect* parentTarget, float maxScale);
    static void FitHeight(Rect* currentRect, const Rect* parentTarget, float maxScale);
    static void Fit(Rect* currentRect, const Rect* parentTarget, float maxScale);
    // The ratios alone, target over current.
    static float _widthScale(const Rect* current, const Rect* parent);
    static float _heightScale(const Rect* current, const Rect* parent);
};
