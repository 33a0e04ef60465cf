#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/widgets/ChangableRectContent.h"

namespace engine {}  // namespace engine

// One legend line of a daily level's board: a row of blocks as long as the longest answer, the first
// ones lit for this line's word length, and the points such a word scores.
//
// Template settings: "blocks" (objects), "blockImages" (images, one per block), "text" (rich label),
// "refreshing" (the layout refitted after a change), "litColor", "unlitColor".
class DCTutorialLineController : public engine::Component {
    ENGINE_TYPE_NAME(DCTutorialLineController)

public:
    // Shows the first `shown` blocks, lights the images of the first `lit`, and writes "= <score> Points".
    void Init(int32_t shown, int32_t lit, int32_t score);

private:
    std::vector<engine::Ref<engine::SceneObject>> _blocks;
    std::vector<engine::Ref<engine::Image>> _blockImages;
    engine::Ref<engine::Label> _text;
    engine::Ref<ChangableRectContent> _refreshing;
    engine::Color _litColor = engine::Color::white();
    engine::Color _unlitColor{1, 1, 1, 0.35f};

    ENGINE_COMPONENT_FIELDS(DCTutorialLineController, engine::Component) {
        ENGINE_FIELD(_blocks, "blocks");
        ENGINE_FIELD(_blockImages, "blockImages");
        ENGINE_FIELD(_text, "text");
        ENGINE_FIELD(_refreshing, "refreshing");
        ENGINE_FIELD(_litColor, "litColor");
        ENGINE_FIELD(_unlitColor, "unlitColor");
    }
};
