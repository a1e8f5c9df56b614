/*
 * Takes over what a creator adds to a shop's detail reply and answers price questions by the
 * player's status. ApplyData runs the base first, then copies the colours, status, gachas, talk
 * script and stage objects, passing names and ids through the form checks at the end.
 */
#include "app/creatorshop/CreatorShopDetail.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace Verant::Pomlet {

namespace {

constexpr std::string_view CreatorStoreMark = "CREATOR_SHOP";

bool IsNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool IsAlphanumeric(char c)
{
    return IsNameCharacter(c) && c != '_' && c != '-';
}

/// The id when it has an item id's form; a server's other text names no asset of ours.
std::string ItemIdOrEmpty(const std::string& id, std::string_view what)
{
    // An empty id passes without a warning, since the shop may simply have none.
    if (id.empty() || CreatorShopDetail::IsItemId(id))
        return id;
    Engine::Log::Warning("The creator shop's {0} \"{1}\" is no item id and is left out.", what, id);
    return {};
}

} // namespace

void CreatorShopDetail::ApplyData(const ::streetstore::GetDetailReply& reply)
{
    StreetShopDetail::ApplyData(reply);
    // The goods are built with the frequent buyers' price beside the full one.
    SetDiscountRate(reply.vip_info().product_discount());
    colors = CreatorShopColorSettings(reply);
    // Each reply makes a new status object, so a Ref copied from VipInfo() earlier still points to
    // the former one.
    vipInfo = Make<CreatorShopVipInfo>(reply.vip_info());
    gachaInfos.assign(reply.related_gacha_theme_list().begin(), reply.related_gacha_theme_list().end());
    std::ranges::stable_sort(gachaInfos, std::greater{},
                             [](const ::streetstore::RelatedGachaThemeInfo& info) { return info.term().start_time(); });
    const std::string& script = reply.welcome_tsushin_asset_name();
    // A plain name holds no "/" or ".", so the joined path cannot leave ScriptDirectory.
    if (IsPlainName(script))
        talkScriptAsset = std::string(ScriptDirectory) + script;
    else if (!script.empty())
        Engine::Log::Warning("The creator shop's talk \"{0}\" is no plain name; the shop opens without it.", script);
    homObjectId = ItemIdOrEmpty(ShopView().hom_object_id(), "avatar object");
    storeObjectId = ItemIdOrEmpty(ShopView().store_object_id(), "stage object");
}

std::vector<std::string> CreatorShopDetail::GetShopObjects() const
{
    std::vector<std::string> names;
    for (const std::string& id : {homObjectId, storeObjectId})
        if (!id.empty())
            names.push_back(id);
    return names;
}

int CreatorShopDetail::DiscountPriceOf(const DeroverShopItemData& item) const
{
    return item.GetPriceByDiscount(true);
}

int CreatorShopDetail::PriceOf(const DeroverShopItemData& item) const
{
    // The status is read at each call, so a change shows in the next price asked for.
    return item.GetPriceByDiscount(IsDiscount());
}

void CreatorShopDetail::OnUpdateVipStatus(const CreatorShopVipInfo& /*info*/) {}

bool CreatorShopDetail::IsPlainName(std::string_view name)
{
    // The empty check is needed because all_of is true for an empty range.
    return !name.empty() && std::ranges::all_of(name, IsNameCharacter);
}

bool CreatorShopDetail::IsItemId(std::string_view id)
{
    int parts = 0;
    std::size_t start = 0;
    // The "<=" lets a trailing dash be seen: "ab-" reaches start 3, finds an empty part and fails.
    // "ab-12" gives "ab" and "12", then start 6 ends the loop with two parts; "ab" has one and is
    // refused.
    while (start <= id.size()) {
        const std::size_t dash = std::min(id.find('-', start), id.size());
        const std::string_view part = id.substr(start, dash - start);
        if (part.empty() || !std::ranges::all_of(part, IsAlphanumeric))
            return false;
        ++parts;
        start = dash + 1;
    }
    return parts >= 2;
}

bool CreatorShopDetail::IsCreatorStoreId(std::string_view storeId)
{
    return storeId.find(CreatorStoreMark) != std::string_view::npos;
}

} // namespace Verant::Pomlet
