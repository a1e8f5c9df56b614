/*
 * Writes a DateTime as text by a pattern and reads such text back. Tokenize cuts the pattern into
 * fields and literal text for both directions. Format turns each field into digits or a name with
 * FormatField. Parse walks the tokens along the text, with TakeField consuming digits from its
 * front, and builds the DateTime only once the values are known to be valid; on a mismatch it
 * returns nothing.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fmt/format.h>
#include <map>
#include <vector>

namespace Engine {
namespace {
/// A run of one field letter ("yyyy"), or text that stands for itself.
struct Token {
    std::string_view text;
    bool isField = false;
};

struct CalendarNames {
    std::array<std::string_view, 7> shortWeekdays;
    std::array<std::string_view, 7> weekdays;
    std::array<std::string_view, 2> halvesOfDay;
};

// In the order of the DateLanguage enumeration.
constexpr CalendarNames Names[] = {
    {{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
     {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
     {"AM", "PM"}},
    {{"日", "月", "火", "水", "木", "金", "土"},
     {"日曜日", "月曜日", "火曜日", "水曜日", "木曜日", "金曜日", "土曜日"},
     {"午前", "午後"}},
    {{"週日", "週一", "週二", "週三", "週四", "週五", "週六"},
     {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"},
     {"上午", "下午"}},
};

constexpr std::string_view EnglishMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};

constexpr std::string_view FieldLetters = "yMdHhmsft";
constexpr std::size_t ShortNameWidth = 3;
constexpr std::size_t FractionDigits = 3;

// The tokens are views into the pattern, so its characters must outlive them.
std::vector<Token> Tokenize(std::string_view pattern)
{
    std::vector<Token> tokens;
    while (!pattern.empty()) {
        const char first = pattern.front();
        std::size_t length = 1;
        if (FieldLetters.find(first) != std::string_view::npos) {
            length = std::min(pattern.find_first_not_of(first), pattern.size());
            tokens.push_back({pattern.substr(0, length), true});
        } else if (first == '\'' || first == '\\') {
            // The index of the closing quote, or the end if there is none. For "'at' HH" it is 3:
            // the token is "at" and 4 characters are consumed. A backslash takes just the one
            // character after it.
            const std::size_t end = first == '\\' ? 2 : std::min(pattern.find('\'', 1), pattern.size());
            tokens.push_back({pattern.substr(1, end - 1)});
            length = first == '\\' ? end : end + 1;
        } else {
            tokens.push_back({pattern.substr(0, 1)});
        }
        // An unclosed quote or a final backslash asks for one character more than is left, hence
        // the limit.
        pattern.remove_prefix(std::min(length, pattern.size()));
    }
    return tokens;
}

std::string Padded(int value, std::size_t width)
{
    return fmt::format("{:0{}}", value, width);
}

std::string MonthName(int month, std::size_t width, DateLanguage language)
{
    if (language != DateLanguage::English)
        return fmt::format("{}月", month);
    const std::string_view name = EnglishMonths[month - 1];
    return std::string(width == ShortNameWidth ? name.substr(0, ShortNameWidth) : name);
}

std::string FormatField(DateTime moment, std::string_view field, DateLanguage language)
{
    const CalendarNames& names = Names[static_cast<std::size_t>(language)];
    const std::size_t width = field.size();
    switch (field.front()) {
    case 'y':
        // The year 2005 gives "5" for y, "05" for yy and "2005" for yyyy.
        return Padded(width <= 2 ? moment.Year() % 100 : moment.Year(), width);
    case 'M':
        return width < ShortNameWidth ? Padded(moment.Month(), width) : MonthName(moment.Month(), width, language);
    case 'd': {
        if (width < ShortNameWidth)
            return Padded(moment.Day(), width);
        const auto& weekdays = width == ShortNameWidth ? names.shortWeekdays : names.weekdays;
        return std::string(weekdays[static_cast<std::size_t>(moment.Weekday())]);
    }
    case 'H':
        return Padded(moment.Hour(), width);
    case 'h':
        // Maps 0 to 23 onto a clock that has 12 and no 0: hour 0 gives 12, 12 gives 12 and 13
        // gives 1.
        return Padded((moment.Hour() + 11) % 12 + 1, width);
    case 'm':
        return Padded(moment.Minute(), width);
    case 's':
        return Padded(moment.Second(), width);
    case 'f':
        // Cuts without rounding, or fills with zeros on the right. 7 ms is "007" at first: ff
        // gives "00" and fffff gives "00700".
        return fmt::format("{0:0<{1}.{1}}", Padded(moment.Millisecond(), FractionDigits), width);
    default:
        // Of the letters in FieldLetters only t gets here, and its width makes no difference.
        return std::string(names.halvesOfDay[moment.Hour() < 12 ? 0 : 1]);
    }
}

/// Takes a field's digits from the front of the text. A one-letter field has one or two, a fraction apart.
std::optional<int> TakeField(std::string_view& text, std::string_view field)
{
    const bool isFraction = field.front() == 'f';
    // The upper limit keeps adjoining fields apart: yyyyMMdd reads "20240315" as 2024, 3 and 15.
    const std::size_t mostDigits = isFraction ? field.size() : std::max<std::size_t>(field.size(), 2);
    std::string digits(text.substr(0, std::min(text.find_first_not_of("0123456789"), mostDigits)));
    if (digits.size() < field.size())
        return std::nullopt;
    text.remove_prefix(digits.size());
    // Three digits make the fraction a count of milliseconds: "5" becomes "500", and digits beyond
    // the third are dropped.
    if (isFraction)
        digits.resize(FractionDigits, '0');

    int value = 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ec != std::errc())
        return std::nullopt;
    return value;
}
} // namespace

std::string DateTime::Format(std::string_view pattern, DateLanguage language) const
{
    std::string text;
    for (const Token& token : Tokenize(pattern))
        text += token.isField ? FormatField(*this, token.text, language) : std::string(token.text);
    return text;
}

std::optional<DateTime> DateTime::Parse(std::string_view text, std::string_view pattern)
{
    // Fields that the pattern lacks keep these values, so "HH:mm" gives a time on 0001-01-01. The
    // keys are also the fields that can be read: h and t are absent, so a pattern with either
    // yields nothing.
    std::map<char, int> fields = {{'y', 1}, {'M', 1}, {'d', 1}, {'H', 0}, {'m', 0}, {'s', 0}, {'f', 0}};
    for (const Token& token : Tokenize(pattern)) {
        if (!token.isField) {
            if (!text.starts_with(token.text))
                return std::nullopt;
            text.remove_prefix(token.text.size());
            continue;
        }
        const auto value = TakeField(text, token.text);
        if (!value || !fields.contains(token.text.front()))
            return std::nullopt;
        fields[token.text.front()] = *value;
    }

    // The fraction needs no check, as its three digits are at most 999. The others are tested here
    // because the constructor would throw, while Parse has to return nothing.
    const bool isValidTime = fields['H'] < 24 && fields['m'] < 60 && fields['s'] < 60;
    if (!text.empty() || !isValidTime || !IsValidDate(fields['y'], fields['M'], fields['d']))
        return std::nullopt;
    return DateTime(fields['y'], fields['M'], fields['d'], fields['H'], fields['m'], fields['s'], fields['f']);
}
} // namespace Engine
