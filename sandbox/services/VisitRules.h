#pragma once

#include "pomlet/pomlet.pb.h"
#include "sandbox/frame/Call.h"
#include "sandbox/services/BlockRules.h"
#include "sandbox/services/DailyRules.h"
#include "sandbox/services/IslandTree.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/state/friend.pb.h"
#include "sandbox/state/upload.pb.h"
#include "sandbox/state/visit.pb.h"

#include <algorithm>
#include <optional>
#include <utility>

// The rules of one player's visit to another's island, which the visitor, tree and present calls share. Each visitor
// may water an island's tree once a game day, and a friend may harvest its fruit once a game day.
namespace Sandbox::VisitRules {

inline bool Befriends(const Player& player, const std::string& mycode)
{
    const auto& friends = player.State<stored::Friends>();
    return std::ranges::find(friends.mycodes(), mycode) != friends.mycodes().end();
}

/// Friendship goes both ways: either side's list is enough.
inline bool AreFriends(const Player& one, const Player& other)
{
    return one != other && (Befriends(one, other.Mycode()) || Befriends(other, one.Mycode()));
}

inline bool WateredToday(Call& call, const Player& owner, const std::string& visitor)
{
    return DoneToday(call, owner.State<stored::Visits>().watered_day(), visitor);
}

inline bool HarvestedToday(Call& call, const Player& owner, const std::string& visitor)
{
    return DoneToday(call, owner.State<stored::Visits>().harvested_day(), visitor);
}

/// Whether the visitor is on the owner's island now: a visit, or the souvenir photo of a pair, put the visitor there,
/// and the visitor has not come home or gone to the park since.
inline bool IsOnIsland(const Player& visitor, const Player& owner)
{
    return visitor.State<stored::Visits>().on_island() == owner.Mycode();
}

/// Puts the visitor on the owner's island, where its tree may be watered and harvested.
inline void PutOnIsland(const Player& visitor, const Player& owner)
{
    visitor.State<stored::Visits>().set_on_island(owner.Mycode());
}

/// Takes the player off any island they stood on, as coming home or going to the park does.
inline void LeaveIsland(const Player& player)
{
    if (auto& visits = player.State<stored::Visits>(); !visits.on_island().empty())
        visits.clear_on_island();
}

/// Notes on the visitor's row of the owner's island what the visitor did last.
inline void NoteVisitorAction(const Player& owner, const Player& visitor, ::visitor_enum::VisitorActionType action)
{
    for (auto& row : *owner.State<stored::Visits>().mutable_visitors())
        if (row.mycode() == visitor.Mycode())
            row.set_visitor_action_type(action);
}

/// To how many friends a player may send a GP present a game day.
inline constexpr DailyLimit PresentsSent{5, "SendLimit",
                                         "{{今日はもう送れません|You cannot send any more GP today.|今天不能再送了}}"};

/// Whether the sender has sent the player of that code a GP present this game day. Reads the sender's state alone.
inline bool SentPresentToday(Call& call, const Player& sender, const std::string& receiver)
{
    const auto& presents = sender.State<stored::CoinPresents>();
    return IsToday(call, presents, &stored::CoinPresents::sent_day) &&
           std::ranges::count(presents.sent_to(), receiver) > 0;
}

/// How many friends the player has sent a present to this game day.
inline int PresentsSentToday(Call& call, const Player& sender)
{
    const auto& presents = sender.State<stored::CoinPresents>();
    return IsToday(call, presents, &stored::CoinPresents::sent_day) ? presents.sent_to_size() : 0;
}

/// A friend is sent one present a game day.
inline constexpr DailyLimit PresentsToAFriend{
    1, "AlreadySent", "{{今日はもう送りました|You have already sent GP today.|今天已經送過了}}"};

/// What keeps the sender from sending a GP present to the receiver now, the refusal that the send meets; none when it
/// would go. `receiver` is none for a player who is not to be found. The send refuses by it and every reply that
/// offers a present predicts by it, so that a limit is never kept by one and forgotten by the other.
inline std::optional<Refusal> PresentBar(Call& call, const Player& sender, const std::optional<Player>& receiver)
{
    if (!receiver || !AreFriends(*receiver, sender))
        return Refusal("NotFriend", "{{フレンドにだけ送れます|You can only send GP to friends.|只能送給好友}}");
    if (SentPresentToday(call, sender, receiver->Mycode()))
        return PresentsToAFriend.Refused();
    if (PresentsSent.Left(PresentsSentToday(call, sender)) == 0)
        return PresentsSent.Refused();
    return std::nullopt;
}

/// Whether the sender may send the receiver a GP present now, as the send would find.
inline bool PresentGoes(Call& call, const Player& sender, const std::optional<Player>& receiver)
{
    return !PresentBar(call, sender, receiver);
}

/// The owner's tree as the visitor finds it: the owner's waterings and fruit, with what this visitor may do today.
inline ::tree::TreeInfo TreeSeenBy(Call& call, const Player& owner, const Player& visitor)
{
    ::tree::TreeInfo tree = IslandTree::Tree(owner);
    tree.set_exists_reward(false); // The owner's to collect.
    tree.set_waterable(tree.waterable() && tree.current_water() < tree.max_water() &&
                       !WateredToday(call, owner, visitor.Mycode()));
    if (tree.has_fruits_info())
        tree.mutable_fruits_info()->set_harvestable(tree.fruits_info().harvestable() && AreFriends(owner, visitor) &&
                                                    !HarvestedToday(call, owner, visitor.Mycode()));
    return tree;
}

/// Tells the player where the own runaway stays, while one does.
inline void FillRunaway(Call& call, ::pomlet::MyIslandPomletData& data)
{
    const auto& runaway = call.State<stored::Runaway>();
    if (runaway.pomlet_uid().empty())
        return;
    auto& info = *data.mutable_runaway_my_pomlet();
    info.set_pomlet_uid(runaway.pomlet_uid());
    info.set_mycode(runaway.host_mycode());
    info.set_reported(runaway.reported());
    if (const auto host =
            call.FindPlayer([&](const stored::Account& account) { return account.mycode() == runaway.host_mycode(); }))
        info.set_owner_name(host->State<stored::Profile>().hom_name());
}

/// How long a creature's belly stays empty before it goes to look for food elsewhere.
inline constexpr std::int64_t RunawayAfterHungryMilliseconds = 24LL * 60 * 60 * 1000;

/// The island a runaway goes to: another player's, a real one before the sample neighbours, and never one whom a block
/// keeps apart from its owner, who could not go there to fetch it.
inline std::optional<Player> RunawayHost(Call& call)
{
    std::optional<Player> host;
    for (const Player& player : call.Players()) {
        if (player == call.Caller() || BlockRules::Apart(player, call.Caller()))
            continue;
        if (!player.IsNeighbour())
            return player;
        if (!host)
            host = player;
    }
    return host;
}

/// A creature whose belly has been empty for a whole day runs off to someone else's island, one at a time, and stays
/// there until the player fetches it.
inline void RunAwayIfStarved(Call& call, stored::Creatures& creatures)
{
    auto& runaway = call.State<stored::Runaway>();
    auto& hungry = *runaway.mutable_hungry_since();
    for (::pomlet::PomletInfo& pomlet : *creatures.mutable_pomlets()) {
        const std::string& uid = pomlet.pomlet_uid();
        if (pomlet.runaway() || pomlet.member_status() == ::pomlet_enum::IN_STORAGE ||
            pomlet.feed_info().satiation() > 0) {
            hungry.erase(uid);
            continue;
        }
        const auto [since, _] = hungry.try_emplace(uid, call.Now());
        if (!runaway.pomlet_uid().empty() || call.Now() - since->second < RunawayAfterHungryMilliseconds)
            continue;
        const auto host = RunawayHost(call);
        if (!host)
            continue;
        pomlet.set_runaway(true);
        runaway.set_pomlet_uid(uid);
        runaway.set_host_mycode(host->Mycode());
        runaway.set_since(call.Now());
        hungry.erase(uid);
    }
}

/// The runaway of another player that stays on the caller's island, if one does.
inline std::optional<std::pair<Player, ::pomlet::PomletInfo>> Guest(Call& call)
{
    const std::string& mycode = call.Caller().Mycode();
    for (const Player& owner : call.Players()) {
        const auto& runaway = owner.State<stored::Runaway>();
        if (owner == call.Caller() || runaway.pomlet_uid().empty() || runaway.host_mycode() != mycode)
            continue;
        for (const ::pomlet::PomletInfo& pomlet : owner.State<stored::Creatures>().pomlets())
            if (pomlet.pomlet_uid() == runaway.pomlet_uid())
                return std::pair{owner, pomlet};
    }
    return std::nullopt;
}

/// The owner of another player's runaway that stays on the caller's island, while one does.
inline std::optional<Player> GuestOwner(Call& call)
{
    const auto guest = Guest(call);
    return guest ? std::optional(guest->first) : std::nullopt;
}

/// That runaway's own record, kept with its owner, to change; none when the owner no longer has it.
inline ::pomlet::PomletInfo* GuestPomlet(const Player& owner)
{
    const std::string& uid = owner.State<stored::Runaway>().pomlet_uid();
    for (::pomlet::PomletInfo& pomlet : *owner.State<stored::Creatures>().mutable_pomlets())
        if (pomlet.pomlet_uid() == uid)
            return &pomlet;
    return nullptr;
}

/// The owner's runaway comes home from wherever it stays.
inline void SendRunawayHome(const Player& owner)
{
    if (::pomlet::PomletInfo* pomlet = GuestPomlet(owner))
        pomlet->set_runaway(false);
    owner.State<stored::Runaway>().Clear();
}

/// Tells the host once of the runaway that has left its island since it last looked: home with its owner, or on to
/// another island.
inline void TellDeparted(Call& call, ::pomlet::MyIslandPomletData& data)
{
    auto& hosted = call.State<stored::Hosted>();
    const auto guest = Guest(call);
    if (!hosted.pomlet_uid().empty() && (!guest || guest->second.pomlet_uid() != hosted.pomlet_uid())) {
        auto& departed = *hosted.mutable_departed();
        const auto owner =
            call.FindPlayer([&](const stored::Account& account) { return account.mycode() == hosted.owner_mycode(); });
        departed.set_was_brought_back(owner && owner->State<stored::Runaway>().pomlet_uid() != hosted.pomlet_uid());
        *data.mutable_departed_pomlet() = departed;
        hosted.Clear();
    }
}

/// Tells the host of the runaway that stays on its island, and remembers it until it has been told of its leaving.
inline void FillGuest(Call& call, ::pomlet::MyIslandPomletData& data)
{
    auto& hosted = call.State<stored::Hosted>();
    const auto guest = Guest(call);
    if (!guest)
        return;
    const auto& [owner, pomlet] = *guest;
    const auto& runaway = owner.State<stored::Runaway>();
    auto& info = *data.mutable_runaway_other_pomlet();
    info.set_mycode(owner.Mycode());
    info.set_pomlet_uid(pomlet.pomlet_uid());
    info.set_pomlet_id(pomlet.pomlet_id());
    info.set_pomlet_name(pomlet.name());
    // The picture is the one the host made of it here, else its owner's, else the one it came with.
    const auto& hostsPictures = call.State<stored::Thumbnails>().pomlet_urls();
    const auto& ownersPictures = owner.State<stored::Thumbnails>().pomlet_urls();
    if (const auto made = hostsPictures.find(pomlet.pomlet_uid()); made != hostsPictures.end())
        info.set_thumb_url(made->second);
    else if (const auto own = ownersPictures.find(pomlet.pomlet_uid()); own != ownersPictures.end())
        info.set_thumb_url(own->second);
    else
        info.set_thumb_url(pomlet.thumb_url());
    *info.mutable_color() = pomlet.color();
    info.set_runaway_days(static_cast<int>((call.Now() - runaway.since()) / RunawayAfterHungryMilliseconds));
    info.set_owner_name(owner.State<stored::Profile>().hom_name());
    info.set_reported(runaway.reported());
    *info.mutable_toilet_info() = pomlet.toilet_info();
    *info.mutable_feed_info() = pomlet.feed_info();
    *info.mutable_smell_info() = pomlet.smell_info();
    info.set_birth_time(pomlet.birth_time());
    *info.mutable_wearing_items() = pomlet.wearing_items();
    info.set_time_zone(owner.Account().time_zone());
    *info.mutable_exp() = pomlet.exp();
    *info.mutable_size() = pomlet.size();
    if (!hosted.pomlet_uid().empty() && hosted.pomlet_uid() != pomlet.pomlet_uid())
        return; // The one before has still to be told of.
    hosted.set_pomlet_uid(pomlet.pomlet_uid());
    hosted.set_owner_mycode(owner.Mycode());
    auto& record = *hosted.mutable_departed();
    record.set_pomlet_uid(pomlet.pomlet_uid());
    record.set_pomlet_id(pomlet.pomlet_id());
    record.set_pomlet_name(pomlet.name());
    *record.mutable_pomlet_color() = pomlet.color();
    record.set_owner_mycode(owner.Mycode());
    record.set_owner_name(info.owner_name());
    *record.mutable_size() = pomlet.size();
}

} // namespace Sandbox::VisitRules
