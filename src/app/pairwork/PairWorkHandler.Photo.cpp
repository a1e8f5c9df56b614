/*
 * Leads the player from the finish popup to a confirm popup and on to the visit, each step opening
 * the next through the callback given to its popup. The void methods start their Async twins and
 * forget them, so a caller neither waits nor learns the outcome. The trip ends in one of three
 * ways: the visit starts and this screen closes, a cancelled call ends silently, or a popup tells
 * the refusal. The Sent methods stand apart: they use the ServerCaller they are given and none of
 * the handler's state.
 */
#include "app/pairwork/PairWorkHandler.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/scene/SceneLoadParam.h"
#include "app/localization/LocalizeManager.h"
#include "app/network/INetworkHandler.h"
#include "app/pairwork/model/PairWorkInfo.h"
#include "app/pairwork/popups/PairWorkResultPopups.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/visitor/VisitHandler.h"

#include "pairwork/pairwork.client.h"

// The end of a finished pair work: the finish popup, the trip to the partner's island for the souvenir photo, and the
// notices by which other features tell the server what the player did.
namespace Verant::Pomlet {

namespace {

// Compared with the error's status message to tell this refusal from others; the player sees the
// error's Message instead.
constexpr const char* PartnerSecededCode = "CantTakeSouvenirPhotoDueToPairedUserSeceded";
constexpr SceneLoadParam HomeLoadParam{.fadeDuration = 0.6f, .inType = FadeType::In, .outType = FadeType::Out};

} // namespace

void PairWorkHandler::OpenFinishPopup(int completeNum)
{
    OpenFinishPopupAsync(completeNum).Forget();
}

Task<> PairWorkHandler::OpenFinishPopupAsync(int completeNum)
{
    const Ref<PairWorkFinishPopupLayer> popup = co_await LayerHandler().AddLayerAsync<PairWorkFinishPopupLayer>(
        PairWorkDefine::DefaultLayerType, SubLayerType::PairWorkFinishPopupLayer);
    popup->Setup({this, [this] { OpenPicMovePopup(); }}, completeNum, Info()->Detail->your_posture());
}

void PairWorkHandler::OpenPicMovePopup()
{
    OpenPicMovePopupAsync().Forget();
}

Task<> PairWorkHandler::OpenPicMovePopupAsync()
{
    const Ref<PairWorkPicMoveConfirmPopupLayer> popup =
        co_await LayerHandler().AddLayerAsync<PairWorkPicMoveConfirmPopupLayer>(
            PairWorkDefine::DefaultLayerType, SubLayerType::PairWorkPicMoveConfirmPopupLayer);
    popup->Setup({this, [this] { OnPicSceneMove(); }});
}

void PairWorkHandler::OnPicSceneMove()
{
    OnPicSceneMoveAsync().Forget();
}

Task<> PairWorkHandler::OnPicSceneMoveAsync()
{
    const Ref<PairWorkInfo> info = Info();
    // A reload may have left no pair to photograph.
    if (!info || !info->CurrentPair)
        co_return;
    // Copied out before the call, so that the visit gets the same term as the request, whatever
    // the info holds by then.
    const int termNum = info->Detail->term_num();
    ::pairwork::GetIslandForSouvenirPhotoRequest request;
    request.set_term_num(termNum);
    request.set_mycode(info->CurrentPair->paired_user_info().mycode());
    // Notices from the network layer are turned off for this call, because the code below shows
    // the refusal in a popup of its own.
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) {
            return ::pairwork::PairworkClient(invoker).GetIslandForSouvenirPhoto(request);
        },
        UseConnecting::Yes, NetworkErrorNotifyRule::Ignore);
    if (!result.Error) {
        if (const Ref<VisitHandler> visit = visitHandler.Lock())
            visit->PairWorkPhotoVisit(termNum, result.Result);
        // Runs even when the visit handler is gone, so a successful answer closes the screen
        // either way.
        OnClose(false);
        co_return;
    }
    const GrpcClientException error = *result.Error;
    // A repeat of the trip dropped while the first is on its way, or a call dropped behind one that failed, is told by
    // the other call; what else comes here is the server's refusal, in its words. A lost connection ends on the title.
    if (error.IsCancel())
        co_return;
    // The reference stays good across the await, since the error is a local of this coroutine.
    const std::string& message = error.Message();
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer();
    // Worked out now and captured by value: the button is pressed after this coroutine has ended
    // and its error is gone.
    const bool seceded = error.StatusMessage() == PartnerSecededCode;
    // The callback holds its popup weakly. A strong reference would have the popup own a callback
    // that owns the popup, and neither would be freed.
    popup->SetupNotifyOnly(message,
                           {this,
                            [this, seceded, popup = Weak<PopupLayer>(popup)] {
                                if (const Ref<PopupLayer> shown = popup.Lock())
                                    shown->Close();
                                // With the partner gone there is nothing left to do here, so the
                                // player is taken to the Pot scene. After any other refusal the
                                // popup just closes and the player stays.
                                if (seceded)
                                    SceneHandler().LoadScene(SceneType::Pot, HomeLoadParam,
                                                             {{"fromothers", true}, {"frompairworkend", true}});
                            }},
                           true);
}

void PairWorkHandler::SentNotifyClientActivity(ServerCaller& network, ::pairwork_enum::ClientActivityId id,
                                               const std::vector<std::pair<std::string, std::string>>& paramMap)
{
    ::pairwork::NotifyClientActivityRequest request;
    request.set_activity_id(id);
    // The parameters go into a map, so of two entries with the same key the later one wins.
    for (const auto& [key, value] : paramMap)
        (*request.mutable_param_map())[key] = value;
    // The reply's callback is empty: nothing here waits for the notice or depends on its arrival.
    network.AsyncUnaryCall(
        [request](CallInvoker& invoker) { return ::pairwork::PairworkClient(invoker).NotifyClientActivity(request); },
        Callback<void(const ::pairwork::NotifyClientActivityReply&)>{});
}

void PairWorkHandler::SentActivityColoringOpened(ServerCaller& network)
{
    SentNotifyClientActivity(network, ::pairwork_enum::COLORING_OPENED, {});
}

void PairWorkHandler::SentActivityIslandPhotoTaken(ServerCaller& network, const std::string& islandOwnerMycode)
{
    SentNotifyClientActivity(network, ::pairwork_enum::ISLAND_PHOTO_TAKEN, {{"mycode", islandOwnerMycode}});
}

void PairWorkHandler::SentActivitySouvenirPhotoTaken(ServerCaller& network, int termNum,
                                                     const std::string& islandOwnerMycode)
{
    // The map holds text, so the term goes as decimal digits: term 12 is sent as "12".
    SentNotifyClientActivity(network, ::pairwork_enum::SOUVENIR_PHOTO_TAKEN,
                             {{"term_num", std::to_string(termNum)}, {"mycode", islandOwnerMycode}});
}

} // namespace Verant::Pomlet
