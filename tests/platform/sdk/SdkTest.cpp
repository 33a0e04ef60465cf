#include "platform/sdk/SdkTest.h"

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/engine/Screen.h"
#include "platform/sdk/AnalyticsLog.h"
#include "platform/sdk/SdkServices.h"

void SdkTest::SetUp() {
    EngineTest::SetUp();
    engine::sdk::SdkServices::Reset();
}

void SdkTest::TearDown() {
    engine::sdk::SdkServices::Reset();
    engine::Screen::Reset();
    EngineTest::TearDown();
}

bool SdkTest::WaitUntil(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        StepFrames(1);
    }
    return true;
}

std::vector<nlohmann::json> SdkTest::AnalyticsRecords() const {
    std::vector<nlohmann::json> records;
    std::ifstream in(dataDir() / engine::sdk::AnalyticsLog::kFileName);
    for (std::string line; std::getline(in, line);) records.push_back(nlohmann::json::parse(line));
    return records;
}

std::vector<nlohmann::json> SdkTest::AnalyticsRecords(const std::string& sdk) const {
    std::vector<nlohmann::json> records;
    for (auto& record : AnalyticsRecords()) {
        if (record["sdk"] == sdk) records.push_back(std::move(record));
    }
    return records;
}
