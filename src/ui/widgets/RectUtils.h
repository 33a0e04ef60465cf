#pragma once

namespace engine {
class RectTransform;
}

// Operations on UI rectangles. Main thread only.
class RectUtils {
public:
    // Stretches the rectangle over its parent: anchors (0, 0) to (1, 1), every offset 0, scale 1.
    static engine::RectTransform* SetFullParentCanvas(engine::RectTransform* rect);
};
