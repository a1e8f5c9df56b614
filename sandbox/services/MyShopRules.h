#pragma once

// The players' shops: the event's clock, the figures a shop is judged by, and the shop as a reply shows it. The shop
// service, the visits and the island share them.

#include "enum/item_enum.pb.h"
#include "myshop/myshop.pb.h"
#include "sandbox/Service.h"
#include "sandbox/frame/Texts.h"
#include "sandbox/services/DailyRules.h"
#include "sandbox/services/GiftboxRules.h"
#include "sandbox/services/ItemUse.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/UserSummary.h"
#include "sandbox/state/friend.pb.h"
#include "sandbox/state/myshop.pb.h"
#include "sandbox/state/player.pb.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace Sandbox::MyShopRules {

/// The most products a shop shows, sold ones included.
inline constexpr int MostSlots = 15;
/// The longest texts of a shop, in UTF-16 units.
inline constexpr int MostNameUnits = 22;
inline constexpr int MostWelcomeUnits = 15;
inline constexpr int MostThanksUnits = 30;

inline const stored::MyShopWorld& Rules(Context& context)
{
    return context.World<stored::MyShopWorld>("my-shop");
}

/// The event, its end times set from the world's lengths the first time anyone asks.
inline stored::MyShopEvent& Event(Context& context)
{
    auto& event = context.Shared<stored::MyShopEvent>("my-shop-event");
    if (event.event_end_at() == 0) {
        const auto& rules = Rules(context);
        event.set_event_end_at(context.Now() + rules.open_milliseconds());
        event.set_item_return_end_at(event.event_end_at() + rules.return_milliseconds());
    }
    return event;
}

/// Sales are open: before the end and not stopped for maintenance.
inline bool SalesOpen(Context& context)
{
    const auto& event = Event(context);
    return !event.in_maintenance() && context.Now() < event.event_end_at();
}

/// Unsold products may still be taken back.
inline bool ReturnsOpen(Context& context)
{
    const auto& event = Event(context);
    return !event.in_maintenance() && context.Now() < event.item_return_end_at();
}

[[noreturn]] inline void EventOver()
{
    throw Refusal("MyShopEventEnd", "{{既にマイショップイベントは終了しています|The shop event is already over.|"
                                    "商店活動已經結束了}}");
}

/// What follows the owner's name in the name of a shop that its owner has not named.
inline constexpr std::string_view OwnersShopWord = "{{のお店|'s shop|的商店}}";

/// The shop's name as others see it: the owner's own, or the owner's name with the word for shop. With
/// `Embedding::InMarkup` the owner's words are made to show as typed inside a text that the game lays out as markup.
enum class Embedding { AsText, InMarkup };
inline std::string ShopName(const Player& owner, Embedding embedding = Embedding::AsText)
{
    const auto& shop = owner.State<stored::MyShop>();
    const std::string& words = shop.shop_name().empty() ? owner.State<stored::Profile>().hom_name() : shop.shop_name();
    const std::string kept = embedding == Embedding::InMarkup ? EmbeddedInMarkup(words) : Embedded(words);
    return shop.shop_name().empty() ? kept + std::string(OwnersShopWord) : kept;
}

/// Whether a shop's name, as `ShopName` gave it, is its owner's name in the game's words: it names the owner as the
/// owner's name does. The owner's own words never end in the word, whose braces they keep as typed.
inline bool NamesTheOwner(std::string_view shopName)
{
    return shopName.ends_with(OwnersShopWord);
}

/// Sends an unsold product back to its owner through the gift box, under the shop's name.
inline void SendHome(Context& context, const Player& owner, const ::myshop::ProductInfo& product)
{
    ::giftbox::GiftboxItem gift;
    gift.set_title("{{マイショップから返品|Back from your shop|從商店退回}}");
    gift.set_item_id(product.item_id());
    gift.set_qty(std::max(1, product.qty()));
    gift.set_text(ShopName(owner, Embedding::InMarkup));
    GiftboxRules::Deliver(context, owner, std::move(gift));
}

/// Once unsold products may no longer be taken back, those still on the shelf go home to the owner's gift box, as the
/// game tells the owner they will: nothing stays where nobody can reach it. Sold products hold nothing and stay.
inline void SendUnclaimedHome(Context& context, const Player& owner, stored::MyShop& shop)
{
    if (context.Now() < Event(context).item_return_end_at())
        return;
    auto& products = *shop.mutable_products();
    for (const auto& product : products)
        if (!product.is_sold())
            SendHome(context, owner, product);
    const auto unsold = std::ranges::remove_if(products, [](const auto& product) { return !product.is_sold(); });
    products.erase(unsold.begin(), unsold.end());
}

/// The player's shop, its count of the day's sales started afresh on a new game day, and what was left unsold after
/// the event sent home.
inline stored::MyShop& ShopOf(Context& context, const Player& owner)
{
    auto& shop = ForToday(context, owner.State<stored::MyShop>(), &stored::MyShop::sold_day,
                          &stored::MyShop::set_sold_day, [](stored::MyShop& shop) { shop.set_sold_count_today(0); });
    SendUnclaimedHome(context, owner, shop);
    return shop;
}

inline int Level(const Player& player)
{
    return player.State<stored::Profile>().level().level();
}

/// The player may run a shop: old enough, no official island, and still in the game.
inline bool TakesPart(Context& context, const Player& player)
{
    return Level(player) >= Rules(context).unlock_level() && !UserSummary::IsOfficial(player) &&
           !player.Account().closed();
}

/// Why the owner's shop cannot be opened from a profile or the shop's own screen: the shop event in maintenance, or the
/// owner no longer taking part or its goods no longer to be taken back; `DT_NONE` when it opens. The button is offered
/// by it and the reason asked for a button that is off is told by it.
inline ::myshop_enum::DisableType DisableReason(Context& context, const Player& owner)
{
    if (Event(context).in_maintenance())
        return ::myshop_enum::DT_IN_MAINTENANCE;
    if (!TakesPart(context, owner) || !ReturnsOpen(context))
        return ::myshop_enum::DT_EVENT_NOT_USE;
    return ::myshop_enum::DT_NONE;
}

/// What the seller gets for a price: the fee is the whole part of its share, the seller keeps the rest.
inline std::int64_t Takings(std::int64_t price, int percentFee)
{
    return price - price * percentFee / 100;
}

inline int UnsoldCount(const stored::MyShop& shop)
{
    return static_cast<int>(
        std::ranges::count_if(shop.products(), [](const auto& product) { return !product.is_sold(); }));
}

/// Another listing fits today: the day's sales and the unsold listings stay under the day's limit, and the shop has a
/// free place.
inline bool HasRoom(Context& context, const stored::MyShop& shop)
{
    const int most = Rules(context).max_sell_count_day();
    return shop.sold_count_today() + UnsoldCount(shop) < most && shop.products_size() < std::min(most, MostSlots);
}

/// What a shop says before its owner writes words of their own, in each reader's language.
inline constexpr std::string_view DefaultWelcome = "{{いらっしゃいませ！|Welcome!|歡迎光臨！}}";
inline constexpr std::string_view DefaultThanks =
    "{{お買い上げありがとうございます！|Thank you for your purchase!|謝謝你的購買！}}";

/// Whether `typed` is `text` as its owner was shown it in one of the game's languages: a default handed back as it
/// stood, which then stays the default, read by each reader in their own language.
inline bool IsAsShown(const std::string& typed, std::string_view text)
{
    for (const char* language : {"ja", "en", "zh-TW"})
        if (typed == KeptAsTyped(ForReader(text, language, "")))
            return true;
    return false;
}

/// The shop as `viewer` sees it. Only its owner sees which sales are still to be shown; `handOver` marks them shown,
/// so that the next look does not show them again.
inline void Fill(Context& context, const Player& owner, const Player& viewer, ::myshop::MyShopInfoReply& reply,
                 bool handOver = false)
{
    auto& shop = ShopOf(context, owner);
    const auto& rules = Rules(context);
    const auto& event = Event(context);
    reply.set_shop_name(ShopName(owner));
    reply.set_welcome_message(shop.named() ? shop.welcome_message() : std::string(DefaultWelcome));
    reply.set_thank_you_message(shop.named() ? shop.thank_you_message() : std::string(DefaultThanks));
    reply.set_unlock_level(rules.unlock_level());
    reply.set_sold_count_today(shop.sold_count_today());
    reply.set_percent_fee(rules.percent_fee());
    *reply.mutable_product_list() = shop.products();
    reply.set_is_favorite_shop(
        FindRow(viewer.State<stored::MyShop>().favorites(), &stored::MyShopMark::mycode, owner.Mycode()) != nullptr);
    reply.set_max_sell_count_day(rules.max_sell_count_day());
    reply.set_thread_id(rules.thread_id());
    reply.set_hide_my_shop_btn(UserSummary::IsOfficial(owner) || owner.State<stored::Standing>().hide_my_shop_button());
    reply.set_enable_my_shop_btn(DisableReason(context, owner) == ::myshop_enum::DT_NONE);
    reply.set_is_in_maintenance(event.in_maintenance());
    reply.set_event_end_at(event.event_end_at());
    reply.set_item_return_end_at(event.item_return_end_at());
    if (owner == viewer && handOver)
        for (auto& product : *shop.mutable_products())
            product.set_need_sold_effect(false);
    else if (owner != viewer)
        for (auto& product : *reply.mutable_product_list())
            product.set_need_sold_effect(false);
}

} // namespace Sandbox::MyShopRules
