/*
 * Wires two small dialogs whose answer buttons run a callback and then close the layer, dropping
 * taps that come after closing has begun. In the first, Setup stores the callback and OnOpen
 * connects the button that later takes it. In the second, Setup connects both answer buttons
 * itself, and OnOpen adds a close button that reports to no callback.
 */
#include "app/ui/popup/IgnoreBackPopupLayer.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(IgnoreBackPopupLayer);
REGISTER_COMPONENT(PomletConfirmLayer);

void IgnoreBackPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(message, okLabel, okButton);
}

void IgnoreBackPopupLayer::Setup(const std::string& messageText, const std::string& okText, Callback<> onOkCallback)
{
    message->SetText(messageText);
    // An empty `okText` keeps the caption that the label already has.
    if (!okText.empty())
        okLabel->SetText(okText);
    onOk = std::move(onOkCallback);
}

Task<> IgnoreBackPopupLayer::OnOpen()
{
    okButton->OnClick(this, [this] {
        if (HasBegunClosing())
            return;
        // Takes the callback out of the member before calling it, so that the layer no longer
        // holds it once the notice is acknowledged.
        std::exchange(onOk, {})();
        Close();
    });
    co_await AbstractSubLayer::OnOpen();
}

void PomletConfirmLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, title1, title2, message, closeButton, okButton, okText, cancelButton, cancelText);
}

void PomletConfirmLayer::Setup(const std::string& title1Text, const std::string& title2Text,
                               const std::string& messageText, const std::string& okCaption,
                               const std::string& cancelCaption, Callback<> onOk, Callback<> onCancel)
{
    title1->SetText(title1Text);
    title1->SetActive(!title1Text.empty());
    title2->SetText(title2Text);
    title2->SetActive(!title2Text.empty());
    message->SetText(messageText);
    okText->SetText(okCaption);
    okButton->SetActive(!okCaption.empty());
    cancelText->SetText(cancelCaption);
    cancelButton->SetActive(!cancelCaption.empty());
    // Makes a handler that owns a copy of its callback, since the parameters are gone by the time
    // of a tap. The check for closing lets one answer through: a tap on cancel just after OK does
    // nothing.
    const auto answer = [this](const Callback<>& callback) {
        return [this, callback] {
            if (HasBegunClosing())
                return;
            callback();
            Close();
        };
    };
    okButton->OnClick(this, answer(onOk));
    cancelButton->OnClick(this, answer(onCancel));
}

void PomletConfirmLayer::SetColor(const Color& background, const Color&)
{
    // Without a panel on `bg` the colour is left as it is.
    if (const auto panel = bg->Get<Panel>())
        panel->SetFill(background);
}

Task<> PomletConfirmLayer::OnOpen()
{
    SafeAreaExpansionBottom(*bg);
    closeButton->OnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

} // namespace Verant::Pomlet
