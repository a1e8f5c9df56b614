/*
 * Runs two popups, one that confirms the chosen individual and one that announces its arrival.
 * Both keep the caller's actions from `Setup` and wire their buttons in `OnOpen` after the base
 * opening. The first runs its close action from `OnClose`, while the second lets `fromTicket`
 * decide whether closing counts as OK.
 */
#include "app/storage/IndividualPopupLayer.h"

#include "app/localization/LocalizeManager.h"
#include "app/storage/IndividualListLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "master/pomlet_master.pb.h"
#include "pomlet/storage.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(IndividualPopupLayer);
REGISTER_COMPONENT(ReceivePomletPopupLayer);

void IndividualPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, okButton, cancelButton, thumbnail, nameText, birthdayText);
}

void IndividualPopupLayer::Setup(Ref<const ::master::ClientPomletMaster> species, ::pomlet::ReceivablePomletInfo given,
                                 Callback<void(::pomlet::ReceivablePomletInfo)> ok, Callback<> close)
{
    info = std::make_shared<::pomlet::ReceivablePomletInfo>(std::move(given));
    onOk = std::move(ok);
    onClose = std::move(close);
    nameText->SetText(species ? species->name() : std::string());
    birthdayText->SetText(BirthLabel(info->birth_time()));
    // The picture comes from the individual's own id, so it is requested even when `species` is
    // null and the name is left blank.
    thumbnail->SetPomletThumbnailAsync(info->pomlet_id(), false, IconSize::S);
}

Task<> IndividualPopupLayer::OnOpen()
{
    co_await AbstractSubLayer::OnOpen();
    okButton->OnClick(this, [this] {
        if (info && onOk)
            onOk(*info);
    });
    closeButton->OnClick(this, [this] { Close(); });
    cancelButton->OnClick(this, [this] { Close(); });
}

Task<> IndividualPopupLayer::OnClose(CloseMode mode)
{
    // Taken first: the action may open the list again, and a second close must not run it twice.
    const Callback<> close = std::move(onClose);
    // Cleared explicitly, so that emptiness does not depend on what a move leaves behind.
    onClose = {};
    if (close)
        close();
    // The base closing comes last, so the caller's action does not wait for it.
    co_await AbstractSubLayer::OnClose(mode);
}

void ReceivePomletPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, okButton, cancelButton, thumbnail, messageText);
}

void ReceivePomletPopupLayer::Setup(Ref<const ::master::ClientPomletMaster> species, Callback<> ok, bool ticket)
{
    onOk = std::move(ok);
    fromTicket = ticket;
    messageText->SetText(Localize("{0}を迎え入れました", species ? species->name() : std::string()));
    // Without a species the message gets an empty name and the thumbnail is left as it was.
    if (species)
        thumbnail->SetPomletThumbnailAsync(species->pomlet_id(), false, IconSize::S);
    cancelButton->GetNode().SetActive(fromTicket);
}

void ReceivePomletPopupLayer::CloseOrOk()
{
    // From a ticket, the close button and the back action leave `onOk` unrun. From storage both
    // act as OK, whose action is what closes the popup.
    if (fromTicket)
        Close();
    else
        Ok();
}

void ReceivePomletPopupLayer::Ok()
{
    // The welcome is answered once, however many ways the player taps at it.
    if (const Callback<> ok = std::exchange(onOk, {}))
        ok();
}

Task<> ReceivePomletPopupLayer::OnOpen()
{
    co_await AbstractSubLayer::OnOpen();
    okButton->OnClick(this, [this] { Ok(); });
    closeButton->OnClick(this, [this] { CloseOrOk(); });
    cancelButton->OnClick(this, [this] { Close(); });
}

void ReceivePomletPopupLayer::OnBack(BackReason)
{
    CloseOrOk();
}

} // namespace Verant::Pomlet
