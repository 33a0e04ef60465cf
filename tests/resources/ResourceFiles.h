// Helpers shared by the resource tests: reading committed files and the word rules the game
// applies to them (the wheel built from a level's words, the words a set of letters spells).
#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace resources_test {

// Path of a file under resources/ or under the source tree.
std::string ResourcePath(const std::string& relative);
std::string SourcePath(const std::string& relative);

// Whole file as text; fails the calling test (and returns "") when the file cannot be read.
std::string ReadText(const std::string& path);
nlohmann::json ReadJson(const std::string& path);

// The entries of a list file under tools/: one a line, blank lines and "#" lines left out.
std::vector<std::string> ReadListFile(const std::string& path);
// Valid words that no level has as a target and no daily level as a hint word
// (tools/not_targets.txt), upper case.
const std::set<std::string>& NotTargets();

// Splits at every separator, keeping empty pieces.
std::vector<std::string> Split(const std::string& text, char separator);
std::string ToUpper(std::string text);
std::string ToLower(std::string text);

// The valid-word list (resources/levels/words.json), read once.
const std::vector<std::string>& WordList();
const std::set<std::string>& WordSet();

// Letters of the wheel the game builds from a level's target words: for every letter, as many
// blocks as the most times it occurs in one target word. Sorted, upper case.
std::string WheelOf(const std::vector<std::string>& targets);

// True when the word can be spelled from the letters using each letter at most once.
bool Spellable(const std::string& word, const std::string& letters);

// Words of the valid-word list spellable from the letters with min <= length <= max, upper case,
// in list order: the daily level's answers.
std::vector<std::string> FindWords(const std::string& letters, size_t minLength, size_t maxLength);

// Meanings of one word from resources/dictionary/dict2/<first letter>.json; empty when none.
const std::map<std::string, std::vector<std::string>>& DictionaryLetter(char letter);

}  // namespace resources_test
