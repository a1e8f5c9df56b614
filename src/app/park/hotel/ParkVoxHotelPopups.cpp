/*
 * Opens and wires the hotel's smaller popups: terms, front desk notices, check-out messages and
 * the question asked before leaving a choice. Most follow one path: a static `Open` adds the layer
 * through `OpenWith`, which stores the hotel's services in it, and only then are texts and buttons
 * set, since these use the services. A popup that could not be added comes back as null and is
 * left unwired. The expired check-out notice goes its own way, taking the layer and sound handlers
 * directly.
 */
#include "app/park/hotel/ParkVoxHotelPopups.h"

#include "app/core/ExternalUrl.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/park/hotel/ParkVoxHotelSelectPopupLayer.h"
#include "app/park/hotel/ParkVoxHotelServiceHandler.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/OthersText.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "master/setting_master.pb.h"

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ParkVoxHotelTermsOfServicePopupLayer);
REGISTER_COMPONENT(ParkVoxHotelNotAvailablePopupLayer);
REGISTER_COMPONENT(ParkVoxHotelDescriptionPopupLayer);
REGISTER_COMPONENT(ParkVoxHotelCheckOutPopupLayer);
REGISTER_COMPONENT(ParkVoxHotelCheckOutExpiredPopupLayer);

namespace {

std::string HomName(ParkVoxHotelServiceHandler& handlers)
{
    return OthersText(handlers.UserModel().Account().HomName().Value());
}

// Room capacity and price are both read from this record, so the terms quote the same
// `max_pomlet_per_room` that the creature choice uses as its limit.
const ::master::VoxHotelSetting& Setting(ParkVoxHotelServiceHandler& handlers)
{
    return handlers.Master().Setting().VoxHotelSetting();
}

} // namespace

// The services are taken by value because they must survive the wait for the layer. They are
// stored only after the layer has been added, so code that runs while it is being added cannot use
// `handlers` yet. `OpenWith` narrows the result to the wanted class.
Task<Ref<AbstractSubLayer>> ParkVoxHotelPopupLayer::OpenHolding(Ref<ParkVoxHotelServiceHandler> services,
                                                                SubLayerType type)
{
    const auto popup = co_await services->LayerHandler().AddLayerAsync<ParkVoxHotelPopupLayer>(LayerType::Middle, type);
    if (popup)
        popup->handlers = std::move(services);
    co_return popup;
}

// Returns at once; the question appears later, and its answer arrives only through `onCancel`.
void ParkVoxHotelPopupLayer::OpenCheckInConfirmClose(Callback<> onCancel)
{
    OpenCheckInConfirmCloseAsync(std::move(onCancel)).Forget();
}

Task<> ParkVoxHotelPopupLayer::OpenCheckInConfirmCloseAsync(Callback<> onCancel)
{
    const Ref<PopupLayer> popup = co_await handlers->LayerHandler().AddPopupLayer(LayerType::Middle);
    // The wording depends on the state at the time the question has opened: unsaved changes for a
    // running stay, giving up the check-in otherwise. A missing detail gives the check-in wording.
    const bool staying = handlers->GetHotelDetail() && handlers->GetHotelDetail()->CheckedIn;
    const std::string message =
        staying
            ? Localize("変更を保存せずに終了しますか？")
            : Localize("チェックイン手続きをやめて<br>フロントに戻られますか？<size=24><br><br>チェックイン後サービスメ"
                       "ニューから<br>いつでも変更可能です。");
    // `onCancel` is captured by copy because this coroutine ends before the member answers. The
    // callback is bound to the question popup, and an empty `onCancel` makes yes do nothing
    // further.
    popup->SetupSelect({}, message, Localize("はい"), Localize("いいえ"), {popup, [onCancel](bool yes) {
                                                                               if (yes && onCancel)
                                                                                   onCancel();
                                                                           }});
}

Task<Ref<ParkVoxHotelTermsOfServicePopupLayer>>
ParkVoxHotelTermsOfServicePopupLayer::Open(Ref<ParkVoxHotelServiceHandler> handlers)
{
    // `handlers` is moved away here, so from this point the services are reached only through the
    // popup's own member, as `Init` does.
    const auto popup = co_await OpenWith<ParkVoxHotelTermsOfServicePopupLayer>(
        std::move(handlers), SubLayerType::ParkVoxHotelTermsOfServicePopupLayer);
    if (popup)
        popup->Init();
    co_return popup;
}

void ParkVoxHotelTermsOfServicePopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(applyButton, helpButton, closeButton, infoNameText, infoLimitText, priceText, serviceText);
}

void ParkVoxHotelTermsOfServicePopupLayer::Init()
{
    applyButton->SetOnClick(this, [this] { OnClickApply().Forget(); });
    helpButton->SetOnClick(this, [this] { handlers->OpenHelp(ExternalUrlPage::HotelFrontHelp); });
    closeButton->SetOnClick(this, [this] { Close(); });
    const std::string name = HomName(*handlers);
    infoNameText->SetText(Localize("{0}さま、", name));
    // The placeholders count from zero in argument order: with the name A and a capacity of 3, {0}
    // becomes A and {1} becomes 3.
    infoLimitText->SetText(Localize("{0}さまの<br>大切なポムレットを最大{1}匹、<br>何日でもお預かりいたします。", name,
                                    Setting(*handlers).max_pomlet_per_room()));
    priceText->SetText(
        Localize("どれだけお過ごしいただいても滞在日数に関わらず、<br>お部屋代{0}ddでご利用いただけます。",
                 FormatGrouped(Setting(*handlers).check_in_dd())));
    serviceText->SetText(Localize("宿泊中の{0}さまの", name));
}

Task<> ParkVoxHotelTermsOfServicePopupLayer::OnClickApply()
{
    Close();
    co_await ParkVoxHotelSelectPopupLayer::Open(handlers, ParkVoxHotelSelectPopupLayer::Kind::Room);
}

Task<Ref<ParkVoxHotelNotAvailablePopupLayer>>
ParkVoxHotelNotAvailablePopupLayer::Open(Ref<ParkVoxHotelServiceHandler> handlers)
{
    // Passed as a copy, not moved, since the name and the price below are still read from
    // `handlers`.
    const auto popup = co_await OpenWith<ParkVoxHotelNotAvailablePopupLayer>(
        handlers, SubLayerType::ParkVoxHotelNotAvailablePopupLayer);
    if (!popup)
        co_return nullptr;
    popup->WireButtons();
    popup->infoText->SetText(Localize("{0}さまの", HomName(*handlers)));
    popup->priceText->SetText(Localize("お部屋代：{0}dd（いつまでも）", Setting(*handlers).check_in_dd()));
    co_return popup;
}

// `ParkVoxHotelDescriptionPopupLayer` inherits this as it stands. A notice with fields of its own
// has to call it from its override, or the three buttons are left out of the description.
void ParkVoxHotelFrontNoticeLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(applyButton, helpButton, closeButton);
}

// The buttons are private to this base, so a derived notice can set them up only through this
// call. Each `Open` has to make it after the layer exists; the help button looks up the services
// when it is tapped, not here.
void ParkVoxHotelFrontNoticeLayer::WireButtons()
{
    applyButton->SetOnClick(this, [this] { Close(); });
    closeButton->SetOnClick(this, [this] { Close(); });
    helpButton->SetOnClick(this, [this] { Handlers().OpenHelp(ExternalUrlPage::HotelFrontHelp); });
}

// Goes through the notice base and not straight to `AbstractSubLayer`, so that the shared buttons
// are described along with the two texts.
void ParkVoxHotelNotAvailablePopupLayer::Describe(Fields& fields)
{
    ParkVoxHotelFrontNoticeLayer::Describe(fields);
    FIELDS(infoText, priceText);
}

Task<Ref<ParkVoxHotelDescriptionPopupLayer>>
ParkVoxHotelDescriptionPopupLayer::Open(Ref<ParkVoxHotelServiceHandler> handlers)
{
    // This popup sets no texts, so wiring the shared buttons is all that remains once it is open.
    const auto popup =
        co_await OpenWith<ParkVoxHotelDescriptionPopupLayer>(handlers, SubLayerType::ParkVoxHotelDescriptionPopupLayer);
    if (!popup)
        co_return nullptr;
    popup->WireButtons();
    co_return popup;
}

Task<Ref<ParkVoxHotelCheckOutPopupLayer>> ParkVoxHotelCheckOutPopupLayer::Open(Ref<ParkVoxHotelServiceHandler> handlers)
{
    const auto popup =
        co_await OpenWith<ParkVoxHotelCheckOutPopupLayer>(handlers, SubLayerType::ParkVoxHotelCheckOutPopupLayer);
    if (!popup)
        co_return nullptr;
    // Inside the lambda `popup` is a plain pointer that hides the outer `Ref` of the same name, so
    // the button's callback does not hold a `Ref` to the popup that contains the button.
    popup->applyButton->SetOnClick(popup.Get(), [popup = popup.Get()] {
        popup->Close();
        popup->Handlers().MoveHotelFront();
    });
    // Played only once the popup is open and wired; a failed opening returns earlier and stays
    // silent.
    handlers->SoundHandler().PlaySystemSe(SeType::HotelSignStamp);
    co_return popup;
}

void ParkVoxHotelCheckOutPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(applyButton);
}

// Needs no `ParkVoxHotelServiceHandler`, so it can be shown where the hotel's services are not at
// hand. What happens after closing is left to the caller through `onClose`.
Task<Ref<ParkVoxHotelCheckOutExpiredPopupLayer>>
ParkVoxHotelCheckOutExpiredPopupLayer::Open(Ref<ILayerHandler> layers, Ref<ISoundHandler> sound, Callback<> onClose)
{
    const auto popup = co_await layers->AddLayerAsync<ParkVoxHotelCheckOutExpiredPopupLayer>(
        LayerType::Middle, SubLayerType::ParkVoxHotelCheckOutExpiredPopupLayer);
    if (!popup)
        co_return nullptr;
    // Kept in the popup because the button is tapped long after this coroutine has finished.
    popup->onClose = std::move(onClose);
    popup->applyButton->SetOnClick(popup.Get(), [popup = popup.Get()] {
        popup->Close();
        // `onClose` may be empty, in which case the button just closes the popup. Otherwise it
        // runs after `Close` has been called.
        if (popup->onClose)
            popup->onClose();
    });
    sound->PlaySystemSe(SeType::HotelSignStamp);
    co_return popup;
}

void ParkVoxHotelCheckOutExpiredPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(applyButton);
}

} // namespace Verant::Pomlet::Park
