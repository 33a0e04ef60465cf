/*
 * Parses the settings file into a map of sections, each a map of keys to raw text, then holds it
 * to a fixed table of required keys and value forms. Parse reports mistakes without stopping and
 * returns what it could read, so one run can show several of them. The second test checks what a
 * form can't express: lists that must match in length and values that must carry a given prefix.
 */
#include "ResourceFiles.h"

#include <gtest/gtest.h>

#include <charconv>
#include <regex>

using namespace resources_test;

namespace {

using Sections = std::map<std::string, std::map<std::string, std::string>>;

// Strips spaces and tabs from the chosen ends only. The two bounds never cross, so text made up of
// blanks gives an empty string.
std::string TrimBlanks(const std::string& text, bool left, bool right) {
    size_t start = 0, end = text.size();
    if (left)
        while (start < end && (text[start] == ' ' || text[start] == '\t')) ++start;
    if (right)
        while (end > start && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    return text.substr(start, end - start);
}

// The configuration format: sections in brackets, "key = value" lines, ";" comments. Fails the test
// on a syntax error or on a key or section given twice.
Sections Parse(const std::string& text) {
    Sections sections;
    std::string current;
    size_t lineNumber = 0;
    for (std::string line : Split(text, '\n')) {
        ++lineNumber;
        // Must come before the trimming, which leaves "\r" alone: with CRLF line ends a header
        // would otherwise end in "\r" instead of "]".
        if (!line.empty() && line.back() == '\r') line.pop_back();
        line = TrimBlanks(line, true, true);
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            EXPECT_EQ(line.back(), ']') << "line " << lineNumber;
            current = line.substr(1, line.size() - 2);
            EXPECT_FALSE(sections.count(current)) << "section " << current << " repeated";
            // Indexing creates the entry, so a section without keys still counts as present and is
            // caught if it is repeated.
            sections[current];
            continue;
        }
        // The expectation doesn't stop the loop. A key ahead of the first header is reported and
        // then stored under the empty section name.
        EXPECT_FALSE(current.empty()) << "line " << lineNumber << " before any section";
        size_t eq = line.find('=');
        EXPECT_NE(eq, std::string::npos) << "line " << lineNumber;
        if (eq == std::string::npos) continue;
        // The line's outer ends are already trimmed, so only the blanks around "=" remain. The
        // split is at the first "=": "a = b=c" gives key "a" and value "b=c".
        std::string key = TrimBlanks(line.substr(0, eq), false, true);
        EXPECT_FALSE(sections[current].count(key)) << current << "/" << key << " repeated";
        sections[current][key] = TrimBlanks(line.substr(eq + 1), true, false);
    }
    return sections;
}

// The shape a value must have as text. Matches checks the raw string, and nothing is converted for
// later use.
enum class Form { Flag, Integer, Decimal, Text, Address, List };

bool Matches(const std::string& value, Form form) {
    switch (form) {
        case Form::Flag:
            return std::regex_match(value, std::regex("(True|False)"));
        case Form::Integer: {
            long long n = 0;
            // Success alone isn't enough, as from_chars stops at the first character it can't use:
            // "12x" reads 12 but leaves end short of the text's end. Empty text, a leading "+" and
            // values too big for long long set an error.
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
            return error == std::errc() && end == value.data() + value.size();
        }
        case Form::Decimal:
            return std::regex_match(value, std::regex("-?[0-9]+(\\.[0-9]+)?"));
        case Form::Text:
            return !value.empty();
        case Form::Address:
            // Offline stand-ins only: loopback, or an https placeholder.
            return std::regex_match(
                value, std::regex("(http://127\\.0\\.0\\.1(:[0-9]+)?|https://[a-z0-9.-]+)(/.*)?"));
        // Accepts any text, even none, so for a list only the key's presence is tested.
        case Form::List:
            return true;
    }
    return false;
}

}  // namespace

TEST(AppConfigs, EverySectionAndKeyTheKitReadsIsPresentInItsForm) {
    Sections sections = Parse(ReadText(ResourcePath("app_configs.txt")));
    const std::vector<std::tuple<std::string, std::string, Form>> keys = {
        {"General", "enable_fps_counter", Form::Flag},
        {"General", "fps_update_interval", Form::Decimal},
        {"Analytics", "fb_app_id", Form::Text},
        {"Analytics", "duration_session_timeout", Form::Integer},
        {"MAX", "MAX_SDK_key", Form::Text},
        {"MAX", "MAX_android_banner_ad_id", Form::Text},
        {"MAX", "MAX_android_interstitial_ad_id", Form::Text},
        {"MAX", "MAX_android_rewarded_ad_id", Form::Text},
        {"MAX", "MAX_show_mediation_debugger", Form::Flag},
        {"Ad", "enable_padding_banner", Form::Flag},
        {"Ad", "use_adaptive_banner", Form::Flag},
        {"Ad", "ios_hide_banner_ad_when_app_low_perf", Form::Flag},
        {"Ad", "test_devices", Form::List},
        {"RemoteConfigs", "duration_cache_expired", Form::Integer},
        {"RemoteConfigs", "duration_retry_next_fetch", Form::Integer},
        {"RemoteConfigs", "auto_run_first_fetch", Form::Flag},
        {"ZGS", "firebase_project_id", Form::Text},
        {"ZGS", "zgs_root_api", Form::Address},
        {"ZGS", "zgs_api_users", Form::Text},
        {"ZGS", "zgs_user_name", Form::Text},
        {"ZGS", "zgs_password", Form::Text},
        {"ZGS", "max_retry_count", Form::Integer},
        {"ZGS", "time_to_next_register", Form::Integer},
        {"Adjust", "event_names", Form::Text},
        {"Adjust", "android_event_tokens", Form::Text},
        {"Adjust", "android_app_token", Form::Text},
        {"Adjust", "sandbox", Form::Flag},
        {"Adjust", "log_level", Form::Integer},
        {"Feedback", "api_endpoint", Form::Address},
    };
    for (const auto& [section, key, form] : keys) {
        // These two stop the test before the lookups below, because operator[] would quietly add a
        // missing section or key and distort the final section count.
        ASSERT_TRUE(sections.count(section)) << "section " << section;
        ASSERT_TRUE(sections[section].count(key)) << section << "/" << key;
        EXPECT_TRUE(Matches(sections[section][key], form))
            << section << "/" << key << " = " << sections[section][key];
    }
    // The table names eight sections, so an extra one in the file fails here. An extra key inside
    // a known section does not.
    EXPECT_EQ(sections.size(), 8u);
}

TEST(AppConfigs, AttributionNamesPairWithTokensAndCredentialsArePlaceholders) {
    Sections sections = Parse(ReadText(ResourcePath("app_configs.txt")));
    auto names = Split(sections["Adjust"]["event_names"], ';');
    auto tokens = Split(sections["Adjust"]["android_event_tokens"], ';');
    // The two lists are matched by count, so adding an event name means adding a token as well.
    EXPECT_EQ(names.size(), tokens.size());
    std::set<std::string> distinct(names.begin(), names.end());
    EXPECT_EQ(distinct.size(), names.size()) << "an event name is listed twice";
    // Searching with rfind from position 0 can match only at the start, so 0 means the value
    // begins with the prefix. A missing key reads as empty text and fails too.
    for (const auto& [section, key] :
         std::vector<std::pair<std::string, std::string>>{{"MAX", "MAX_SDK_key"},
                                                          {"Adjust", "android_app_token"},
                                                          {"ZGS", "zgs_user_name"},
                                                          {"ZGS", "zgs_password"},
                                                          {"Analytics", "fb_app_id"}})
        EXPECT_EQ(sections[section][key].rfind("placeholder-", 0), 0u) << section << "/" << key;
}
