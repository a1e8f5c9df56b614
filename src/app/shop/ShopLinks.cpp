/*
 * Turns link texts, action keys and JSON records into typed values, and builds the link to a
 * recipe. The functions keep no state and touch no scene: each looks only at its arguments, and
 * the caller acts on the answer. Text that matches no form gives an empty answer
 * (`std::monostate`, a `None` kind or no value) rather than an error. `ReadParameter` and
 * `ReadAction` share `ReadCommon`, so the forms common to a loading and an open shop are read
 * alike.
 */
#include "app/shop/ShopLinks.h"

#include "app/core/scene/SchemeLink.h"
#include "engine/core/Parse.h"
#include "engine/core/Strings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Verant::Pomlet::ShopLinks {

using Engine::ParseInt;
using Engine::Split;

namespace {

bool StartsWith(std::string_view text, std::string_view start)
{
    return text.starts_with(start);
}

bool EndsWith(std::string_view text, std::string_view end)
{
    return text.ends_with(end);
}

/// "theme_id=5x" gives 0, as does a missing number.
int NumberAfterEquals(std::string_view part, std::string_view name)
{
    return SchemeLink::PairNumber(part, name).value_or(0);
}

/// The forms shared by the load and by an open shop.
ShopParameter ReadCommon(const std::vector<std::string>& parts)
{
    // The order of the pairs counts: "theme_id=5,gacha_id=7" gives theme 5 and gacha 7, while the
    // same pairs the other way round match nothing.
    if (parts.size() == 2 && StartsWith(parts[0], "theme_id=") && StartsWith(parts[1], "gacha_id="))
        return ThemeLink{NumberAfterEquals(parts[0], "theme_id"), NumberAfterEquals(parts[1], "gacha_id")};
    if (parts.size() == 1 && StartsWith(parts[0], "gppack"))
        return PackLink{};
    if (parts.size() == 1 && StartsWith(parts[0], "ticket_list"))
        return TicketListLink{};
    return std::monostate{};
}

/// Split at every one of "/", "?" and "=": "/gacha?theme_id=5" gives "", "gacha", "theme_id" and "5".
std::vector<std::string> SplitLink(std::string_view link)
{
    // Starting with one empty part keeps `back()` valid from the first character. The result has
    // one part more than the link has separators, so even an empty link gives one part.
    std::vector<std::string> parts(1);
    for (const char c : link) {
        if (c == '/' || c == '?' || c == '=')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

} // namespace

ShopParameter ReadParameter(std::string_view parameter)
{
    const auto parts = Split(parameter, ",");
    if (parts.size() == 1 && StartsWith(parts[0], "vozovo_gacha"))
        return VozovoGachaLink{};
    if (parts.size() == 2 && StartsWith(parts[0], "theme_id=") && StartsWith(parts[1], "gacha_id="))
        return ReadCommon(parts);
    if (parts.size() == 2 && StartsWith(parts[0], "gift_key=") && StartsWith(parts[1], "item_id="))
        return RevivalTicketLink{SchemeLink::PairValue(parts[0], "gift_key").value_or(""),
                                 SchemeLink::PairValue(parts[1], "item_id").value_or("")};
    return ReadCommon(parts);
}

ShopParameter ReadAction(std::string_view action)
{
    return ReadCommon(Split(action, ","));
}

SchemeRoute RouteScheme(std::string_view link, SceneType currentScene)
{
    if (link.empty())
        return {};
    const auto parts = SchemeLink::Segments(link);
    if (parts[0] == "revival_list")
        return {.kind = SchemeRoute::Kind::RevivalList};
    // A jump needs a scene and an action: "jump" with only a scene leads nowhere.
    if (parts[0] != "jump" || parts.size() < 3)
        return {};
    const auto scene = SchemeLink::TryParseSceneType(parts[1]);
    if (!scene)
        return {};
    // Inside the current scene only the third part is used; a fourth is dropped here, but kept for
    // a scene to be loaded.
    if (*scene == currentScene)
        return {.kind = SchemeRoute::Kind::InShop, .scene = *scene, .parameter = parts[2]};
    // Third and fourth parts "a" and "b" become the parameter "a/b". Parts after the fourth are
    // not read.
    std::string parameter = parts[2];
    if (parts.size() >= 4)
        parameter += "/" + parts[3];
    return {.kind = SchemeRoute::Kind::LoadScene, .scene = *scene, .parameter = std::move(parameter)};
}

ShopAction ReadActionKey(std::string_view key, std::string_view value)
{
    using Kind = ShopAction::Kind;
    // The slash is part of the ending, so "gacha/close" closes but a bare "close" does not. A key
    // ending in "/close_revival" does not end in "/close", so the two tests cannot take each
    // other's keys.
    if (EndsWith(key, "/close"))
        return {.kind = Kind::Close};
    if (EndsWith(key, "/close_revival"))
        return {.kind = Kind::CloseRevival};
    // Only "true" and "false", in any case, are understood. Any other value gives no action
    // instead of counting as false.
    if (EndsWith(key, "/header_show")) {
        if (Engine::EqualsIgnoringCase(value, "true"))
            return {.kind = Kind::HeaderShow, .show = true};
        if (Engine::EqualsIgnoringCase(value, "false"))
            return {.kind = Kind::HeaderShow, .show = false};
        return {};
    }
    // Here an unreadable id cancels the action, unlike the ids of a theme link, which fall back to
    // 0.
    if (StartsWith(key, "gacha/") && (EndsWith(key, "ratio") || EndsWith(key, "execute"))) {
        const auto gachaId = ParseInt(value);
        if (!gachaId)
            return {};
        return {.kind = EndsWith(key, "ratio") ? Kind::GachaRatio : Kind::GachaExecute, .gachaId = *gachaId};
    }
    if (StartsWith(key, "lucky_bag/") && EndsWith(key, "ratio"))
        return {.kind = Kind::LuckyBagRatio, .value = std::string(value)};
    if (StartsWith(key, "store/") && EndsWith(key, "purchase"))
        return {.kind = Kind::StorePurchase, .value = std::string(value)};
    if (StartsWith(key, "store/") && EndsWith(key, "perfume_tutorial"))
        return {.kind = Kind::PerfumeTutorial};
    return {};
}

std::optional<StoreItemPurchaseParam> ReadStorePurchase(std::string_view json)
{
    // The record comes from a screen fed by the server's store lists: what does not fit is no purchase.
    const nlohmann::json record = nlohmann::json::parse(json, nullptr, false);
    // With exceptions turned off, malformed JSON comes back as a discarded value, which is no
    // object and so ends here too.
    if (!record.is_object())
        return std::nullopt;
    // Reads a required whole number. A missing key, a text "5" and a fraction such as 5.0 all give
    // none. The value is read as 64 bits before the range check, so 3000000000 is refused instead
    // of being cut to fit an `int`.
    const auto whole = [&](const char* key) -> std::optional<int> {
        const auto found = record.find(key);
        if (found == record.end() || !found->is_number_integer())
            return std::nullopt;
        const auto value = found->get<std::int64_t>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(value);
    };
    const auto currency = whole("currencyType");
    const auto price = whole("price");
    if (!currency || !price)
        return std::nullopt;
    StoreItemPurchaseParam param{.currencyType = *currency, .price = *price};
    // The products may be missing, which leaves the list empty. When the key is there it must hold
    // an array of texts, and one entry of another type rejects the whole record.
    if (const auto ids = record.find("productIds"); ids != record.end()) {
        if (!ids->is_array())
            return std::nullopt;
        for (const auto& id : *ids) {
            if (!id.is_string())
                return std::nullopt;
            param.productIds.push_back(id.get<std::string>());
        }
    }
    return param;
}

std::optional<std::string> ThemeIdOfLink(std::string_view link)
{
    // The part before the first separator is counted but not compared. "/gacha?theme_id=5" has
    // four parts and gives "5"; without its leading slash it has three and gives none.
    const auto parts = SplitLink(link);
    if (parts.size() < 4 || parts[1] != "gacha" || parts[2] != "theme_id")
        return std::nullopt;
    return parts[3];
}

bool IsLinkOfTheme(std::string_view link, int themeId)
{
    const auto id = ThemeIdOfLink(link);
    // An id that is not a number parses to nothing, which equals no theme, not even theme 0.
    return id && ParseInt(*id) == themeId;
}

SceneType OriginScene(Origin origin)
{
    // When several flags are set the first one tested wins: the lucky bag, then the Derover shop,
    // then the creator shop. With none set the player goes to `Pot`.
    if (origin.fromLuckyBag)
        return SceneType::LuckyBag;
    if (origin.fromDeroverShop)
        return SceneType::DeroverShopScene;
    if (origin.fromCreatorShop)
        return SceneType::CreatorShopScene;
    return SceneType::Pot;
}

std::string RecipeScheme(std::string_view bourseId)
{
    // The id comes from the server's sale records: it must not add parts or pairs to the island's link.
    const bool plain =
        std::ranges::none_of(bourseId, [](char c) { return c == '/' || c == ',' || c == '?' || c == '='; });
    // An id that is refused leaves the rest of the link standing, as
    // "recipe/bourseId=/openfruits".
    return "recipe/bourseId=" + (plain ? std::string(bourseId) : std::string()) + "/openfruits";
}

std::optional<BackgroundStep> NextBackground(int index, int colorCount, bool islandShown)
{
    // The island takes one extra position in the cycle. With 2 colours, index 0 goes to 1 (colour
    // 0), 1 goes to 2 (colour 1), and 2 goes back to 0, the island. With no colours the step stays
    // at 0.
    if (islandShown) {
        const int next = (index + 1) % (colorCount + 1);
        if (next == 0)
            return BackgroundStep{.index = 0, .colorIndex = std::nullopt, .showIslandLayout = true};
        return BackgroundStep{.index = next, .colorIndex = next - 1, .showIslandLayout = false};
    }
    // Without the island an empty list leaves nothing to show, and the remainder below would
    // divide by zero. With 3 colours, index 2 goes back to 0.
    if (colorCount <= 0)
        return std::nullopt;
    const int next = (index + 1) % colorCount;
    return BackgroundStep{.index = next, .colorIndex = next, .showIslandLayout = true};
}

} // namespace Verant::Pomlet::ShopLinks
