#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RawImage.h"
#include "ui/widgets/TagAnimController.h"

namespace engine {}

// The weekly-event token on a board block: the running event's downloaded token icon, or for the
// whack-a-mole events an animated mole (gold or normal, summer or not).
//
// Template settings: "tag" (the icon; its own picture stays when the event has none downloaded), "mole",
// "goldMole", "moleSummer", "goldMoleSummer".
class BlockWeeklyTagController : public engine::Component {
    ENGINE_TYPE_NAME(BlockWeeklyTagController)

public:
    // Shows the marker the running weekly event calls for.
    void Init(bool haveGoldTag);
    // Hides all five markers.
    void reset();

private:
    engine::Ref<engine::RawImage> _tag;
    engine::Ref<TagAnimController> _mole;
    engine::Ref<TagAnimController> _goldMole;
    engine::Ref<TagAnimController> _moleSummer;
    engine::Ref<TagAnimController> _goldMoleSummer;

    ENGINE_COMPONENT_FIELDS(BlockWeeklyTagController, engine::Component) {
        ENGINE_FIELD(_tag, "tag");
        ENGINE_FIELD(_mole, "mole");
        ENGINE_FIELD(_goldMole, "goldMole");
        ENGINE_FIELD(_moleSummer, "moleSummer");
        ENGINE_FIELD(_goldMoleSummer, "goldMoleSummer");
    }
};
