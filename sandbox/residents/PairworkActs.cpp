#include "giftbox/giftbox.client.h"
#include "island/visitor.client.h"
#include "pairwork/pairwork.client.h"
#include "present/coin_present.client.h"
#include "recipe/recipe.client.h"
#include "sandbox/residents/Acts.h"
#include "tree/tree.client.h"

// What a senior owner among the residents does in the pair work, through the same calls as the game's screens.
namespace Sandbox {

namespace {

/// The running term as the resident sees it: the option "pairwork" names its id, "pw1" by default.
std::optional<::pairwork::GetPairworkDetailReply> Term(Resident& resident, const stored::Habit& habit)
{
    const auto found = habit.options().find("pairwork");
    ::pairwork::GetPairworkDetailRequest request;
    request.set_pairwork_id(found == habit.options().end() ? "pw1" : found->second);
    try {
        return resident.Send(::pairwork::Pairwork::GetPairworkDetail, request);
    } catch (const ResidentCallFailed&) {
        return std::nullopt;
    }
}

/// The step a progress map is on: the first whose count has not reached its need, or none when all are done.
const ::pairwork::PairworkStep* CurrentStep(const ::pairwork::GetPairworkDetailReply& term,
                                            const ::pairwork::PairProgressDetail& progress)
{
    for (const ::pairwork::PairworkStep& step : term.pairwork_step_list()) {
        const auto found = progress.your_progress_map().find(step.step_num());
        if (found == progress.your_progress_map().end() || found->second.value() < step.required_count())
            return &step;
    }
    return nullptr;
}

/// Does the act of the step once, on the partner's island where there is one.
void DoStep(Resident& resident, const stored::Habit& habit, const ::pairwork::PairworkStep& step,
            const std::string& partner)
{
    ::common::MycodeRequest owner;
    owner.set_mycode(partner);
    ::pairwork::NotifyClientActivityRequest notice;
    switch (step.task_type()) {
    case ::pairwork_enum::WATER_OR_HARVEST:
        // The partner's tree first, then the next islands of a random visit, until one takes water or gives fruit.
        for (int tries = 0; tries < 4; ++tries) {
            ::island::VisitorHomeParam visit;
            if (tries == 0)
                visit.set_mycode(partner);
            const auto island = resident.Send(::island::Visitor::GetVisitorHome, visit);
            ::common::MycodeRequest tree;
            tree.set_mycode(island.user_info().mycode());
            if (island.tree_info().waterable()) {
                resident.Send(::tree::Tree::WaterV2, tree);
                return;
            }
            if (island.tree_info().fruits_info().harvestable()) {
                resident.Send(::tree::Tree::HarvestV2, tree);
                return;
            }
        }
        return;
    case ::pairwork_enum::GP_PRESENT_SEND:
        resident.Send(::present::CoinPresent::SendCoinPresent, owner);
        return;
    case ::pairwork_enum::COLORING_MENU_OPEN:
        notice.set_activity_id(::pairwork_enum::COLORING_OPENED);
        resident.Send(::pairwork::Pairwork::NotifyClientActivity, notice);
        return;
    case ::pairwork_enum::ISLAND_PHOTO_TAKE: {
        // A photo is taken on the partner's island, which it visits first.
        ::island::VisitorHomeParam visit;
        visit.set_mycode(partner);
        resident.Send(::island::Visitor::GetVisitorHome, visit);
        notice.set_activity_id(::pairwork_enum::ISLAND_PHOTO_TAKEN);
        (*notice.mutable_param_map())["mycode"] = partner;
        resident.Send(::pairwork::Pairwork::NotifyClientActivity, notice);
        return;
    }
    case ::pairwork_enum::MEDICINE_COMPOUND: {
        const auto found = habit.options().find("recipe");
        if (found == habit.options().end())
            return;
        // The work kit's fruit waits in the present box, which is opened first.
        resident.Send(::giftbox::Giftbox::BulkOpen, ::common::Empty());
        ::recipe::RecipeIdData recipe;
        recipe.set_recipe_id(found->second);
        resident.Send(::recipe::Recipe::Compound, recipe);
        return;
    }
    default:
        return;
    }
}

} // namespace

/// Does its own part of each pair's work under way: the act of the step it is on, once a time, for each partner.
/// An act that the server refuses (a tree watered today, too few fruits) waits for the next time.
SANDBOX_RESIDENT_ACT("do-pair-work")
{
    const auto term = Term(resident, habit);
    if (!term)
        return;
    ::pairwork::GetActivePairListRequest list;
    list.set_term_num(term->term_num());
    const auto pairs = resident.Send(::pairwork::Pairwork::GetActivePairList, list);
    for (const auto& pair : pairs.pair_list()) {
        if (pair.pair_status() != ::pairwork_enum::ACTIVE)
            continue;
        ::pairwork::GetPairProgressRequest ask;
        ask.set_term_num(term->term_num());
        ask.set_mycode(pair.paired_user_info().mycode());
        const auto progress = resident.Send(::pairwork::Pairwork::GetPairProgress, ask);
        const ::pairwork::PairworkStep* step = CurrentStep(*term, progress.detail());
        if (!step)
            continue;
        try {
            DoStep(resident, habit, *step, pair.paired_user_info().mycode());
        } catch (const ResidentCallFailed&) {
            continue;
        }
    }
}

/// Accepts every pair request waiting for it, the oldest first. One that can no longer be accepted (the other found
/// another pair, or the term is over) is left.
SANDBOX_RESIDENT_ACT("answer-pair-requests")
{
    const auto term = Term(resident, habit);
    if (!term)
        return;
    ::pairwork::GetIncomingPairRequestListRequest list;
    list.set_term_num(term->term_num());
    const auto waiting = resident.Send(::pairwork::Pairwork::GetIncomingPairRequestList, list);
    for (const auto& request : waiting.request_list()) {
        if (request.req_status() != ::pairwork_enum::SENT)
            continue;
        ::pairwork::AcceptPairRequestRequest accept;
        accept.set_term_num(term->term_num());
        accept.set_mycode(request.sender_user_info().mycode());
        try {
            resident.Send(::pairwork::Pairwork::AcceptPairRequest, accept);
        } catch (const ResidentCallFailed&) {
            continue;
        }
    }
}

} // namespace Sandbox
