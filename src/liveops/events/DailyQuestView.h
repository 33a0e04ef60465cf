#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/PairList.h"
#include "liveops/events/DailyQuestData.h"
#include "liveops/events/DailyQuestItemController.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "ui/framework/PopUpView.h"

// How a quest type is shown: its description, with "{N}" for the target and "{X}" for the type's
// parameter, and one icon per position 0, 1, 2.
struct DailyQuestViewInfo {
    std::string DescriptionText;
    std::vector<std::shared_ptr<engine::Sprite>> Icons;
};

// The quest pop-up's base (template "DailyQuestView"); the game's DailyQuestView draws it.
class BaseDailyQuestView : public PopUpView<BaseDailyQuestView> {
    ENGINE_TYPE_NAME(BaseDailyQuestView)
};

// The quest pop-up: one row per quest of the current set, redrawn from the record at every opening; the
// close button ("close") and every row's claim button go to DailyQuest.
//
// Template settings (beside the pop-up's "setting"): "closeButton", "questItemControllers" (the rows,
// by position), "questViewInfos": { type id: {"description": text, "icons": [sprite, ...]} }.
class DailyQuestView : public BaseDailyQuestView {
    ENGINE_TYPE_NAME(DailyQuestView)

public:
    static DailyQuestView* Instance() {
        return dynamic_cast<DailyQuestView*>(BaseDailyQuestView::Instance().get());
    }

    // Pairs the rows with the quests by position (as many as the shorter list) and draws each.
    void Init(const std::vector<DailyQuestSingleQuestData>& questSet, bool isZeroSet);
    // The type's icon at that position; null when the type or the position has none.
    std::shared_ptr<engine::Sprite> GetQuestIconTextureAsset(const std::string& typeId,
                                                             int32_t order012) const;
    // The type's description; the type id itself when it has none.
    std::string GetQuestDescription(const std::string& typeId) const;
    const std::vector<engine::Ref<DailyQuestItemController>>& Rows() const { return _questItemControllers; }

    void AwakeByUIManager() override;

private:
    bool readViewInfos(const engine::TemplateProps& props, std::string_view key,
                       PairList<std::string, DailyQuestViewInfo>& out);

    engine::Ref<engine::Button> _closeButton;
    std::vector<engine::Ref<DailyQuestItemController>> _questItemControllers;
    PairList<std::string, DailyQuestViewInfo> _questViewInfos;

    ENGINE_COMPONENT_FIELDS(DailyQuestView, BaseDailyQuestView) {
        ENGINE_FIELD(_closeButton, "closeButton");
        ENGINE_FIELD(_questItemControllers, "questItemControllers");
        ENGINE_FIELD(_questViewInfos, "questViewInfos",
                     engine::field::ReadWith(&DailyQuestView::readViewInfos));
    }
};
