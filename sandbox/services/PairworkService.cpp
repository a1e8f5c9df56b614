#include "badge/badge.client.h"
#include "engine/core/Parse.h"
#include "eventmenu/eventmenu.client.h"
#include "fashion/fashion.pb.h"
#include "island/coordination.pb.h"
#include "myisland/myisland.pb.h"
#include "pairwork/pairwork.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/PairworkRules.h"
#include "sandbox/services/VisitRules.h"

#include <optional>

// The pair work's term, progress, notices and badges. Requests and pairing up are PairRequestService's.
namespace Sandbox {

namespace {

using namespace PairworkRules;

[[noreturn]] void NotPartner()
{
    throw Refusal("NotPaired",
                  "{{この飼い主様とはペアではありません|You are not paired with this owner.|你和這位飼主不是搭檔}}");
}

/// The caller's own pair with that owner, of the running term; nobody else's.
stored::PairworkPair& OwnPair(Call& call, int termNum, const std::string& mycode)
{
    if (termNum != World(call).term_num())
        NotPartner();
    stored::PairworkPair* pair = PairOf(Book(call), call.Caller().Mycode(), mycode);
    if (!pair)
        NotPartner();
    return *pair;
}

/// The island of the souvenir photos, when the world names one that is still open.
std::optional<Player> SouvenirIsland(Call& call)
{
    const std::string& mycode = World(call).souvenir_island();
    if (mycode.empty())
        return std::nullopt;
    return call.FindPlayer(
        [&](const stored::Account& account) { return account.mycode() == mycode && !account.closed(); });
}

void CountActivity(Call& call, const ::pairwork::NotifyClientActivityRequest& request)
{
    const Player caller = call.Caller();
    const auto param = [&](const char* name) {
        const auto found = request.param_map().find(name);
        return found == request.param_map().end() ? std::string() : found->second;
    };
    switch (request.activity_id()) {
    case ::pairwork_enum::COLORING_OPENED:
        Count(call, caller, ::pairwork_enum::COLORING_MENU_OPEN);
        return;
    case ::pairwork_enum::ISLAND_PHOTO_TAKEN:
        // A photo counts on another owner's island only, and only while the player stands there: a photo is taken
        // on a visit, which the server has seen.
        if (const std::string owner = param("mycode");
            !owner.empty() && owner != caller.Mycode() && VisitRules::IsOnIsland(caller, call.PlayerByMycode(owner)))
            Count(call, caller, ::pairwork_enum::ISLAND_PHOTO_TAKE);
        return;
    case ::pairwork_enum::SOUVENIR_PHOTO_TAKEN: {
        const auto termNum = Engine::ParseInt(param("term_num"));
        stored::PairworkPair& pair = OwnPair(call, termNum.value_or(-1), param("mycode"));
        // The souvenir photo is taken on the photo island, where its trip put the player.
        const std::optional<Player> island = SouvenirIsland(call);
        if (pair.status() == ::pairwork_enum::MISSION_COMPLETED && island && VisitRules::IsOnIsland(caller, *island))
            pair.set_souvenir(::pairwork_enum::SOUVENIR_PHOTO_STATUS_TAKEN);
        return;
    }
    default:
        throw Refusal::BadRequest();
    }
}

} // namespace

SANDBOX_CALL(::pairwork::Pairwork::GetPairworkDetail)
{
    if (request.pairwork_id() != World(call).pairwork_id())
        throw Refusal("PairworkNotFound",
                      "{{このペアワークは開催されていません|This pair work is not being held.|這個雙人任務沒有舉辦}}");
    FillDetail(call, call.Caller(), reply);
}

SANDBOX_CALL(::pairwork::Pairwork::GetCurrentPairProgress)
{
    // Every answer holds a detail; no pair is told by one without a partner.
    ::pairwork::PairProgressDetail& detail = *reply.mutable_detail();
    if (request.term_num() != World(call).term_num())
        return;
    if (const stored::PairworkPair* pair = CurrentPair(call, call.Caller()))
        FillProgress(call, *pair, call.Caller(), detail);
}

SANDBOX_CALL(::pairwork::Pairwork::GetPairProgress)
{
    FillProgress(call, OwnPair(call, request.term_num(), request.mycode()), call.Caller(), *reply.mutable_detail());
}

SANDBOX_CALL(::pairwork::Pairwork::GetActivePairList)
{
    if (request.term_num() != World(call).term_num())
        return;
    const Player caller = call.Caller();
    for (const stored::PairworkPair* pair : LivePairs(Book(call), caller.Mycode())) {
        auto& entry = *reply.add_pair_list();
        entry.set_pair_status(pair->status());
        entry.set_your_posture(IsMentorOf(*pair, caller.Mycode()) ? ::pairwork_enum::MENTOR
                                                                  : ::pairwork_enum::APPRENTICE);
        FillPartner(call, PartnerOf(*pair, caller.Mycode()), caller, *entry.mutable_paired_user_info());
        // The new owner's step, counted from 1; one past the last once every step is done.
        entry.set_current_step(CurrentStep(call, pair->apprentice_progress()) + 1);
    }
}

SANDBOX_CALL(::pairwork::Pairwork::NotifyClientActivity)
{
    CountActivity(call, request);
}

SANDBOX_CALL(::pairwork::Pairwork::GetIslandForSouvenirPhoto)
{
    const stored::PairworkPair& pair = OwnPair(call, request.term_num(), request.mycode());
    if (pair.status() != ::pairwork_enum::MISSION_COMPLETED)
        throw Refusal("PairworkNotCompleted",
                      "{{ペアワークがまだ終わっていません|The pair work is not finished yet.|雙人任務還沒有完成}}");
    const auto found =
        call.FindPlayer([&](const stored::Account& account) { return account.mycode() == request.mycode(); });
    if (!found)
        throw Refusal("CantTakeSouvenirPhotoDueToPairedUserSeceded",
                      "{{ペアフレンドが退会したため、記念撮影はできません|Your pair friend has left the game, so "
                      "no souvenir photo can be taken.|搭檔已退出遊戲，無法拍攝紀念照}}");
    const Player partner = *found;
    const Player caller = call.Caller();
    // The partner stands on the photo island beside the caller, in their own outfit, apart from its owner.
    UserSummary::Fill(partner, caller, *reply.mutable_pc_user_info());
    if (const auto& outfit = partner.State<::fashion::CoordinateBundle>(); outfit.has_hom())
        *reply.mutable_pc_hom_coord() = outfit.hom();
    const std::optional<Player> island = SouvenirIsland(call);
    if (!island)
        throw Refusal("SouvenirIslandNotFound",
                      "{{記念撮影の島が見つかりませんでした|The island for the souvenir photo "
                      "was not found.|找不到拍攝紀念照的小島}}");
    const Player owner = *island;
    auto& home = *reply.mutable_tgt_home();
    UserSummary::Fill(owner, caller, *home.mutable_user_info());
    if (const auto& outfit = owner.State<::fashion::CoordinateBundle>(); outfit.has_hom())
        *home.mutable_hom_coord() = outfit.hom();
    *home.mutable_island_items() = owner.State<::island::IslandEquipItemInfo>().equip_items();
    *home.mutable_tree_info() = VisitRules::TreeSeenBy(call, owner, caller);
    home.set_friend_status(VisitRules::AreFriends(owner, caller) ? ::friend_enum::FRIEND : ::friend_enum::NONE_FRIEND);
    // The photo island's tree may be tended there as on any visit.
    VisitRules::PutOnIsland(caller, owner);
}

SANDBOX_CALL(::pairwork::Pairwork::GenerateInvitationLink)
{
    const Player caller = call.Caller();
    if (request.term_num() != World(call).term_num() || Posture(call, caller) != ::pairwork_enum::MENTOR)
        throw Refusal("NotMentor", "{{招待リンクは先輩飼い主だけが作れます|Only a senior owner can make an invitation "
                                   "link.|只有前輩飼主可以建立邀請連結}}");
    reply.set_invitation_link("sandbox://" + World(call).invitation_path() + "?id=" + caller.Mycode() +
                              "&tn=" + std::to_string(request.term_num()));
}

SANDBOX_CALL(::badge::Badge::GetBadgedList)
{
    const auto& wanted = request.inclusion_list();
    for (const auto& badge : call.State<stored::PairworkRecord>().badges()) {
        const bool included =
            wanted.empty() || std::ranges::any_of(wanted, [&](const ::badge::FilteringSpecifier& one) {
                return one.category() == badge.category() && (one.id().empty() || one.id() == badge.id());
            });
        if (included)
            *reply.add_list() = badge;
    }
    // Looking without `peeks` takes them.
    if (!request.peeks())
        for (const auto& badge : reply.list())
            RemoveBadges(call.Caller(), badge.category());
}

SANDBOX_CALL(::badge::Badge::RemoveBadge)
{
    for (const auto& target : request.target_list())
        RemoveBadges(call.Caller(), target.category());
}

SANDBOX_CALL(::eventmenu::EventMenu::GetEventMenuList)
{
    reply = call.World<::myisland::MyIslandReply>("home-screen").event_menu_list();
}

} // namespace Sandbox
