#include "care/care.client.h"
#include "master/mysteryfeed_master.pb.h"
#include "master/pomlet_master.pb.h"
#include "sandbox/Service.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/QuestRules.h"
#include "sandbox/services/ResearcherRules.h"
#include "sandbox/services/TutorialRules.h"
#include "sandbox/services/VisitRules.h"
#include "sandbox/state/park.pb.h"

namespace Sandbox {

namespace {

constexpr int FullBelly = 100;
constexpr int ExpPerCare = 10;
constexpr std::int64_t StateInterval = CreatureStateInterval;

/// Only a creature on the player's island is cared for: one in a cage sleeps, the hotel feeds its guests, and one that
/// ran away is cared for by the player whose island it stays on.
void RequireOnTheIsland(const ::pomlet::PomletInfo& pomlet)
{
    if (pomlet.member_status() == ::pomlet_enum::IN_STORAGE)
        throw Refusal("PomletInStorage",
                      "{{このポムレットはあずかり中です|This pomlet is in storage.|這隻波姆雷特正在寄放中。}}");
    if (pomlet.at_vox_hotel())
        throw Refusal("PomletAtHotel", "{{このポムレットはホテルにお泊まり中です|This pomlet is staying at the hotel.|"
                                       "這隻波姆雷特正在飯店住宿。}}");
    if (pomlet.runaway())
        throw Refusal("PomletRunaway", "{{このポムレットは家出中です|This pomlet has run away to another island.|"
                                       "這隻波姆雷特離家出走到別的小島了。}}");
}

/// The creature, with its belly and smell brought up to the clock: one of the player's own, or another player's
/// runaway that stays on the player's island.
::pomlet::PomletInfo& OwnPomlet(Call& call, const std::string& uid)
{
    ResearcherRules::FeedIfArrived(call);
    auto* pomlet = FindRow(*call.State<stored::Creatures>().mutable_pomlets(), &::pomlet::PomletInfo::pomlet_uid, uid);
    if (pomlet)
        RequireOnTheIsland(*pomlet);
    if (!pomlet) {
        if (const auto owner = VisitRules::GuestOwner(call);
            owner && owner->State<stored::Runaway>().pomlet_uid() == uid && !uid.empty())
            pomlet = VisitRules::GuestPomlet(*owner);
    }
    if (!pomlet)
        throw Refusal("PomletNotFound", "{{ポムレットが見つかりません|That pomlet can't be found.|找不到波姆}}");
    AgeCreature(*pomlet, call.Now());
    return *pomlet;
}

/// Every care is worth a little experience, reported as the change it made.
void GainExp(Call& call, ::pomlet::PomletInfo& pomlet, ::pomlet::PomletExpChangeDesc& change)
{
    change.set_pomlet_uid(pomlet.pomlet_uid());
    *change.mutable_old_exp() = pomlet.exp();
    const std::int64_t lifetime = pomlet.exp().lifetime_total() + ExpPerCare;
    pomlet.mutable_exp()->set_lifetime_total(lifetime);
    pomlet.mutable_exp()->set_level(CreatureLevel(call, lifetime));
    *change.mutable_new_exp() = pomlet.exp();
}

/// Whether the creature is one of the caller's own, not another player's runaway staying on the island.
bool IsCallersOwn(Call& call, const ::pomlet::PomletInfo& pomlet)
{
    const auto& own = call.State<stored::Creatures>().pomlets();
    return std::ranges::any_of(own, [&](const ::pomlet::PomletInfo& row) { return &row == &pomlet; });
}

/// Whether the creature is the one that walks the park with the player: the caller's own main creature.
bool WalksThePark(Call& call, const ::pomlet::PomletInfo& pomlet)
{
    return pomlet.member_status() == ::pomlet_enum::MAIN_POMLET && IsCallersOwn(call, pomlet);
}

bool LevelledUp(const ::pomlet::PomletExpChangeDesc& change)
{
    return change.new_exp().level() > change.old_exp().level();
}

/// Whose creature eats: the caller's own, or another player's runaway staying on the caller's island.
enum class Eater { Own, Guest };

/// Takes one of the food; refuses when none is left. The lab's daily free food is for other players' creatures: the
/// player's own eat what the player holds, of that food as of any other.
void UseFood(Call& call, const ::master::ClientItemMst& row, Eater eater, ::care::FeedResultData& reply)
{
    auto& inventory = call.State<stored::Inventory>();
    int left = 0;
    if (row.free_count() > 0 && eater == Eater::Guest) {
        RefillFreeFeed(call, inventory);
        auto* held = FindRow(*inventory.mutable_free_feed(), &::common::ItemWithQty::item_id, row.id());
        if (!held || held->qty() <= 0)
            throw Refusal("FeedShortage", "{{ごはんが足りません|You're out of that food.|飼料不足}}");
        held->set_qty(held->qty() - 1);
        left = held->qty();
    } else {
        auto* held = FindRow(*inventory.mutable_items(), &::item::UserItem::id, row.id());
        if (!held || held->stock() <= 0)
            throw Refusal("FeedShortage", "{{ごはんが足りません|You're out of that food.|飼料不足}}");
        held->set_stock(held->stock() - 1);
        held->set_update_time(call.Now());
        left = held->stock();
    }
    auto* entry = FindRow(*reply.mutable_feed_item_list(), &::common::ItemWithQty::item_id, row.id());
    if (!entry) {
        entry = reply.add_feed_item_list();
        entry->set_item_id(row.id());
    }
    entry->set_qty(left);
}

/// The food's row in the mystery-feed master, or null for an ordinary food.
const ::master::MysteryFeedInfo* MysteryFeedRow(Context& context, const std::string& itemId)
{
    const auto& rows = context.World<::master::MysteryFeedMstReply>("masters/mystery-feeds").list();
    const auto found = std::ranges::find_if(rows, [&](const auto& row) { return row.mystery_feed_id() == itemId; });
    return found == rows.end() ? nullptr : &*found;
}

} // namespace

SANDBOX_CALL(::care::Care::Feed)
{
    Require(!request.feed_item_id_list().empty());
    auto& pomlet = OwnPomlet(call, request.pomlet_uid());
    const Eater eater = IsCallersOwn(call, pomlet) ? Eater::Own : Eater::Guest;
    int satiation = pomlet.feed_info().satiation();
    // A full belly takes nothing more: the game ends a meal at the food that fills it, and what follows is not eaten.
    if (satiation >= FullBelly)
        throw Refusal("PomletFull", "{{おなかいっぱい！|Full up!|吃飽了！}}");
    for (const std::string& itemId : request.feed_item_id_list()) {
        const auto* row = ItemRow(call, itemId);
        Require(row != nullptr && row->category() == ::item_enum::food);
        if (satiation >= FullBelly)
            break;
        UseFood(call, *row, eater, reply);
        satiation = std::min(FullBelly, satiation + row->add_satiation());
        // A mystery food takes effect at once; one that changes the droppings marks the next of them.
        if (const auto* mystery = MysteryFeedRow(call, itemId)) {
            reply.set_mystery_feed_item_id(itemId);
            if (mystery->type() == ::mystery_feed_enum::POOP)
                pomlet.mutable_toilet_info()->set_mystery_feed_item_id(itemId);
        }
    }
    // The lesson's first meal fills the newcomer's belly, as its balloon says.
    if (TutorialRules::Before(call.Caller(), ::tutorial_enum::TUTORIAL_FOOD))
        satiation = FullBelly;
    pomlet.mutable_feed_info()->set_satiation(satiation);
    pomlet.mutable_feed_info()->set_next_update_time(call.Now() + StateInterval);
    GainExp(call, pomlet, *reply.mutable_exp_change_desc());
    QuestRules::Count(call, QuestAct::Feed);
    TutorialRules::Reach(call.Caller(), ::tutorial_enum::TUTORIAL_FOOD);
    if (WalksThePark(call, pomlet)) {
        auto& untold = call.State<stored::ParkCare>();
        untold.set_meal_begun(false);
        untold.set_meal_untold(true);
        untold.set_meal_level_up(LevelledUp(reply.exp_change_desc()));
    }
    *reply.mutable_feed_info() = pomlet.feed_info();
    *reply.mutable_smell_info() = pomlet.smell_info();
    *reply.mutable_color() = pomlet.color();
    *reply.mutable_size() = pomlet.size();
    reply.set_pomlet_uid(pomlet.pomlet_uid());
}

SANDBOX_CALL(::care::Care::Toilet)
{
    // The potty turns part of the belly into dd, which the player keeps.
    auto& pomlet = OwnPomlet(call, request.pomlet_uid());
    // The tutorial's potty lesson always has droppings to show, however the player came back to it.
    if (TutorialRules::Before(call.Caller(), ::tutorial_enum::TUTORIAL_TOILET))
        pomlet.mutable_toilet_info()->set_next_update_time(
            std::min(pomlet.toilet_info().next_update_time(), call.Now()));
    const int dd = Excrete(pomlet, call.Now());
    auto& toilet = *pomlet.mutable_toilet_info();
    toilet.set_excreted_dd(dd);
    auto& wallet = call.State<stored::Wallet>();
    wallet.set_free_dd(wallet.free_dd() + dd);
    // A potty that leaves nothing is no care: it earns no experience and counts for no quest.
    if (dd > 0) {
        GainExp(call, pomlet, *reply.mutable_exp_change_desc());
        QuestRules::Count(call, QuestAct::Toilet);
    }
    TutorialRules::Reach(call.Caller(), ::tutorial_enum::TUTORIAL_TOILET);
    *reply.mutable_toilet_info() = toilet;
    reply.set_pomlet_uid(pomlet.pomlet_uid());
    // The park's room is shown these droppings once, as they are here.
    if (WalksThePark(call, pomlet)) {
        auto& untold = call.State<stored::ParkDroppings>();
        untold.set_untold(true);
        untold.set_dd(dd);
        untold.set_trouble(toilet.toilet_trouble());
        untold.set_level_up(LevelledUp(reply.exp_change_desc()));
    }
    // The dropping is collected with the reply, and a mystery food's mark goes with it.
    toilet.set_excreted_dd(0);
    toilet.clear_mystery_feed_item_id();
}

SANDBOX_CALL(::care::Care::Shower)
{
    auto& pomlet = OwnPomlet(call, request.pomlet_uid());
    // Washing a clean creature is no care: it earns no experience and counts for no quest.
    const bool washedSomething = pomlet.smell_info().smell() > 0;
    pomlet.mutable_smell_info()->set_smell(0);
    pomlet.mutable_smell_info()->set_next_update_time(call.Now() + StateInterval);
    if (washedSomething) {
        GainExp(call, pomlet, *reply.mutable_exp_change_desc());
        QuestRules::Count(call, QuestAct::Shower);
    }
    TutorialRules::Reach(call.Caller(), ::tutorial_enum::TUTORIAL_SHOWER);
    if (WalksThePark(call, pomlet)) {
        auto& untold = call.State<stored::ParkCare>();
        untold.set_shower_untold(true);
        untold.set_shower_level_up(LevelledUp(reply.exp_change_desc()));
    }
    *reply.mutable_smell_info() = pomlet.smell_info();
    reply.set_pomlet_uid(pomlet.pomlet_uid());
}

} // namespace Sandbox
