/*
 * Reads how each quest type looks from the template and lays the current set out over the rows.
 * Init hands every row its quest, and the row then comes back through Instance() for its icon and
 * description, so the view infos must be loaded before Init runs.
 */
#include "liveops/events/DailyQuestView.h"

#include "liveops/events/DailyQuest.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Resources.h"
#include "ui/widgets/ButtonUtils.h"

ENGINE_REGISTER_COMPONENT(DailyQuestView);

// False means the key is missing or is not an object, and `out` is then left as it was. It is
// emptied only once the value's shape is known to be right.
bool DailyQuestView::readViewInfos(const engine::TemplateProps& props, std::string_view key,
                                   PairList<std::string, DailyQuestViewInfo>& out) {
    const engine::Json* infos = props.Raw(key);
    if (!infos) return false;
    if (!infos->is_object()) {
        props.Error(key, "expected an object of quest types, got " + infos->dump());
        return false;
    }
    out = {};
    for (const auto& [typeId, record] : infos->items()) {
        DailyQuestViewInfo info;
        engine::TemplateProps fields = props.Nested(record, std::string(key) + "." + typeId);
        fields.Read("description", info.DescriptionText);
        std::vector<std::string> icons;
        fields.Read("icons", icons);
        for (std::string path : icons) {
            // A bare name is looked up under "sprites/": "word" becomes "sprites/word", while
            // "ui/word" is used as written.
            if (path.find('/') == std::string::npos) path = "sprites/" + path;
            auto sprite = engine::Resources::Load<engine::Sprite>(path);
            if (!sprite) fields.Error("icons", "no Sprite at \"" + path + "\"");
            // A sprite that failed to load is still added as null, because icons are found by
            // position: if the second of three is missing, the third must stay at index 2.
            info.Icons.push_back(std::move(sprite));
        }
        // Has to follow the reads above, or "description" and "icons" would themselves count as
        // unread.
        fields.ReportUnreadKeys();
        out.Put(typeId, std::move(info));
    }
    return true;
}

void DailyQuestView::AwakeByUIManager() {
    if (_closeButton)
        ButtonUtils::SetListener(
            _closeButton.Get(),
            [] {
                if (DailyQuest* quests = DailyQuest::Instance()) quests->OnClickClose();
            },
            this, "close");
}

void DailyQuestView::Init(const std::vector<DailyQuestSingleQuestData>& questSet, bool isZeroSet) {
    // Three rows and two quests give n = 2 and hide the third row; two rows and three quests leave
    // the third quest undrawn.
    const size_t n = std::min(questSet.size(), _questItemControllers.size());
    for (size_t i = 0; i < _questItemControllers.size(); ++i) {
        // An empty row slot is skipped but keeps its index, so the later rows still match their
        // own quests.
        if (!_questItemControllers[i]) continue;
        // A set shorter than the rows leaves the spare rows hidden.
        _questItemControllers[i]->sceneObject()->SetActive(i < n);
        if (i < n) _questItemControllers[i]->Init(questSet[i], static_cast<int32_t>(i), isZeroSet);
    }
}

std::shared_ptr<engine::Sprite> DailyQuestView::GetQuestIconTextureAsset(const std::string& typeId,
                                                                         int32_t order) const {
    if (!_questViewInfos.ContainsKey(typeId)) return nullptr;
    const auto& icons = _questViewInfos.GetValue(typeId).Icons;
    // The sign is checked before the cast to size_t, where a negative position would turn into a
    // huge index.
    if (order < 0 || order >= static_cast<int32_t>(icons.size())) return nullptr;
    return icons[static_cast<size_t>(order)];
}

std::string DailyQuestView::GetQuestDescription(const std::string& typeId) const {
    if (!_questViewInfos.ContainsKey(typeId)) return typeId;
    return _questViewInfos.GetValue(typeId).DescriptionText;
}
