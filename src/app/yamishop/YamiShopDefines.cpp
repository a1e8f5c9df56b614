/*
 * Gives the hidden shop its player texts, price arithmetic and review symbols, and swaps the
 * confirm sound on every tenth tap. The functions in YamiShopDefines keep no state;
 * YamiShopSeHandler keeps one counter in Global, shared by its static methods, so the count
 * outlives any single screen.
 */
#include "app/yamishop/YamiShopDefines.h"

#include "app/localization/LocalizeManager.h"
#include "app/sound/SoundTypes.h"
#include "engine/core/Global.h"
#include "engine/core/Random.h"

#include <limits>

namespace Verant::Pomlet {

namespace YamiShopDefines {

std::string PurchaseConfirmMessage(const std::string& itemName)
{
    return Localize("{0}を購入しますか？", itemName);
}

std::string PurchaseConfirmCountText(int count)
{
    return Localize("{0}コ", count);
}

std::string PurchaseCompleteMessage()
{
    return Localize("お買い上げありがとうございます\n引き続きお買い物をお楽しみください");
}

std::string SoldOutMessage()
{
    return Localize("申し訳ありません\nお選び頂いた商品が売り切れてしまったため\n購入できませんでした");
}

std::string ClosedMessage()
{
    return Localize("日付が変わったため\nヤミショップのシミの場所が移動します\nまたのご利用お待ちしております");
}

std::string PurchaseLimitBalloonText(int limit)
{
    return Localize("ヒトリ{0}コまで", limit);
}

std::string PurchaseCountOverBalloonText()
{
    return Localize("個数オーバーです");
}

std::string PurchaseCountSoldOutText()
{
    return Localize("売切れました");
}

Color ParseHtmlColor(std::string_view text, Color fallback)
{
    // The length includes the '#': 7 for six hex digits, 9 with alpha. Other forms never reach
    // Color::Parse.
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9))
        return fallback;
    return Color::Parse(text).value_or(fallback);
}

// A price of 300 cut to 200 gives 10000 / 300 = 33. A discount price above the list price gives 0,
// not a negative share.
int DiscountPercentage(int price, int discountPrice)
{
    if (price <= 0)
        return 0;
    const std::int64_t off = (static_cast<std::int64_t>(price) - discountPrice) * 100 / price;
    return static_cast<int>(off < 0 ? 0 : off);
}

std::int64_t TotalPrice(int count, int unitPrice)
{
    // Multiplying in 64 bits keeps the product exact: 2 times 2000000000 is 4000000000, which
    // exceeds the 32-bit maximum and gives -1.
    const std::int64_t total = static_cast<std::int64_t>(count) * unitPrice;
    if (total < 0 || total > std::numeric_limits<std::int32_t>::max())
        return -1;
    return total;
}

std::string DrawEvaluation()
{
    std::string evaluation;
    for (int index = 0; index < EvaluationLength; ++index)
        evaluation +=
            ReviewEvaluationChars[Random::Shared().Range(0, static_cast<int>(std::size(ReviewEvaluationChars)))];
    return evaluation;
}

} // namespace YamiShopDefines

namespace {

/// Positive taps since the last reset.
struct TapCount {
    int count = 0;
};

} // namespace

std::string YamiShopSeHandler::OverrideSeIfNeeded(const std::string& name)
{
    if (name != ToName(UISeType::YamiShopOK))
        return name;
    // The local copy still holds 10 after Reset, so the comparison below works and the next tap
    // counts as 1. Other sounds return earlier and are not counted.
    const int count = ++Global<TapCount>().count;
    if (count >= SpecialTap)
        Reset();
    return count == SpecialTap ? ToName(SeType::YamiShopOK2) : name;
}

void YamiShopSeHandler::Reset()
{
    Global<TapCount>().count = 0;
}

int YamiShopSeHandler::Count()
{
    return Global<TapCount>().count;
}

} // namespace Verant::Pomlet
