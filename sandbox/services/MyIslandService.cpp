#include "myisland/myisland.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/IslandTree.h"
#include "sandbox/services/MyShopRules.h"
#include "sandbox/services/NewsRules.h"
#include "sandbox/services/NoticeRules.h"
#include "sandbox/services/PairworkRules.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/QuestRules.h"
#include "sandbox/services/ResearcherRules.h"
#include "sandbox/services/VisitRules.h"
#include "sandbox/state/island.pb.h"

namespace Sandbox {

namespace {

/// Tells of the researcher's call while one lasts, with the creatures that it fills on arrival.
void FillResearcher(Call& call, ::myisland::MyIslandReply& reply)
{
    const stored::ResearcherVisit* visit = ResearcherRules::Current(call);
    if (!visit)
        return;
    auto& info = *reply.mutable_visiting_researcher_info();
    *info.mutable_researcher_info() = call.World<::myisland::VisitorUserInfo>(ResearcherRules::Folder);
    auto& appearance = *info.mutable_appearance_info();
    appearance.mutable_visiting_period()->set_start_time(visit->start_time());
    appearance.mutable_visiting_period()->set_end_time(visit->end_time());
    *appearance.mutable_feeding_target_list() = visit->fed_pomlets();
}

/// The player's own shop, and the menu's way into it: while sales run, and after them while listed products may still
/// be taken back.
void FillMyShop(Call& call, ::myisland::MyIslandReply& reply)
{
    MyShopRules::Fill(call, call.Caller(), call.Caller(), *reply.mutable_my_shop_info());
    const auto& event = MyShopRules::Event(call);
    const bool listed = reply.my_shop_info().product_list_size() > 0;
    const bool shown = MyShopRules::TakesPart(call, call.Caller()) &&
                       (MyShopRules::SalesOpen(call) || (listed && MyShopRules::ReturnsOpen(call)));
    auto& notices = *call.State<::notice::NoticeList>().mutable_notice_info_list();
    const auto found = std::ranges::find(notices, std::string("my_shop"), &::notice::NoticeInfo::key);
    if (!shown) {
        if (found != notices.end())
            notices.erase(found);
        return;
    }
    auto& notice = found != notices.end() ? *found : *notices.Add();
    notice.set_key("my_shop");
    notice.set_expire_time(listed ? event.item_return_end_at() : event.event_end_at());
}

} // namespace

SANDBOX_CALL(::myisland::MyIsland::GetMyIsland)
{
    // What the home screen shows beside the island: events and reminders; then the news that greet the player and the
    // alerts that the player has not confirmed yet.
    reply.MergeFrom(call.World<::myisland::MyIslandReply>("home-screen"));
    // The player is home, on no one else's island.
    VisitRules::LeaveIsland(call.Caller());
    for (const auto& each : NewsRules::Running(call))
        if (each.is_popup())
            *reply.mutable_announcement_popup()->add_detail_list() = each;
    for (const auto& alert : NewsRules::PendingAlerts(call))
        *reply.add_alert_list() = alert;
    // The quests that moved while the player was away, such as a walk in the park, are told on arrival.
    QuestRules::ReportMoved(call, call.State<stored::QuestBook>(), *reply.mutable_quest_progress_list());
    // A creature whose potty time has come has gone by itself: its dd is credited now and reported on this visit
    // only. The clock has made every creature hungrier and smellier meanwhile.
    auto& island = IslandTree::Island(call);
    auto& creatures = call.State<stored::Creatures>();
    std::int64_t total = 0;
    for (::pomlet::PomletInfo& pomlet : *creatures.mutable_pomlets()) {
        pomlet.mutable_toilet_info()->set_excreted_dd(0);
        if (pomlet.member_status() == ::pomlet_enum::IN_STORAGE)
            continue;
        AgeCreature(pomlet, call.Now());
        if (!PottyDue(pomlet, call.Now()) || pomlet.feed_info().satiation() <= 0)
            continue;
        const int dd = Excrete(pomlet, call.Now());
        pomlet.mutable_toilet_info()->set_excreted_dd(dd);
        total += dd;
    }
    auto& wallet = call.State<stored::Wallet>();
    wallet.set_free_dd(wallet.free_dd() + total);
    island.set_excreted_day(Today(call));
    VisitRules::RunAwayIfStarved(call, creatures);
    FillResearcher(call, reply);
    FillMyShop(call, reply);
    // The pair work while it runs, with the pair it follows.
    if (PairworkRules::IsOpen(call)) {
        PairworkRules::FillDetail(call, call.Caller(), *reply.mutable_pairwork_detail());
        if (const stored::PairworkPair* pair = PairworkRules::CurrentPair(call, call.Caller()))
            PairworkRules::FillProgress(call, *pair, call.Caller(),
                                        *reply.mutable_pairwork_progress()->mutable_detail());
    }
    for (const ::pomlet::PomletInfo& pomlet : creatures.pomlets()) {
        if (pomlet.member_status() != ::pomlet_enum::IN_STORAGE)
            *reply.mutable_my_island_pomlet()->add_pomlet_list() = pomlet;
    }
    VisitRules::FillRunaway(call, *reply.mutable_my_island_pomlet());
    VisitRules::TellDeparted(call, *reply.mutable_my_island_pomlet());
    VisitRules::FillGuest(call, *reply.mutable_my_island_pomlet());
    *reply.mutable_tree_info()->mutable_tree_info() = IslandTree::SeenByOwner(call);
    // The player's marks join those of the home screen, last, so that they hold what this load has brought about,
    // such as the researcher's leaving.
    reply.mutable_notice_list()->MergeFrom(NoticeRules::Live(call));
}

} // namespace Sandbox
