/*
 * Loads the committed resource files for the tests and applies the word rules to them. Read and
 * parse errors become gtest failures plus an empty value rather than exceptions, so callers go on
 * and have to check what they got. The word lists, their letter counts and the dictionary letters
 * are built on first use, kept in function-local statics and handed out by reference, so later
 * changes to those files are not seen during a run.
 */
#include "ResourceFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

namespace resources_test {

std::string ResourcePath(const std::string& relative) {
    return std::string(TILUNA_RESOURCE_DIR) + "/" + relative;
}

std::string SourcePath(const std::string& relative) {
    return std::string(TILUNA_SOURCE_DIR) + "/" + relative;
}

std::string ReadText(const std::string& path) {
    // Binary mode keeps Ogg bytes as they are, with no newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "cannot read " << path;
        return "";
    }
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

nlohmann::json ReadJson(const std::string& path) {
    try {
        // Empty text does not parse, so an unreadable file is reported twice, once by ReadText and
        // once here, and the caller gets a null document.
        return nlohmann::json::parse(ReadText(path));
    } catch (const nlohmann::json::exception& e) {
        ADD_FAILURE() << path << ": " << e.what();
        return nlohmann::json();
    }
}

std::vector<std::string> ReadListFile(const std::string& path) {
    std::vector<std::string> entries;
    // The empty piece after a final newline is dropped here; "#" counts only as the first
    // character of a line.
    for (const std::string& line : Split(ReadText(path), '\n'))
        if (!line.empty() && line[0] != '#') entries.push_back(line);
    return entries;
}

const std::set<std::string>& NotTargets() {
    static const std::set<std::string> words = [] {
        std::set<std::string> upper;
        for (const std::string& w : ReadListFile(SourcePath("tools/not_targets.txt")))
            upper.insert(ToUpper(w));
        return upper;
    }();
    return words;
}

// "a--b" split at '-' gives "a", "" and "b". An empty text gives one empty piece, so the result is
// never empty.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return pieces;
        start = end + 1;
    }
}

// Only ASCII letters change, whatever the locale; other bytes pass through.
std::string ToUpper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string ToLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

const std::vector<std::string>& WordList() {
    static const std::vector<std::string> words = [] {
        nlohmann::json doc = ReadJson(ResourcePath("levels/words.json"));
        std::vector<std::string> list;
        if (doc.is_object() && doc.contains("words") && doc["words"].is_array())
            for (const auto& w : doc["words"])
                if (w.is_string()) list.push_back(w.get<std::string>());
        return list;
    }();
    return words;
}

const std::set<std::string>& WordSet() {
    static const std::set<std::string> words(WordList().begin(), WordList().end());
    return words;
}

std::string WheelOf(const std::vector<std::string>& targets) {
    // For EEL and LET the maxima are E 2, L 1 and T 1, giving EELT. The map's key order is what
    // sorts the wheel, and the level tests rely on that to recognise equal letter sets.
    std::map<char, size_t> most;
    for (const std::string& word : targets) {
        std::map<char, size_t> count;
        for (char c : ToUpper(word)) ++count[c];
        for (auto [c, n] : count) most[c] = std::max(most[c], n);
    }
    std::string wheel;
    for (auto [c, n] : most) wheel.append(n, c);
    return wheel;
}

namespace {

using LetterCounts = std::array<int, 26>;

// Counts of the letters a to z (either case); false when the text holds any other character.
bool CountLetters(const std::string& text, LetterCounts& counts) {
    counts.fill(0);
    for (char c : ToLower(text)) {
        if (c < 'a' || c > 'z') return false;
        ++counts[c - 'a'];
    }
    return true;
}

bool Fits(const LetterCounts& word, const LetterCounts& letters) {
    for (size_t i = 0; i < 26; ++i)
        if (word[i] > letters[i]) return false;
    return true;
}

}  // namespace

bool Spellable(const std::string& word, const std::string& letters) {
    // The && chain compares the counts only once both texts have been counted. TOT does not fit
    // TO, since it needs two T.
    LetterCounts w, l;
    return CountLetters(word, w) && CountLetters(letters, l) && Fits(w, l);
}

std::vector<std::string> FindWords(const std::string& letters, size_t minLength, size_t maxLength) {
    // counts[i] belongs to WordList()[i]; neither list changes after it is built, so the shared
    // index holds.
    static const std::vector<LetterCounts> counts = [] {
        std::vector<LetterCounts> all(WordList().size());
        for (size_t i = 0; i < all.size(); ++i) CountLetters(WordList()[i], all[i]);
        return all;
    }();
    LetterCounts available;
    std::vector<std::string> found;
    if (!CountLetters(letters, available)) return found;
    for (size_t i = 0; i < counts.size(); ++i) {
        const std::string& word = WordList()[i];
        if (word.size() >= minLength && word.size() <= maxLength && Fits(counts[i], available))
            found.push_back(ToUpper(word));
    }
    return found;
}

const std::map<std::string, std::vector<std::string>>& DictionaryLetter(char letter) {
    static std::map<char, std::map<std::string, std::vector<std::string>>> cache;
    auto it = cache.find(letter);
    if (it != cache.end()) return it->second;
    // The entry is made before the file is looked for, so a missing letter is remembered as an
    // empty map too. References into a std::map stay valid when other letters are added later.
    auto& entries = cache[letter];
    std::string path = ResourcePath(std::string("dictionary/dict2/") + letter + ".json");
    // Opening the file first keeps a missing letter from counting as a test failure, which
    // ReadJson would record.
    if (std::ifstream(path)) {
        nlohmann::json doc = ReadJson(path);
        if (doc.is_object())
            for (const auto& [word, meanings] : doc.items())
                if (meanings.is_array())
                    for (const auto& m : meanings)
                        if (m.is_string()) entries[word].push_back(m.get<std::string>());
    }
    return entries;
}

}  // namespace resources_test
