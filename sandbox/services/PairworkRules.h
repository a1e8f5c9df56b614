#pragma once

// The pair work: a new owner (the apprentice) and a senior one (the mentor) pair up for a term and each clear its
// numbered steps on their own side, by what they do in the game. The pairs and requests of a term sit in one shared
// book, so that both owners always read the same pair; each owner keeps a record of their own with their badges.

#include "badge/badge.pb.h"
#include "common/common_simpleinfo.pb.h"
#include "pairwork/pairwork.pb.h"
#include "sandbox/Service.h"
#include "sandbox/services/GiftboxRules.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/services/UserSummary.h"
#include "sandbox/state/pairwork.pb.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace Sandbox::PairworkRules {

using ::pairwork_enum::PairStatus;
using ::pairwork_enum::PostureType;

inline constexpr const char* WorldFolder = "pairwork";
inline constexpr const char* ImprestReceivedKey = "imprestReceived";

inline const stored::PairworkWorld& World(Context& context)
{
    return context.World<stored::PairworkWorld>(WorldFolder);
}

inline stored::PairworkBook& Book(Context& context)
{
    return context.Shared<stored::PairworkBook>("pairwork-" + std::to_string(World(context).term_num()));
}

/// Whether the term runs: both ends are excluded, and 0 leaves a side open.
inline bool IsOpen(Context& context)
{
    const auto& world = World(context);
    const std::int64_t now = context.Now();
    return (world.start_time() == 0 || now > world.start_time()) && (world.end_time() == 0 || now < world.end_time());
}

inline PostureType Posture(Context& context, const Player& player)
{
    const auto& record = player.State<stored::PairworkRecord>();
    if (record.posture() != ::pairwork_enum::POSTURE_TYPE_NONE)
        return record.posture();
    const auto& mentors = World(context).mentors();
    return std::ranges::find(mentors, player.Mycode()) != mentors.end() ? ::pairwork_enum::MENTOR
                                                                        : ::pairwork_enum::APPRENTICE;
}

inline bool IsMentorOf(const stored::PairworkPair& pair, const std::string& mycode)
{
    return pair.mentor() == mycode;
}

inline bool HasOwner(const stored::PairworkPair& pair, const std::string& mycode)
{
    return pair.mentor() == mycode || pair.apprentice() == mycode;
}

inline const std::string& PartnerOf(const stored::PairworkPair& pair, const std::string& mycode)
{
    return IsMentorOf(pair, mycode) ? pair.apprentice() : pair.mentor();
}

/// A pair that is still under way: working, or finished with its souvenir photo still to come.
inline bool IsLive(const stored::PairworkPair& pair)
{
    return pair.status() == ::pairwork_enum::ACTIVE || (pair.status() == ::pairwork_enum::MISSION_COMPLETED &&
                                                        pair.souvenir() == ::pairwork_enum::SOUVENIR_PHOTO_STATUS_NONE);
}

/// The live pairs of an owner, the latest formed first.
inline std::vector<stored::PairworkPair*> LivePairs(stored::PairworkBook& book, const std::string& mycode)
{
    std::vector<stored::PairworkPair*> pairs;
    for (auto it = book.mutable_pairs()->rbegin(); it != book.mutable_pairs()->rend(); ++it)
        if (HasOwner(*it, mycode) && IsLive(*it))
            pairs.push_back(&*it);
    return pairs;
}

/// The pairs that an owner has under way, as the list of pairs shows them: a finished pair keeps its place until its
/// souvenir photo is taken.
inline int LiveCount(stored::PairworkBook& book, const std::string& mycode)
{
    return static_cast<int>(LivePairs(book, mycode).size());
}

/// The latest pair of the two owners, in whatever state.
inline stored::PairworkPair* PairOf(stored::PairworkBook& book, const std::string& one, const std::string& other)
{
    for (auto it = book.mutable_pairs()->rbegin(); it != book.mutable_pairs()->rend(); ++it)
        if (HasOwner(*it, one) && HasOwner(*it, other) && one != other)
            return &*it;
    return nullptr;
}

inline const google::protobuf::Map<std::int32_t, std::int32_t>& ProgressOf(const stored::PairworkPair& pair,
                                                                           const std::string& mycode)
{
    return IsMentorOf(pair, mycode) ? pair.mentor_progress() : pair.apprentice_progress();
}

inline google::protobuf::Map<std::int32_t, std::int32_t>& MutableProgressOf(stored::PairworkPair& pair,
                                                                            const std::string& mycode)
{
    return IsMentorOf(pair, mycode) ? *pair.mutable_mentor_progress() : *pair.mutable_apprentice_progress();
}

/// The index of the first step that the progress has not cleared, or the step count when all are.
inline int CurrentStep(Context& context, const google::protobuf::Map<std::int32_t, std::int32_t>& progress)
{
    const auto& steps = World(context).steps();
    for (int index = 0; index < steps.size(); ++index) {
        const auto found = progress.find(steps[index].step_num());
        if (found == progress.end() || found->second < steps[index].required_count())
            return index;
    }
    return steps.size();
}

inline bool IsFinished(Context& context, const stored::PairworkPair& pair)
{
    const int count = World(context).steps_size();
    return CurrentStep(context, pair.mentor_progress()) >= count &&
           CurrentStep(context, pair.apprentice_progress()) >= count;
}

inline void RaiseBadge(const Player& player, ::badge_enum::BadgeCategory category,
                       std::optional<std::pair<std::string, std::string>> param = std::nullopt)
{
    auto& badges = *player.State<stored::PairworkRecord>().mutable_badges();
    ::badge::BadgedElement* badge = FindRow(badges, &::badge::BadgedElement::category, category);
    if (!badge) {
        badge = badges.Add();
        badge->set_category(category);
    }
    if (param)
        (*badge->mutable_params())[param->first] = param->second;
}

inline void RemoveBadges(const Player& player, ::badge_enum::BadgeCategory category)
{
    auto& badges = *player.State<stored::PairworkRecord>().mutable_badges();
    for (int index = badges.size() - 1; index >= 0; --index)
        if (badges[index].category() == category)
            badges.DeleteSubrange(index, 1);
}

inline void Give(Context& context, const Player& player,
                 const google::protobuf::RepeatedPtrField<::common::ItemWithQty>& items)
{
    for (const auto& item : items)
        GiveItem(context, player.State<stored::Inventory>(), player.State<stored::Wallet>(), item.item_id(),
                 item.qty());
}

/// Which of a new pair's owners got the work kit.
struct Kits {
    bool mentor = false;
    bool apprentice = false;
};

/// Sends the owner the work kit to the present box, where the game tells the owner to find it, unless the owner once
/// left a work half done; answers whether it was sent.
inline bool GiveKit(Context& context, const Player& owner)
{
    if (owner.State<stored::PairworkRecord>().kit_forfeited())
        return false;
    for (const auto& item : World(context).kit())
        GiftboxRules::DeliverItem(context, owner, "{{ペアワークキット|Pair work kit|雙人任務工具包}}", item.item_id(),
                                  item.qty());
    return true;
}

/// Forms a pair of the two owners, each of whom is sent the work kit unless that owner forfeited it.
/// The apprentice's other requests go out of date.
inline Kits FormPair(Context& context, const Player& mentor, const Player& apprentice)
{
    auto& book = Book(context);
    stored::PairworkPair& pair = *book.add_pairs();
    pair.set_mentor(mentor.Mycode());
    pair.set_apprentice(apprentice.Mycode());
    pair.set_status(::pairwork_enum::ACTIVE);
    pair.set_formed_at(context.Now());
    for (auto& request : *book.mutable_requests()) {
        const bool between = (request.sender() == mentor.Mycode() && request.receiver() == apprentice.Mycode()) ||
                             (request.sender() == apprentice.Mycode() && request.receiver() == mentor.Mycode());
        // An apprentice has one pair at a time: the rest of its requests go out of date.
        const bool apprenticeDone =
            request.sender() == apprentice.Mycode() || request.receiver() == apprentice.Mycode();
        if (request.status() == ::pairwork_enum::SENT && (between || apprenticeDone))
            request.set_status(between ? ::pairwork_enum::APPROVED : ::pairwork_enum::DISABLED);
    }
    const Kits kits{.mentor = GiveKit(context, mentor), .apprentice = GiveKit(context, apprentice)};
    RaiseBadge(apprentice, ::badge_enum::PAIRWORK_REQUEST_ACCEPTED,
               std::pair<std::string, std::string>{ImprestReceivedKey, kits.apprentice ? "1" : "0"});
    RaiseBadge(mentor, ::badge_enum::PAIRWORK_NEW_PAIR);
    return kits;
}

/// Withdraws every request still waiting between the two owners, either way, as when one blocks the other; a
/// receiver left with no waiting request loses its badge, which would point at nothing.
inline void WithdrawRequestsBetween(Context& context, const Player& one, const Player& other)
{
    auto& book = Book(context);
    for (auto& request : *book.mutable_requests()) {
        const bool between = (request.sender() == one.Mycode() && request.receiver() == other.Mycode()) ||
                             (request.sender() == other.Mycode() && request.receiver() == one.Mycode());
        if (between && request.status() == ::pairwork_enum::SENT)
            request.set_status(::pairwork_enum::DISABLED);
    }
    for (const Player* receiver : {&one, &other})
        if (std::ranges::none_of(book.requests(), [&](const stored::PairworkRequest& request) {
                return request.receiver() == receiver->Mycode() && request.status() == ::pairwork_enum::SENT;
            }))
            RemoveBadges(*receiver, ::badge_enum::PAIRWORK_INCOMING_REQUEST);
}

/// Moves the owner's current step of each of their working pairs when it is of the kind done; a pair whose two
/// owners have cleared every step is finished, and pays both its reward once.
inline void Count(Context& context, const Player& player, ::pairwork_enum::PairworkTaskType task)
{
    if (!IsOpen(context))
        return;
    const auto& steps = World(context).steps();
    for (stored::PairworkPair* pair : LivePairs(Book(context), player.Mycode())) {
        if (pair->status() != ::pairwork_enum::ACTIVE)
            continue;
        auto& progress = MutableProgressOf(*pair, player.Mycode());
        const int current = CurrentStep(context, progress);
        if (current >= steps.size() || steps[current].task_type() != task)
            continue;
        const auto& step = steps[current];
        progress[step.step_num()] = progress[step.step_num()] + 1;
        if (progress[step.step_num()] < step.required_count())
            continue;
        const auto partner = context.FindPlayer(
            [&](const stored::Account& account) { return account.mycode() == PartnerOf(*pair, player.Mycode()); });
        RaiseBadge(player, ::badge_enum::PAIRWORK_SELF_PROGRESS);
        if (partner)
            RaiseBadge(*partner, ::badge_enum::PAIRWORK_PAIR_PROGRESS);
        if (!IsFinished(context, *pair) || pair->rewarded())
            continue;
        pair->set_status(::pairwork_enum::MISSION_COMPLETED);
        pair->set_rewarded(true);
        std::vector<Player> owners{player};
        if (partner)
            owners.push_back(*partner);
        for (const Player& owner : owners) {
            auto& record = owner.State<stored::PairworkRecord>();
            record.set_completed_count(record.completed_count() + 1);
            if (IsMentorOf(*pair, owner.Mycode()))
                pair->set_mentor_complete_num(record.completed_count());
            else
                pair->set_apprentice_complete_num(record.completed_count());
            Give(context, owner, World(context).reward());
        }
    }
}

/// The partner as the viewer sees them; one who closed the account is told by the code alone.
inline void FillPartner(Context& context, const std::string& mycode, const Player& viewer,
                        ::common::SimpleUserInfo& info)
{
    const auto partner = context.FindPlayer([&](const stored::Account& account) { return account.mycode() == mycode; });
    if (partner) {
        UserSummary::Fill(*partner, viewer, info);
        return;
    }
    info.set_mycode(mycode);
    info.mutable_hom()->set_name("{{退会した飼い主様|An owner who left|已退出的飼主}}");
}

inline void FillProgress(Context& context, const stored::PairworkPair& pair, const Player& viewer,
                         ::pairwork::PairProgressDetail& detail)
{
    const std::string& mycode = viewer.Mycode();
    detail.set_pair_status(pair.status());
    detail.set_your_posture(IsMentorOf(pair, mycode) ? ::pairwork_enum::MENTOR : ::pairwork_enum::APPRENTICE);
    FillPartner(context, PartnerOf(pair, mycode), viewer, *detail.mutable_paired_user_info());
    for (const auto& [step, value] : ProgressOf(pair, mycode))
        (*detail.mutable_your_progress_map())[step].set_value(value);
    for (const auto& [step, value] : ProgressOf(pair, PartnerOf(pair, mycode)))
        (*detail.mutable_pair_progress_map())[step].set_value(value);
    detail.set_souvenir_photo_status(pair.souvenir());
    const int recorded = IsMentorOf(pair, mycode) ? pair.mentor_complete_num() : pair.apprentice_complete_num();
    detail.set_complete_num(recorded > 0 ? recorded : viewer.State<stored::PairworkRecord>().completed_count() + 1);
}

inline void FillDetail(Context& context, const Player& viewer, ::pairwork::GetPairworkDetailReply& reply)
{
    const auto& world = World(context);
    reply.set_pairwork_id(world.pairwork_id());
    reply.set_term_num(world.term_num());
    reply.set_your_posture(Posture(context, viewer));
    reply.set_start_time(world.start_time());
    reply.set_end_time(world.end_time());
    reply.set_view_end_time(world.view_end_time());
    *reply.mutable_pairwork_step_list() = world.steps();
    const auto& record = viewer.State<stored::PairworkRecord>();
    *reply.mutable_badge_list() = record.badges();
    reply.set_completed_count(record.completed_count());
}

/// The pair that the owner's screens follow: an apprentice's one pair, a mentor's latest.
inline stored::PairworkPair* CurrentPair(Context& context, const Player& player)
{
    const auto pairs = LivePairs(Book(context), player.Mycode());
    return pairs.empty() ? nullptr : pairs.front();
}

} // namespace Sandbox::PairworkRules
