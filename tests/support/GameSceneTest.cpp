#include "support/GameSceneTest.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/screens/HomeView.h"
#include "platform/engine/Files.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/net/PixelBuffer.h"
#include "platform/net/PngEncoder.h"
#include "platform/render/Camera.h"
#include "platform/sdk/AnalyticsLog.h"
#include "platform/sdk/LocalBackend.h"
#include "platform/sdk/SdkServices.h"
#include "platform/ui/Canvas.h"
#include "services/MyPlayFab.h"
#include "services/RemoteConfigUtils.h"
#include "ui/framework/BaseUIManager.h"
#include "ui/framework/UIView.h"

void GameSceneTest::SetUp() {
    EngineTest::SetUp();
    // A new run's backend client: no login, no title data, nothing queued from an earlier test.
    MyPlayFab::ResetInstance();
    engine::sdk::SdkServices::Reset();
    // The live features start from what a test seeds (the title-data cache, or a backend of its own),
    // not from the title data the game ships: the backend serves none.
    auto backend = std::make_shared<engine::sdk::LocalBackend>();
    backend->SetTitleDataFolder((dataDir() / "no-title-data").string());
    engine::sdk::SdkServices::Install(backend);
}

void GameSceneTest::TearDown() {
    engine::Scene::Reset();
    engine::sdk::SdkServices::Reset();
    EngineTest::TearDown();
}

engine::Json& GameSceneTest::ComponentSettings(engine::Json& node, const std::string& type) {
    static engine::Json none;
    for (auto& component :
         node.value("components", engine::Json::array()).is_array() ? node["components"] : none) {
        if (component.value("type", "") == type) return component;
    }
    if (node.contains("children"))
        for (auto& child : node["children"]) {
            engine::Json& found = ComponentSettings(child, type);
            if (&found != &none) return found;
        }
    return none;
}

void GameSceneTest::StartGame(const std::function<void(engine::Json&)>& edit) {
    engine::SceneObject* camera = engine::Scene::CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>();
    const auto shipped = engine::Resources::Load<engine::Template>("Game");
    ASSERT_NE(shipped, nullptr);
    engine::Json root = shipped->root();
    if (edit) edit(root);
    const engine::Template scene("Game", root);
    ASSERT_NE(engine::Scene::Instantiate(scene, nullptr), nullptr);
}

bool GameSceneTest::RunUntilHome(double seconds) {
    for (int frame = 0; frame < seconds * 60; ++frame) {
        StepFrames(1);
        const BaseUIManager* manager = BaseUIManager::Base();
        if (manager && HomeView::Instance() && manager->CurrentUI() == HomeView::Instance()) return true;
    }
    return false;
}

void GameSceneTest::WriteRecordFile(const std::string& text) const {
    std::ofstream(dataDir() / GameController::kPlayerDataFile) << text;
}

void GameSceneTest::WriteTitleDataCache(const std::string& key, const std::string& json) const {
    const std::optional<std::string> path = RemoteConfigUtils::CachePath(key);
    ASSERT_TRUE(path) << key;
    engine::Files::WriteAllText(*path, json);
}

std::string GameSceneTest::WriteArtFolder(const std::string& folder, const std::vector<std::string>& pngs,
                                          int width) const {
    if (engine::Resources::Overlay().empty()) engine::Resources::SetOverlay((dataDir() / "overlay").string());
    const std::filesystem::path dir = std::filesystem::path(engine::Resources::Overlay()) / "remote" / folder;
    std::filesystem::create_directories(dir);
    for (const std::string& png : pngs) {
        const std::vector<uint8_t> rgba(static_cast<size_t>(width) * 4 * 4, 0xC8);
        const auto bytes = engine::net::PngEncoder::Encode(engine::net::PixelBuffer(width, 4, rgba));
        std::ofstream(dir / png, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    return "file://" + dir.string() + "/";
}

std::string GameSceneTest::RecordFileText() const {
    std::ifstream in(dataDir() / GameController::kPlayerDataFile);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> GameSceneTest::AnalyticsEvents() const {
    return analyticsEvents([](const nlohmann::json& event) { return event.value("name", ""); });
}

std::vector<std::string> GameSceneTest::ButtonEvents() const {
    return analyticsEvents([](const nlohmann::json& event) -> std::optional<std::string> {
        if (event.value("name", "") != "select_content") return std::nullopt;
        return event["params"].value("content_type", "");
    });
}

std::vector<std::string> GameSceneTest::analyticsEvents(
    const std::function<std::optional<std::string>(const nlohmann::json&)>& pick) const {
    std::vector<std::string> picked;
    std::ifstream in(dataDir() / engine::sdk::AnalyticsLog::kFileName);
    for (std::string line; std::getline(in, line);) {
        const auto entry = nlohmann::json::parse(line, nullptr, false);
        if (!entry.is_object() || entry.value("sdk", "") != "analytics" || entry.value("type", "") != "event")
            continue;
        if (std::optional<std::string> text = pick(entry)) picked.push_back(std::move(*text));
    }
    return picked;
}

void GameSceneTest::TapOn(const engine::SceneObject* object) {
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->activeInHierarchy()) << object->name() << " is hidden";
    const auto corners = object->rectTransform()->GetWorldCorners();
    const engine::Vector2 screen =
        object->GetComponentInParent<engine::Canvas>()->WorldToScreen((corners[0] + corners[2]) * 0.5f);
    engine::InputFeed::PointerDown(0, screen);
    StepFrames(1);
    engine::InputFeed::PointerUp(0, screen);
    StepFrames(1);
}

int GameSceneTest::LogIndex(const std::string& text, int from) const {
    const auto lines = LogLines();
    for (int i = from + 1; i < static_cast<int>(lines.size()); ++i)
        if (lines[static_cast<size_t>(i)].text.find(text) != std::string::npos) return i;
    return -1;
}
