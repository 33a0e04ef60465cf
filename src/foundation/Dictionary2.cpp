/*
 * Makes log-ready texts of entries and replaces substrings.
 */
#include "foundation/Dictionary2.h"

#include "foundation/LogRedaction.h"

std::string Dictionary2Utils::ErrorText(std::string_view text) {
    return LogRedaction::ShortHash(text) + " (" + std::to_string(text.size()) + " bytes)";
}

std::string Dictionary2Utils::ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // An empty `from` matches everywhere, so the loop would not end.
    if (from.empty()) return text;
    // Resuming past `to` keeps inserted text from being replaced again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}
