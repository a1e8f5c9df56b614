// What the player chooses on a profile: the footers, friend requests and their answers, the option menu, reports and
// the shop that cannot be visited.

#include "app/profile/ProfileHandler.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerType.h"
#include "app/friend/FriendActions.h"
#include "app/friend/FriendHandler.h"
#include "app/friend/FriendListCache.h"
#include "app/friend/FriendLists.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/network/INetworkHandler.h"
#include "app/profile/MiniProfileLayer.h"
#include "app/profile/ProfileData.h"
#include "app/profile/ProfileLayer.h"
#include "app/profile/ProfileOptionLayer.h"
#include "app/settings/AccountReportPopupLayer.h"
#include "app/ui/popup/MyShopDisableMessage.h"
#include "app/ui/popup/PopupLayer.h"

#include "enum/friend_enum.pb.h"
#include "enum/report_enum.pb.h"
#include "report/report.client.h"

namespace Verant::Pomlet {

namespace {

/// Whether the act reaches the other player, which the server may refuse once that player is out of reach. The board
/// stays for reading, and says itself what it no longer takes.
bool ReachesThePlayer(ProfileHandler::Type type)
{
    using Type = ProfileHandler::Type;
    switch (type) {
    case Type::Visit:
    case Type::Gift:
    case Type::Trade:
    case Type::MyShopVisit:
    case Type::MyShopDisable:
    case Type::WishList:
    case Type::WishListWearing:
    case Type::RequestFriend:
    case Type::RequestCancelFriend:
    case Type::ApproveFriend:
        return true;
    // A type not listed runs without asking the server first, so a new act that reaches the other
    // player belongs in the list above.
    default:
        return false;
    }
}

} // namespace

// Takes one of two ways. An act on the viewer's own profile, or one that does not reach the other
// player, goes straight to Act. The rest go through ActWhileInReach, which reads the profile again
// and calls Act only if that succeeds: Gift on another player's profile waits for the server,
// while FriendList does not. During the tutorial, or without data, a choice is ignored.
void ProfileHandler::OnSelect(Type type, Ref<ProfileData> data)
{
    if (isTutorial || !data)
        return;
    if (!IsMe(*data) && ReachesThePlayer(type)) {
        ActWhileInReach(type, std::move(data)).Forget();
        return;
    }
    Act(type, std::move(data));
}

Task<> ProfileHandler::ActWhileInReach(Type type, Ref<ProfileData> data)
{
    // The profile may be older than what the server now has of the two: a player who has blocked the viewer since is
    // nobody to be found, and nothing that the profile offers would reach them. The server's word is asked first, and
    // a player out of reach goes from the screens as one gone.
    const Ref<ProfileData> now = co_await LoadProfileData(data->Mycode());
    // Without a fresh profile the act is dropped, so it does not run on the old relation.
    if (!now)
        co_return;
    // The values are written into the object already in use instead of replacing it, so whoever
    // shares this reference sees them too. Only what concerns the two players' relation is taken
    // over; the name and picture stay as they were.
    data->SetFriendStatus(now->FriendStatus());
    data->SetFriendPointRank(now->FriendPointRank());
    data->SetFriendTagId(now->FriendTagId());
    data->SetIsBlocking(now->IsBlocking());
    RefreshScreens(data);
    // Comes after the update because Act reads the friend status: if the friendship has ended
    // meanwhile, a visit goes out as VisitType::None and not as Friend.
    Act(type, std::move(data));
}

// Closes the full and the mini profile if they show this player, and leaves a screen that shows
// someone else. The layers are held weakly, so one that is already gone is passed over, and one
// that has begun closing is not closed again.
void ProfileHandler::CloseScreensOf(const std::string& mycode)
{
    if (const Ref<ProfileLayer> layer = profileLayer.Lock();
        layer && !layer->HasBegunClosing() && layer->CurrentData()->Mycode() == mycode)
        layer->Close();
    // The mini profile can be without data, so that is tested before its mycode is read.
    if (const Ref<MiniProfileLayer> mini = miniProfileLayer.Lock();
        mini && !mini->HasBegunClosing() && mini->CurrentData() && mini->CurrentData()->Mycode() == mycode)
        mini->Close();
}

// Removes a player from what is on screen and from the friend records in memory, then marks the
// cached list as out of date. The last step does not depend on a living FriendHandler, so it
// happens even when there is none.
void ProfileHandler::ShowAsGone(const std::string& mycode)
{
    CloseScreensOf(mycode);
    if (const Ref<FriendHandler> friends = friendHandler.Lock())
        friends->Lists().RemoveRecord(mycode, FriendLists::ListType::Friend);
    // A friend list kept from before is read anew when it next opens.
    FriendListCacheProxy::Instance().SetCacheUpdateFlag();
}

// Carries out the act without testing whether the player can be reached; OnSelect and
// ActWhileInReach settle that beforehand. Each case ends in a return and there is no default, so a
// new type needs its own case or nothing happens.
void ProfileHandler::Act(Type type, Ref<ProfileData> data)
{
    // Only full friendship counts here: a request still waiting for its answer is treated as no
    // friendship, both for a plain visit and for a visit to the shop.
    const bool friends = data->FriendStatus() == ::friend_enum::FRIEND;
    switch (type) {
    case Type::Other:
        OpenProfileOption(data);
        return;
    case Type::Edit:
        OpenHomEditLayer(data);
        return;
    case Type::Visit:
        actions.mycodeVisit(data->Mycode(), friends ? Pot::VisitType::Friend : Pot::VisitType::None);
        return;
    case Type::Gift:
        OpenPresentLayer(*data);
        return;
    case Type::RequestFriend:
        RequestFriendRequest(data);
        return;
    case Type::RequestCancelFriend:
        RequestFriendRequestCancel(data);
        return;
    case Type::ApproveFriend:
        RequestFriendAccept(data);
        return;
    case Type::ViziriVote:
        actions.openViziriVote(data->Mycode());
        return;
    case Type::FriendList:
        OpenFriendList();
        return;
    case Type::WishList:
        OpenWishList(data, WishListTab::Wish);
        return;
    case Type::WishListWearing:
        OpenWishList(data, WishListTab::Wearing);
        return;
    case Type::Storage:
        OpenStorage();
        return;
    case Type::Trade:
        OpenTradeLayer(*data);
        return;
    // The own card's ways into dress-up, for the avatar and for the creature, which would otherwise do nothing.
    case Type::HomCoordinate:
        // On another player's profile this type is ignored, since it leads to the viewer's own
        // dress-up.
        if (IsMe(*data))
            OpenDressup();
        return;
    case Type::PomletCoordinate:
        if (IsMe(*data))
            OpenPomletDressup();
        return;
    case Type::EquipmentList:
        OpenEquipmentItemListLayer();
        return;
    case Type::MyShopVisit:
        actions.mycodeVisit(data->Mycode(), friends ? Pot::VisitType::MyShopFriend : Pot::VisitType::MyShopNotFriend);
        return;
    case Type::MyShopDisable:
        MyShopDisableMessagePopupLayer(data);
        return;
    }
}

// The common end of a request, a cancellation and an answer. The data is changed first, so that
// both the redrawn screens and the listener find the new status in it.
void ProfileHandler::FriendStatusChanged(const Ref<ProfileData>& data, ::friend_enum::FriendStatus status)
{
    data->SetFriendStatus(status);
    RefreshScreens(data);
    if (onFriendStatusUpdated)
        onFriendStatusUpdated(status);
}

void ProfileHandler::RequestFriendRequest(Ref<ProfileData> data)
{
    // If the friend handler is gone, the tap has no effect. The callback holds data by reference
    // count, so the profile lives until the answer comes even if its screen has closed.
    if (const Ref<FriendHandler> friends = friendHandler.Lock())
        friends->Actions().RequestFriendship(data->Mycode(), data->HomName(),
                                             {this, [this, data](bool befriended) {
                                                  // A true value means that the friendship began at
                                                  // once, and the status goes straight to FRIEND.
                                                  // Otherwise the request waits for the other player
                                                  // and the status becomes APPLYING.
                                                  FriendStatusChanged(data, befriended ? ::friend_enum::FRIEND
                                                                                       : ::friend_enum::APPLYING);
                                                  // A new friendship's rank and tag are the server's to tell.
                                                  if (befriended)
                                                      ReloadRelation(data).Forget();
                                              }});
}

void ProfileHandler::RequestFriendRequestCancel(Ref<ProfileData> data)
{
    // The first callback sets the status locally, with no further read. The second sets nothing by
    // itself and has ReloadRelation find out how the two stand now.
    if (const Ref<FriendHandler> friends = friendHandler.Lock())
        friends->Actions().CancelFriendRequest(
            data->Mycode(), {this, [this, data] { FriendStatusChanged(data, ::friend_enum::NONE_FRIEND); }},
            {this, [this, data] { ReloadRelation(data).Forget(); }});
}

void ProfileHandler::RequestFriendAccept(Ref<ProfileData> data)
{
    if (const Ref<FriendHandler> friends = friendHandler.Lock())
        friends->Actions().AcceptingFriend(data->Mycode(), data->HomName(),
                                           {this,
                                            [this, data](bool accepted) {
                                                // Both answers arrive here: accepting makes the two
                                                // friends, and declining puts the status back to
                                                // NONE_FRIEND.
                                                FriendStatusChanged(data, accepted ? ::friend_enum::FRIEND
                                                                                   : ::friend_enum::NONE_FRIEND);
                                                // Only an acceptance is followed by a reload, as
                                                // declining leaves no rank or tag to fetch.
                                                if (accepted)
                                                    ReloadRelation(data).Forget();
                                            }},
                                           {this, [this, data] { ReloadRelation(data).Forget(); }});
}

Task<> ProfileHandler::ReloadRelation(Ref<ProfileData> data)
{
    // The other player may have answered or withdrawn meanwhile, which the server's refusal has told, or a friendship
    // has just begun with a rank of the server's: the profile is read again, so that it shows how the two stand now.
    const Ref<ProfileData> now = co_await LoadProfileData(data->Mycode());
    // When the profile cannot be read, the relation shown stays as it is and the listener hears
    // nothing.
    if (!now)
        co_return;
    // Compared before the setters overwrite the old status. After a new friendship
    // FriendStatusChanged has already reported FRIEND, so a reload that finds FRIEND again does
    // not report it twice; one that finds NONE_FRIEND does report it.
    const bool changed = now->FriendStatus() != data->FriendStatus();
    data->SetFriendStatus(now->FriendStatus());
    data->SetFriendPointRank(now->FriendPointRank());
    data->SetFriendTagId(now->FriendTagId());
    data->SetIsBlocking(now->IsBlocking());
    RefreshScreens(data);
    if (changed && onFriendStatusUpdated)
        onFriendStatusUpdated(data->FriendStatus());
}

void ProfileHandler::OpenFriendList()
{
    // A friend chosen in the list comes back as a mycode, and OpenProfile shows that player.
    if (const Ref<FriendHandler> friends = friendHandler.Lock())
        friends->OpenFriendList({this, [this](const std::string& mycode) { OpenProfile(mycode); }},
                                FriendCategory::Friend, false, {});
}

void ProfileHandler::OpenPresentLayer(const ProfileData& data)
{
    // The action may be unset, in which case the tap does nothing; trade and storage below follow
    // the same rule.
    if (actions.openPresent)
        actions.openPresent(data.Mycode(), data.HomName(), data.HomThumbUrl());
}

void ProfileHandler::OpenTradeLayer(const ProfileData& data)
{
    if (actions.openTrade)
        actions.openTrade(data.Mycode(), data.HomName(), data.HomThumbUrl());
}

void ProfileHandler::OpenWishList(Ref<ProfileData> data, WishListTab tab)
{
    actions.openWishList(std::move(data), tab);
}

void ProfileHandler::OpenStorage()
{
    if (actions.openStorage)
        actions.openStorage();
}

void ProfileHandler::OpenProfileOption(Ref<ProfileData> data)
{
    OpenProfileOptionFlow(std::move(data)).Forget();
}

// Opens the option menu and wires its entries. Deleting, blocking and unblocking share one
// pattern: the friend handler does the work, and its callback then corrects data, closes the menu
// and redraws the screens.
Task<> ProfileHandler::OpenProfileOptionFlow(Ref<ProfileData> data)
{
    const Ref<ProfileOptionLayer> menu =
        co_await LayerHandler().AddLayerAsync<ProfileOptionLayer>(LayerType::Middle, SubLayerType::ProfileOptionLayer);
    // The callbacks are handed to the menu itself, so a strong reference inside them could keep
    // the menu alive through its own members. The weak one also lets closeMenu do nothing when the
    // menu has gone before an answer arrives.
    const Weak<ProfileOptionLayer> shown = menu;
    const auto closeMenu = [shown] {
        if (const Ref<ProfileOptionLayer> open = shown.Lock())
            open->Close();
    };
    const Weak<FriendHandler> friends = friendHandler;
    ProfileOptionLayer::Callbacks callbacks{
        .onFriendPointRequest = {this,
                                 [this, data, closeMenu] {
                                     // This entry only leads to another screen, so the menu closes
                                     // at once instead of waiting for an answer.
                                     closeMenu();
                                     OpenFriendPoint(data);
                                 }},
        .onFriendDeleteRequest = {this,
                                  [this, data, closeMenu, friends] {
                                      // The menu stays open until DeleteFriend calls back, because
                                      // closeMenu runs inside that callback.
                                      if (const Ref<FriendHandler> handler = friends.Lock())
                                          handler->Actions().DeleteFriend(
                                              data->Mycode(), data->HomName(),
                                              {this, [this, data, closeMenu] {
                                                   data->SetFriendStatus(::friend_enum::NONE_FRIEND);
                                                   // The rank is cleared together with the status, so
                                                   // the redrawn screens do not show the rank of a
                                                   // friendship that has ended.
                                                   data->SetFriendPointRank(::friend_enum::NONE_RANK);
                                                   closeMenu();
                                                   RefreshScreens(data);
                                               }});
                                  }},
        .onBlockRequest = {this,
                           [this, data, closeMenu, friends] {
                               if (const Ref<FriendHandler> handler = friends.Lock())
                                   handler->Actions().BlockUser(data->Mycode(), data->HomName(),
                                                                {this, [this, data, closeMenu] {
                                                                     // The block ended the friendship as well.
                                                                     data->SetIsBlocking(true);
                                                                     // Set here without reading the profile again, so the
                                                                     // screens are right as soon as they are redrawn.
                                                                     // onFriendStatusUpdated is not called on this path;
                                                                     // the block is told through onBlocked.
                                                                     data->SetFriendStatus(::friend_enum::NONE_FRIEND);
                                                                     data->SetFriendPointRank(::friend_enum::NONE_RANK);
                                                                     closeMenu();
                                                                     RefreshScreens(data);
                                                                     // In a room the block takes the player out of
                                                                     // it: the card of one who has gone closes.
                                                                     if (!chatRoomId.empty())
                                                                         CloseScreensOf(data->Mycode());
                                                                     // Told last, when the data and the screens already
                                                                     // show the block.
                                                                     if (actions.onBlocked)
                                                                         actions.onBlocked(data->Mycode());
                                                                 }});
                           }},
        .onUnblockRequest = {this,
                             [this, data, closeMenu, friends] {
                                 if (const Ref<FriendHandler> handler = friends.Lock())
                                     handler->Actions().UnblockUser(data->Mycode(), data->HomName(),
                                                                    {this, [this, data, closeMenu] {
                                                                         // Only the block is lifted. The friendship that
                                                                         // blocking ended does not come back, so the status
                                                                         // and the rank are left alone.
                                                                         data->SetIsBlocking(false);
                                                                         closeMenu();
                                                                         RefreshScreens(data);
                                                                     }});
                             }},
        .openReport = {this, [this, data] { OpenReport(data->Mycode()); }},
    };
    // The flags are read after the wait for the layer, so they match the data at that moment. For
    // another player who is a friend and not blocked they are true, false, true; on the viewer's
    // own profile the last is false.
    menu->Setup(data->FriendStatus() == ::friend_enum::FRIEND, data->IsBlocking(), !IsMe(*data), std::move(callbacks));
}

// Starts a report, which passes through the form, the question, the sending and the toast. Each
// step is a task of its own, started from the callback before it. The mycode, the reason and the
// text travel by value, because a callback outlives the step that made it.
void ProfileHandler::OpenReport(std::string mycode)
{
    OpenReportFlow(std::move(mycode)).Forget();
}

Task<> ProfileHandler::OpenReportFlow(std::string mycode)
{
    const auto form = co_await LayerHandler().AddLayerAsync<AccountReportPopupLayer>(
        LayerType::Middle, SubLayerType::AccountReportPopupLayer);
    // The form is not closed here; it stays beneath the question until SendReport removes it.
    form->Setup({this, [this, mycode](::report_enum::ReasonCode reason, std::string text) {
                     ConfirmReport(mycode, reason, std::move(text)).Forget();
                 }});
}

Task<> ProfileHandler::ConfirmReport(std::string mycode, ::report_enum::ReasonCode reason, std::string text)
{
    const Ref<PopupLayer> question = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    // Answering no sends nothing and leaves the form open, so the player can go back to it.
    question->SetupSelect(Localize("通報しますか？"), {this, [this, mycode, reason, text](bool yes) {
                                                           if (yes)
                                                               SendReport(mycode, reason, text).Forget();
                                                       }});
}

Task<> ProfileHandler::SendReport(std::string mycode, ::report_enum::ReasonCode reason, std::string text)
{
    // The result chooses only the words of the toast. The form is removed after a failure as well,
    // so another try begins with a new form.
    const bool reported = co_await ReportBadAccount(std::move(mycode), reason, std::move(text));
    LayerHandler().AddToast(Localize(reported ? "通報が完了しました" : "通報に失敗しました"));
    co_await LayerHandler().RemoveLayerAsync(LayerType::Middle, {SubLayerType::AccountReportPopupLayer});
}

Task<bool> ProfileHandler::ReportBadAccount(std::string mycode, ::report_enum::ReasonCode reason, std::string text)
{
    ::report::ReportParam request;
    request.set_mycode(mycode);
    request.set_reason_code(reason);
    request.set_reason_text(text);
    // The room decides the kind of report: with an empty chatRoomId it is PROFILE and carries no
    // room, otherwise it is CHAT and the room's id goes along in lev1_id.
    if (chatRoomId.empty())
        request.set_report_type(::report_enum::PROFILE);
    else {
        request.set_report_type(::report_enum::CHAT);
        request.set_lev1_id(chatRoomId);
    }
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::report::ReportClient(invoker).Report(request); });
    // A failed call becomes false, and the details of the error go no further.
    co_return !result.Error;
}

void ProfileHandler::MyShopDisableMessagePopupLayer(Ref<ProfileData> data)
{
    // The message runs as a task of its own, so it is given counted references to the network and
    // the layers, and the name and mycode instead of the whole profile.
    ShowMyShopDisableMessage(Ref<INetworkHandler>(&Network()), Ref<ILayerHandler>(&LayerHandler()), data->Mycode(),
                             data->HomName())
        .Forget();
}

} // namespace Verant::Pomlet
