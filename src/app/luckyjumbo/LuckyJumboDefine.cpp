/*
 * Formats lottery numbers for display and answers small lookups: a prize's colour, the season of a
 * month or park object, and a random place to stand. The number helpers build on each other, from
 * filling and splitting the digits to widening the characters. The functions keep no state of
 * their own, though the current season depends on the clock and the position draws on the shared
 * random generator.
 */
#include "app/luckyjumbo/LuckyJumboDefine.h"

#include "app/core/TimeUtility.h"
#include "engine/core/Random.h"

#include <array>
#include <utility>

namespace Verant::Pomlet::LuckyJumboDefine {

namespace {

/// The lottery objects of the park and the season each stands for.
constexpr std::array<std::pair<std::string_view, LuckyJumboSeason>, 2> ItemSeasonTable{{
    {"8548-1-010-P", LuckyJumboSeason::None},
    {"8576-1-006-P", LuckyJumboSeason::Winter},
}};

} // namespace

std::string NumberToLottoString(std::string_view s, char defaultChar)
{
    // The size is tested first because the subtraction is unsigned and would wrap for a longer
    // number. The fill also guarantees at least seven characters, so the insert at 2 is in range
    // even for empty input.
    std::string text(s.size() < NumberDigits ? NumberDigits - s.size() : 0, defaultChar);
    text += s;
    text.insert(2, "-");
    return text;
}

std::string HalfToFullWidthString(std::string_view s)
{
    std::string text;
    text.reserve(s.size() * 3);
    for (const char c : s) {
        if (c >= '0' && c <= '9') {
            // U+FF10 to U+FF19.
            text += "\xEF\xBC";
            // The third UTF-8 byte carries the digit: '7' gives 0x97, which completes U+FF17.
            text += static_cast<char>(0x90 + (c - '0'));
        } else if (c == '-') {
            text += "ー";
        } else if (c == '*') {
            text += "＊";
        } else {
            text += c;
        }
    }
    return text;
}

std::string ToWinningString(std::string_view s)
{
    // Filling must come before widening, since it counts bytes and a widened character takes
    // three; the dash would otherwise land inside a character.
    return HalfToFullWidthString(NumberToLottoString(s, '*'));
}

Color GetPrizeColor(int prize, int /*alpha*/)
{
    const std::string_view code = prize == 1   ? UIColor::FirstPrize
                                  : prize == 2 ? UIColor::SecondPrize
                                  : prize == 3 ? UIColor::ThirdPrize
                                               : UIColor::NormalPrize;
    return Color::Parse(code).value_or(Color(1, 1, 1, 1));
}

LuckyJumboSeason SeasonOfMonth(int month)
{
    return month == 12 || month == 1 ? LuckyJumboSeason::Winter : LuckyJumboSeason::None;
}

LuckyJumboSeason GetSeasonType()
{
    // The month is taken after the shift to Japan time: 30 November 15:00 UTC is already 1
    // December there and counts as winter.
    return SeasonOfMonth(TimeUtility::UTCtoJST(TimeUtility::CurrentUtc()).Month());
}

LuckyJumboSeason SeasonOfItem(std::string_view itemId)
{
    for (const auto& [id, season] : ItemSeasonTable)
        if (id == itemId)
            return season;
    return LuckyJumboSeason::None;
}

Vec3 GetRandomSamplePosition()
{
    auto& random = Random::Shared();
    const float x = random.Range(-5.0f, 5.0f);
    const float y = random.Range(-7.0f, 2.0f);
    return {x, y, 0};
}

} // namespace Verant::Pomlet::LuckyJumboDefine
