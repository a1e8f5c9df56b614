#include "sandbox/Service.h"
#include "sandbox/services/GiftboxRules.h"
#include "sandbox/services/ParkRules.h"
#include "sandbox/services/PlayerRules.h"
#include "sandbox/state/giftbox.pb.h"
#include "sandbox/state/street.pb.h"
#include "treasurehunt/treasurehunt.client.h"

#include <algorithm>

namespace Sandbox {
namespace {

using ::treasurehunt_enum::TreasureHuntStatus;

const stored::TreasureHuntWorld& HuntWorld(Call& call)
{
    return call.World<stored::TreasureHuntWorld>("treasure-hunts");
}

/// Both ends of a hunt's term are outside it; a side at 0 is open, and a negative end has passed long ago.
bool InTerm(const ::treasurehunt::TreasureHuntSetting& setting, std::int64_t now)
{
    return (setting.start_time() == 0 || setting.start_time() < now) &&
           (setting.end_time() == 0 || now < setting.end_time());
}

/// The hunt of that id that runs now; a refusal for any other.
const stored::TreasureHuntEntry& RunningHunt(Call& call, const std::string& huntId)
{
    const auto& hunts = HuntWorld(call).hunts();
    const auto found = std::ranges::find_if(
        hunts, [&](const stored::TreasureHuntEntry& entry) { return entry.setting().treasure_hunt_id() == huntId; });
    if (found == hunts.end())
        throw Refusal::BadRequest();
    if (!InTerm(found->setting(), call.Now()))
        throw Refusal("TreasureHuntOutOfTerm",
                      "{{この宝さがしはおわりました|This treasure hunt is over.|這個尋寶活動已經結束了}}");
    return *found;
}

/// The caller's progress in a hunt; a hunt not yet begun stands at its first riddle.
::treasurehunt::TreasureHuntUserStatusInfo StatusOf(Call& call, const std::string& huntId)
{
    const auto& hunts = call.State<stored::TreasureHuntProgress>().hunts();
    ::treasurehunt::TreasureHuntUserStatusInfo status;
    if (const auto found = hunts.find(huntId); found != hunts.end())
        status = found->second;
    else
        status.set_question_no(1);
    status.set_disp_icon(true);
    return status;
}

} // namespace

// The hunts that run now, each with how far the caller has come.
SANDBOX_CALL(::treasurehunt::TreasureHunt::GetTreasureHuntInfo)
{
    const auto& world = HuntWorld(call);
    for (const auto& entry : world.hunts()) {
        if (!InTerm(entry.setting(), call.Now()))
            continue;
        auto& hunt = *reply.add_treasure_hunt_list();
        *hunt.mutable_setting() = entry.setting();
        *hunt.mutable_status() = StatusOf(call, entry.setting().treasure_hunt_id());
    }
    reply.set_hint_bbs_thread_id(world.hint_bbs_thread_id());
}

// Sets out on a hunt at its first riddle; a hunt under way or cleared goes on as it stands.
SANDBOX_CALL(::treasurehunt::TreasureHunt::StartTreasureHunt)
{
    const auto& entry = RunningHunt(call, request.treasure_hunt_id());
    auto status = StatusOf(call, request.treasure_hunt_id());
    if (status.status() == TreasureHuntStatus::TREASURE_HUNT_STATUS_NONE) {
        status.set_status(TreasureHuntStatus::IN_PROGRESS);
        status.set_question_no(1);
        (*call.State<stored::TreasureHuntProgress>().mutable_hunts())[request.treasure_hunt_id()] = status;
    }
    reply.set_treasure_hunt_id(entry.setting().treasure_hunt_id());
    *reply.mutable_status() = status;
}

// A find answers the riddle the caller is on, where its treasure lies; the last one clears the hunt and puts its
// rewards into the present box, once, as the game then says.
SANDBOX_CALL(::treasurehunt::TreasureHunt::ReportDiscoveringTreasure)
{
    const auto& entry = RunningHunt(call, request.treasure_hunt_id());
    auto status = StatusOf(call, request.treasure_hunt_id());
    if (status.status() != TreasureHuntStatus::IN_PROGRESS || status.question_no() != request.question_no())
        throw Refusal("TreasureHuntWrongQuestion",
                      "{{そのなぞはもう解きました|You have already solved that riddle.|你已經解開那個謎題了}}");
    const auto& questions = entry.setting().question_list();
    const auto question =
        std::ranges::find(questions, status.question_no(), &::treasurehunt::TreasureHuntQuestionInfo::question_no);
    // A riddle whose treasure lies nowhere is found by no tap; one that lies in the park, only in its room.
    if (question == questions.end() || !question->has_walking())
        throw Refusal::BadRequest();
    Park::RequireSeatedAt(call, call.Caller(), question->walking().gt_id(), question->walking().ar_id());

    if (status.question_no() >= questions.size()) {
        status.set_status(TreasureHuntStatus::CLEARED);
        reply.set_cleared(true);
        for (const auto& reward : entry.rewards()) {
            GiftboxRules::DeliverItem(call, call.Caller(), "{{宝さがしのほうび|Treasure hunt reward|尋寶獎勵}}",
                                      reward.item_id(), reward.quantity());
            *reply.add_reward_list() = reward;
        }
    } else {
        status.set_question_no(status.question_no() + 1);
    }
    (*call.State<stored::TreasureHuntProgress>().mutable_hunts())[request.treasure_hunt_id()] = status;
    reply.set_treasure_hunt_id(entry.setting().treasure_hunt_id());
    *reply.mutable_status() = status;
}

} // namespace Sandbox
