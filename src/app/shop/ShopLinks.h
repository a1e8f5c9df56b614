#pragma once

#include "app/core/scene/SceneType.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The texts by which the game reaches a place of the gacha shop, read strictly: a link comes from the server, from a
// web page or from another scene, and what does not fit one of the forms is ignored. A number that does not parse as
// a whole decimal reads as 0.

namespace Verant::Pomlet::ShopLinks {

/// "theme_id=N,gacha_id=M": a theme to open, with that gacha chosen when it has one.
struct ThemeLink {
    int themeId = 0;
    int gachaId = 0;
    bool operator==(const ThemeLink&) const = default;
};
/// "gppack": the bundle shop.
struct PackLink {
    bool operator==(const PackLink&) const = default;
};
/// "ticket_list": the list of the player's draw tickets.
struct TicketListLink {
    bool operator==(const TicketListLink&) const = default;
};
/// "vozovo_gacha": the dd gachas; read only when the shop loads.
struct VozovoGachaLink {
    bool operator==(const VozovoGachaLink&) const = default;
};
/// "gift_key=K,item_id=I": the themes that a revival ticket can bring back; read only when the shop loads.
struct RevivalTicketLink {
    std::string giftKey;
    std::string itemId;
    bool operator==(const RevivalTicketLink&) const = default;
};

using ShopParameter =
    std::variant<std::monostate, VozovoGachaLink, ThemeLink, PackLink, TicketListLink, RevivalTicketLink>;

/// The parameter that a link left for the shop, split at commas.
ShopParameter ReadParameter(std::string_view parameter);
/// The forms an open shop acts on: a theme, the bundle shop and the ticket list.
ShopParameter ReadAction(std::string_view action);

/// Where "revival_list" or "jump/<scene>/<action>[/<more>]" leads from the shop.
struct SchemeRoute {
    enum class Kind { None, RevivalList, InShop, LoadScene };
    Kind kind = Kind::None;
    SceneType scene = SceneType::Unknown;
    /// The action for the shop itself, or the parameter left for the scene to load.
    std::string parameter;
    bool operator==(const SchemeRoute&) const = default;
};
/// Only the places a player goes to are reached; a jump to the current scene acts in it with its third part.
SchemeRoute RouteScheme(std::string_view link, SceneType currentScene);

/// What an answer of the theme screen asks the scene to do.
struct ShopAction {
    enum class Kind {
        None,
        Close,
        CloseRevival,
        HeaderShow,
        GachaRatio,
        GachaExecute,
        LuckyBagRatio,
        StorePurchase,
        PerfumeTutorial
    };
    Kind kind = Kind::None;
    /// The gacha of "ratio" and "execute".
    int gachaId = 0;
    /// Whether "header_show" shows the headers.
    bool show = false;
    /// The lucky bag's shop id, or the purchase record.
    std::string value;
    bool operator==(const ShopAction&) const = default;
};
ShopAction ReadActionKey(std::string_view key, std::string_view value);

/// What a store screen asks the shop to check before it buys: the currency, the price and the products.
struct StoreItemPurchaseParam {
    int currencyType = 0;
    int price = 0;
    std::vector<std::string> productIds;
    bool operator==(const StoreItemPurchaseParam&) const = default;
};
/// The record of a "store/purchase" key, written as JSON with those keys; none when it does not read as one.
std::optional<StoreItemPurchaseParam> ReadStorePurchase(std::string_view json);

/// The theme id of a news or release link "/gacha?theme_id=N" as its text; none for another link.
std::optional<std::string> ThemeIdOfLink(std::string_view link);
/// Whether a shop list or revival record's link is that of the theme.
bool IsLinkOfTheme(std::string_view link, int themeId);

/// The scene the shop sends the player back to.
struct Origin {
    bool fromLuckyBag = false;
    bool fromDeroverShop = false;
    bool fromCreatorShop = false;
};
SceneType OriginScene(Origin origin);

/// The island's link to the gift catalogue entry last opened in the shop, with its fruits chosen. An id that could
/// change what the link says is left out.
std::string RecipeScheme(std::string_view bourseId);

/// One step of the background colours behind the theme's stage. With the island shown, position 0 is the island's
/// own background with its layout shown and position i the i-th colour of the list; otherwise position i is the
/// colour at i.
struct BackgroundStep {
    int index = 0;
    /// The list's colour to show; none for the island's own.
    std::optional<int> colorIndex;
    bool showIslandLayout = true;
    bool operator==(const BackgroundStep&) const = default;
};
/// None when there is nothing to cycle through.
std::optional<BackgroundStep> NextBackground(int index, int colorCount, bool islandShown);

} // namespace Verant::Pomlet::ShopLinks
