/*
 * Runs the last step of a hotel check-in, the view of a stay in progress, the check-out and the
 * greeting after a check-in. The details popup decides once, when it opens, whether it shows a
 * stay or a check-in still to be confirmed, and nearly everything it displays follows from that.
 * The server calls go through the hotel detail that the service handler holds; success leads on to
 * the next popup. Before a check-in the popup also brings in a currency header of its own and
 * pauses the park's, and closing it undoes both.
 */
#include "app/park/hotel/ParkVoxHotelContractPopups.h"

#include "app/core/ExternalUrl.h"
#include "app/core/TimeUtility.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/gpshop/VereraConvertHandler.h"
#include "app/gpshop/ZevozuzShopHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/park/hotel/ParkVoxHotelPomletList.h"
#include "app/park/hotel/ParkVoxHotelServiceHandler.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/OthersText.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabs.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "master/setting_master.pb.h"

#include <cmath>

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ParkVoxHotelConfirmContractDetailsPopupLayer);
REGISTER_COMPONENT(ParkVoxHotelCheckInPopupLayer);

// Both parts are cut toward zero, not rounded. A span of 53.5 hours is 2.23 days, which gives 2
// days; 53.5 - 48 leaves 5.5, which gives 5 hours.
std::pair<std::int64_t, std::int64_t> ParkVoxHotelConfirmContractDetailsPopupLayer::ElapsedDaysAndHours(TimeSpan span)
{
    const auto days = static_cast<std::int64_t>(std::trunc(span.TotalDays()));
    const auto hours = static_cast<std::int64_t>(std::trunc(span.TotalHours() - 24.0 * static_cast<double>(days)));
    return {days, hours};
}

Task<Ref<ParkVoxHotelConfirmContractDetailsPopupLayer>>
ParkVoxHotelConfirmContractDetailsPopupLayer::Open(Ref<ParkVoxHotelServiceHandler> handlers)
{
    const auto popup = co_await OpenWith<ParkVoxHotelConfirmContractDetailsPopupLayer>(
        handlers, SubLayerType::ParkVoxHotelConfirmContractDetailsPopupLayer);
    if (!popup)
        co_return nullptr;
    // Init reads the handlers and the bound fields, so it runs on the finished popup and not
    // during its creation.
    popup->Init();
    co_return popup;
}

void ParkVoxHotelConfirmContractDetailsPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(roomInButton, checkOutButton, checkInButton, checkInButtonPriceText, disableCheckInButton,
           disableCheckInButtonPriceText, balloonMessageObject, helpButton, closeButton, titleText, thumbnailImage,
           roomNoText, roomNameText, roomDescriptionText, dotLineObject, infoTextParentObject, elapsedDateText,
           foodNameText, foodBgmText, messageText, pomletListController);
}

void ParkVoxHotelConfirmContractDetailsPopupLayer::Init()
{
    const Ref<ParkVoxHotelDetail> detail = handlers->GetHotelDetail();
    // Without a detail the popup counts as a check-in. The mode is not set again afterwards, so
    // the buttons and OnClose can rely on it.
    usageMode = detail && detail->CheckedIn;
    roomInButton->SetOnClick(this, [this] {
        // Membership can lapse during a stay, so it is looked up at the press and not when the
        // popup opens. A lapsed member gets the notice, and this popup stays open.
        if (!handlers->UserModel().Account().IsVoxMember().Value()) {
            handlers->OpenExpiredVoxPopup();
            return;
        }
        Close();
        handlers->MoveHotelRoom(true);
    });
    checkOutButton->SetOnClick(this, [this] { OnClickCheckOut().Forget(); });
    checkInButton->SetOnClick(this, [this] { OnClickCheckIn().Forget(); });
    disableCheckInButton->SetOnClick(this, [this] {
        // Switched off first, because activating a balloon that is already up would change
        // nothing; this way another press shows it afresh.
        balloonMessageObject->SetActive(false);
        balloonMessageObject->SetActive(true);
    });
    helpButton->SetOnClick(this, [this] { handlers->OpenHelp(ExternalUrlPage::HotelFrontHelp); });
    closeButton->SetOnClick(this, [this] {
        // During a stay there is nothing to lose and the popup closes at once. Before a check-in
        // the player is asked first, and the popup closes from the callback of that question.
        if (usageMode)
            Close();
        else
            OpenCheckInConfirmClose({this, [this] { Close(); }});
    });

    const ParkVoxHotelCheckInInfo& info = handlers->GetCheckInInfo();
    // The detail is dereferenced in usage mode alone, where it is known not to be null. A stay
    // shows the room the server reported, a check-in the room chosen so far.
    const std::optional<ParkVoxHotelRoomItemData> room = usageMode ? detail->SelectRoomItemData : info.RoomData;
    titleText->SetText(usageMode ? Localize("ご利用状況") : Localize("お預かり確認"));
    // With no room the picture and the room's texts are left untouched.
    if (room) {
        thumbnailImage->SetTextureAsync(room->Thumbnail);
        // A limited room goes by a fixed title and its number is not shown.
        roomNoText->SetText(room->IsLimit ? std::string("SPECIAL ROOM") : Format("ROOM No.{0}", room->RoomNo));
        roomNameText->SetText(room->RoomName);
        roomDescriptionText->SetText(room->RoomDiscription);
    }
    dotLineObject->SetActive(usageMode);
    infoTextParentObject->SetActive(usageMode);
    roomInButton->GetNode().SetActive(usageMode);
    checkOutButton->GetNode().SetActive(usageMode);
    roomDescriptionText->GetNode().SetActive(!usageMode);
    UpdateCheckInButton();
    const auto& setting = handlers->Master().Setting().VoxHotelSetting();
    if (usageMode) {
        const auto [days, hours] = ElapsedDaysAndHours(TimeUtility::CurrentUtc() - detail->CheckInDateTime);
        elapsedDateText->SetText(Localize("{0}日{1}時間", days, hours));
        // Food and music are optional in a stay; the text for "none" stands in for whichever is
        // absent.
        foodNameText->SetText(detail->SelectFoodItemData ? detail->SelectFoodItemData->FoodName : Localize("なし"));
        foodBgmText->SetText(detail->SelectBgmItemData ? detail->SelectBgmItemData->BgmName : Localize("なし"));
        messageText->SetText(Localize("ゲストルーム内のサービスメニューから各種変更可能です"));
    } else {
        // The same setting that UpdateCheckInButton compares with the wallet, so the price shown
        // is the price tested. Both twins get it, as either may be showing.
        const std::string price = std::to_string(setting.check_in_dd());
        checkInButtonPriceText->SetText(price);
        disableCheckInButtonPriceText->SetText(price);
        messageText->SetText(Localize("チェックイン後サービスメニューから各種変更可能です"));
    }
    // The creatures come from the same source as the room above: the running stay, or the
    // selection still to be checked in.
    pomletListController->Init(usageMode ? *detail->SelectPomletItemData() : info.SelectPomletData, {},
                               setting.max_pomlet_per_room(), true, usageMode);
    if (!usageMode) {
        // Not awaited: the popup is usable while the currency header is still being fetched.
        ShowContentsHeader().Forget();
        // The park's header stops following the wallet meanwhile; it goes on once the popup has gone.
        if (const Ref<GlobalHeader> park = handlers->GetGlobalHeader()) {
            park->Pause();
            // Remembered so that OnClose resumes the very header that was paused here.
            pausedHeader = park;
        }
    }
}

Task<> ParkVoxHotelConfirmContractDetailsPopupLayer::ShowContentsHeader()
{
    // Taken before the wait, since the popup may be closed and destroyed while the header is on
    // its way.
    const Weak<ParkVoxHotelConfirmContractDetailsPopupLayer> self = this;
    const Ref<GlobalHeader> header = co_await handlers->LayerHandler().GetContentsHeaderAsync();
    if (!header)
        co_return;
    // If the popup has gone, its OnClose found no header to close, so the one that arrives late is
    // closed here and would otherwise stay on screen. Lock comes first, so that IsDestroyed is
    // asked of a living object.
    if (!self.Lock() || IsDestroyed()) {
        header->Close(CloseMode::Force);
        co_return;
    }
    globalHeader = header;
    // Both are kept as members because the button callbacks below use them long after this
    // coroutine has ended.
    zevozuzShopHandler = Make<ZevozuzShopHandler>(handlers->AppHandlers(), handlers->SoundHandler());
    vereraConvertHandler = Make<VereraConvertHandler>(handlers->AppHandlers());
    header->ShowHeader(true, false);
    header->SetCurrencyTabPositionUp();
    header->ShowTab(GlobalHeader::SHOWTYPE::ZevozuzAndVerera);
    header->VereraTab().ShowButton(true);
    header->UpdateVerEraButtonAction({this, [this](HeaderTabType) {
                                          // A conversion can raise the balance past the price, so
                                          // the button is chosen again when it reports back; the
                                          // disabled twin can then give way to the real one
                                          // without reopening the popup.
                                          vereraConvertHandler->OpenVereraConvert(
                                              {this, [this] { UpdateCheckInButton(); }});
                                      }});
    header->ZevozuzTab().ShowButton(true);
    header->UpdateZevozuzButtonAction({this, [this](HeaderTabType type) {
                                           // Other tab types that reach this action are ignored.
                                           if (type == HeaderTabType::Veriduz)
                                               zevozuzShopHandler->OpenShopFront();
                                       }});
}

// The popup's own header goes before the park's resumes, and the base class closes last. Both
// references are empty during a stay, and are cleared here so that a second call finds nothing to
// do. A header that is still being fetched is left to ShowContentsHeader.
Task<> ParkVoxHotelConfirmContractDetailsPopupLayer::OnClose(CloseMode mode)
{
    if (const Ref<GlobalHeader> header = globalHeader.Lock())
        header->Close(CloseMode::Force);
    globalHeader = nullptr;
    if (const Ref<GlobalHeader> park = pausedHeader.Lock())
        park->Resume();
    pausedHeader = nullptr;
    co_await ParkVoxHotelPopupLayer::OnClose(mode);
}

// Called from Init and again after a conversion, so it sets each node outright and does not depend
// on what was showing before.
void ParkVoxHotelConfirmContractDetailsPopupLayer::UpdateCheckInButton()
{
    if (const Ref<Node> place = checkInButton->GetNode().Parent())
        place->SetActive(!usageMode);
    // A stay has nothing to pay: both twins and the balloon go, and the wallet is not looked at.
    if (usageMode) {
        checkInButton->GetNode().SetActive(false);
        disableCheckInButton->GetNode().SetActive(false);
        balloonMessageObject->SetActive(false);
        return;
    }
    // A balance equal to the price is enough: at a price of 100, a wallet of 100 shows the
    // check-in button and one of 99 its disabled twin.
    const bool enough = handlers->UserModel().Wallet().TotalVerera().Value() >=
                        handlers->Master().Setting().VoxHotelSetting().check_in_dd();
    checkInButton->GetNode().SetActive(enough);
    disableCheckInButton->GetNode().SetActive(!enough);
    balloonMessageObject->SetActive(false);
}

Task<> ParkVoxHotelConfirmContractDetailsPopupLayer::OnClickCheckIn()
{
    // A second press while the request is under way is dropped, so that one check-in is not sent
    // twice.
    if (busy)
        co_return;
    const auto holding = RaiseFlag(busy);
    // A reference of its own, because the services are still needed after Close, when the popup
    // and its member may be gone.
    const Ref<ParkVoxHotelServiceHandler> services = handlers;
    const bool checkedIn = co_await services->GetHotelDetail()->CheckInAndUpdateRoom(services->GetCheckInInfo());
    // The popup closes whether or not the check-in succeeded; the greeting follows success alone.
    Close();
    if (checkedIn)
        co_await ParkVoxHotelCheckInPopupLayer::Open(services);
}

Task<> ParkVoxHotelConfirmContractDetailsPopupLayer::OnClickCheckOut()
{
    const Ref<PopupLayer> popup = co_await handlers->LayerHandler().AddPopupLayer(LayerType::Middle);
    popup->SetupSelect({}, Localize("すべてのポムレットをお手元に戻し<br>チェックアウトしますか？"), Localize("はい"),
                       Localize("いいえ"), {this, [this](bool yes) {
                                                // A "no" does nothing, and the details stay open. A
                                                // "yes" passes on the services and a weak reference
                                                // to this popup, so the static coroutine does not
                                                // depend on the popup's survival.
                                                if (yes)
                                                    CheckOutAndTell(handlers, this).Forget();
                                            }});
}

Task<> ParkVoxHotelConfirmContractDetailsPopupLayer::CheckOutAndTell(Ref<ParkVoxHotelServiceHandler> handlers,
                                                                     Weak<AbstractSubLayer> asking)
{
    // On failure the asking popup is left open, so the player can try again.
    if (!co_await handlers->GetHotelDetail()->CheckOut())
        co_return;
    // The asking popup may have closed during the request; the farewell opens either way.
    if (const auto popup = asking.Lock())
        popup->Close();
    co_await ParkVoxHotelCheckOutPopupLayer::Open(handlers);
}

Task<Ref<ParkVoxHotelCheckInPopupLayer>> ParkVoxHotelCheckInPopupLayer::Open(Ref<ParkVoxHotelServiceHandler> handlers)
{
    const auto popup =
        co_await OpenWith<ParkVoxHotelCheckInPopupLayer>(handlers, SubLayerType::ParkVoxHotelCheckInPopupLayer);
    if (!popup)
        co_return nullptr;
    // The callbacks hold a plain pointer, since a Ref kept in the popup's own buttons would make
    // the popup own itself.
    popup->applyButton->SetOnClick(popup.Get(), [popup = popup.Get()] { popup->OnApply().Forget(); });
    // Closing leads to the same question as applying, because the player has to go on to either
    // the guest room or the plaza.
    popup->closeButton->SetOnClick(popup.Get(), [popup = popup.Get()] { popup->OnApply().Forget(); });
    popup->helpButton->SetOnClick(
        popup.Get(), [popup = popup.Get()] { popup->Handlers().OpenHelp(ExternalUrlPage::HotelFrontHelp); });
    // The selection is read from the check-in information, so that must still be filled in when
    // this opens.
    const PomletItemDataList& chosen = handlers->GetCheckInInfo().SelectPomletData;
    const std::string first = chosen.empty() ? std::string() : OthersText(chosen.front()->PomletName());
    // One name stands for the whole group: with three creatures the first is named and the plural
    // wording is used, with one the singular.
    popup->messageText->SetText(chosen.size() >= 2
                                    ? Localize("「{0}」ちゃんたちを<br>大切にお預かりいたしますね。", first)
                                    : Localize("「{0}」ちゃんを<br>大切にお預かりいたしますね。", first));
    popup->pomletListController->Init(chosen, {}, handlers->Master().Setting().VoxHotelSetting().max_pomlet_per_room(),
                                      false, false);
    handlers->SoundHandler().PlaySystemSe(SeType::HotelSignStamp);
    co_return popup;
}

void ParkVoxHotelCheckInPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(applyButton, helpButton, closeButton, messageText, pomletListController);
}

Task<> ParkVoxHotelCheckInPopupLayer::OnApply()
{
    const Ref<PopupLayer> popup = co_await handlers->LayerHandler().AddPopupLayer(LayerType::Middle);
    // Captured by the answer's callback, as the move to the next place comes after Close and must
    // not go through this popup's member.
    const Ref<ParkVoxHotelServiceHandler> services = handlers;
    popup->SetupSelect({}, Localize("ゲストルームのポムレットの<br>様子をのぞきますか？"), Localize("はい"),
                       Localize("正面広場へ"), {this, [this, services](bool yes) {
                                                    Close();
                                                    if (yes)
                                                        services->MoveHotelRoom(true);
                                                    else
                                                        services->MoveHotelFront();
                                                }});
}

} // namespace Verant::Pomlet::Park
