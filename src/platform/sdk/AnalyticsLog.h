#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine::sdk {

// Where the embedded analytics and attribution SDKs keep what they were given: "analytics.jsonl" in
// the data folder, one compact JSON object a line, appended in call order. Every record starts with
// "time" (Unix seconds, UTC, from engine::Clock) and "sdk" (who wrote it), followed by the record's
// own members, with their secrets hashed (Redact::Json: the values of receipts, tokens, transaction
// ids and the like, under whatever key or parameter name they come). When the file passes kMaxBytes it moves
// to "analytics.1.jsonl" (replacing an older one) and a new file starts. A failed write is logged once per
// file and the record is dropped. Main thread only.
class AnalyticsLog {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kPreviousFileName = "analytics.1.jsonl";
    static constexpr size_t kMaxBytes = 8u << 20;

    static void Append(std::string_view sdk, const nlohmann::ordered_json& record);
    // The file in the current data folder.
    static std::string FilePath();
};

}  // namespace engine::sdk
