#include "platform/sdk/AnalyticsLog.h"

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/engine/Clock.h"
#include "platform/engine/EngineContext.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/sdk/Redact.h"

namespace engine::sdk {

std::string AnalyticsLog::FilePath() {
    return Files::Combine(Files::persistentDataPath(), kFileName);
}

void AnalyticsLog::Append(std::string_view sdk, const nlohmann::ordered_json& record) {
    nlohmann::ordered_json line;
    line["time"] = Clock::NowUnixSeconds();
    line["sdk"] = sdk;
    // Receipts, tokens and transaction ids are kept as the log shows them, hashed; the user id the
    // analytics SDK is given stays, as matching events to it is its purpose.
    const nlohmann::ordered_json shown = Redact::Json(record);
    for (const auto& [key, value] : shown.items()) line[key] = value;
    // Replacement for invalid UTF-8, so that a bad text from a caller cannot make the line unwritable.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";

    const std::string path = FilePath();
    std::error_code error;
    std::filesystem::create_directories(Files::persistentDataPath(), error);
    const auto size = std::filesystem::file_size(path, error);
    if (!error && size + text.size() > kMaxBytes) {
        std::filesystem::rename(path, Files::Combine(Files::persistentDataPath(), kPreviousFileName), error);
    }
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << text;
    out.flush();
    if (!out) {
        // Once per file until the engine is reset.
        struct Reported {
            std::set<std::string> paths;
        };
        if (EngineContext::Store<Reported>().paths.insert(path).second)
            Log::Error("[Analytics] Cannot write " + path);
    }
}

}  // namespace engine::sdk
