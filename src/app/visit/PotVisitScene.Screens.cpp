/*
 * Opens the layers that lie over a visited island and ties their taps to the scene. The footer and
 * the headers are awaited, set up from the visit's data and only then kept in a member, so other
 * code finds either nothing or a finished bar. Their callbacks capture the scene and read
 * otherInfo at the tap, not at setup. The last methods look after the interface's visibility: what
 * the island wants and what the player's hide button asked for are separate flags, both reset by
 * StartTheInterfaceAfresh.
 */
#include "app/visit/PotVisitScene.h"

#include "app/board/BbsHandler.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerType.h"
#include "app/friend/FriendActions.h"
#include "app/friend/FriendHandler.h"
#include "app/island/PotHideUIMenu.h"
#include "app/levelbonus/LevelUpBonusHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/profile/ProfileHandler.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabType.h"
#include "app/ui/header/HeaderTabs.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/system/GestureLayer.h"
#include "app/visit/PotVisitCreatureController.h"
#include "app/visit/PotVisitFooter.h"
#include "app/visit/PotVisitHeader.h"
#include "app/visitor/VisitHandler.h"
#include "engine/async/Wait.h"

#include "enum/profile_enum.pb.h"
#include "island/visitor.pb.h"

// The visit's screens over the island: the gestures, the footer, the owner's header and the game's header.
namespace Verant::Pomlet {

Task<> PotVisitScene::OpenGestureLayer()
{
    gestureLayer = co_await GestureLayer::OpenForIsland(&LayerHandler(),
                                                        {.onTap = {this, &PotVisitScene::OnScreenTapped},
                                                         .onDragStarted = {this, &PotVisitScene::OnScrollStarted},
                                                         .onDrag = {this, &PotVisitScene::OnScroll},
                                                         .onDragCompleted = {this, &PotVisitScene::OnScrollCompleted},
                                                         .onPinch = {this, &PotVisitScene::OnZoom}});
}

void PotVisitScene::CloseGestureLayer()
{
    // The layer is held weakly; if it is gone already there is nothing to close.
    if (const Ref<GestureLayer> gestures = gestureLayer.Lock())
        gestures->Close(CloseMode::Force);
}

Task<> PotVisitScene::OpenFooter()
{
    // A footer that is up already stays as it is, with its callbacks and its visit kind.
    if (footer)
        co_return;
    const Ref<PotVisitFooter> bar =
        co_await LayerHandler().AddLayerAsync<PotVisitFooter>(LayerType::Back, SubLayerType::PotVisitFooter);
    bar->Setup(
        {this, [this] { ReturnPotScene().Forget(); }}, {this, [this](Pot::VisitType type) { NextVisitScene(type); }},
        {this,
         [this] {
             // The owner's own profile offers no visit: the visitor is there already.
             friendHandler->OpenVisitorList({this, [this](const std::string& mycode) {
                                                 // True only for the owner: on A's island a tap on A
                                                 // passes true, while a tap on visitor B passes false
                                                 // and leaves the visit on offer.
                                                 profileHandler->OpenProfile(
                                                     mycode, mycode == otherInfo->user_info().mycode(), false, {}, {});
                                             }});
         }},
        {this,
         [this] {
             friendHandler->OpenFriendList(
                 {this, [this](const std::string& mycode) { profileHandler->OpenProfile(mycode); }},
                 FriendCategory::Friend);
         }},
        board.visit->VisitType());
    if (isTutorial)
        bar->SetAllDisabled();
    footer = bar;
}

Task<> PotVisitScene::OpenHeader(std::string soundItemName)
{
    const Ref<PotVisitHeader> bar =
        co_await LayerHandler().AddLayerAsync<PotVisitHeader>(LayerType::Back, SubLayerType::PotVisitHeader);
    const auto& owner = otherInfo->user_info();
    // Setup takes a snapshot of the visit. Later changes reach the bar only through its own calls,
    // such as UpdateFriendButton and DisableGpButton.
    bar->Setup({
        .name = owner.hom().name(),
        .islandName = owner.island_name(),
        .verificationIconType = static_cast<int>(owner.verification_icon_type()),
        .friendStatus = static_cast<PotVisitHeader::FriendStatus>(otherInfo->friend_status()),
        .onShowProfile = {this, [this] { OpenProfile(otherInfo->user_info().mycode()); }},
        .onFriendRequest = {this,
                            [this] {
                                // Looked up again at the tap, so the request goes to the owner
                                // that otherInfo names then and nothing is held over from setup.
                                const auto& owner = otherInfo->user_info();
                                friendHandler->Actions().RequestFriendship(
                                    owner.mycode(), owner.hom().name(),
                                    {this, [this](bool befriended) {
                                         // The answer comes after the tap, so the header is tested
                                         // first. Without a friendship yet the status becomes
                                         // Applying, which keeps the button in view but shut.
                                         if (header)
                                             header->UpdateFriendButton(befriended
                                                                            ? PotVisitHeader::FriendStatus::Friend
                                                                            : PotVisitHeader::FriendStatus::Applying);
                                     }});
                            }},
        .onGpSend = {this,
                     [this] {
                         // The call goes out even when no present may be sent, because the
                         // server's refusal is what tells the player why.
                         SendGp().Forget();
                         // Only a present that could go marks the button as sent. With
                         // can_coin_present false the button keeps its NoneToday reason alone, and
                         // a further tap asks the server again.
                         if (otherInfo->can_coin_present() && header)
                             header->DisableGpButton();
                     }},
        .onOpenBbs = {this,
                      [this] {
                          // The board stays shut during a pickup, and the tap reminds the player
                          // of the search instead.
                          if (pickupPomlet)
                              ShowPickupHint().Forget();
                          else
                              board.bbs->OpenBbs(otherInfo->user_info().mycode()).Forget();
                      }},
        .openMyShop = {this, [this] { OpenOwnersShop(true, Pot::VisitType::None); }},
        .showMyShopDisablePopup = {this, [this] { MyShopDisableMessagePopupLayer().Forget(); }},
        .onFriendPointOpen = {this,
                              [this] {
                                  const auto& owner = otherInfo->user_info();
                                  // The creature's picture is that of the first in the list. An
                                  // owner without creatures passes an empty string, since an empty
                                  // list has no element 0 to read.
                                  friendHandler->Actions().OpenFriendPoint(
                                      owner.mycode(), ::profile_enum::FRIEND_ISLAND, owner.hom().name(),
                                      owner.hom().thumb_url(),
                                      owner.pomlet_list().empty() ? std::string() : owner.pomlet_list(0).thumb_url(),
                                      owner.friend_point_rank());
                              }},
        .pickupPomlet = pickupPomlet,
        .isGpSent = otherInfo->coin_present_sent(),
        .canCoinSentToday = otherInfo->can_coin_present(),
        .soundItemName = soundItemName,
        .myShopButtonState = MyShopButtonState(),
        .favoriteId = static_cast<int>(owner.friend_tag_id()),
        .friendRank = static_cast<int>(owner.friend_point_rank()),
    });
    // Has to follow Setup: it works from the pickup flag and friend status stored there, and it
    // also sets the board button, which Setup leaves alone.
    bar->SetTutorialMode(isTutorial);
    header = bar;
}

Task<> PotVisitScene::ShowPickupHint()
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    popup->SetupNotifyOnly(Localize("あなたのポムレットを探してタップしましょう"), {});
}

PotVisitHeader::ButtonState PotVisitScene::MyShopButtonState() const
{
    // No shop information hides the button, as does the shop's own word.
    if (!otherInfo->has_my_shop_info() || otherInfo->my_shop_info().hide_my_shop_btn())
        return PotVisitHeader::ButtonState::Hide;
    // The button shows in both cases. Shop information that neither hides nor enables it gives
    // NotInteractive, whose tap opens the message from MyShopDisableMessagePopupLayer.
    return otherInfo->my_shop_info().enable_my_shop_btn() ? PotVisitHeader::ButtonState::Interactive
                                                          : PotVisitHeader::ButtonState::NotInteractive;
}

Task<> PotVisitScene::OpenGlobalHeader()
{
    const Ref<GlobalHeader> status = co_await LayerHandler().GetGlobalHeaderAsync();
    status->SetTrailTarget(MakeTrailTarget(this));
    status->EnableTrail(true);
    status->SetUseEffector(true);
    // Starts from all the tabs, from which the two buttons below are then taken away.
    status->ShowTab(GlobalHeader::SHOWTYPE::All);
    status->ShowHeader(true, false);
    // Nothing is bought or exchanged on someone else's island.
    status->ZevozuzTab().ShowButton(false);
    status->VereraTab().ShowButton(false);
    status->ZevozuzTab().EnableTrail(false);
    // Both buttons open the same level bonus screen and differ only in the flag: false from
    // stamina, true from exp.
    status->UpdateStaminaButtonAction({this, [this](HeaderTabType) { levelUpBonusHandler->Open(false); }});
    status->UpdateExpButtonAction({this, [this](HeaderTabType) { levelUpBonusHandler->Open(true); }});
    status->SetTutorialMode(isTutorial);
    globalHeader = status;
}

void PotVisitScene::StartTheInterfaceAfresh()
{
    // Every load is a visit of its own, a reload and the next island too: the interface that the player cleared away
    // or the heart link let go on the island before start afresh, shown, with the reload button in its own place.
    interfaceShownByIsland = true;
    interfaceHiddenByMenu = false;
    isReloadButtonLowered = false;
    leavesOnArrival = false;
    isConnectingHeart.SetValue(true);
}

void PotVisitScene::OnHideUIMenu(bool hide)
{
    // Recorded in either case, so the player's choice is not lost while the visit hides the
    // interface, and set before the visibility is worked out again.
    interfaceHiddenByMenu = hide;
    // Where the visit holds its interface hidden itself, the button only takes back what it had hidden.
    if (interfaceShownByIsland)
        UpdateUIVisibility(true);
}

void PotVisitScene::RefreshHideUIMenu()
{
    const Ref<PotHideUIMenu> menu = hideUIMenu.Lock();
    if (!menu)
        return;
    using enum PotHideUIMenu::Availability;
    // The visit's own hiding comes first: the menu is Taken then, even while the creatures cannot
    // be operated. Otherwise Operable at false gives Busy, and with no creature controller the
    // menu is Usable.
    if (!interfaceShownByIsland)
        menu->SetAvailability(Taken);
    else
        menu->SetAvailability(creatureController && !creatureController->Operable().Value() ? Busy : Usable);
}

} // namespace Verant::Pomlet
