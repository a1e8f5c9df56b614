/*
 * Leads the player through a creature's wandering, from both sides. PotRunawayHandler serves the
 * owner: a popup offers the visit, VisitForPickupAsync tries it, and a refusal reloads the island
 * and either offers the visit again or opens the scene anew. PotVisitRunawayHandler serves the
 * owner on the host's island: its popup offers a friend request, a message or the way home, and
 * going home first has the server hand the creature over. What both know of the creature lives in
 * the user model, so it must be updated before a scene is opened on it.
 */
#include "app/visit/PotRunawayHandler.h"

#include "app/core/ExternalUrl.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/network/GrpcClientException.h"
#include "app/network/INetworkHandler.h"
#include "app/ui/OthersText.h"
#include "app/ui/web/WebViewLayer.h"
#include "app/visit/RunawayPopups.h"
#include "app/visitor/VisitHandler.h"
#include "engine/core/Shared.h"

#include "island/visitor.pb.h"
#include "pomlet/pomlet.client.h"

namespace Verant::Pomlet {

PotRunawayHandler::PotRunawayHandler(IAppHandlers& handlers, Ref<VisitHandler> visitHandler, JumpHom jumpHom)
    : AbstractHandler(handlers), visitHandler(std::move(visitHandler)), jumpHom(std::move(jumpHom))
{}

bool PotRunawayHandler::ExistsPickupableRunawayPomlet() const
{
    return static_cast<bool>(UserModel().Account().RunawayMyPomletInfo());
}

bool PotRunawayHandler::ExistsDepartedPomletInfo() const
{
    return static_cast<bool>(UserModel().Account().WanderingPomletInfo());
}

Task<> PotRunawayHandler::OpenRunawayPickupPopup()
{
    const auto popup =
        co_await LayerHandler().AddLayerAsync<RunawayPickupPopup>(LayerType::Middle, SubLayerType::RunawayPickupPopup);
    // Read only once the popup is there, so the text follows the state at that moment. A reported
    // creature whose host has an empty name still gets the general message.
    const auto runaway = UserModel().Account().RunawayMyPomletInfo();
    // A host who has sent word is named; otherwise the player only knows that it wanders.
    const std::string message =
        runaway && runaway->reported() && !runaway->owner_name().empty()
            ? Localize("{0}さんから\n放浪のお知らせが届いています", OthersText(runaway->owner_name()))
            : Localize("お腹を空かせたポムレットが\n餌を探して誰かの\nアイランドへ放浪中です");
    popup->Setup(message, {this, [this] { VisitIslandForPickup(); }},
                 {this, [this] { OpenRunawayHowToPopup().Forget(); }});
}

Task<> PotRunawayHandler::OpenRunawayHowToPopup()
{
    const auto popup =
        co_await LayerHandler().AddLayerAsync<RunawayHowToPopup>(LayerType::Middle, SubLayerType::RunawayHowToPopup);
    popup->SetPickupAction({this, [this] { VisitIslandForPickup(); }});
}

void PotRunawayHandler::VisitIslandForPickup()
{
    VisitForPickupAsync().Forget();
}

Ref<VisitHandler> PotRunawayHandler::PickupVisitHandler()
{
    // Made on first need and then reused for later tries. Its callback marks the departure and
    // leaves the journey to jumpHom, or runs it directly where no jump was given.
    if (!visitHandler)
        visitHandler = Make<VisitHandler>(AppHandlers(), VisitHandler::OnVisit{this, [this](Callback<> go) {
                                                                                   // Set before the journey starts, because
                                                                                   // VisitForPickupAsync reads it after MycodeVisit to
                                                                                   // tell a departure from a refusal.
                                                                                   departing = true;
                                                                                   if (jumpHom)
                                                                                       jumpHom(std::move(go));
                                                                                   else if (go)
                                                                                       go();
                                                                               }});
    return visitHandler;
}

Task<> PotRunawayHandler::VisitForPickupAsync()
{
    const auto runaway = UserModel().Account().RunawayMyPomletInfo();
    if (!runaway)
        co_return;
    // An earlier try may have left this true, and a refusal now would then pass for a departure.
    departing = false;
    const Ref<VisitHandler> visit = PickupVisitHandler();
    co_await visit->MycodeVisit(runaway->mycode(), 0, Pot::VisitType::Pickup);
    if (departing)
        co_return;
    // The island refused: its error has been shown and the avatar never left. The creature may have come home
    // meanwhile, as it does when its host blocks the player, so the way there is offered again only while it is still
    // away; else the island opens anew with it.
    try {
        // The question below is to be answered from fresh data. If the reload fails with this
        // exception, the model's earlier data decides: a creature last known to be away brings the
        // popup again.
        co_await UserModel().Operator().LoadIslandPomletAsync();
    } catch (const GrpcClientException&) {
        // The player has been told; the creature is taken to be where the game knew it.
    }
    if (ExistsPickupableRunawayPomlet())
        co_await OpenRunawayPickupPopup();
    else
        SceneHandler().LoadScene(SceneType::Pot);
}

// The name and the callback are taken by value because they are used after the first wait, when a
// caller's own strings may be gone. The name appears only in the message for a creature that went
// back.
Task<> PotRunawayHandler::OpenDepartedPopup(bool isBack, std::string pomletName, Callback<> onClose)
{
    const auto popup =
        co_await LayerHandler().AddLayerAsync<WanderingPopup>(LayerType::Middle, SubLayerType::WanderingPopup);
    const std::string message =
        isBack
            ? Localize(
                  "{0}は\n無事元の飼い主のもとへ戻りました\n放浪ポムレット保護にご協力いただき\nありがとうございました",
                  OthersText(pomletName))
            : Localize("滞在していた放浪ポムレットが\n別の飼い主のもとへ旅立ちました");
    popup->Setup(message, std::move(onClose), {this, [this] { OpenWanderingHelp().Forget(); }});
}

Task<> PotRunawayHandler::OpenWanderingHelp()
{
    const auto page = co_await LayerHandler().AddLayerAsync<WebViewPopup>(LayerType::Front, SubLayerType::WebViewPopup);
    co_await page->Setup(ExternalUrlPage::HelpWandering, true, {}, {});
}

PotVisitRunawayHandler::PotVisitRunawayHandler(IAppHandlers& handlers, bool pickupPomlet, Callback<> returnPotScene,
                                               Ref<const ::island::VisitorHomeReply> otherInfo,
                                               RequestFriendAction requestFriend, OpenBbsAction openBbs)
    : AbstractHandler(handlers),
      pickupPomlet(pickupPomlet),
      otherInfo(std::move(otherInfo)),
      returnPotScene(std::move(returnPotScene)),
      requestFriend(std::move(requestFriend)),
      openBbs(std::move(openBbs))
{}

namespace {

/// No request is offered to a friend, to one already asked, or to the game's own characters.
bool HidesFriendButton(const ::island::VisitorHomeReply* info)
{
    // Without the host's data there is nobody to ask, and RequestFriend would do nothing, so the
    // button is hidden.
    if (!info)
        return true;
    const auto status = info->friend_status();
    return status == ::friend_enum::FRIEND || status == ::friend_enum::APPLYING ||
           info->user_info().verification_icon_type() == ::profile_enum::NPC;
}

} // namespace

Task<> PotVisitRunawayHandler::OpenRunawayFoundPopup(std::string pomletName)
{
    const auto popup =
        co_await LayerHandler().AddLayerAsync<RunawayFoundPopup>(LayerType::Middle, SubLayerType::RunawayFoundPopup);
    // Kept so that RequestFriend can reach this popup later without assuming that it is still
    // open.
    foundPopup = popup;
    popup->Setup(HidesFriendButton(otherInfo ? otherInfo.Get() : nullptr), pomletName);
    popup->SetActions({this, [this] { RequestFriend(); }}, {this, [this] { OpenBbs(); }},
                      {this, [this] { GoToMyIsland().Forget(); }});
}

void PotVisitRunawayHandler::RequestFriend()
{
    if (!requestFriend || !otherInfo)
        return;
    const auto& user = otherInfo->user_info();
    requestFriend(user.mycode(), user.hom().name(),
                  {this,
                   [this] {
                       // The popup may have closed before this callback runs, so it is looked up
                       // now and left alone if gone.
                       if (const auto popup = foundPopup.Lock())
                           popup->DisableFriendButton();
                   }},
                  {});
}

void PotVisitRunawayHandler::OpenBbs()
{
    if (openBbs && otherInfo)
        openBbs(otherInfo->user_info().mycode(), Localize("うちの子を保護してくれて\nありがとうございます。"));
}

Task<> PotVisitRunawayHandler::GoToMyIsland()
{
    // The popup goes before the request is sent, so its buttons cannot be pressed again while the
    // answer is awaited.
    co_await LayerHandler().RemoveLayerAsync(LayerType::Middle, {SubLayerType::RunawayFoundPopup});
    const auto result = co_await Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::pomlet::PomletClient(invoker).PickUpRunawayPomlet({}); });
    // A refusal has been shown; the creature stays and a tap on it asks again.
    if (result.Error)
        co_return;
    // One reply brings the island's creatures and both runaway entries, and all are written before
    // the scene changes, so that it does not open on a mix of old and new.
    ModelOperator& model = UserModel().Operator();
    model.UpdateIslandPomletProperties({result.Result->pomlet_list().begin(), result.Result->pomlet_list().end()});
    // An unset protobuf field reads as an empty message, which would count as a creature still
    // away. So its presence is asked first, and null stands for none.
    model.UpdateRunawayMyPomlet(result.Result->has_runaway_my_pomlet() ? Share(result.Result->runaway_my_pomlet())
                                                                       : nullptr);
    model.UpdateRunawayOtherPomlet(
        result.Result->has_runaway_other_pomlet() ? Share(result.Result->runaway_other_pomlet()) : nullptr);
    // Comes last, since the scene it returns to should find the model up to date.
    if (returnPotScene)
        returnPotScene();
}

} // namespace Verant::Pomlet
