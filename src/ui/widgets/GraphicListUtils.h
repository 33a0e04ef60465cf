#pragma once

#include "foundation/LogUtils.h"
#include "platform/engine/Math.h"
#include "platform/ui/Graphic.h"

namespace graphic_list_detail {

// The graphic an element of a list stands for: a pointer or anything that dereferences like one
// (engine::Ref, a smart pointer). Null when the element is missing.
template <class Element>
engine::Graphic* GraphicOf(const Element& element) {
    if constexpr (requires { element.Get(); }) {
        return element.Get();
    } else {
        return element ? &*element : nullptr;
    }
}

}  // namespace graphic_list_detail

// Colours every UI graphic of a list.
class GraphicListUtils {
public:
    // Sets the colour of every graphic of `list` (any range of graphic pointers or Refs), in order.
    // A missing element stops the walk with the caller-null exception; the graphics before it keep
    // their new colour. Returns the list.
    template <class TList>
    static TList& SetColor(TList& list, engine::Color colour) {
        for (const auto& element : list) {
            engine::Graphic* graphic = graphic_list_detail::GraphicOf(element);
            if (graphic == nullptr) throw LogUtils::CallerNullException("graphic", "SetColor");
            graphic->SetColor(colour);
        }
        return list;
    }
};

// Colours one UI graphic.
class GraphicListUtils2 {
public:
    // Sets the graphic's colour through its own setter and returns it; a missing graphic raises the
    // caller-null exception.
    template <class TGraphic>
    static TGraphic* SetColor(TGraphic* graphic, engine::Color colour) {
        if (graphic == nullptr) throw LogUtils::CallerNullException("graphic", "SetColor");
        graphic->SetColor(colour);
        return graphic;
    }
};
