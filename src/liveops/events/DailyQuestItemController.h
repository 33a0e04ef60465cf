#pragma once

#include <cstdint>
#include <string>

#include "liveops/events/DailyQuestData.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextGraphic.h"
#include "ui/widgets/RoundedBarValueController.h"

// One row of the quest pop-up: the quest's icon, description, progress ("score/target" and a bar),
// reward, and its state: the claim button while it can be claimed, the grey button while it is open,
// the tick once paid. The claim button ("claim", tracked on DailyQuestView) claims the row's quest.
//
// Template settings: "iconRaw", "descriptionText", "defaultDescriptionTextColor", "textParamColor",
// "progressText", "progressValue", "rewardText", "claimButton", "claimGray", "tick".
class DailyQuestItemController : public engine::Component {
    ENGINE_TYPE_NAME(DailyQuestItemController)

public:
    // Draws the quest at that position of the current set.
    void Init(const DailyQuestSingleQuestData& singleQuestData, int32_t order012, bool isZeroSet);
    // The description with every "{N}" replaced by n and every "{X}" by x, each in the parameter
    // colour, all in the description colour. Both replacements are shown as written, never as markup.
    void SetDescriptionText(const std::string& text, const std::string& n, const std::string& x);
    int32_t QuestOrder() const { return _questOrder; }

protected:
    void Awake() override;

private:
    engine::Ref<engine::Image> _iconRaw;
    engine::Ref<engine::TextGraphic> _descriptionText;
    engine::Color _defaultDescriptionTextColor = engine::Color(0.18f, 0.23f, 0.35f, 1);
    engine::Color _textParamColor = engine::Color(1, 0.54f, 0.42f, 1);
    engine::Ref<engine::TextGraphic> _progressText;
    engine::Ref<RoundedBarValueController> _progressValue;
    engine::Ref<engine::TextGraphic> _rewardText;
    engine::Ref<engine::Button> _claimButton;
    engine::Ref<engine::SceneObject> _claimGray;
    engine::Ref<engine::SceneObject> _tick;
    int32_t _questOrder = 0;

    ENGINE_COMPONENT_FIELDS(DailyQuestItemController, engine::Component) {
        ENGINE_FIELD(_iconRaw, "iconRaw");
        ENGINE_FIELD(_descriptionText, "descriptionText");
        ENGINE_FIELD(_defaultDescriptionTextColor, "defaultDescriptionTextColor");
        ENGINE_FIELD(_textParamColor, "textParamColor");
        ENGINE_FIELD(_progressText, "progressText");
        ENGINE_FIELD(_progressValue, "progressValue");
        ENGINE_FIELD(_rewardText, "rewardText");
        ENGINE_FIELD(_claimButton, "claimButton");
        ENGINE_FIELD(_claimGray, "claimGray");
        ENGINE_FIELD(_tick, "tick");
        ENGINE_COPIED(_questOrder);
    }
};
