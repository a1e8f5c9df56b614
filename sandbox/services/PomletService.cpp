/*
 * Answers calls about a player's creatures: listing those on the island, settling a runaway from
 * its owner's side or its host's, and changing a creature with medicine. Creatures, runaway
 * record, visits and inventory are read from and written to the player's stored state, so a later
 * call sees what an earlier one changed. The host's two calls work on the owner's state instead,
 * reached through the guest. Preview and use of a medicine pass the same checks first, so they
 * refuse the same creatures and recipes.
 */
#include "master/pomlet_master.pb.h"
#include "pomlet/pomlet.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/QuestRules.h"
#include "sandbox/services/RecipeRules.h"
#include "sandbox/services/VisitRules.h"

namespace Sandbox {

SANDBOX_CALL(::pomlet::Pomlet::GetMyIslandPomlet)
{
    // Creatures in storage are left out; the runaway and the guest are filled in separately.
    for (const ::pomlet::PomletInfo& pomlet : call.State<stored::Creatures>().pomlets()) {
        if (pomlet.member_status() != ::pomlet_enum::IN_STORAGE)
            *reply.add_pomlet_list() = pomlet;
    }
    VisitRules::FillRunaway(call, reply);
    VisitRules::FillGuest(call, reply);
}

SANDBOX_CALL(::pomlet::Pomlet::PickUpRunawayPomlet)
{
    auto& runaway = call.State<stored::Runaway>();
    if (runaway.pomlet_uid().empty())
        throw Refusal("NoRunaway",
                      "{{迎えに行くポムレットはいません|No pomlet is waiting to be fetched.|沒有需要接回的波姆雷特}}");
    // It is fetched from the island where it stays, by its owner standing there.
    if (call.State<stored::Visits>().on_island() != runaway.host_mycode())
        throw Refusal("NotOnIsland", "{{ポムレットがいる島へおでかけして迎えに行きましょう|Visit the island where your "
                                     "pomlet stays to fetch it.|請到波姆雷特所在的小島去接牠}}");
    // One pass both clears the runaway mark and builds the reply; the mark goes first, so the copy
    // in the reply no longer carries it.
    for (::pomlet::PomletInfo& pomlet : *call.State<stored::Creatures>().mutable_pomlets()) {
        if (pomlet.pomlet_uid() == runaway.pomlet_uid())
            pomlet.set_runaway(false);
        if (pomlet.member_status() != ::pomlet_enum::IN_STORAGE)
            *reply.add_pomlet_list() = pomlet;
    }
    // Cleared only after the loop, which still compares against the uid held here.
    runaway.Clear();
    VisitRules::FillGuest(call, reply);
}

namespace {

// Gives the owner of the creature staying with the caller, so that what callers change through it
// is the owner's state; refuses when no guest is there.
Player StayingGuestOwner(Call& call)
{
    const auto owner = VisitRules::GuestOwner(call);
    if (!owner)
        throw Refusal("NoGuest", "{{このポムレットはもういません|That pomlet is no longer here.|這隻波姆已經不在了}}");
    return *owner;
}

} // namespace

SANDBOX_CALL(::pomlet::Pomlet::ReportRunawayPomlet)
{
    // The owner learns where it stays; it stays all the same.
    StayingGuestOwner(call).State<stored::Runaway>().set_reported(true);
}

SANDBOX_CALL(::pomlet::Pomlet::EjectRunawayPomlet)
{
    // The lab sends it home to its owner.
    VisitRules::SendRunawayHome(StayingGuestOwner(call));
}

namespace {

/// The player's own creature and the medicine's recipe, after every rule that refuses a dose.
std::pair<::pomlet::PomletInfo*, const ::master::ClientRecipeMaster*>
Dose(Call& call, const ::pomlet::UseMedicineRequestParam& request)
{
    auto* pomlet = FindRow(*call.State<stored::Creatures>().mutable_pomlets(), &::pomlet::PomletInfo::pomlet_uid,
                           request.pomlet_uid());
    // An empty uid is refused even if a row should match it.
    if (!pomlet || request.pomlet_uid().empty())
        throw Refusal("PomletNotFound", "{{ポムレットが見つかりません|That pomlet can't be found.|找不到波姆}}");
    const auto* recipe = RecipeRules::RecipeRow(call, request.medicine_item_id());
    const auto* medicine = ItemRow(call, request.medicine_item_id());
    Require(recipe != nullptr && medicine != nullptr && medicine->category() == ::item_enum::medicine);
    const auto& species = call.World<::master::ClientPomletMasterData>("masters/pomlets").pomlet_list();
    const auto* kind = FindRow(species, &::master::ClientPomletMaster::pomlet_id, pomlet->pomlet_id());
    // A creature whose species has no row in the masters passes this check.
    if (kind && kind->category() == ::pomlet_enum::YAMI)
        throw Refusal("MedicineRefused", "{{このポムレットには変身薬が使用できません|Transformation medicine can't be "
                                         "used on this pomlet.|這隻波姆無法使用變身藥}}");
    return {pomlet, recipe};
}

} // namespace

// Changes nothing and does not ask for stock, so a medicine the player has run out of can still be
// previewed.
SANDBOX_CALL(::pomlet::Pomlet::GetPomletColorAfterUsingMedicine)
{
    const auto [pomlet, recipe] = Dose(call, request);
    reply.set_pomlet_id(recipe->pomlet_id());
    *reply.mutable_color() = RecipeRules::MedicineColors(pomlet->pomlet_uid(), recipe->recipe_id());
}

SANDBOX_CALL(::pomlet::Pomlet::UseMedicine)
{
    const auto [pomlet, recipe] = Dose(call, request);
    auto& inventory = call.State<stored::Inventory>();
    auto* held = FindRow(*inventory.mutable_items(), &::item::UserItem::id, recipe->recipe_id());
    // The last refusal comes before the first change, so a refused dose leaves creature and stock
    // as they were.
    if (!held || held->stock() <= 0)
        throw Refusal("MedicineShortage",
                      "{{この変身薬を持っていません|You don't have that medicine.|你沒有這種變身藥}}");
    // The row stays at 0: with a stock of 1, the reply below lists a quantity of 0.
    held->set_stock(held->stock() - 1);
    held->set_update_time(call.Now());
    // The same colours as the preview; the old picture is of the creature as it was.
    pomlet->set_pomlet_id(recipe->pomlet_id());
    *pomlet->mutable_color() = RecipeRules::MedicineColors(pomlet->pomlet_uid(), recipe->recipe_id());
    pomlet->clear_image_url();
    pomlet->clear_thumb_url();
    *reply.mutable_pomlet_info() = *pomlet;
    reply.mutable_medicine_item()->set_item_id(held->id());
    reply.mutable_medicine_item()->set_qty(held->stock());
    QuestRules::Count(call, QuestAct::Transform);
}

} // namespace Sandbox
