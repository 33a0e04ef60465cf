#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/EngineTest.h"

// The engine fixture (whose reset gives fresh SDK services before and after) with the records of the
// analytics log.
class SdkTest : public EngineTest {
protected:
    // The lines of analytics.jsonl in the data folder, parsed; none when there is no file.
    std::vector<nlohmann::json> AnalyticsRecords() const;
    // Only those written by one SDK ("analytics", "attribution").
    std::vector<nlohmann::json> AnalyticsRecords(const std::string& sdk) const;

    // A file of the data folder as text; empty when it is missing.
    std::string ReadDataFile(const std::string& name) const;
    void WriteDataFile(const std::string& name, const std::string& text) const;
    // The texts of the copies of a data file that were moved aside as "<name>.bad-...", in name order.
    std::vector<std::string> SetAsideCopies(const std::string& name) const;
};
