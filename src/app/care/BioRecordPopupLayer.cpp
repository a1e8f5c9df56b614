/*
 * Shows a question and runs the given action on OK, while cancel and close just shut the popup;
 * Setup supplies the text and the action that the OK tap uses.
 */
#include "app/care/BioRecordPopupLayer.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(BioRecordPopupLayer);

void BioRecordPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(message, closeButton, okButton, cancelButton);
}

void BioRecordPopupLayer::Setup(const std::string& text, Callback<> onOk)
{
    message->SetText(text);
    onOkButtonTapped = std::move(onOk);
}

Task<> BioRecordPopupLayer::OnOpen()
{
    closeButton->SetOnClick(this, [this] { Close(); });
    cancelButton->SetOnClick(this, [this] { Close(); });
    okButton->SetOnClick(this, [this] {
        // The action is taken out of the field first, so the popup no longer holds it or its
        // captures once this tap ends.
        const Callback<> action = std::exchange(onOkButtonTapped, {});
        action();
        Close();
    });
    co_await AbstractSubLayer::OnOpen();
}

} // namespace Verant::Pomlet
