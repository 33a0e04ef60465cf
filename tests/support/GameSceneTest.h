#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/GameController.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "support/EngineTest.h"

// The game's scene ("Game") started on the manual clock with the shipped data, a fresh data folder and
// the embedded SDKs (the backend without title data); helpers to seed the record file, to change the scene's
// settings before it is built, and to read the saved record and the analytics log.
class GameSceneTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the scene; `edit` may change the template's JSON first (a component's settings).
    void StartGame(const std::function<void(engine::Json&)>& edit = {});
    // Frames until the home view is the top view (or the seconds have run out); whether it was reached.
    bool RunUntilHome(double seconds = 5);
    // The settings object of the first component of that type in the scene template (for `edit`).
    static engine::Json& ComponentSettings(engine::Json& root, const std::string& type);

    void WriteRecordFile(const std::string& text) const;
    // Seeds the title-data cache file of `key` (answered at once by every lookup of the key).
    void WriteTitleDataCache(const std::string& key, const std::string& json) const;
    // Writes each file as a small PNG (`width` pixels wide) into the folder "remote/" + `folder` of the
    // test's resource overlay (made under the data folder unless the test set one), which counts as the
    // game's resources, and returns the folder as a file:// link, which the texture downloads read as
    // remote content.
    std::string WriteArtFolder(const std::string& folder, const std::vector<std::string>& pngs,
                               int width = 8) const;
    std::string RecordFileText() const;
    // The event names in the embedded analytics SDK's log, in order.
    std::vector<std::string> AnalyticsEvents() const;
    // The click-tracking names of the buttons tapped ("select_content" events), in order.
    std::vector<std::string> ButtonEvents() const;
    // A tap on the middle of a UI object through the real pointer routing (one frame down, one up);
    // the object must be shown.
    void TapOn(const engine::SceneObject* object);
    // Index of the first log line containing `text` after index `from`; -1 when none.
    int LogIndex(const std::string& text, int from = -1) const;

    GameController* game() const { return GameController::Instance(); }

private:
    // What `pick` takes from each event of the analytics log (nothing when it gives none), in order.
    std::vector<std::string> analyticsEvents(
        const std::function<std::optional<std::string>(const nlohmann::json&)>& pick) const;
};
