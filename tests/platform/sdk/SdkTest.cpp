/*
 * Gives the SDK tests direct access to the files in the data folder, so they can check what was
 * really stored and plant broken files of their own. Nothing is cached: each call goes to the disk
 * again and sees the state of that moment.
 */
#include "platform/sdk/SdkTest.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/sdk/AnalyticsLog.h"

std::vector<nlohmann::json> SdkTest::AnalyticsRecords() const {
    std::vector<nlohmann::json> records;
    std::ifstream in(dataDir() / engine::sdk::AnalyticsLog::kFileName);
    // Without a file the first getline fails and the list stays empty. A line that is not JSON
    // makes parse throw, which fails the test.
    for (std::string line; std::getline(in, line);) records.push_back(nlohmann::json::parse(line));
    return records;
}

std::vector<nlohmann::json> SdkTest::AnalyticsRecords(const std::string& sdk) const {
    std::vector<nlohmann::json> records;
    for (auto& record : AnalyticsRecords()) {
        // The list looped over is a temporary that lives until the loop ends, so its records can
        // be moved out.
        if (record["sdk"] == sdk) records.push_back(std::move(record));
    }
    return records;
}

std::string SdkTest::ReadDataFile(const std::string& name) const {
    std::ifstream in(dataDir() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void SdkTest::WriteDataFile(const std::string& name, const std::string& text) const {
    std::ofstream(dataDir() / name, std::ios::binary | std::ios::trunc) << text;
}

std::vector<std::string> SdkTest::SetAsideCopies(const std::string& name) const {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir())) {
        const std::string file = entry.path().filename().string();
        if (file.starts_with(name + ".bad-")) files.push_back(file);
    }
    // A directory is listed in no fixed order, so the names are sorted to give a stable result.
    std::sort(files.begin(), files.end());
    std::vector<std::string> texts;
    for (const std::string& file : files) texts.push_back(ReadDataFile(file));
    return texts;
}
