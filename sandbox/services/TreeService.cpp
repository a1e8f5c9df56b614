#include "master/setting_master.pb.h"
#include "sandbox/Service.h"
#include "sandbox/services/DailyRules.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/services/IslandTree.h"
#include "sandbox/services/PairworkRules.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/QuestRules.h"
#include "sandbox/services/TrickRules.h"
#include "sandbox/services/TutorialRules.h"
#include "sandbox/services/VisitRules.h"
#include "tree/tree.client.h"

#include <optional>

namespace Sandbox {

namespace {

/// What a watering of one's own tree gives.
constexpr int WaterGp = 12;
constexpr int WaterExp = 5;
constexpr int HarvestExp = 10;
constexpr const char* GpItemId = "9100-0-001-CU";
/// What a visitor's watering of another player's tree gives: the GP, experience and a food for the creature along.
constexpr int VisitWaterGp = 12;
constexpr const char* VisitWaterFood = "8000-1-001-FO";
/// And a change ticket that the visitor picks up from the grass, which turns into a little GP.
constexpr const char* ChangeTicketItemId = "0000-2-1-GT";
constexpr int ChangeTicketGp = 5;
/// The experience that the visitor's creature gains from a visitor's tree action.
constexpr int CompanionExp = 10;
/// What a friend's harvest leaves at the tree for its owner, as thanks, until the owner collects it.
constexpr int HarvestThanksDd = 10;
constexpr const char* DdItemId = "9100-0-002-CU";

const ::master::HpSetting::ConsumeSetting& Costs(Context& call)
{
    return call.World<::master::ClientSettingMstReply>("masters/settings").hp_setting().consume_setting();
}

/// The levels that a visitor celebrates are the multiples of this.
constexpr int CelebratedEvery = 5;

/// Adds experience to the player's level, level by level, and tells the change.
void GainExp(Call& call, stored::Profile& profile, int exp, ::levelup::GrowthInfo& growth)
{
    auto& changed = *growth.mutable_changed_level_info();
    *changed.mutable_before_info() = profile.level();
    auto& level = *profile.mutable_level();
    level.set_exp(level.exp() + exp);
    while (level.need_exp() > 0 && level.exp() >= level.need_exp()) {
        level.set_exp(level.exp() - level.need_exp());
        level.set_level(level.level() + 1);
        level.set_need_exp(ExpForNextLevel(level.level()));
        profile.set_hp(profile.max_hp()); // A new level fills the Diz Power.
        profile.set_hp_counted_at(call.Now());
        LearnLevelTricks(call, call.Caller(), level.level() - 1, level.level(), true);
        if (const stored::LevelReward* reward = LevelRewardOf(call, level.level()))
            for (const ::common::ItemWithQty& item : reward->items())
                GiveItem(call, call.State<stored::Inventory>(), call.State<stored::Wallet>(), item.item_id(),
                         item.qty());
    }
    *changed.mutable_current_info() = level;
    // Every fifth level a visitor comes to celebrate, once the level is reached.
    const int before = changed.before_info().level() / CelebratedEvery;
    if (level.level() / CelebratedEvery > before)
        *growth.mutable_level_up_effect() = call.World<::levelup::LevelUpEffect>("celebrations");
}

void Spend(Call& call, stored::Profile& profile, int cost)
{
    if (!SpendHp(call, profile, cost))
        throw Refusal("HpShortage", "{{Diz Powerが足りません|Not enough Diz Power.|Diz Power不足}}");
}

/// The tree's owner when the request names another player; none for the caller's own tree. An owner who blocked the
/// caller has no island within the caller's reach, as a visit finds; and another player's tree is tended only by a
/// visitor who stands on its island.
std::optional<Player> OtherOwner(Call& call, const std::string& mycode)
{
    if (mycode.empty() || mycode == call.Caller().Mycode())
        return std::nullopt;
    const Player owner = call.PlayerByMycode(mycode);
    BlockRules::RequireNotApart(call.Caller(), owner);
    if (!VisitRules::IsOnIsland(call.Caller(), owner))
        throw Refusal("NotOnIsland", "{{この島におでかけしていないため、木のお世話はできません|You can only tend this "
                                     "tree while visiting its island.|必須拜訪這座小島才能照顧這棵樹}}");
    return owner;
}

/// What a harvest gives, at home or on another island: one fruit and the experience, with the level and the Diz Power
/// as they then are.
void GiveHarvest(Call& call, stored::Profile& profile, std::string fruitId, ::tree::TreeActionReply& reply)
{
    auto& reward = *reply.mutable_reward_info();
    reward.mutable_fruits()->set_item_id(fruitId);
    reward.mutable_fruits()->set_qty(1);
    reward.set_exp(HarvestExp);
    GiveItem(call, call.State<stored::Inventory>(), call.State<stored::Wallet>(), fruitId, 1);
    GainExp(call, profile, HarvestExp, *reply.mutable_growth_info());
    FillHpInfo(call, profile, *reply.mutable_growth_info()->mutable_hp_info());
}

/// The creature that came along grows a little with every action on another player's tree.
void GrowCompanion(Call& call, ::tree::TreeActionReply& reply)
{
    for (::pomlet::PomletInfo& pomlet : *call.State<stored::Creatures>().mutable_pomlets()) {
        if (pomlet.member_status() != ::pomlet_enum::MAIN_POMLET)
            continue;
        auto& change = *reply.add_pomlet_exp_change_list();
        change.set_owner_mycode(call.Caller().Mycode());
        change.set_pomlet_uid(pomlet.pomlet_uid());
        auto& exp = *pomlet.mutable_exp();
        if (exp.level() <= 0)
            exp.set_level(1);
        *change.mutable_old_exp() = exp;
        exp.set_lifetime_total(exp.lifetime_total() + CompanionExp);
        exp.set_level(CreatureLevel(call, exp.lifetime_total()));
        *change.mutable_new_exp() = exp;
        change.set_strain_value(pomlet.strain_value());
        return;
    }
}

void WaterOthers(Call& call, const Player& owner, ::tree::TreeActionReply& reply)
{
    const Player visitor = call.Caller();
    if (VisitRules::WateredToday(call, owner, visitor.Mycode()))
        throw Refusal("TreeWatered", "{{この島の木には今日はもうお水をあげました|You have already watered this tree "
                                     "today.|今天已經給這棵樹澆過水了}}");
    // Another visitor's watering may have filled the tree since this one came: it says so, rather than blaming the
    // visitor for a watering never made.
    if (!VisitRules::TreeSeenBy(call, owner, visitor).waterable())
        throw Refusal("TreeFull", "{{もうお水はいりません|The tree needs no more water.|樹木不需要再澆水了}}");
    auto& profile = call.State<stored::Profile>();
    Spend(call, profile, Costs(call).water());

    auto& tree = IslandTree::Tree(owner);
    IslandTree::AddWater(call, tree);
    MarkDoneToday(call, *owner.State<stored::Visits>().mutable_watered_day(), visitor.Mycode());
    VisitRules::NoteVisitorAction(owner, visitor, ::visitor_enum::VAT_WATER);

    auto& reward = *reply.mutable_reward_info();
    // The reward's GP is all that the watering gives, what the change ticket turns into too.
    reward.set_gp(VisitWaterGp + ChangeTicketGp);
    reward.set_exp(WaterExp);
    auto& food = *reward.add_feed_list();
    food.set_item_id(VisitWaterFood);
    food.set_qty(1);
    // Extra rewards come in pairs: the ticket, then what it turns into.
    auto& ticket = *reward.add_extra_reward_list();
    ticket.set_item_id(ChangeTicketItemId);
    ticket.set_qty(1);
    auto& changed = *reward.add_extra_reward_list();
    changed.set_item_id(GpItemId);
    changed.set_qty(ChangeTicketGp);
    auto& inventory = call.State<stored::Inventory>();
    auto& wallet = call.State<stored::Wallet>();
    GiveItem(call, inventory, wallet, GpItemId, VisitWaterGp + ChangeTicketGp);
    GiveItem(call, inventory, wallet, VisitWaterFood, 1);
    GainExp(call, profile, WaterExp, *reply.mutable_growth_info());
    FillHpInfo(call, profile, *reply.mutable_growth_info()->mutable_hp_info());
    GrowCompanion(call, reply);
    *reply.mutable_tree_info() = VisitRules::TreeSeenBy(call, owner, visitor);
    if (TutorialRules::Before(visitor, ::tutorial_enum::TUTORIAL_VISIT))
        TutorialRules::RipenHomeTree(call, visitor);
    TutorialRules::Reach(visitor, ::tutorial_enum::TUTORIAL_VISIT);
}

/// The owner's tree sparkles with the thanks of a friend who picked its fruit, until the owner collects them.
void LeaveThanks(const Player& owner)
{
    auto& island = IslandTree::Island(owner);
    island.set_thanks_dd(island.thanks_dd() + HarvestThanksDd);
    island.mutable_tree()->set_exists_reward(true);
}

/// A friend picks one fruit for themselves; the tree keeps bearing for its owner.
void HarvestOthers(Call& call, const Player& owner, ::tree::TreeActionReply& reply)
{
    const Player visitor = call.Caller();
    const auto seen = VisitRules::TreeSeenBy(call, owner, visitor);
    if (!seen.has_fruits_info() || !seen.fruits_info().harvestable())
        throw Refusal("NoFruit",
                      "{{この木の実は今は収穫できません|You cannot harvest this tree now.|現在無法採收這棵樹的果實}}");
    auto& profile = call.State<stored::Profile>();
    Spend(call, profile, Costs(call).harvest());
    MarkDoneToday(call, *owner.State<stored::Visits>().mutable_harvested_day(), visitor.Mycode());
    VisitRules::NoteVisitorAction(owner, visitor, ::visitor_enum::VAT_HARVEST);

    GiveHarvest(call, profile, seen.fruits_info().item_id(), reply);
    GrowCompanion(call, reply);
    LeaveThanks(owner);
    *reply.mutable_tree_info() = VisitRules::TreeSeenBy(call, owner, visitor);
}

} // namespace

SANDBOX_CALL(::tree::Tree::GetTreeInfo)
{
    *reply.mutable_tree_info() = IslandTree::SeenByOwner(call);
}

SANDBOX_CALL(::tree::Tree::WaterV2)
{
    if (const auto owner = OtherOwner(call, request.mycode())) {
        WaterOthers(call, *owner, reply);
        QuestRules::Count(call, QuestAct::WaterOther);
        PairworkRules::Count(call, call.Caller(), ::pairwork_enum::WATER_OR_HARVEST);
        return;
    }
    auto& tree = IslandTree::Tree(call);
    if (!tree.waterable() || tree.current_water() >= tree.max_water())
        throw Refusal("TreeFull", "{{もうお水はいりません|The tree needs no more water.|樹木不需要再澆水了}}");
    if (IslandTree::WateredToday(call))
        throw Refusal("TreeWatered", "{{今日はもう木にお水をあげました|You have already watered your tree today.|今天"
                                     "已經給樹澆過水了}}");
    auto& profile = call.State<stored::Profile>();
    Spend(call, profile, Costs(call).water());
    IslandTree::Island(call).set_watered_day(Today(call));

    const bool lesson = TutorialRules::Before(call.Caller(), ::tutorial_enum::TUTORIAL_WATER);
    auto& reward = *reply.mutable_reward_info();
    auto& inventory = call.State<stored::Inventory>();
    auto& wallet = call.State<stored::Wallet>();
    if (lesson) {
        // The tutorial's first watering startles an insect out of the tree and never ripens it: the fruit comes
        // after the lesson's visit. It is the day's watering, as a day allows one, and visitors water no more.
        tree.set_current_water(std::min(tree.current_water() + 1, tree.max_water() - 1));
        tree.set_waterable(false);
        reward.set_gp(TutorialRules::TreeGp);
        auto& food = *reward.add_feed_list();
        food.set_item_id(TutorialRules::TreeFood);
        food.set_qty(1);
        GiveItem(call, inventory, wallet, GpItemId, TutorialRules::TreeGp);
        GiveItem(call, inventory, wallet, TutorialRules::TreeFood, 1);
    } else {
        IslandTree::AddWater(call, tree);
        reward.set_gp(WaterGp);
        GiveItem(call, inventory, wallet, GpItemId, WaterGp);
    }
    reward.set_exp(WaterExp);
    GainExp(call, profile, WaterExp, *reply.mutable_growth_info());
    FillHpInfo(call, profile, *reply.mutable_growth_info()->mutable_hp_info());
    *reply.mutable_tree_info() = IslandTree::SeenByOwner(call);
    QuestRules::Count(call, QuestAct::Water);
    TutorialRules::Reach(call.Caller(), ::tutorial_enum::TUTORIAL_WATER);
}

SANDBOX_CALL(::tree::Tree::HarvestV2)
{
    if (const auto owner = OtherOwner(call, request.mycode())) {
        HarvestOthers(call, *owner, reply);
        QuestRules::Count(call, QuestAct::Harvest);
        PairworkRules::Count(call, call.Caller(), ::pairwork_enum::WATER_OR_HARVEST);
        return;
    }
    auto& tree = IslandTree::Tree(call);
    if (!tree.has_fruits_info() || !tree.fruits_info().harvestable())
        throw Refusal("NoFruit", "{{まだ実がなっていません|The tree bears no fruit yet.|樹上還沒有果實}}");
    auto& profile = call.State<stored::Profile>();
    Spend(call, profile, Costs(call).water_harvest());

    GiveHarvest(call, profile, tree.fruits_info().item_id(), reply);

    tree.clear_fruits_info();
    tree.set_current_water(0);
    tree.set_waterable(true);
    tree.set_is_harvested(true);
    *reply.mutable_tree_info() = IslandTree::SeenByOwner(call);
    QuestRules::Count(call, QuestAct::Harvest);
    TutorialRules::Reach(call.Caller(), ::tutorial_enum::TUTORIAL_HARVEST);
}

SANDBOX_CALL(::tree::Tree::ReceiveReward)
{
    // The owner collects at once all that friends' harvests left; a tree without thanks gives nothing.
    auto& island = IslandTree::Island(call);
    if (const int thanks = island.thanks_dd(); thanks > 0) {
        GiveItem(call, call.State<stored::Inventory>(), call.State<stored::Wallet>(), DdItemId, thanks);
        reply.mutable_reward_info()->set_verera(thanks);
    }
    island.set_thanks_dd(0);
    island.mutable_tree()->set_exists_reward(false);
    *reply.mutable_tree_info() = IslandTree::SeenByOwner(call);
}

} // namespace Sandbox
