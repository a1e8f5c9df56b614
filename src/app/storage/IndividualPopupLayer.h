#pragma once

#include "app/core/layer/ScalePopupLayer.h"

#include <memory>

namespace Engine {
class Text;
}

namespace master {
class ClientPomletMaster;
}

namespace pomlet {
class ReceivablePomletInfo;
}

namespace Verant::Pomlet {

class Q7Button;
class Q7Image;

/// Asks whether to take in the chosen individual. OK leaves it open; the handler removes it when the call is over.
class IndividualPopupLayer final : public ScalePopupLayer {
public:
    void Setup(Ref<const ::master::ClientPomletMaster> species, ::pomlet::ReceivablePomletInfo info,
               Callback<void(::pomlet::ReceivablePomletInfo)> onOk, Callback<> onClose);
    /// Forgets the close action, so that a later close runs nothing.
    void RemoveOnClose() { onClose = {}; }

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    Ref<Q7Button> closeButton;
    Ref<Q7Button> okButton;
    Ref<Q7Button> cancelButton;
    Ref<Q7Image> thumbnail;
    Ref<Text> nameText;
    Ref<Text> birthdayText;

    std::shared_ptr<::pomlet::ReceivablePomletInfo> info;
    Callback<void(::pomlet::ReceivablePomletInfo)> onOk;
    Callback<> onClose;
};

/// Greets a creature that has just been taken in. From storage it closes only through OK, whose action closes it;
/// from a ticket it may also be closed or cancelled.
class ReceivePomletPopupLayer final : public ScalePopupLayer {
public:
    void Setup(Ref<const ::master::ClientPomletMaster> species, Callback<> onOk, bool fromTicket);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;

private:
    void CloseOrOk();
    void Ok();

    Ref<Q7Button> closeButton;
    Ref<Q7Button> okButton;
    Ref<Q7Button> cancelButton;
    Ref<Q7Image> thumbnail;
    Ref<Text> messageText;

    Callback<> onOk;
    bool fromTicket = false;
};

} // namespace Verant::Pomlet
