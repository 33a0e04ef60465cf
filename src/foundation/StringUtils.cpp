/*
 * Searches, cuts, splits, recases and parses byte strings, returning new texts and leaving the
 * input alone; only the appending builder changes its argument. Search results pass through
 * indexOrMinusOne, so a miss becomes -1, and the cutting functions build on that value: a miss
 * plus one is the start of the text, and a negative index makes a removal do nothing. Most cuts
 * end in Left or Mid, which hold the range checks. Number parsing is left to Format.
 */
#include "foundation/StringUtils.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/LogUtils.h"

namespace {

// Turns an optional result into a flag and an output value. The output is written on failure too,
// so a caller's earlier value does not survive a failed parse.
template <class T>
bool report(std::optional<T> value, T& parsedValue) {
    parsedValue = value.value_or(T{});
    return value.has_value();
}

int32_t indexOrMinusOne(size_t position) {
    return position == std::string_view::npos ? -1 : static_cast<int32_t>(position);
}

int32_t length(std::string_view text) {
    return static_cast<int32_t>(text.size());
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
// Bytes from 0x80 up belong to multi-byte UTF-8 characters. Counting them as word bytes keeps an
// accented letter from splitting its word in two.
bool isWordByte(char c) {
    return isAsciiLetter(c) || static_cast<unsigned char>(c) >= 0x80;
}
char toUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
char toLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only lengthens: a minN at or below the current count, negative ones included, changes nothing.
// The added entries are nullopt, which callers can tell from an empty part.
std::vector<std::optional<std::string>> padTo(std::vector<std::optional<std::string>> parts, int32_t minN) {
    if (static_cast<int32_t>(parts.size()) < minN) parts.resize(static_cast<size_t>(minN), std::nullopt);
    return parts;
}

}  // namespace

std::string StringUtils::Left(std::string_view text, int32_t length) {
    if (length <= 0) return {};
    return std::string(text.substr(0, static_cast<size_t>(length)));
}

std::string StringUtils::Right(std::string_view text, int32_t length) {
    // The global length is named with :: because the parameter hides it. The check must come
    // before the subtraction below, which would wrap around in size_t for a length beyond the
    // text.
    if (length < 0 || length > ::length(text)) throw std::out_of_range("Right: length outside the text");
    return std::string(text.substr(text.size() - static_cast<size_t>(length)));
}

std::string StringUtils::Mid(std::string_view text, int32_t fromIndex, int32_t length) {
    fromIndex = std::max(fromIndex, 0);
    if (fromIndex >= ::length(text)) return {};
    // Limits the length by what remains instead of adding it to fromIndex, so a huge length cannot
    // overflow. For "abcde" from 3 with length 10, min(10, 2) leaves "de".
    length = std::min(length, ::length(text) - fromIndex);
    if (length <= 0) return {};
    return std::string(text.substr(static_cast<size_t>(fromIndex), static_cast<size_t>(length)));
}

std::string StringUtils::Mid(std::string_view text, int32_t fromIndex) {
    if (fromIndex == -1) return std::string(text);
    if (fromIndex < 0) throw std::out_of_range("Mid: negative start");
    if (fromIndex >= ::length(text)) return {};
    return std::string(text.substr(static_cast<size_t>(fromIndex)));
}

std::string StringUtils::MidFromLastOcurrence(std::string_view text, char lastOccurence) {
    // For "a/b/c" and '/', the last match at 3 gives start 4 and "c". A miss gives -1 + 1 = 0,
    // hence the whole text.
    return Mid(text, indexOrMinusOne(text.rfind(lastOccurence)) + 1);
}

std::string StringUtils::MidBetweenIndex(std::string_view text, int32_t startIndex, int32_t endIndex) {
    // For "a[bc]d" with indices 1 and 4, this is Mid from 2 with length 2, "bc". Adjacent or
    // reversed indices give a length of 0 or less, so the result is empty.
    return Mid(text, startIndex + 1, endIndex - startIndex - 1);
}

std::string StringUtils::GetMiddleString(NullableText text, std::string_view left, std::string_view right) {
    if (!text.value)
        throw LogUtils::Exception("Can't get GetMiddleString of text \"\", left: \"" + std::string(left) +
                                  "\", right: \"" + std::string(right) + "\"");
    const std::string_view t = *text.value;
    const size_t open = t.find('[');
    const size_t start = open == std::string_view::npos ? 0 : open + 1;
    // Searching from start skips a "]" that stands before the bracket: "a]b[c]" gives "c".
    const size_t close = t.find(']', start);
    if (close == std::string_view::npos) return {};
    return std::string(t.substr(start, close - start));
}

int32_t StringUtils::Find(std::string_view text, std::string_view find) {
    return indexOrMinusOne(text.find(find));
}

int32_t StringUtils::Find(std::string_view text, std::string_view find, int32_t startIndex) {
    // A start equal to the length is allowed; only an empty `find` matches there.
    if (startIndex < 0 || startIndex > length(text)) throw std::out_of_range("Find: start outside the text");
    return indexOrMinusOne(text.find(find, static_cast<size_t>(startIndex)));
}

int32_t StringUtils::FindLastOccurrence(std::string_view text, std::string_view find) {
    return indexOrMinusOne(text.rfind(find));
}

std::vector<int32_t> StringUtils::FindIndexes(std::string_view text, std::string_view find) {
    if (find.empty()) throw std::invalid_argument("FindIndexes: the text to find is empty");
    std::vector<int32_t> indexes;
    // Moves on by one byte, not by the match length, so overlaps are found: "aa" in "aaa" gives 0
    // and 1.
    for (size_t at = text.find(find); at != std::string_view::npos; at = text.find(find, at + 1))
        indexes.push_back(static_cast<int32_t>(at));
    return indexes;
}

bool StringUtils::NotContains(std::string_view stringValue, std::string_view c) {
    return stringValue.find(c) == std::string_view::npos;
}

bool StringUtils::NotContains(std::string_view stringValue, char c) {
    return stringValue.find(c) == std::string_view::npos;
}

bool StringUtils::ContainsAny(std::string_view text, std::string_view chars) {
    return text.find_first_of(chars) != std::string_view::npos;
}

bool StringUtils::ContainsLetters(std::string_view stringValue, std::string_view letters) {
    return stringValue.find_first_not_of(letters) == std::string_view::npos;
}

std::string StringUtils::RemoveFromTo(std::string_view text, std::string_view from, std::string_view to,
                                      bool removeFirstCharOfTo) {
    const int32_t indexFrom = Find(text, from);
    if (indexFrom < 0) return std::string(text);
    // `to` is searched from indexFrom itself, so equal markers meet at one index and nothing is
    // removed. For "a<b>c" with "<" and ">", indices 1 and 3 give "ac" with the flag set and "a>c"
    // without. A missing `to` passes -1, which the index overload answers with the unchanged text.
    return RemoveFromTo(text, indexFrom, Find(text, to, indexFrom), removeFirstCharOfTo);
}

std::string StringUtils::RemoveFromTo(std::string_view text, int32_t indexFrom, int32_t indexTo,
                                      bool removeFirstCharOfIndexTo) {
    if (indexFrom < 0 || indexTo < 0 || indexFrom >= indexTo) return std::string(text);
    return Left(text, indexFrom) + Mid(text, indexTo + (removeFirstCharOfIndexTo ? 1 : 0));
}

std::string StringUtils::RemoveString(std::string_view text, std::string_view stringToRemove) {
    std::string result(text);
    const size_t at = result.find(stringToRemove);
    if (at != std::string::npos) result.erase(at, stringToRemove.size());
    return result;
}

std::string StringUtils::RemoveMiddleString(std::string_view text, std::string_view remove) {
    const size_t at = text.find(remove);
    // An empty `remove` is found at 0, so it also leaves the text unchanged.
    if (at == std::string_view::npos || at == 0) return std::string(text);
    return RemoveString(text, remove);
}

std::string StringUtils::ReplaceLastOccurrence(std::string_view text, std::string_view find,
                                               std::string_view replace) {
    std::string result(text);
    // An empty `find` matches at the end, so `replace` is then appended.
    const size_t at = result.rfind(find);
    if (at != std::string::npos) result.replace(at, find.size(), replace);
    return result;
}

std::vector<std::optional<std::string>> StringUtils::SplitOrNull(std::string_view text, std::string_view c,
                                                                 int32_t minN) {
    std::vector<std::optional<std::string>> parts;
    // An empty separator would match without ever moving start forward, so the whole text becomes
    // the single part.
    if (c.empty()) {
        parts.emplace_back(std::string(text));
    } else {
        size_t start = 0;
        for (size_t at = text.find(c); at != std::string_view::npos; at = text.find(c, start)) {
            parts.emplace_back(std::string(text.substr(start, at - start)));
            start = at + c.size();
        }
        // The rest after the last separator is added even when empty: "a,,b" gives "a", "" and
        // "b", "a," gives "a" and "", and an empty text gives one empty part.
        parts.emplace_back(std::string(text.substr(start)));
    }
    return padTo(std::move(parts), minN);
}

std::vector<std::optional<std::string>> StringUtils::SplitOrNull(std::string_view text, char c,
                                                                 int32_t minN) {
    // The view points at the parameter c, which outlives the call; the returned parts are copies
    // and do not refer to it.
    return SplitOrNull(text, std::string_view(&c, 1), minN);
}

std::vector<std::string> StringUtils::SplitWithNChar(std::string_view text, int32_t nChar) {
    // A length of 0 would keep the loop below running forever, as it would remove nothing from the
    // text.
    if (nChar <= 0) throw std::invalid_argument("SplitWithNChar: the piece length must be positive");
    const size_t n = static_cast<size_t>(nChar);
    std::vector<std::string> pieces;
    while (text.size() >= n) {
        pieces.emplace_back(text.substr(0, n));
        text.remove_prefix(n);
    }
    // For pieces of 3, "abcdef" gives "abc", "def" and "", while "abcd" gives "abc" and "d".
    pieces.emplace_back(text);
    return pieces;
}

std::string StringUtils::ToUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string StringUtils::ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string StringUtils::ToTitleCase(std::string_view text) {
    std::string result(text);
    size_t i = 0;
    while (i < result.size()) {
        if (!isWordByte(result[i])) {
            ++i;
            continue;
        }
        // A word: letters, with apostrophes between letters.
        size_t end = i;
        // An apostrophe counts only with a word byte right after it, so "don't" is one word and
        // becomes "Don't", while a closing quote ends the word.
        while (end < result.size() &&
               (isWordByte(result[end]) ||
                (result[end] == '\'' && end + 1 < result.size() && isWordByte(result[end + 1]) && end > i)))
            ++end;
        // Looks only for ASCII small letters: "NASA" has none and is kept, "nAsA" becomes "Nasa".
        // A word made wholly of non-ASCII bytes is kept as well.
        const bool allCapitals = std::none_of(result.begin() + static_cast<std::ptrdiff_t>(i),
                                              result.begin() + static_cast<std::ptrdiff_t>(end),
                                              [](char c) { return c >= 'a' && c <= 'z'; });
        if (!allCapitals) {
            result[i] = toUpper(result[i]);
            // Works byte by byte, which is safe for UTF-8 because toLower and toUpper return bytes
            // outside the ASCII letters unchanged. A word starting with an accented letter
            // therefore gets no capital.
            for (size_t k = i + 1; k < end; ++k) result[k] = toLower(result[k]);
        }
        i = end;
    }
    return result;
}

int32_t StringUtils::ParseInt(std::string_view stringValue) {
    return Format::ParseInt(stringValue);
}

bool StringUtils::TryParseInt(std::string_view stringValue, int32_t& parsedValue) {
    return report(Format::TryParseInt(stringValue), parsedValue);
}

float StringUtils::ParseFloat(std::string_view stringValue) {
    return Format::ParseFloat(stringValue);
}

bool StringUtils::TryParseFloat(std::string_view stringValue, float& parsedValue) {
    return report(Format::TryParseFloat(stringValue), parsedValue);
}

std::string StringUtils::FloatToString(float floatValue) {
    return Format::FloatText(floatValue);
}

std::string& StringUtils::AppendCustomIf(std::string& stringBuilder, bool condition, std::string_view text,
                                         std::string_view custom) {
    if (!condition) return stringBuilder;
    // The separator goes in front of a text only when something precedes it: appending "a" and
    // then "b" with ", " gives "a, b". Emptiness is judged by the whole builder, so content put
    // there by other code also brings a separator.
    if (!stringBuilder.empty()) stringBuilder += custom;
    stringBuilder += text;
    return stringBuilder;
}
