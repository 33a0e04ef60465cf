#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "services/ConfigValue.h"

// The kit's fixed settings, parsed once from the text resource "app_configs": sections of keys with raw
// text values, in an INI-like form. Names of sections and keys are case-sensitive.
//
// Lines end at LF, CR or CR LF and are counted from 1, blank and comment lines included. A line that
// begins or ends with a blank (space or tab) is trimmed of all white space; empty lines and lines that
// start with ";" are skipped (";" elsewhere is an ordinary character). "[name]" opens a section named by
// the text between the brackets, untrimmed. Any other line is "key=value": the key is the text before
// the first "=" without trailing blanks (it may be empty), the value the rest without leading blanks
// (quotes mean nothing). A repeated section continues the first one; a repeated key keeps the last
// value and logs a warning with its line. A syntax error is logged at error level as
// "Parse configs failed at line {0}. <reason>" ("Expect ']'!", "Section not found!", "Key and value not
// found!"), parsing stops and the table is left empty. No log line ever shows a value.
class AppConfigs {
public:
    // Parses the resource's bytes, replacing what was loaded before. The text encoding is taken from a
    // byte-order mark (UTF-8, UTF-16 or UTF-32, either byte order); UTF-8 without one.
    void Load(std::span<const uint8_t> bytes);
    void Load(std::string_view text) {
        Load(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    }
    // Parses the text file at the path; a file that cannot be read leaves the table empty, logged.
    void LoadFile(const std::string& path);

    // The value of a key in a section (note the order: key first). A missing section or key throws
    // std::out_of_range naming both; there are no defaults.
    const ConfigValue& GetValue(std::string_view key, std::string_view section) const;
    bool HasValue(std::string_view key, std::string_view section) const;
    bool IsEmpty() const { return sections.empty(); }

private:
    std::map<std::string, std::map<std::string, ConfigValue, std::less<>>, std::less<>> sections;
};
