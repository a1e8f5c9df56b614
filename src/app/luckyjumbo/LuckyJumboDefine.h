#pragma once

#include "app/Prelude.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <string>
#include <string_view>

namespace Verant::Pomlet {

/// The period a numbered lottery is in, by the server's clock. Each period includes its start and excludes its end.
enum class LuckyJumboState {
    /// No shop information yet.
    None = 0,
    /// Before the sales, or from the end of the exchange on.
    Close = 1,
    /// Tickets are on sale.
    Buy = 2,
    /// Sales are over; the results are not out yet.
    Wait = 3,
    /// The results are out and prizes can be received.
    Exchange = 4,
};

/// The season in which the lottery stands: it picks the winter music, logo and profile card.
enum class LuckyJumboSeason { None = 0, Winter = 1 };

/// The numbered lottery's shared vocabulary: the printed forms of ticket and winning numbers, the palette of its
/// screens and popups, the prizes' colours and the season.
namespace LuckyJumboDefine {

/// The lottery's palette, as HTML colour codes.
namespace UIColor {
inline constexpr std::string_view Bg = "#2B4770";
/// The titles and bodies of the lottery's popups.
inline constexpr std::string_view Text = "#2B2E70";
/// The buttons of the lottery's popups.
inline constexpr std::string_view Button = "#5A76CD";
inline constexpr std::string_view FirstPrize = "#F5BC31";
inline constexpr std::string_view SecondPrize = "#82C4C4";
inline constexpr std::string_view ThirdPrize = "#DFA081";
inline constexpr std::string_view NormalPrize = "#607594";
inline constexpr std::string_view Footer = "#B32F15";
inline constexpr std::string_view Appeal = "#BECEE5";
} // namespace UIColor

/// The digits that a printed number holds.
inline constexpr int NumberDigits = 7;

/// A ticket number of up to seven digits, filled on the left with `defaultChar` to seven and split after the second:
/// "123" with '0' reads "00-00123". A longer number is not a ticket's and is printed with no fill.
std::string NumberToLottoString(std::string_view s, char defaultChar);
/// A winning pattern in full-width characters, its missing leading places as stars: "345" reads "＊＊ー＊＊３４５".
std::string ToWinningString(std::string_view s);
/// Digits, the dash and the star in their full-width forms; the dash becomes the long vowel mark "ー".
std::string HalfToFullWidthString(std::string_view s);
/// The colour of a prize rank: the first three their own, every other rank one shared colour. Always opaque.
Color GetPrizeColor(int prize, int alpha = 1);
/// Winter in December and January, Japan time.
LuckyJumboSeason GetSeasonType();
/// The season of a month of Japan time.
LuckyJumboSeason SeasonOfMonth(int month);
/// The season of a lottery object in the park; an id that is not a lottery's is `None`.
LuckyJumboSeason SeasonOfItem(std::string_view itemId);
/// Where a wandering sample creature may stand: x in [-5, 5], y in [-7, 2], z 0.
Vec3 GetRandomSamplePosition();

} // namespace LuckyJumboDefine

} // namespace Verant::Pomlet
