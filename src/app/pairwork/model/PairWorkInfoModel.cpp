/*
 * Builds the player's pair-work term from several server calls and wraps the single calls around
 * it. A build looks up the event, then the current pair, then, if there is none, the sent
 * requests, and replaces the shared info only once it has what it needs. The drops counter lets a
 * scene cancel builds: each build remembers the value at its start and gives up when it finds
 * another after a call. The single calls take the term number from info or from their caller, and
 * report failure as an empty result or false.
 */
#include "app/pairwork/model/PairWorkInfoModel.h"

#include "app/core/TimeUtility.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/network/INetworkHandler.h"
#include "app/pairwork/model/PairWorkAccountLayoutData.h"
#include "app/pairwork/model/PairWorkInfo.h"
#include "app/ui/popup/PopupLayer.h"
#include "engine/core/Log.h"
#include "engine/core/Shared.h"

#include "pairwork/pairwork.client.h"

namespace Verant::Pomlet {

namespace {

// Works for any request message that has a term_num field; the type must be named by the caller,
// as no argument reveals it.
template<typename Request>
Request ForTerm(int termNum)
{
    Request request;
    request.set_term_num(termNum);
    return request;
}

template<typename Request>
Request ForOwner(int termNum, std::string mycode)
{
    Request request = ForTerm<Request>(termNum);
    request.set_mycode(std::move(mycode));
    return request;
}

} // namespace

// Needs a built term, since info is read without a check. The calls below that use it may only be
// made after a build has succeeded.
int PairWorkInfoModel::TermNum() const
{
    return info->Detail->term_num();
}

bool PairWorkInfoModel::CheckEventTime(std::int64_t start, std::int64_t end)
{
    const std::int64_t now = TimeUtility::GetCurrentUnixTimestampMillis();
    // With a start of 1000 and an end of 2000, the times 1001 to 1999 pass while 1000 and 2000 do
    // not. With an end of 0, everything after 1000 passes.
    return (start == 0 || now > start) && (end == 0 || now < end);
}

bool PairWorkInfoModel::CheckEventTime() const
{
    // Without a term the answer is false, the same as for a closed window.
    return info && CheckEventTime(info->Detail->start_time(), info->Detail->end_time());
}

Task<bool> PairWorkInfoModel::CreatePairWorkInfo(std::string pairworkId, Ref<const ::pairwork::PairProgressDetail> pair)
{
    // Remembered before the first wait. If drops is 2 here and DropBuilds makes it 3 during a
    // call, the comparison after that call fails and the build ends without touching info.
    const int asked = drops;
    const DetailAnswer answer = co_await LookAtEvent(std::move(pairworkId), {});
    // A dropped build ends silently, even when the answer was about another event. The popup is
    // started without waiting for it, so the caller gets its false at once.
    if (!answer.detail || drops != asked) {
        // A failed call has told its error; an answer about another event is told as an event not held.
        if (answer.another && drops == asked)
            TellNotHeld().Forget();
        co_return false;
    }
    const Ref<const ::pairwork::GetPairworkDetailReply> detail = answer.detail;
    // The new term is built aside and takes the old one's place only once every call of the build has answered.
    const auto built = Make<PairWorkInfo>(detail, UserModel().Account().Mycode());
    // Outside the event's window the build is already complete: no pair or sent request is asked
    // for, and a pair passed in is not used. The role then comes from the detail.
    if (!CheckEventTime(detail->start_time(), detail->end_time())) {
        built->relationType = PairWorkDefine::ConvRelationType(detail->your_posture());
        built->SetMyLayoutData(UserModel());
        info = built;
        co_return true;
    }
    if (!pair) {
        // A failed fetch is no answer that there is no pair: the term stays as it was.
        const auto current = co_await TryFetchCurrentPairProgress(detail->term_num(), {});
        if (!current || drops != asked)
            co_return false;
        // This may still be null, meaning that the server knows of no pair; the build then goes on
        // to the sent requests.
        pair = *current;
    }
    if (pair) {
        // The role must be set before SetMyLayoutData, which uses it to choose the slot. In the
        // other order a rookie's record would land in the senior slot, where the default role
        // points.
        built->relationType = PairWorkDefine::ConvRelationType(pair->your_posture());
        built->SetMyLayoutData(UserModel());
        // info has to be replaced before SetCurrentPairData, which writes into info; otherwise the
        // pair would go into the old term. A pair that is neither active nor completed is ignored
        // there, and the build still succeeds without a current pair.
        info = built;
        SetCurrentPairData(pair);
        co_return true;
    }
    // Without a pair there is no pair posture to read, so the role comes from the term's detail.
    built->relationType = PairWorkDefine::ConvRelationType(detail->your_posture());
    built->SetMyLayoutData(UserModel());
    ::pairwork::GetSentPairRequestListRequest request =
        ForTerm<::pairwork::GetSentPairRequestListRequest>(detail->term_num());
    const auto sent = co_await Network().AsyncUnaryCallTask([request](CallInvoker& invoker) {
        return ::pairwork::PairworkClient(invoker).GetSentPairRequestList(request);
    });
    // This is the last wait of the build. Nothing suspends between here and the assignment of
    // info, so no further look at drops is needed.
    if (sent.Error || drops != asked)
        co_return false;
    // The first request still in the SENT state becomes the invitation shown, and later ones are
    // passed over. With none in that state inviteData stays null.
    for (const ::pairwork::SentPairRequest& each : sent.Result->request_list()) {
        if (each.req_status() == ::pairwork_enum::SENT) {
            built->inviteData = PairWorkAccountLayoutData::FromUser(each.receiver_user_info());
            break;
        }
    }
    info = built;
    co_return true;
}

Task<bool> PairWorkInfoModel::CreatePairWorkInfo(Ref<const ::pairwork::PairProgressDetail> pair)
{
    if (!info)
        co_return false;
    // The id is copied into the by-value parameter, so it stays valid when the build replaces info
    // and the old detail goes away.
    co_return co_await CreatePairWorkInfo(info->Detail->pairwork_id(), std::move(pair));
}

Task<bool> PairWorkInfoModel::CreatePairWorkInfo()
{
    // The empty pair makes the build fetch the current one from the server. With no term built
    // yet, the overload called here returns false without a call.
    co_return co_await CreatePairWorkInfo(Ref<const ::pairwork::PairProgressDetail>());
}

void PairWorkInfoModel::SetCurrentPairData(Ref<const ::pairwork::PairProgressDetail> pair)
{
    // Other states leave the current pair and the partner's record untouched rather than clearing
    // them.
    if (!info || !pair ||
        (pair->pair_status() != ::pairwork_enum::ACTIVE && pair->pair_status() != ::pairwork_enum::MISSION_COMPLETED))
        return;
    info->SetCurrentPair(std::move(pair));
    // Reads the pair set just above, so the order of the two calls matters.
    info->SetPairLayoutData();
}

void PairWorkInfoModel::UpdateInviteId(const ::common::SimpleUserInfo& user)
{
    // Replaces the invitation locally, without a server call; with no term built, nothing happens.
    if (info)
        info->inviteData = PairWorkAccountLayoutData::FromUser(user);
}

Task<Ref<const ::pairwork::GetPairworkDetailReply>> PairWorkInfoModel::FetchPairworkDetail(std::string pairworkId,
                                                                                           std::string act)
{
    // A failed call and an answer about another event both come back as null here, and info is not
    // changed.
    co_return (co_await LookAtEvent(std::move(pairworkId), std::move(act))).detail;
}

Task<PairWorkInfoModel::DetailAnswer> PairWorkInfoModel::LookAtEvent(std::string pairworkId, std::string act)
{
    ::pairwork::GetPairworkDetailRequest request;
    // The id is copied and not moved, because it is compared with the answer's id after the call.
    request.set_pairwork_id(pairworkId);
    const auto result = co_await Network().AsyncUnaryCallTask(Keyed(std::move(act), [request](CallInvoker& invoker) {
        return ::pairwork::PairworkClient(invoker).GetPairworkDetail(request);
    }));
    // Both members keep their defaults, so the caller sees no detail and no other event, and shows
    // no second message.
    if (result.Error)
        co_return DetailAnswer{};
    // The answer stands for the event asked for only under its very id, letter case and all.
    if (result.Result->pairwork_id() != pairworkId) {
        Log::Warning("The pair work \"{0}\" was asked for and \"{1}\" described.", pairworkId,
                     result.Result->pairwork_id());
        // Marked apart from a failed call, so that CreatePairWorkInfo can tell the player;
        // FetchPairworkDetail drops the mark.
        co_return DetailAnswer{.another = true};
    }
    co_return DetailAnswer{.detail = result.Result};
}

Task<> PairWorkInfoModel::TellNotHeld()
{
    // The popup has to exist before its text can be set, hence the wait here. The build does not
    // wait for this task.
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer();
    popup->SetupNotifyOnly(Localize("このペアワークは開催されていません"), {}, true);
}

Task<std::optional<Ref<const ::pairwork::PairProgressDetail>>>
PairWorkInfoModel::TryFetchCurrentPairProgress(int termNum, std::string act)
{
    // Three outcomes must stay apart: nullopt for a failed call, a null Ref for no pair, and a
    // filled Ref for a pair. If the first two were merged, a network error in a build would look
    // like the end of the pair.
    const auto request = ForTerm<::pairwork::GetCurrentPairProgressRequest>(termNum);
    const auto result = co_await Network().AsyncUnaryCallTask(Keyed(std::move(act), [request](CallInvoker& invoker) {
        return ::pairwork::PairworkClient(invoker).GetCurrentPairProgress(request);
    }));
    if (result.Error)
        co_return std::nullopt;
    // A reply without a partner means that there is no pair.
    if (!result.Result->has_detail() || !result.Result->detail().has_paired_user_info())
        co_return Ref<const ::pairwork::PairProgressDetail>();
    // mutable_detail would create an empty detail if none were set; the check above ensures that
    // it returns the one received.
    co_return PartOf(result.Result, *result.Result->mutable_detail());
}

Task<Ref<const ::pairwork::PairProgressDetail>> PairWorkInfoModel::FetchCurrentPairProgress(int termNum,
                                                                                            std::string act)
{
    const auto current = co_await TryFetchCurrentPairProgress(termNum, std::move(act));
    // Folds a failed call and a missing pair into null. Code that must tell them apart uses
    // TryFetchCurrentPairProgress.
    co_return current ? *current : nullptr;
}

Task<Ref<const ::pairwork::PairProgressDetail>> PairWorkInfoModel::FetchCurrentPairProgress()
{
    // Checked here because TermNum reads info directly.
    if (!info)
        co_return nullptr;
    co_return co_await FetchCurrentPairProgress(TermNum());
}

Task<std::optional<std::string>> PairWorkInfoModel::GetShareUrl()
{
    const auto request = ForTerm<::pairwork::GenerateInvitationLinkRequest>(TermNum());
    const auto result = co_await Network().AsyncUnaryCallTask([request](CallInvoker& invoker) {
        return ::pairwork::PairworkClient(invoker).GenerateInvitationLink(request);
    });
    if (result.Error)
        co_return std::nullopt;
    // The optional keeps a failed call apart from a reply whose link is empty.
    co_return result.Result->invitation_link();
}

Task<Ref<const ::pairwork::GetSentPairRequestListReply>> PairWorkInfoModel::GetSentPairRequestList()
{
    // The term number is read before the wait, so the request keeps its term even if a build
    // replaces info meanwhile.
    const auto request = ForTerm<::pairwork::GetSentPairRequestListRequest>(TermNum());
    const auto result = co_await Network().AsyncUnaryCallTask([request](CallInvoker& invoker) {
        return ::pairwork::PairworkClient(invoker).GetSentPairRequestList(request);
    });
    // Hands on the whole reply, requests in other states than SENT included; choosing among them
    // is up to the caller.
    co_return result.Error ? nullptr : Ref<const ::pairwork::GetSentPairRequestListReply>(result.Result);
}

Task<Ref<const ::pairwork::FindUserForSendPairRequestReply>> PairWorkInfoModel::FindPairUser(std::string mycode)
{
    // The code only fills the request: what it names is the server's to find.
    const auto request = ForOwner<::pairwork::FindUserForSendPairRequestRequest>(TermNum(), std::move(mycode));
    const auto result = co_await Network().AsyncUnaryCallTask([request](CallInvoker& invoker) {
        return ::pairwork::PairworkClient(invoker).FindUserForSendPairRequest(request);
    });
    co_return result.Error ? nullptr : Ref<const ::pairwork::FindUserForSendPairRequestReply>(result.Result);
}

Task<Ref<const ::pairwork::GetIncomingPairRequestListReply>> PairWorkInfoModel::GetIncommingPairList()
{
    const auto request = ForTerm<::pairwork::GetIncomingPairRequestListRequest>(TermNum());
    const auto result = co_await Network().AsyncUnaryCallTask([request](CallInvoker& invoker) {
        return ::pairwork::PairworkClient(invoker).GetIncomingPairRequestList(request);
    });
    co_return result.Error ? nullptr : Ref<const ::pairwork::GetIncomingPairRequestListReply>(result.Result);
}

Task<Ref<const ::pairwork::GetPairProgressReply>> PairWorkInfoModel::GetPairProgressData(std::string mycode)
{
    const auto request = ForOwner<::pairwork::GetPairProgressRequest>(TermNum(), std::move(mycode));
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::pairwork::PairworkClient(invoker).GetPairProgress(request); });
    // The reply goes to the caller alone; the progress held in info is not updated from it.
    co_return result.Error ? nullptr : Ref<const ::pairwork::GetPairProgressReply>(result.Result);
}

Task<std::optional<std::vector<::pairwork::PairListEntry>>> PairWorkInfoModel::GetActivePairList()
{
    const auto request = ForTerm<::pairwork::GetActivePairListRequest>(TermNum());
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::pairwork::PairworkClient(invoker).GetActivePairList(request); });
    if (result.Error)
        co_return std::nullopt;
    // The entries are copied, so the list does not depend on the reply's lifetime. A reply without
    // pairs gives an empty vector, unlike the nullopt of a failure.
    co_return std::vector<::pairwork::PairListEntry>(result.Result->pair_list().begin(),
                                                     result.Result->pair_list().end());
}

// The term number comes from the caller, as this class holds no term of its own. A sent request
// does not change PairWorkInfoModel; its inviteData is set through UpdateInviteId or a new build.
Task<Ref<const ::pairwork::SendPairRequestReply>> PairWorkPairStatusModel::SendPairRequest(int termNum,
                                                                                           std::string mycode)
{
    const auto request = ForOwner<::pairwork::SendPairRequestRequest>(termNum, std::move(mycode));
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::pairwork::PairworkClient(invoker).SendPairRequest(request); });
    co_return result.Error ? nullptr : Ref<const ::pairwork::SendPairRequestReply>(result.Result);
}

Task<bool> PairWorkPairStatusModel::SendCancelPairRequest(int termNum, std::string mycode)
{
    const auto request = ForOwner<::pairwork::CancelSentRequestRequest>(termNum, std::move(mycode));
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::pairwork::PairworkClient(invoker).CancelSentRequest(request); });
    // The reply's content is not used; true means only that the call came back without an error.
    co_return !result.Error;
}

Task<Ref<const ::pairwork::AcceptPairRequestReply>> PairWorkPairStatusModel::SendAcceptPairRequest(int termNum,
                                                                                                   std::string mycode)
{
    const auto request = ForOwner<::pairwork::AcceptPairRequestRequest>(termNum, std::move(mycode));
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::pairwork::PairworkClient(invoker).AcceptPairRequest(request); });
    // The caller gets the reply and has to bring the new pair into the term itself, for instance
    // through a build.
    co_return result.Error ? nullptr : Ref<const ::pairwork::AcceptPairRequestReply>(result.Result);
}

Task<bool> PairWorkPairStatusModel::SendDeclineIncomingRequest(int termNum, std::string mycode)
{
    const auto request = ForOwner<::pairwork::DeclineIncomingRequestRequest>(termNum, std::move(mycode));
    const auto result = co_await Network().AsyncUnaryCallTask([request](CallInvoker& invoker) {
        return ::pairwork::PairworkClient(invoker).DeclineIncomingRequest(request);
    });
    co_return !result.Error;
}

// Ends the pair on the server only. The local term keeps its partner until ClearPair or a new
// build removes it.
Task<bool> PairWorkPairStatusModel::SendDisposePairRequest(int termNum, std::string mycode)
{
    const auto request = ForOwner<::pairwork::DisposePairRequest>(termNum, std::move(mycode));
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::pairwork::PairworkClient(invoker).DisposePair(request); });
    co_return !result.Error;
}

} // namespace Verant::Pomlet
