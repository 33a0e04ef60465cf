/*
 * Turns numbers and engine values into text by format patterns, and reads numbers and booleans
 * back from text. Format::apply walks a pattern and hands each item to formatArg, which settles
 * texts, NaN and infinities itself and sends other numbers to a standard (letter) or custom
 * (placeholder) format. Apart from hexadecimal, numbers pass through Decimal, so rounding and
 * layout work on decimal digits, not on binary values. The parsers share two templates that return
 * an optional; the Parse methods turn an empty result into an exception, while the TryParse
 * methods return it. No state is kept between calls.
 */
#include "foundation/Format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <system_error>

namespace {

// Raised as std::invalid_argument both for a malformed pattern in apply and for unreadable text in
// the Parse methods.
const char* const kBadFormat = "Input string was not in a correct format.";
const char* const kBadSpecifier = "Format specifier was invalid.";

// The largest argument index, alignment and precision a pattern may give: beyond it an item would only
// make a huge text (or overflow), so the pattern is taken as malformed.
constexpr int kLargestNumber = 10000;

// The length of a UTF-8 text in 16-bit units, as texts are counted: one for each character of the
// basic plane, two for one beyond it; a byte that starts no character counts as one.
size_t utf16Length(std::string_view text) {
    size_t units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) == 0x80) continue;  // continuation
        // Lead bytes F0 to F4 open four-byte sequences, the characters that need a surrogate pair
        // in UTF-16.
        units += byte >= 0xF0 && byte <= 0xF4 ? 2 : 1;
    }
    return units;
}

// A finite number as decimal digits: value = 0.d1 d2 d3 ... x 10^scale. `digits` has no leading or
// trailing zeros; zero has none (and keeps its sign only for the default text of -0).
struct Decimal {
    bool negative = false;
    std::string digits;
    // The position of the decimal point relative to the first digit: 1200 is "12" with scale 4,
    // 0.05 is "5" with scale -1. When positive, it is the number of integer digits.
    int scale = 0;
};

// Dropping these zeros loses nothing, because scale holds the magnitude. Digits that are all zeros
// end up empty, which is how zero is represented.
void stripTrailingZeros(std::string& digits) {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
}

Decimal fromMagnitude(uint64_t magnitude, bool negative) {
    Decimal d;
    if (magnitude == 0) return d;
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
    d.negative = negative;
    d.digits.assign(buffer, end);
    // Taken before the zeros are stripped, since it must count all integer digits: 1200 has scale
    // 4 although only "12" remains.
    d.scale = static_cast<int>(d.digits.size());
    stripTrailingZeros(d.digits);
    return d;
}

// The shortest digits that read back as the same float or double.
template <class F>
Decimal fromFloating(F value) {
    char buffer[64];
    // Scientific notation always has one digit before the point and an exponent, so one reading
    // covers every finite value. NaN and infinity have no such form; formatArg must deal with them
    // first.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    std::string_view text(buffer, static_cast<size_t>(end - buffer));
    Decimal d;
    if (text.front() == '-') {
        d.negative = true;
        text.remove_prefix(1);
    }
    const size_t e = text.find('e');
    for (char c : text.substr(0, e))
        if (c != '.') d.digits += c;
    std::string_view exponentText = text.substr(e + 1);
    // std::from_chars accepts a leading minus but not a plus, so the plus has to go first.
    if (exponentText.front() == '+') exponentText.remove_prefix(1);
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    stripTrailingZeros(d.digits);
    // The text has one digit before the point while Decimal has none, hence the added one: 125 is
    // written 1.25e+02 and becomes "125" with scale 3. Zero gets scale 0.
    d.scale = d.digits.empty() ? 0 : exponent + 1;
    return d;
}

Decimal toDecimal(const Format::Arg& arg) {
    switch (arg.kind) {
        case Format::Arg::Kind::Signed: {
            const bool negative = arg.signedValue < 0;
            // Negating in unsigned arithmetic is defined even for the smallest int64_t, whose
            // magnitude does not fit in the signed type.
            const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(arg.signedValue)
                                                : static_cast<uint64_t>(arg.signedValue);
            return fromMagnitude(magnitude, negative);
        }
        case Format::Arg::Kind::Unsigned:
            return fromMagnitude(arg.unsignedValue, false);
        case Format::Arg::Kind::Single:
            // Narrowing back to float matters: the shortest digits of 0.1f are "1", whereas the
            // same value taken as a double would show the float's error digits,
            // 0.10000000149011612.
            return fromFloating(static_cast<float>(arg.doubleValue));
        default:
            return fromFloating(arg.doubleValue);
    }
}

// Keeps `pos` digits (counted from the first), rounding half away from zero; a result of zero loses
// its sign.
void roundNumber(Decimal& d, int pos) {
    const int n = static_cast<int>(d.digits.size());
    int i = 0;
    while (i < pos && i < n) ++i;
    // Rounding up drops the run of nines before the cut and raises the digit in front of it:
    // "1996" at three digits becomes "2".
    if (i == pos && i < n && d.digits[static_cast<size_t>(i)] >= '5') {
        while (i > 0 && d.digits[static_cast<size_t>(i - 1)] == '9') --i;
        if (i > 0) {
            ++d.digits[static_cast<size_t>(i - 1)];
        } else {
            // No digit is left to raise, because all kept digits were nines or none were kept. The
            // value becomes a single 1 one place higher: "996" with scale 1 at two digits (9.96)
            // becomes "1" with scale 2 (10). Likewise 0.5 at zero digits becomes 1.
            ++d.scale;
            d.digits[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && d.digits[static_cast<size_t>(i - 1)] == '0') --i;
    }
    // Here i is the number of digits that survive; both branches have already left out trailing
    // zeros, so the Decimal rule still holds.
    d.digits.resize(static_cast<size_t>(i));
    if (i == 0) {
        d.scale = 0;
        d.negative = false;
    }
}

// Writes the letter, a sign in both directions and at least two exponent digits: 5 gives "E+05",
// -12 gives "E-12".
void appendExponent(std::string& out, int exponent, char letter) {
    out += letter;
    out += exponent < 0 ? '-' : '+';
    const std::string digits = std::to_string(std::abs(exponent));
    if (digits.size() < 2) out += '0';
    out += digits;
}

// General notation: fixed while the decimal exponent fits `maxDigits` and is not below -4.
std::string formatGeneral(const Decimal& d, int maxDigits, char exponentLetter) {
    std::string out = d.negative ? "-" : "";
    int digPos = d.scale;
    // The decimal exponent is scale - 1, so the lower bound -4 appears here as scale -3: 0.0001
    // (scale -3) stays fixed, while 0.00001 (scale -4) becomes "1E-05".
    const bool scientific = digPos > maxDigits || digPos < -3;
    // One digit goes before the point; appendExponent accounts for the remaining scale.
    if (scientific) digPos = 1;
    size_t cur = 0;
    const size_t n = d.digits.size();
    if (digPos > 0) {
        do {
            // Once the digits run out, zeros fill the integer part up to the point: "12" with
            // scale 4 gives 1200.
            out += cur < n ? d.digits[cur++] : '0';
        } while (--digPos > 0);
    } else {
        out += '0';
    }
    // The point appears only when something follows it, so whole numbers end without one. For 0.05
    // (scale -1) the loop below writes the one zero between the point and the 5.
    if (cur < n || digPos < 0) {
        out += '.';
        for (; digPos < 0; ++digPos) out += '0';
        while (cur < n) out += d.digits[cur++];
    }
    if (scientific) appendExponent(out, d.scale - 1, exponentLetter);
    return out;
}

// Takes the number by value because it rounds it. Since roundNumber counts from the first digit,
// the integer digits in scale are added to the decimals; a value that rounds to zero also loses
// its minus, so -0.001 with two decimals gives "0.00".
std::string formatFixed(Decimal d, int decimals, bool groups) {
    roundNumber(d, d.scale + decimals);
    std::string out = d.negative ? "-" : "";
    size_t cur = 0;
    const size_t n = d.digits.size();
    if (d.scale > 0) {
        for (int p = d.scale; p > 0; --p) {
            out += cur < n ? d.digits[cur++] : '0';
            // p counts the integer digits still to come, this one included, so a comma falls
            // wherever a multiple of three remains: 1234.5 with two decimals gives "1,234.50". The
            // last digit gets none.
            if (groups && p > 1 && (p - 1) % 3 == 0) out += ',';
        }
    } else {
        out += '0';
    }
    if (decimals > 0) {
        out += '.';
        int written = 0;
        // A negative scale means zeros between the point and the first digit; they use up decimals
        // too, so 0.05 with two decimals writes one zero and then the 5.
        for (int z = d.scale; z < 0 && written < decimals; ++z, ++written) out += '0';
        for (; written < decimals; ++written) out += cur < n ? d.digits[cur++] : '0';
    }
    return out;
}

bool isInteger(const Format::Arg& arg) {
    return arg.kind == Format::Arg::Kind::Signed || arg.kind == Format::Arg::Kind::Unsigned;
}

std::string formatHex(const Format::Arg& arg, int precision, bool upper) {
    // Shifting a 64-bit value by 64 is undefined, so the full width is a case of its own. For
    // narrower signed types the mask removes the sign extension: -1 with 8 bits gives FF, not
    // sixteen F digits.
    const uint64_t mask = arg.bits >= 64 ? ~uint64_t{0} : (uint64_t{1} << arg.bits) - 1;
    const uint64_t bits = arg.kind == Format::Arg::Kind::Signed
                              ? static_cast<uint64_t>(arg.signedValue) & mask
                              : arg.unsignedValue;
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, bits, 16).ptr;
    std::string digits(buffer, end);
    if (upper)
        std::transform(digits.begin(), digits.end(), digits.begin(), [](char c) { return std::toupper(c); });
    if (static_cast<int>(digits.size()) < precision)
        digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
    return digits;
}

// Handles one letter with an optional precision, where -1 means none was given. Letters without a
// case, and D or X on a non-integer, leave the switch and reach the throw at the end.
std::string formatStandard(const Format::Arg& arg, char letter, int precision) {
    const Decimal d = toDecimal(arg);
    switch (letter) {
        case 'D':
        case 'd': {
            if (!isInteger(arg)) break;
            std::string digits = d.digits;
            // Restores the zeros that Decimal stripped: "12" with scale 4 becomes "1200" again.
            // Zero stays empty here, so the padding can give "000" for D3, or the line further
            // down a single "0".
            digits.resize(static_cast<size_t>(std::max(d.scale, 0)), '0');
            if (static_cast<int>(digits.size()) < precision)
                digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
            if (digits.empty()) digits = "0";
            // The minus is added after padding and does not count towards the precision: -5 as D3
            // is "-005".
            return (d.negative ? "-" : "") + digits;
        }
        case 'X':
        case 'x':
            if (!isInteger(arg)) break;
            return formatHex(arg, precision, letter == 'X');
        case 'N':
        case 'n':
            return formatFixed(d, precision < 0 ? 2 : precision, true);
        case 'F':
        case 'f':
            return formatFixed(d, precision < 0 ? 2 : precision, false);
        case 'G':
        case 'g':
        case 'R':
        case 'r': {
            const char e = (letter == 'g' || letter == 'r') ? 'e' : 'E';
            // A precision of 0 counts as none, and R ignores its precision; both fall through to
            // the default text below.
            if (precision > 0 && (letter == 'G' || letter == 'g')) {
                Decimal rounded = d;
                roundNumber(rounded, precision);
                return formatGeneral(rounded, precision, e);
            }
            // With the number's own digit count as the limit, an integer never switches to
            // exponent notation here.
            if (isInteger(arg)) return formatGeneral(d, std::max(d.scale, 1), e);
            // Nine digits for a float and seventeen for a double are enough to read the same value
            // back. They also set where the exponent form starts: 1e8f gives "100000000", 1e9f
            // (scale 10) gives "1E+09".
            const int roundTrip = arg.kind == Format::Arg::Kind::Single ? 9 : 17;
            return formatGeneral(d, std::max(static_cast<int>(d.digits.size()), roundTrip), e);
        }
        default:
            break;
    }
    throw std::invalid_argument(kBadSpecifier);
}

// Custom numeric format (first section only).
std::string formatCustom(Decimal d, std::string_view format) {
    int digitCount = 0;
    int decimalPos = -1;
    int firstDigit = INT_MAX;
    int lastDigit = 0;
    int thousandPos = -1;
    int thousandCount = 0;
    int scaleAdjust = 0;
    bool thousandSeps = false;
    bool scientific = false;
    size_t end = format.size();
    // An exponent part: 'E' or 'e', an optional sign, then at least one '0'. Its zeros are not digit
    // placeholders.
    const auto exponentAt = [&](size_t i) {
        const size_t next = i + 1;
        if (next < format.size() && format[next] == '0') return true;
        return next + 1 < format.size() && (format[next] == '+' || format[next] == '-') &&
               format[next + 1] == '0';
    };
    // Leaves i on the last zero of the exponent part, so the caller's loop increment steps past
    // it. Call it only where exponentAt is true.
    const auto skipExponent = [&](size_t& i) {
        ++i;
        if (format[i] == '+' || format[i] == '-') ++i;
        while (i + 1 < format.size() && format[i + 1] == '0') ++i;
    };
    for (size_t i = 0; i < format.size(); ++i) {
        const char ch = format[i];
        if (ch == ';') {
            end = i;
            break;
        }
        switch (ch) {
            case 'E':
            case 'e':
                if (exponentAt(i)) {
                    skipExponent(i);
                    scientific = true;
                }
                break;
            case '#':
                ++digitCount;
                break;
            case '0':
                // Records how many placeholders precede the first '0', while lastDigit counts up
                // to and including the last one. Between them a '#' also yields a digit.
                if (firstDigit == INT_MAX) firstDigit = digitCount;
                lastDigit = ++digitCount;
                break;
            case '.':
                if (decimalPos < 0) decimalPos = digitCount;
                break;
            case ',':
                // Commas before the first placeholder or after the point have no effect.
                if (digitCount > 0 && decimalPos < 0) {
                    if (thousandPos >= 0) {
                        // Commas in a row at the same place add up, while a comma at a new place
                        // shows that the earlier one stood between placeholders and asks for
                        // grouping.
                        if (thousandPos == digitCount) {
                            ++thousandCount;
                            break;
                        }
                        thousandSeps = true;
                    }
                    thousandPos = digitCount;
                    thousandCount = 1;
                }
                break;
            case '%':
                // Each percent sign multiplies by 100 through the scale: 0.25 with "0%" gives
                // "25%". The sign itself is copied in the second pass.
                scaleAdjust += 2;
                break;
            case '\'':
            case '"':
                // Skips the quoted text, so placeholders or a semicolon inside it are not counted.
                for (++i; i < format.size() && format[i] != ch;) ++i;
                break;
            case '\\':
                ++i;
                break;
            default:
                break;
        }
    }
    if (decimalPos < 0) decimalPos = digitCount;
    if (thousandPos >= 0) {
        // Commas right before the point, or at the end of the placeholders, divide by 1000 each:
        // 1234567 with "0,," gives "1". Anywhere else they ask for grouping, as in "#,##0".
        if (thousandPos == decimalPos)
            scaleAdjust -= thousandCount * 3;
        else
            thousandSeps = true;
    }
    if (!d.digits.empty()) {
        d.scale += scaleAdjust;
        // In exponent notation every placeholder holds a digit and the exponent takes the rest.
        roundNumber(d, scientific ? digitCount : d.scale + digitCount - decimalPos);
    } else {
        d.negative = false;
        d.scale = 0;
    }

    // From here on both limits are positions relative to the point: firstDigit is the number of
    // integer places that must be filled, lastDigit is minus the number of decimals that must be.
    // "#0.0#" gives 1 and -1.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    // The position of the next digit: 1 is the units place, 0 the first decimal. It starts at the
    // longer of the number's integer part and the placeholders before the point.
    int digPos = scientific ? decimalPos : std::max(d.scale, decimalPos);
    // Positive when the number has more integer digits than placeholders, negative when
    // placeholders must pass before the first digit. 1234 with "0" gives 3; 7 with "000" gives -2.
    int adjust = scientific ? 0 : d.scale - decimalPos;
    const size_t n = d.digits.size();
    size_t cur = 0;
    std::string out;
    auto separatorAfter = [&](int position) {
        if (thousandSeps && position > 1 && (position - 1) % 3 == 0) out += ',';
    };
    bool decimalWritten = false;
    for (size_t i = 0; i < end; ++i) {
        const char ch = format[i];
        // A point counts as well as a placeholder, so with ".00" the integer digits still come out
        // before the point.
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // Digits beyond the placeholders all go where the first placeholder stands.
            for (; adjust > 0; --adjust, --digPos) {
                out += cur < n ? d.digits[cur++] : '0';
                separatorAfter(digPos);
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                char c;
                if (adjust < 0) {
                    ++adjust;
                    // Before the number's first digit a place gets a zero only from the first '0'
                    // onwards: 7 gives "007" with "000" but "7" with "##0".
                    c = digPos <= firstDigit ? '0' : '\0';
                } else {
                    // After the last digit, zeros continue down to the last required place: 5 with
                    // "0.0#" gives "5.0", the '#' adding nothing.
                    c = cur < n ? d.digits[cur++] : (digPos > lastDigit ? '0' : '\0');
                }
                if (c != '\0') {
                    out += c;
                    separatorAfter(digPos);
                }
                --digPos;
                break;
            }
            case '.':
                // The point is written once, and only when the integer places are finished.
                if (digPos != 0 || decimalWritten) break;
                // It needs a required decimal or digits still to write, so 5 with "0.##" gives "5"
                // without a point.
                if (lastDigit < 0 || (decimalPos < digitCount && cur < n)) {
                    out += '.';
                    decimalWritten = true;
                }
                break;
            case ',':
                break;
            case 'E':
            case 'e':
                if (!exponentAt(i)) {
                    out += ch;
                    break;
                }
                if (size_t last = i; scientific) {
                    skipExponent(last);
                    // The zeros after the letter and its sign give the exponent's least number of digits.
                    const size_t zeros = std::min<size_t>(last - (format[i + 1] == '0' ? i : i + 1), 10);
                    // The places before the point take their share of the scale and the exponent
                    // carries the rest: 1234 with "0.00E+00" is rounded to "123" with scale 4, so
                    // the exponent is 3 and the text "1.23E+03".
                    const int exponent = d.digits.empty() ? 0 : d.scale - decimalPos;
                    out += ch;
                    if (exponent < 0) {
                        out += '-';
                    } else if (format[i + 1] == '+') {
                        out += '+';
                    }
                    const std::string digits = std::to_string(std::abs(exponent));
                    if (digits.size() < zeros) out.append(zeros - digits.size(), '0');
                    out += digits;
                    i = last;
                    // Clearing the flag sends later exponent parts to the other branch; the layout
                    // values that depended on it were computed before this loop.
                    scientific = false;
                } else {
                    // Only the first exponent part counts; a later one is copied as it stands.
                    skipExponent(last);
                    out.append(format.substr(i, last - i + 1));
                    i = last;
                }
                break;
            case '\'':
            case '"':
                for (++i; i < end && format[i] != ch; ++i) out += format[i];
                break;
            case '\\':
                if (i + 1 < end) out += format[++i];
                break;
            default:
                out += ch;
                break;
        }
    }
    // The minus goes before everything, literal text included: -5 with "x0" gives "-x5". An empty
    // result stays empty.
    if (d.negative && !out.empty()) out.insert(out.begin(), '-');
    return out;
}

bool isStandardFormat(std::string_view format, char& letter, int& precision) {
    // The limit of ten characters leaves at most nine digits, so the precision read below cannot
    // overflow an int. A format that fails this test, such as "0.00" or "FF", is taken as custom.
    if (format.empty() || format.size() > 10 || !std::isalpha(static_cast<unsigned char>(format[0])))
        return false;
    for (char c : format.substr(1))
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    letter = format[0];
    precision = -1;
    if (format.size() > 1) std::from_chars(format.data() + 1, format.data() + format.size(), precision);
    // This throws rather than returning false, so an excessive precision is not treated as a
    // custom format.
    if (precision > kLargestNumber) throw std::invalid_argument(kBadSpecifier);
    return true;
}

std::string_view trimBlanks(std::string_view text) {
    const char* const blanks = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

template <class I>
std::optional<I> parseInteger(std::string_view text, bool& overflow) {
    overflow = false;
    text = trimBlanks(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without this check "+-5" would be read as -5 once the plus is gone.
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    I value{};
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // On overflow std::from_chars still moves past all the digits, so reaching the end means a
    // well-formed number that is too large. With other characters after it, the text counts as
    // malformed instead.
    if (ec == std::errc::result_out_of_range && ptr == text.data() + text.size()) {
        overflow = true;
        return std::nullopt;
    }
    if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

template <class F>
std::optional<F> parseFloating(std::string_view text) {
    text = trimBlanks(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    const char* const last = text.data() + text.size();
    F value{};
    auto [ptr, ec] = std::from_chars(text.data(), last, value);
    if (ec == std::errc::result_out_of_range) {
        // Beyond the type's range: read wider and let the conversion give infinity or zero.
        long double wide = 0;
        const auto wideResult = std::from_chars(text.data(), last, wide);
        // Both results are replaced, so the check below judges the wider read: trailing
        // characters, or a number beyond long double as well, still give no value.
        ptr = wideResult.ptr;
        ec = wideResult.ec;
        value = static_cast<F>(wide);
    }
    if (ec != std::errc() || ptr != last) return std::nullopt;
    return value;
}

template <class T>
T orThrow(std::optional<T> value, bool overflow, const char* typeName) {
    if (value) return *value;
    if (overflow)
        throw std::out_of_range(std::string("Value was either too large or too small for an ") + typeName +
                                ".");
    throw std::invalid_argument(kBadFormat);
}

}  // namespace

std::string Format::IntegerText(int64_t value) {
    char buffer[24];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string Format::UnsignedText(uint64_t value) {
    char buffer[24];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string Format::FloatText(float value) {
    // An empty format selects G without a precision in formatArg, the shortest text that reads
    // back as the same value.
    return formatArg(Arg(value), {});
}

std::string Format::DoubleText(double value) {
    return formatArg(Arg(value), {});
}

std::string Format::EngineValueText(const engine::Vector2& v) {
    // Going through Apply gives each component the same rounding as any other item: (1, 2.5)
    // becomes "(1.00, 2.50)".
    return Apply("({0:F2}, {1:F2})", v.x, v.y);
}

std::string Format::EngineValueText(const engine::Vector3& v) {
    return Apply("({0:F2}, {1:F2}, {2:F2})", v.x, v.y, v.z);
}

std::string Format::EngineValueText(const engine::Vector4& v) {
    return Apply("({0:F2}, {1:F2}, {2:F2}, {3:F2})", v.x, v.y, v.z, v.w);
}

std::string Format::EngineValueText(const engine::Color& c) {
    return Apply("RGBA({0:F3}, {1:F3}, {2:F3}, {3:F3})", c.r, c.g, c.b, c.a);
}

std::string Format::EngineValueText(const engine::Rect& r) {
    return Apply("(x:{0:F2}, y:{1:F2}, width:{2:F2}, height:{3:F2})", r.x, r.y, r.width, r.height);
}

std::string Format::formatArg(const Arg& arg, std::string_view format) {
    // A text ignores its format; only the alignment in apply affects it.
    if (arg.kind == Arg::Kind::Text) return arg.text;
    if (arg.kind == Arg::Kind::Single || arg.kind == Arg::Kind::Double) {
        // These values must leave before the formatters, because they have no decimal digits or
        // exponent for fromFloating to read.
        if (std::isnan(arg.doubleValue)) return "NaN";
        if (std::isinf(arg.doubleValue)) return arg.doubleValue > 0 ? "Infinity" : "-Infinity";
    }
    char letter = 'G';
    int precision = -1;
    if (format.empty() || isStandardFormat(format, letter, precision))
        return formatStandard(arg, letter, precision);
    return formatCustom(toDecimal(arg), format);
}

// Copies the pattern and replaces items of the form {index,alignment:format}; the last two parts
// are optional, and doubled braces stand for one. For example, "{0,6:F1}" with 2.25 gives "2.3"
// after three blanks.
std::string Format::apply(std::string_view pattern, std::span<const Arg> args) {
    std::string out;
    const size_t size = pattern.size();
    auto fail = [] { throw std::invalid_argument(kBadFormat); };
    auto readNumber = [&](size_t& i) {
        int value = 0;
        const size_t start = i;
        while (i < size && std::isdigit(static_cast<unsigned char>(pattern[i]))) {
            value = value * 10 + (pattern[i++] - '0');
            // Checking after each digit stops long before value could overflow.
            if (value > kLargestNumber) fail();
        }
        // At least one digit is required, so "{}" and a brace at the end of the pattern are
        // rejected here.
        if (i == start) fail();
        return value;
    };
    auto skipBlanks = [&](size_t& i) {
        while (i < size && pattern[i] == ' ') ++i;
    };
    for (size_t i = 0; i < size; ++i) {
        const char c = pattern[i];
        if (c == '}') {
            if (i + 1 < size && pattern[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            fail();
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < size && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        ++i;
        skipBlanks(i);
        const int index = readNumber(i);
        skipBlanks(i);
        int alignment = 0;
        if (i < size && pattern[i] == ',') {
            ++i;
            skipBlanks(i);
            const bool left = i < size && pattern[i] == '-';
            if (left) ++i;
            alignment = readNumber(i) * (left ? -1 : 1);
            skipBlanks(i);
        }
        std::string_view format;
        if (i < size && pattern[i] == ':') {
            const size_t start = ++i;
            while (i < size && pattern[i] != '}') ++i;
            // The format runs to the first closing brace, so it cannot contain one, not even
            // doubled.
            format = pattern.substr(start, i - start);
        }
        if (i >= size || pattern[i] != '}') fail();
        if (static_cast<size_t>(index) >= args.size())
            throw std::invalid_argument(
                "Index (zero based) must be greater than or equal to zero and less than the size of the "
                "argument list.");
        std::string item = formatArg(args[static_cast<size_t>(index)], format);
        const size_t width = static_cast<size_t>(std::abs(alignment));
        // Padding only ever adds: an item longer than its width is kept whole. A positive
        // alignment puts the blanks in front, a negative one behind.
        if (const size_t length = utf16Length(item); length < width) {
            if (alignment > 0)
                item.insert(0, width - length, ' ');
            else
                item.append(width - length, ' ');
        }
        out += item;
    }
    return out;
}

int32_t Format::ParseInt(std::string_view text) {
    bool overflow = false;
    auto value = parseInteger<int32_t>(text, overflow);
    return orThrow(value, overflow, "Int32");
}

int64_t Format::ParseLong(std::string_view text) {
    bool overflow = false;
    auto value = parseInteger<int64_t>(text, overflow);
    return orThrow(value, overflow, "Int64");
}

float Format::ParseFloat(std::string_view text) {
    return orThrow(parseFloating<float>(text), false, "Single");
}

double Format::ParseDouble(std::string_view text) {
    return orThrow(parseFloating<double>(text), false, "Double");
}

bool Format::ParseBool(std::string_view text) {
    text = trimBlanks(text);
    // Only the input is lowered, so the words passed in must be lower case already.
    auto equalsIgnoringCase = [&](std::string_view word) {
        return text.size() == word.size() &&
               std::equal(text.begin(), text.end(), word.begin(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    };
    if (equalsIgnoringCase("true")) return true;
    if (equalsIgnoringCase("false")) return false;
    throw std::invalid_argument("String '" + std::string(text) + "' was not recognized as a valid Boolean.");
}

// The overflow flag is dropped: a number out of range and a malformed text both give an empty
// result.
std::optional<int32_t> Format::TryParseInt(std::string_view text) {
    bool overflow = false;
    return parseInteger<int32_t>(text, overflow);
}

std::optional<int64_t> Format::TryParseLong(std::string_view text) {
    bool overflow = false;
    return parseInteger<int64_t>(text, overflow);
}

std::optional<float> Format::TryParseFloat(std::string_view text) {
    return parseFloating<float>(text);
}

std::optional<double> Format::TryParseDouble(std::string_view text) {
    return parseFloating<double>(text);
}
