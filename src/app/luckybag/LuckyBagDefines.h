#pragma once

#include "app/Prelude.h"
#include "app/shopmodel/LuckyBagModel.h"
#include "engine/core/Color.h"

#include <array>
#include <string_view>

namespace Verant::Pomlet::LuckyBagDefines {

/// The look of a product cell: ordinary, or the red one of a bag with super-rare sure items.
enum class ProductCellType { Normal = 0, Sr = 1 };

/// What a bag is mostly about, by its first sure item: island items, the avatar's clothes or the creature's.
enum class ProductIconType { None = 0, Island = 1, Diz = 2, Pomlet = 3 };

/// What the result of a purchase shows, and what closing it does; the scene of the result takes it as its argument
/// "param".
struct ResultParameter {
    LotteryResult lotteryResult;
    /// Run by the result's close button; does nothing unless it is given.
    Callback<> Finish;
};

namespace Define {

/// The stock caption of a cell while bags are left, and of a sold-out cell.
inline constexpr Color TextColor = Color::FromBytes(104, 75, 9);
inline constexpr Color CaptionColor = Color::FromBytes(255, 255, 255);
inline constexpr Color SoldOutTextColor = Color::FromBytes(255, 255, 255);
inline constexpr Color SoldOutCaptionColor = Color::FromBytes(133, 111, 65);
/// Behind the chosen bag's name.
inline constexpr Color NormalBgColor = Color::FromBytes(94, 181, 197);
inline constexpr Color SrBgColor = Color::FromBytes(240, 112, 103);
/// Behind the screen's buttons, out of and in try-on mode.
inline constexpr Color buttonsBgColor = Color::FromBytes(252, 248, 233);
inline constexpr Color tryingButtonsBgColor = Color::FromBytes(255, 255, 255);
inline constexpr Color normalPriceColor = Color::FromBytes(200, 166, 94);
inline constexpr Color salePriceColor = Color::FromBytes(255, 140, 0);
/// The bought stamp: not bought while the set is incomplete; bought, or the pick waiting; the pick taken.
inline constexpr Color ClownStampWhite = Color::FromBytes(255, 255, 255);
inline constexpr Color ClownStampRed = Color::FromBytes(230, 100, 139);
inline constexpr Color ClownStampGray = Color::FromBytes(184, 183, 183);

/// The count of super-rare sure items in words, shown as they stand in every language.
inline constexpr std::array<std::string_view, 11> NumberString = {"",    "ONE",   "TWO",   "THREE", "FOUR", "FIVE",
                                                                  "SIX", "SEVEN", "EIGHT", "NINE",  "TEN"};

} // namespace Define

} // namespace Verant::Pomlet::LuckyBagDefines
