#include "engine/core/Unicode.h"
#include "master/setting_master.pb.h"
#include "present/present.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/services/GachaRules.h"
#include "sandbox/services/GiftboxRules.h"
#include "sandbox/services/ItemUse.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/UserSummary.h"
#include "sandbox/services/VisitRules.h"
#include "sandbox/state/account.pb.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/player.pb.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

// Presents to friends. The server reckons the fee itself, a GP fee for each piece of goods and a dd fee for each
// fruit, and takes it with the items; the present waits in the friend's gift box with the sender's name and words,
// and the sender's history keeps it.
namespace Sandbox {

namespace {

/// From which level a player may send presents.
constexpr int PresentLevel = 10;
/// The most pieces of one item in one present.
constexpr int MostPieces = 99;
/// The longest message, in UTF-16 units.
constexpr int MostMessageUnits = 100;
constexpr int FruitItemType = 600;

const ::present::SettingReply& Setting(Context& context)
{
    return context.World<::present::SettingReply>("present");
}

} // namespace

SANDBOX_CALL(::present::Present::Setting)
{
    reply = Setting(call);
}

SANDBOX_CALL(::present::Present::SendPresent)
{
    const Player sender = call.Caller();
    if (sender.State<stored::Profile>().level().level() < PresentLevel)
        throw Refusal("PresentLevel", "{{この機能はホムLv10でつかえるようになります|Presents open at Diz level 10.|"
                                      "禮物功能在Lv10開放}}");
    if (sender.Account().login_id().empty())
        throw Refusal("PresentLoginId", "{{引き継ぎIDの設定をお願いします|Please set a transfer ID first.|"
                                        "請先設定移轉ID}}");
    const auto receiver = FriendRules::ByMycode(call, request.mycode());
    if (!receiver || *receiver == sender || !VisitRules::AreFriends(sender, *receiver) ||
        BlockRules::Apart(sender, *receiver))
        throw Refusal("NotFriend",
                      "{{フレンドにだけプレゼントを贈れます|You can only send presents to friends.|只能送禮物給好友}}");

    // Each item once, its pieces summed, in the order first named.
    std::vector<std::pair<std::string, int>> items;
    std::map<std::string, std::size_t> positions;
    for (const auto& entry : request.item_list()) {
        Require(entry.cnt() > 0 && entry.cnt() <= MostPieces);
        const auto [at, added] = positions.try_emplace(entry.id(), items.size());
        if (added)
            items.emplace_back(entry.id(), 0);
        items[at->second].second += entry.cnt();
    }
    const auto& setting = Setting(call);
    Require(!items.empty() && static_cast<int>(items.size()) <= setting.send_item_cnt_max());
    std::int64_t gp = 0;
    std::int64_t dd = 0;
    for (const auto& [id, count] : items) {
        const auto* row = ItemRow(call, id);
        Require(row != nullptr && row->is_present() && count <= MostPieces);
        const auto* held = FindRow(sender.State<stored::Inventory>().items(), &::item::UserItem::id, id);
        // The last piece always stays, and so does every piece in use.
        if (!held || held->stock() - 1 < count)
            throw Refusal("PresentItemShortage", "{{アイテムが足りません|You don't have enough of an item.|道具不足}}");
        if (ItemUse::Spare(call, sender, *held) < count)
            throw ItemUse::InUseRefusal();
        if (row->type() == FruitItemType)
            dd += static_cast<std::int64_t>(count) * setting.send_one_item_price_dd();
        else
            gp += static_cast<std::int64_t>(count) * setting.send_one_item_price();
    }
    // The fee the player agreed to must be the server's.
    Require(gp == request.price() && dd == request.price_dd());

    ::giftbox::GiftboxItem gift = GiftboxRules::FromPlayer(sender, *receiver);
    if (!request.message().empty()) {
        Require(Engine::Utf16Length(request.message()) <= MostMessageUnits);
        gift.set_text(request.message());
    } else {
        const auto& messages =
            call.World<::master::ClientSettingMstReply>("masters/settings").present_setting().send_messages();
        const auto* chosen =
            FindRow(messages, &::master::PresentSetting::SendMessage::ap_message_id, request.ap_message_id());
        Require(chosen != nullptr);
        gift.set_text(chosen->message());
    }

    auto& wallet = sender.State<stored::Wallet>();
    if (!SpendGp(wallet, gp))
        throw Refusal("ZevozuzShortage", "{{GPが足りません|You don't have enough GP.|GP不足}}");
    if (!SpendDd(wallet, dd))
        throw Refusal("VereraShortage", "{{ddが足りません|You don't have enough dd.|dd不足}}");
    auto& sent = sender.State<stored::Giftbox>();
    auto& box = receiver->State<stored::Giftbox>();
    for (const auto& [id, count] : items) {
        GiveItem(call, sender.State<stored::Inventory>(), wallet, id, -count);
        gift.set_item_id(id);
        gift.set_qty(count);
        GiftboxRules::Deliver(call, *receiver, gift);
        // The sender's history names the friend.
        ::giftbox::GiftboxItem record = box.gifts(box.gifts_size() - 1);
        record.set_mycode(receiver->Mycode());
        record.set_nickname(receiver->State<stored::Profile>().hom_name());
        *sent.add_sent() = record;
    }
}

} // namespace Sandbox
