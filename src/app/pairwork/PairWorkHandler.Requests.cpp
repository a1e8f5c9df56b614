/*
 * Runs each of the player's choices about partners as a coroutine behind a void starter: it opens
 * a popup or asks the server, then shows the outcome and moves to the next screen. Open popups are
 * remembered by weak references, so a late reply fills those still there and passes over those
 * gone. The two models make most of the server calls, and an empty result from them ends the step.
 * A pair formed by a request or an acceptance goes through TellPairFormed before its screen opens,
 * while one formed by a link is not announced here.
 */
#include "app/pairwork/PairWorkHandler.h"

#include "app/core/DynamicLinksInfo.h"
#include "app/core/SocialShare.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/network/INetworkHandler.h"
#include "app/pairwork/model/PairWorkAccountLayoutData.h"
#include "app/pairwork/model/PairWorkInfo.h"
#include "app/pairwork/model/PairWorkInfoModel.h"
#include "app/pairwork/popups/PairWorkInviteScreens.h"
#include "app/pairwork/popups/PairWorkResultPopups.h"
#include "app/pairwork/screens/PairWorkLayer.h"
#include "app/ui/OthersText.h"
#include "app/ui/popup/PopupLayer.h"
#include "engine/core/Parse.h"
#include "engine/core/Shared.h"
#include "engine/device/Clipboard.h"

#include "badge/badge.pb.h"
#include "pairwork/pairwork.client.h"

// Finding a partner: the own ID shown and shared, a search by ID, requests sent, withdrawn, accepted and declined,
// pairs dissolved, and the pair formed through a senior owner's invitation link.
namespace Verant::Pomlet {

using PairWorkDefine::DefaultLayerType;

namespace {

/// The server turned the pair-up away (the term is over, the inviter gone, the player paired): asking again would be
/// refused again. A lost connection or a call dropped unsent has no answer of the server's.
bool RefusedForGood(const GrpcClientException& error)
{
    // The cancel test stands beside the code test so that a dropped call does not count as a
    // refusal, whatever code it carries.
    return error.StatusCode() > 0 && !error.IsCancel();
}

} // namespace

void PairWorkHandler::OpenInviteLayer()
{
    OpenInviteLayerAsync().Forget();
}

Task<> PairWorkHandler::OpenInviteLayerAsync()
{
    const Ref<PairWorkInviteLayer> layer =
        co_await LayerHandler().AddLayerAsync<PairWorkInviteLayer>(DefaultLayerType, SubLayerType::PairWorkInviteLayer);
    // Sharing from this screen goes through CheckNeedWarning, which may put a warning about the
    // number of pairs in between.
    layer->Setup(Info()->MyInviteId, {this, [this] { OnTapInvitationMyIdCopy(); }},
                 {this, [this] { CheckNeedWarning(); }});
}

void PairWorkHandler::OpenShareLayer()
{
    OpenShareLayerAsync().Forget();
}

Task<> PairWorkHandler::OpenShareLayerAsync()
{
    const Ref<PairWorkInviteSharePopupLayer> layer =
        co_await LayerHandler().AddLayerAsync<PairWorkInviteSharePopupLayer>(
            DefaultLayerType, SubLayerType::PairWorkInviteSharePopupLayer);
    // Unlike the invite screen, this one shares directly, without the look at the number of active
    // pairs.
    layer->Setup(Info()->MyInviteId, {this, [this] { OnTapInvitationMyIdCopy(); }},
                 {this, [this] { OnTapInvitationShare(); }});
}

void PairWorkHandler::OpenRookieJoinLayer()
{
    OpenRookieJoinLayerAsync().Forget();
}

Task<> PairWorkHandler::OpenRookieJoinLayerAsync()
{
    const Ref<PairWorkRookieJoinLayer> layer = co_await LayerHandler().AddLayerAsync<PairWorkRookieJoinLayer>(
        DefaultLayerType, SubLayerType::PairWorkRookieJoinLayer);
    // Remembered because the search and the request run later and reach this screen through the
    // reference: the first to show an error, the second to close it.
    pairWorkRookieJoinLayer = layer;
    layer->Setup(
        {this, [this](std::string mycode, bool returnCloses) { OnSearchInviteId(std::move(mycode), returnCloses); }});
}

void PairWorkHandler::OpenInvitationIdPopup()
{
    OpenInvitationIdPopupAsync().Forget();
}

Task<> PairWorkHandler::OpenInvitationIdPopupAsync()
{
    const Ref<PairWorkInviteRequestPopupLayer> popup =
        co_await LayerHandler().AddLayerAsync<PairWorkInviteRequestPopupLayer>(
            DefaultLayerType, SubLayerType::PairWorkInviteRequestPopupLayer);
    // The search looks this popup up again when its answer arrives, and then turns the same popup
    // from ID input into a request.
    inviteRequestPopup = popup;
    popup->Initialize(
        {this, [this](std::string mycode, bool returnCloses) { OnSearchInviteId(std::move(mycode), returnCloses); }},
        {this, [this](const ::common::SimpleUserInfo& info) { OnRequestInvite(info); }}, onProfile);
    // Starts on the ID input. SetupInviteRequestPopup opens the same kind of popup directly on a
    // found user.
    popup->SetUpIdInput();
}

void PairWorkHandler::OnTapInvitationMyIdCopy()
{
    LayerHandler().AddToast(ToastType::Check, Localize("コピーしました"));
    Clipboard::Get().SetText(Info()->MyInviteId);
}

void PairWorkHandler::CheckNeedWarning()
{
    CheckNeedWarningAsync().Forget();
}

Task<> PairWorkHandler::CheckNeedWarningAsync()
{
    const auto pairs = co_await pairWorkInfoModel->GetActivePairList();
    // Without the list nothing is shared and no warning is shown.
    if (!pairs)
        co_return;
    // Five active pairs bring the warning first, while four, for example, go straight to sharing.
    // The warning does not forbid it: its callback shares as well.
    if (pairs->size() != 5) {
        OnTapInvitationShare();
        co_return;
    }
    const Ref<PairWorkWarningActivePairLimitLayer> warning =
        co_await LayerHandler().AddLayerAsync<PairWorkWarningActivePairLimitLayer>(
            DefaultLayerType, SubLayerType::PairWorkWarningActivePairLimitLayer);
    warning->Setup({this, [this] { OnTapInvitationShare(); }});
}

void PairWorkHandler::OnTapInvitationShare()
{
    OnTapInvitationShareAsync().Forget();
}

Task<> PairWorkHandler::OnTapInvitationShareAsync()
{
    // Held across the wait for the link, so the ID in the post comes from the info that was
    // current at the tap.
    const Ref<PairWorkInfo> info = Info();
    // A rookie's post uses a fixed address, so it goes out without waiting for the server.
    if (info->relationType == PairWorkDefine::RelationType::Rookie) {
        SocialShare::ShareTextURL(Localize("ポムレットの飼い主体験ワークに\n一緒に参加してくださる方を募集中です！\n【"
                                           "新米飼い主】ID：{0}\n#ペアワーク",
                                           info->MyInviteId),
                                  std::string(PairWorkDefine::ShareUrl));
        co_return;
    }
    // A senior owner's post carries the server's link, and goes without one when the link cannot be had.
    const std::optional<std::string> link = co_await pairWorkInfoModel->GetShareUrl();
    SocialShare::ShareTextURL(Localize("ポムレットの飼い主体験ワークに\n一緒に参加してくださる方を募集中です！\n【先輩"
                                       "飼い主】ID：{0}\n#ペアワーク",
                                       info->MyInviteId),
                              link);
}

void PairWorkHandler::OnSearchInviteId(std::string mycode, bool isReturnIdInputClose)
{
    OnSearchInviteIdAsync(std::move(mycode), isReturnIdInputClose).Forget();
}

// Ends in one of three ways: no reply closes the request popup, a reply with an error message
// shows it on the open screens, and a reply without one opens the request for the user found. An
// empty code is not searched for at all.
Task<> PairWorkHandler::OnSearchInviteIdAsync(std::string mycode, bool isReturnIdInputClose)
{
    if (mycode.empty())
        co_return;
    const auto found = co_await pairWorkInfoModel->FindPairUser(std::move(mycode));
    if (!found) {
        if (const Ref<PairWorkInviteRequestPopupLayer> popup = inviteRequestPopup.Lock())
            popup->Close();
        co_return;
    }
    // A reply can arrive and still say that the search failed. The header's message tells the two
    // apart, and a missing header counts as no error.
    const std::string error = found->has_response_header() ? found->response_header().err_msg() : std::string();
    // The message is passed on even when empty, so the screens are given the outcome of a good
    // search as well as of a failed one.
    if (const Ref<PairWorkInviteRequestPopupLayer> popup = inviteRequestPopup.Lock())
        popup->SetErrorMessage(error);
    if (const Ref<PairWorkRookieJoinLayer> join = pairWorkRookieJoinLayer.Lock())
        join->SetErrorMessage(error);
    if (!error.empty())
        co_return;
    co_await SetupInviteRequestPopup(PartOf(found, found->user_info()), isReturnIdInputClose);
}

Task<> PairWorkHandler::SetupInviteRequestPopup(Ref<const ::common::SimpleUserInfo> user, bool isReturnIdInputClose)
{
    Ref<PairWorkInviteRequestPopupLayer> popup = inviteRequestPopup.Lock();
    // A popup that is closing can still be locked, so its state is asked too. A new one is made
    // then, and also when the search came from the join screen with no request popup open.
    if (!popup || popup->HasBegunClosing()) {
        popup = co_await LayerHandler().AddLayerAsync<PairWorkInviteRequestPopupLayer>(
            DefaultLayerType, SubLayerType::PairWorkInviteRequestPopupLayer);
        inviteRequestPopup = popup;
        // These are the same callbacks as in OpenInvitationIdPopupAsync; a change to one place
        // belongs in the other, or the popup acts differently depending on how it was opened.
        popup->Initialize({this, [this](std::string mycode,
                                        bool returnCloses) { OnSearchInviteId(std::move(mycode), returnCloses); }},
                          {this, [this](const ::common::SimpleUserInfo& info) { OnRequestInvite(info); }}, onProfile);
    }
    popup->SetUpInviteRequest(*user, isReturnIdInputClose);
}

void PairWorkHandler::OnRequestInvite(const ::common::SimpleUserInfo& info)
{
    // Copies the user into an object that the task owns. The caller's reference may not outlive
    // the popup, which the task closes before it has finished with the user.
    OnRequestInviteAsync(MakeShared<const ::common::SimpleUserInfo>(info)).Forget();
}

Task<> PairWorkHandler::OnRequestInviteAsync(Ref<const ::common::SimpleUserInfo> user)
{
    const Ref<PairWorkInfo> info = Info();
    const auto reply = co_await pairStatusModel->SendPairRequest(info->Detail->term_num(), user->mycode());
    // Both screens close whether or not the request went through; the reply decides just the way
    // they close.
    const CloseMode mode = reply ? CloseMode::Normal : CloseMode::Force;
    if (const Ref<PairWorkRookieJoinLayer> join = pairWorkRookieJoinLayer.Lock())
        join->Close(mode);
    if (const Ref<PairWorkInviteRequestPopupLayer> popup = inviteRequestPopup.Lock())
        popup->Close(mode);
    if (!reply)
        co_return;
    pairWorkInfoModel->UpdateInviteId(*user);
    // The request now waits for the partner. An apprentice is moved on to the waiting screen,
    // while others get the toast and stay where they are.
    if (reply->pair_status() == ::pairwork_enum::REQUEST_SENT) {
        LayerHandler().AddToast(Localize("申請しました。お相手の承認をお待ちください"));
        if (info->Detail->your_posture() == ::pairwork_enum::APPRENTICE)
            OpenInviteAfter();
        co_return;
    }
    // Any status other than sent or active ends here without a message.
    if (reply->pair_status() != ::pairwork_enum::ACTIVE)
        co_return;
    // The pair formed at once: the two had asked each other.
    const auto progress = co_await pairWorkInfoModel->GetPairProgressData(user->mycode());
    if (!progress)
        co_return;
    // The model gets the new pair before the mission screen is opened, as OpenMission is not told
    // the partner.
    pairWorkInfoModel->SetCurrentPairData(PartOf(progress, progress->detail()));
    co_await TellPairFormed(progress->detail().paired_user_info().hom().name(), reply->imprest_received());
    // A mentor's screen is opened for this partner by mycode; an apprentice goes to the mission of
    // the current pair.
    if (progress->detail().your_posture() == ::pairwork_enum::MENTOR)
        OpenWorkLayer(progress->detail().paired_user_info().mycode());
    else
        OpenMission();
}

// Callers await this, so the next screen is not opened until it has finished. A kit that was sent
// gets a second toast, and one held back gets a notice with the reason.
Task<> PairWorkHandler::TellPairFormed(std::string nickname, bool imprestReceived)
{
    LayerHandler().AddToast(Localize("{0}さんとのペアが成立しました", OthersText(nickname)));
    if (imprestReceived)
        LayerHandler().AddToast(Localize("ワークキットをプレゼントボックスに贈りました"));
    else
        co_await ShowNotice(Localize("前回進行途中でペアを解消した記録が\nございます。二重でのお渡しを避けるため、\nペ"
                                     "ア成立時のペアワークキットの配布は\nありません。"));
}

void PairWorkHandler::OpenInviteCancel()
{
    const Ref<PairWorkInfo> info = Info();
    // Without the data of a request already sent there is nothing to withdraw, so no question is
    // asked.
    if (!info || !info->inviteData)
        return;
    // The popup gives the data back with the answer, so the request withdrawn is the one the
    // player was shown. A no changes nothing.
    OpenTargetCommonPopup(info->inviteData, false, false, Localize("こちらの飼い主様への申請をやめますか？"),
                          Localize("はい"), Localize("いいえ"),
                          {this,
                           [this](Ref<PairWorkAccountLayoutData> data, bool yes) {
                               if (yes)
                                   OnInviteCancel(data->Mycode);
                           }})
        .Forget();
}

void PairWorkHandler::OnInviteCancel(std::string mycode)
{
    OnInviteCancelAsync(std::move(mycode)).Forget();
}

Task<> PairWorkHandler::OnInviteCancelAsync(std::string mycode)
{
    // When the server does not confirm, the request still stands, so its data and the screen are
    // left as they are.
    if (!co_await pairStatusModel->SendCancelPairRequest(Info()->Detail->term_num(), std::move(mycode)))
        co_return;
    LayerHandler().AddToast(Localize("申請をやめました"));
    // Cleared before the screen changes: data left behind would let OpenInviteCancel offer to
    // withdraw the same request again.
    Info()->inviteData = nullptr;
    OpenInviteBefore();
}

void PairWorkHandler::OpenPairCancel()
{
    const Ref<PairWorkInfo> info = Info();
    // The question needs a partner to show, so without one it is not opened.
    if (!info || !info->GetPairLayoutData())
        return;
    OpenTargetCommonPopup(info->GetPairLayoutData(), false, false,
                          Localize("この飼い主様とペアフレンドを解除しますか？"), Localize("はい"), Localize("いいえ"),
                          {this,
                           [this](Ref<PairWorkAccountLayoutData> data, bool yes) {
                               if (yes)
                                   OnDisposePairRequest(std::move(data));
                           }})
        .Forget();
}

void PairWorkHandler::OnDisposePairRequest(Ref<PairWorkAccountLayoutData> data)
{
    OnDisposePairRequestAsync(std::move(data)).Forget();
}

Task<> PairWorkHandler::OnDisposePairRequestAsync(Ref<PairWorkAccountLayoutData> data)
{
    // Until the server confirms, the pair still exists and no screen is touched.
    if (!co_await pairStatusModel->SendDisposePairRequest(Info()->Detail->term_num(), data->Mycode))
        co_return;
    LayerHandler().AddToast(Localize("関係が解除されました"));
    // The mission screen belongs to the pair just dissolved, so it closes before the info is
    // fetched again.
    if (const Ref<PairWorkMissionLayer> mission = pairWorkMissionLayer.Lock())
        mission->Close();
    // The screens show what the server holds now: no pair. Should the event not come again, the pair is gone all the
    // same, and the screen leaves it.
    if (co_await pairWorkInfoModel->CreatePairWorkInfo()) {
        PairStatusLayoutUpdate();
        co_return;
    }
    // The old info still holds the dissolved pair and is emptied before the invite screen opens.
    if (const Ref<PairWorkInfo> info = Info())
        info->ClearPair();
    OpenInviteBefore();
}

void PairWorkHandler::OpenReceivedInviteListPopup()
{
    OpenReceivedInviteListPopupAsync().Forget();
}

Task<> PairWorkHandler::OpenReceivedInviteListPopupAsync()
{
    const Ref<PairWorkReceivedInviteListPopupLayer> list =
        co_await LayerHandler().AddLayerAsync<PairWorkReceivedInviteListPopupLayer>(
            DefaultLayerType, SubLayerType::PairWorkReceivedInviteListPopupLayer);
    // Remembered before the list is filled: CreateReceivedInviteList finds the popup by this
    // reference, and an acceptance closes it the same way.
    receivedInviteListPopup = list;
    list->Initialize({this,
                      [this](Ref<PairWorkAccountLayoutData> data) {
                          // Both flags are true here, unlike in the questions about withdrawing
                          // and dissolving.
                          OpenTargetCommonPopup(std::move(data), true, true,
                                                Localize("この飼い主様とペアを組みますか？"), Localize("ペアを組む"),
                                                Localize("断る"),
                                                {this,
                                                 [this](Ref<PairWorkAccountLayoutData> row, bool yes) {
                                                     // A no is an act here, not a way out: it sends the
                                                     // decline to the server. In the other two questions
                                                     // a no does nothing.
                                                     if (!yes) {
                                                         OnDeclineIncomingRequest(std::move(row));
                                                         return;
                                                     }
                                                     // The list closes before an acceptance is sent.
                                                     // After a decline it stays open and is filled again.
                                                     if (const Ref<PairWorkReceivedInviteListPopupLayer> shown =
                                                             receivedInviteListPopup.Lock())
                                                         shown->Close();
                                                     OnAcceptPairRequest(std::move(row));
                                                 }})
                              .Forget();
                      }},
                     {this,
                      [this](Ref<PairWorkAccountLayoutData> data) {
                          if (onProfile)
                              onProfile(data->Mycode);
                      }},
                     {this, [this] { RefreshIncomingBadge().Forget(); }});
    if (const Ref<PairWorkLayer> layer = pairWorkLayer.Lock())
        layer->ForceViewBadgeOff();
    // The guide is marked only when the info held a badge for an incoming request as the list
    // opened.
    if (Info()->HasBadge(::badge_enum::PAIRWORK_INCOMING_REQUEST))
        LocalData().SetBool(LocalSaveKey::PairWorkMissionBalloonGuide, true);
    co_await CreateReceivedInviteList();
}

Task<> PairWorkHandler::RefreshIncomingBadge()
{
    const auto badges = co_await GetBadgedListRequest(::badge_enum::PAIRWORK_INCOMING_REQUEST);
    // The info is tested after the await, because it may have gone while the badges were being
    // fetched.
    if (!badges || !Info())
        co_return;
    Info()->SetBadgeData(badges->list());
    if (const Ref<PairWorkLayer> layer = pairWorkLayer.Lock())
        layer->UpdateListBadge(LocalData(), Info()->BadgeData);
}

Task<> PairWorkHandler::CreateReceivedInviteList()
{
    std::vector<Ref<PairWorkAccountLayoutData>> rows;
    // Asked for on each filling, so the badge is also cleared when the list is rebuilt after a
    // decline.
    AlreadyReadBadgeRequest({::badge_enum::PAIRWORK_INCOMING_REQUEST});
    const auto reply = co_await pairWorkInfoModel->GetIncommingPairList();
    // Only requests still in the SENT state become rows: of one sent and one already answered, one
    // row is shown. A failed call leaves the rows empty, and the popup is still given that empty
    // list.
    if (reply)
        for (const ::pairwork::IncomingPairRequest& request : reply->request_list())
            if (request.req_status() == ::pairwork_enum::SENT)
                rows.push_back(PairWorkAccountLayoutData::FromUser(request.sender_user_info()));
    if (const Ref<PairWorkReceivedInviteListPopupLayer> list = receivedInviteListPopup.Lock())
        list->SetupList(std::move(rows));
}

void PairWorkHandler::OnAcceptPairRequest(Ref<PairWorkAccountLayoutData> data)
{
    OnAcceptPairRequestAsync(std::move(data)).Forget();
}

Task<> PairWorkHandler::OnAcceptPairRequestAsync(Ref<PairWorkAccountLayoutData> data)
{
    const std::string mycode = data->Mycode;
    // Held for the whole task, so that the term and the posture come from the same reply even if
    // the info is renewed during the awaits.
    const Ref<const ::pairwork::GetPairworkDetailReply> detail = Info()->Detail;
    const auto reply = co_await pairStatusModel->SendAcceptPairRequest(detail->term_num(), mycode);
    if (!reply)
        co_return;
    const bool apprentice = detail->your_posture() == ::pairwork_enum::APPRENTICE;
    // An apprentice's mission screen shows the current pair, so that pair is fetched and set
    // first. A mentor needs no fetch here, because OpenWorkLayer is given the partner's mycode.
    if (apprentice) {
        const auto pair = co_await pairWorkInfoModel->FetchCurrentPairProgress();
        if (!pair)
            co_return;
        pairWorkInfoModel->SetCurrentPairData(pair);
    }
    co_await TellPairFormed(data->Nickname, reply->imprest_received());
    if (apprentice)
        OpenMission();
    else
        OpenWorkLayer(mycode);
}

void PairWorkHandler::OnDeclineIncomingRequest(Ref<PairWorkAccountLayoutData> data)
{
    OnDeclineIncomingRequestAsync(std::move(data)).Forget();
}

Task<> PairWorkHandler::OnDeclineIncomingRequestAsync(Ref<PairWorkAccountLayoutData> data)
{
    if (!co_await pairStatusModel->SendDeclineIncomingRequest(Info()->Detail->term_num(), data->Mycode))
        co_return;
    LayerHandler().AddToast(Localize("{0}さんの申請を拒否しました", OthersText(data->Nickname)));
    // The rows are fetched again instead of one being removed, so the list also takes in requests
    // that arrived in the meantime.
    co_await CreateReceivedInviteList();
}

// Serves withdrawing, dissolving and answering a request alike. The callback gets the same data
// back, with true for the yes button and false for the no button, and the caller decides what each
// means.
Task<> PairWorkHandler::OpenTargetCommonPopup(Ref<PairWorkAccountLayoutData> data, bool isClose, bool isCautionText,
                                              std::string bodyText, std::string yesText, std::string noText,
                                              Callback<void(Ref<PairWorkAccountLayoutData>, bool)> onSelect)
{
    const Ref<PairWorkCommonPopupLayer> popup = co_await LayerHandler().AddLayerAsync<PairWorkCommonPopupLayer>(
        DefaultLayerType, SubLayerType::PairWorkCommonPopupLayer);
    popup->SetUp(std::move(data), isClose, isCautionText, bodyText, yesText, noText, std::move(onSelect));
}

void PairWorkHandler::PairUpViaDynamicLinks(::pairwork_enum::PostureType postureType)
{
    PairUpViaDynamicLinksAsync(postureType).Forget();
}

// Makes a request only when both parameters are present and the term is an integer. Inviter "abc"
// with term "12" gives a request for term 12, while a term of "x" gives none.
std::optional<::pairwork::PairUpRequest> PairWorkHandler::GetPairUpRequest(const DynamicLinksInfo& info)
{
    const auto inviter = info.TryGetParameter(InviterMycodeParameterName);
    const auto term = info.TryGetParameter(InviterTermParameterName);
    if (!inviter || !term)
        return std::nullopt;
    const auto termNum = ParseInt(*term);
    if (!termNum)
        return std::nullopt;
    // The link's values only fill the request: the server decides what they may pair.
    ::pairwork::PairUpRequest request;
    request.set_inviter_mycode(*inviter);
    request.set_term_num(*termNum);
    return request;
}

Task<> PairWorkHandler::PairUpViaDynamicLinksAsync(::pairwork_enum::PostureType postureType)
{
    const std::string link = LocalData().GetString(LocalSaveKey::DynamicLinksParameter);
    // A mentor does not pair up this way, so nothing is sent, and a stored link stays where it is.
    // An empty string means that no link is stored.
    if (postureType == ::pairwork_enum::MENTOR || link.empty())
        co_return;
    const auto info = co_await DynamicLinksInfo::Resolve(link);
    // A link that could not be resolved stays stored, so a later call can try it again.
    if (!info)
        co_return;
    // A link that names no inviter or term asks nothing, and stays until one that pairs takes its place.
    const auto request = GetPairUpRequest(*info);
    if (!request)
        co_return;
    // The call works on its own copy of the request, and its success and its refusal are treated
    // alike: both remove the link. Nothing is shown and the pair info is not fetched here.
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request = *request](CallInvoker& invoker) { return ::pairwork::PairworkClient(invoker).PairUp(request); });
    // Kept after a lost connection only, to be tried at the next arrival; the server's refusal stands.
    if (!result.Error || RefusedForGood(*result.Error))
        LocalData().DeleteKey(LocalSaveKey::DynamicLinksParameter);
}

} // namespace Verant::Pomlet
