#pragma once

#include "app/Prelude.h"
#include "engine/core/Color.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Verant::Pomlet {

/// The hidden shop's constants and the small rules that its screens and its handler share.
namespace YamiShopDefines {

inline constexpr std::int64_t WelcomePopupDelayMilliseconds = 2000;
/// The chance that an opening makes one item's counter glitch.
inline constexpr float CountButtonBugPercentage = 0.5f;
inline constexpr Color HeaderButtonColor{0.71f, 0.17f, 1.0f, 1.0f};
inline constexpr Color NewsTextColor{0.71f, 0.17f, 1.0f, 1.0f};
inline constexpr Color NewsLinkTextColor{0.44f, 0.88f, 0.92f, 1.0f};
inline constexpr Color SoldOutTint{0.5f, 0.5f, 0.5f, 1.0f};
/// The symbols that review evaluations are drawn from.
inline constexpr std::string_view ReviewEvaluationChars[] = {"\u2605", "\u2665", "\u203B", "\u301C"};
inline constexpr int EvaluationLength = 5;
/// A stock or a limit that has no end.
inline constexpr int Unlimited = 2147483647;
inline constexpr std::int64_t DayMilliseconds = 24LL * 60 * 60 * 1000;

std::string PurchaseConfirmMessage(const std::string& itemName);
std::string PurchaseConfirmCountText(int count);
std::string PurchaseCompleteMessage();
std::string SoldOutMessage();
std::string ClosedMessage();
std::string PurchaseLimitBalloonText(int limit);
std::string PurchaseCountOverBalloonText();
std::string PurchaseCountSoldOutText();

/// A colour in "#RRGGBB" or "#RRGGBBAA"; anything else gives `fallback`.
Color ParseHtmlColor(std::string_view text, Color fallback);
/// How much of the price a discount takes off, in whole percent rounded down; 0 for a price of 0 or less.
int DiscountPercentage(int price, int discountPrice);
/// Count times unit price, or -1 when it leaves the range that a request can carry.
std::int64_t TotalPrice(int count, int unitPrice);
/// Five symbols drawn at random.
std::string DrawEvaluation();

} // namespace YamiShopDefines

/// Every tenth positive tap in the hidden shop sounds a little different; the count runs for the whole run.
class YamiShopSeHandler {
public:
    static constexpr int SpecialTap = 10;
    /// The sound to play in place of `name`.
    static std::string OverrideSeIfNeeded(const std::string& name);
    static void Reset();
    static int Count();
};

} // namespace Verant::Pomlet
