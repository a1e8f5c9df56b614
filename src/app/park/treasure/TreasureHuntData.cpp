/*
 * Keeps the list of hunts and works out the current one afresh at each question, by holding the
 * terms against the time in milliseconds, so nothing has to be updated when a term begins or ends.
 * The getters for hunts and riddles return pointers into that list, which callers must not keep
 * across a wait. An answer to a start or a report is written back by hunt id, never through a
 * pointer taken before the call.
 */
#include "app/park/treasure/TreasureHuntData.h"

#include "app/core/TimeUtility.h"
#include "app/localization/LocalizeManager.h"
#include "app/network/INetworkHandler.h"
#include "treasurehunt/treasurehunt.client.h"

#include <algorithm>

namespace Verant::Pomlet::Park {

using ::treasurehunt_enum::TreasureHuntStatus;

TreasureHuntData::TreasureHuntData(Ref<INetworkHandler> network) : network(std::move(network))
{
    // The titles are localized once, here, so the table keeps the language in force when the
    // object was made.
    bbsInfoTable = {
        {"8545-1-001-P", Localize("イースターエッグハント")},
        {"8503-1-002-P", Localize("ボロドウからのナゾカード")},
    };
}

TreasureHuntData::~TreasureHuntData() = default;

bool TreasureHuntData::IsInTerm(const ::treasurehunt::TreasureHuntSetting& setting, std::int64_t now)
{
    // Both comparisons are strict: for a term from 1000 to 2000, 1001 and 1999 are inside while
    // 1000 and 2000 are not. With a start of 0, every moment before 2000 is inside.
    return (setting.start_time() == 0 || now > setting.start_time()) &&
           (setting.end_time() == 0 || now < setting.end_time());
}

const ::treasurehunt::TreasureHuntInfo* TreasureHuntData::CurrentInfo() const
{
    const std::int64_t now = TimeUtility::GetCurrentUnixTimestampMillis();
    const auto found = std::ranges::find_if(treasureHuntInfos, [now](const ::treasurehunt::TreasureHuntInfo& info) {
        return IsInTerm(info.setting(), now);
    });
    return found == treasureHuntInfos.end() ? nullptr : &*found;
}

::treasurehunt::TreasureHuntInfo* TreasureHuntData::CurrentInfo()
{
    // Reuses the const search and takes the const off its result, which is allowed because this
    // overload runs on a non-const object.
    return const_cast<::treasurehunt::TreasureHuntInfo*>(std::as_const(*this).CurrentInfo());
}

void TreasureHuntData::SetTreasureHuntInfos(std::vector<::treasurehunt::TreasureHuntInfo> infos,
                                            std::optional<std::string> hintThreadId)
{
    // Replacing the vector invalidates every pointer the getters have handed out.
    treasureHuntInfos = std::move(infos);
    hintBbsThreadId = std::move(hintThreadId);
}

Task<> TreasureHuntData::UpdateMaster()
{
    const auto result = co_await network->AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::treasurehunt::TreasureHuntClient(invoker).GetTreasureHuntInfo({}); });
    if (result.Error)
        co_return;
    SetTreasureHuntInfos({result.Result->treasure_hunt_list().begin(), result.Result->treasure_hunt_list().end()},
                         result.Result->hint_bbs_thread_id());
}

Task<> TreasureHuntData::StartTreasureHunt()
{
    const auto* current = CurrentInfo();
    // A hunt already in progress or cleared makes no request, so callers may call this each time
    // they open the card.
    if (!current || current->status().status() != TreasureHuntStatus::TREASURE_HUNT_STATUS_NONE)
        co_return;
    ::treasurehunt::StartTreasureHuntRequest request;
    request.set_treasure_hunt_id(current->setting().treasure_hunt_id());
    // The lambda owns a copy of the request, so the call does not depend on this coroutine's
    // locals.
    const auto result = co_await network->AsyncUnaryCallTask([request](CallInvoker& invoker) {
        return ::treasurehunt::TreasureHuntClient(invoker).StartTreasureHunt(request);
    });
    if (!result.Error)
        UpdateUserStatus(result.Result->treasure_hunt_id(), result.Result->status());
}

Task<> TreasureHuntData::ReportDiscoveringTreasure()
{
    const auto* current = CurrentInfo();
    if (!current || current->status().status() != TreasureHuntStatus::IN_PROGRESS)
        co_return;
    ::treasurehunt::ReportDiscoveringTreasureRequest request;
    request.set_treasure_hunt_id(current->setting().treasure_hunt_id());
    // The number comes from the stored status: once an answer has moved it from 2 to 3, the next
    // report sends 3.
    request.set_question_no(current->status().question_no());
    const auto result = co_await network->AsyncUnaryCallTask([request](CallInvoker& invoker) {
        return ::treasurehunt::TreasureHuntClient(invoker).ReportDiscoveringTreasure(request);
    });
    // Whether the hunt is cleared is read from the status, which the server keeps.
    if (!result.Error)
        UpdateUserStatus(result.Result->treasure_hunt_id(), result.Result->status());
}

const ::treasurehunt::TreasureHuntSetting* TreasureHuntData::GetCurrentTreasureHuntSetting() const
{
    const auto* current = CurrentInfo();
    // Protobuf returns a default message for an unset field, so the has check is what tells a
    // missing setting from an empty one.
    return current && current->has_setting() ? &current->setting() : nullptr;
}

const ::treasurehunt::TreasureHuntUserStatusInfo* TreasureHuntData::GetCurrentTreasureHuntUserStatusInfo() const
{
    const auto* current = CurrentInfo();
    return current && current->has_status() ? &current->status() : nullptr;
}

const ::treasurehunt::TreasureHuntQuestionInfo* TreasureHuntData::GetQuestionInfo(int questionNo) const
{
    const auto* setting = GetCurrentTreasureHuntSetting();
    if (!setting)
        return nullptr;
    // Searched by number, not by position: a list numbered 1, 2, 4 gives null for 3.
    const auto found = std::ranges::find_if(
        setting->question_list(), [questionNo](const auto& question) { return question.question_no() == questionNo; });
    return found == setting->question_list().end() ? nullptr : &*found;
}

const ::treasurehunt::TreasureHuntQuestionInfo* TreasureHuntData::GetCurrentQuestionInfo() const
{
    const auto* status = GetCurrentTreasureHuntUserStatusInfo();
    // A cleared hunt has no current riddle, whatever number its status still holds.
    if (!status || status->status() != TreasureHuntStatus::IN_PROGRESS)
        return nullptr;
    return GetQuestionInfo(status->question_no());
}

void TreasureHuntData::UpdateUserStatus(const std::string& treasureHuntId,
                                        const ::treasurehunt::TreasureHuntUserStatusInfo& status)
{
    // Searched by id and not through CurrentInfo, as the term may have ended or the list been
    // replaced during the call. The status is overwritten whole and in place, so a pointer to it
    // now shows the new values.
    const auto found = std::ranges::find_if(treasureHuntInfos, [&](const ::treasurehunt::TreasureHuntInfo& info) {
        return info.setting().treasure_hunt_id() == treasureHuntId;
    });
    if (found != treasureHuntInfos.end())
        *found->mutable_status() = status;
}

std::string TreasureHuntData::GetBbsSentence(const std::string& itemId) const
{
    const auto found = bbsInfoTable.find(itemId);
    if (found == bbsInfoTable.end())
        return {};
    // The adjacent literals join into one text before the call, and the hunt's title fills its
    // {0}.
    return Localize(
        "{0}"
        "に関する\nネタバレOKの掲示板です。\n情報交換などにぜひご利用ください。\n※イベント終了後に掲示板は撤去されます",
        found->second);
}

} // namespace Verant::Pomlet::Park
