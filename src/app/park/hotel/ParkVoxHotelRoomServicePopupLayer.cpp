/*
 * Shows the summary of the current hotel stay and routes its buttons to the lists that change it,
 * to the help page and to check-out. Open creates the popup and runs Init, which binds the buttons
 * and then draws through UpdateUI. The popup keeps no copy of the stay: each draw reads the detail
 * from the shared handlers, so a change made elsewhere appears once UpdateUI runs again. The music
 * list calls it for that purpose.
 */
#include "app/park/hotel/ParkVoxHotelRoomServicePopupLayer.h"

#include "app/core/ExternalUrl.h"
#include "app/core/TimeUtility.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/park/hotel/ParkVoxHotelContractPopups.h"
#include "app/park/hotel/ParkVoxHotelPomletSelectPopupLayer.h"
#include "app/park/hotel/ParkVoxHotelSelectPopupLayer.h"
#include "app/park/hotel/ParkVoxHotelServiceHandler.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "master/setting_master.pb.h"

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ParkVoxHotelRoomServicePopupLayer);

using Kind = ParkVoxHotelSelectPopupLayer::Kind;

Task<Ref<ParkVoxHotelRoomServicePopupLayer>>
ParkVoxHotelRoomServicePopupLayer::Open(Ref<ParkVoxHotelServiceHandler> handlers)
{
    const auto popup =
        co_await OpenWith<ParkVoxHotelRoomServicePopupLayer>(handlers, SubLayerType::ParkVoxHotelRoomServicePopupLayer);
    // Init touches the bound widgets and the handlers, so it runs only on a popup that was really
    // created; otherwise the caller gets null.
    if (!popup)
        co_return nullptr;
    popup->Init();
    co_return popup;
}

void ParkVoxHotelRoomServicePopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(helpButton, closeButton, roomChangeButton, pomletChangeButton, foodChangeButton, bgmChangeButton,
           checkOutButton, thumbnailImage, roomNoText, roomNameText, elapsedDateText, pomletCountText, foodNameText,
           bgmNameText);
}

void ParkVoxHotelRoomServicePopupLayer::OnBack(BackReason)
{
    Close();
}

void ParkVoxHotelRoomServicePopupLayer::Init()
{
    helpButton->SetOnClick(this, [this] { handlers->OpenHelp(ExternalUrlPage::HotelRoomHelp); });
    closeButton->SetOnClick(this, [this] { Close(); });
    roomChangeButton->SetOnClick(this, [this] { ParkVoxHotelSelectPopupLayer::Open(handlers, Kind::Room).Forget(); });
    pomletChangeButton->SetOnClick(this, [this] { ParkVoxHotelPomletSelectPopupLayer::Open(handlers).Forget(); });
    foodChangeButton->SetOnClick(this, [this] { ParkVoxHotelSelectPopupLayer::Open(handlers, Kind::Food).Forget(); });
    // The music list gets a weak reference to this menu, because a music change leaves the menu in
    // place and has to redraw it. The room and food lists get none: after a change they call
    // MoveHotelRoom instead.
    bgmChangeButton->SetOnClick(this, [this] {
        ParkVoxHotelSelectPopupLayer::Open(handlers, Kind::Bgm, Weak<ParkVoxHotelRoomServicePopupLayer>(this)).Forget();
    });
    checkOutButton->SetOnClick(this, [this] { OnClickCheckOut().Forget(); });
    UpdateUI();
}

void ParkVoxHotelRoomServicePopupLayer::UpdateUI()
{
    // Without a stay there is nothing to summarise, so the texts keep whatever they held.
    const Ref<ParkVoxHotelDetail> detail = handlers->GetHotelDetail();
    if (!detail)
        return;
    // A limited room shows a fixed label in place of its number; an ordinary room with RoomNo 2
    // reads "ROOM No.2".
    if (const auto& room = detail->SelectRoomItemData) {
        thumbnailImage->SetTextureAsync(room->Thumbnail);
        roomNoText->SetText(room->IsLimit ? std::string("SPECIAL ROOM") : Format("ROOM No.{0}", room->RoomNo));
        roomNameText->SetText(room->RoomName);
    }
    // Elapsed time is worked out at the moment of drawing and does not tick on while the menu
    // stays open.
    const auto [days, hours] = ParkVoxHotelConfirmContractDetailsPopupLayer::ElapsedDaysAndHours(
        TimeUtility::CurrentUtc() - detail->CheckInDateTime);
    elapsedDateText->SetText(Localize("{0}日{1}時間", days, hours));
    // Shows chosen creatures against the per-room maximum from the settings: two ids with a
    // maximum of 3 give "2/3".
    pomletCountText->SetText(Format("{0}/{1}", detail->SelectPomletIds().size(),
                                    handlers->Master().Setting().VoxHotelSetting().max_pomlet_per_room()));
    // A stay without food or music says so.
    foodNameText->SetText(detail->SelectFoodItemData ? detail->SelectFoodItemData->FoodName : Localize("なし"));
    bgmNameText->SetText(detail->SelectBgmItemData ? detail->SelectBgmItemData->BgmName : Localize("なし"));
}

// Only asks the question; this coroutine ends once the dialog is set up. The check-out itself
// starts from the dialog's callback on yes, and no leaves the stay untouched.
Task<> ParkVoxHotelRoomServicePopupLayer::OnClickCheckOut()
{
    const Ref<PopupLayer> popup = co_await handlers->LayerHandler().AddPopupLayer(LayerType::Middle);
    popup->SetupSelect({}, Localize("すべてのポムレットをお手元に戻し<br>チェックアウトしますか？"), Localize("はい"),
                       Localize("いいえ"),
                       {this, [this](bool yes) {
                            if (yes)
                                ParkVoxHotelConfirmContractDetailsPopupLayer::CheckOutAndTell(handlers, this).Forget();
                        }});
}

} // namespace Verant::Pomlet::Park
