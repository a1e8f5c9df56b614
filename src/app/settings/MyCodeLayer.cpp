/*
 * Shows the player's code and copies it to the clipboard. The label itself holds the code: Setup
 * writes it there and CopyToClipboard reads it back.
 */
#include "app/settings/MyCodeLayer.h"

#include "app/localization/components/TranslateText.h"

#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/device/Clipboard.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(MyCodeLayer);

void MyCodeLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(mycodeText, closeButton, copyButton);
}

void MyCodeLayer::Setup(const std::string& mycode, AddToast toast)
{
    addToast = std::move(toast);
    mycodeText->SetText(mycode);
    SetSwitchedOn(*copyButton, !mycode.empty());
}

Task<> MyCodeLayer::OnOpen()
{
    closeButton->OnClick(this, [this] { Close(); });
    copyButton->OnClick(this, [this] { CopyToClipboard(); });
    co_await AbstractSubLayer::OnOpen();
}

void MyCodeLayer::CopyToClipboard()
{
    const std::string& code = mycodeText->GetText();
    // Setup already switches the copy button off for an empty code, but this method is public, and
    // an empty code must not replace the clipboard's content or raise the toast.
    if (code.empty())
        return;
    Clipboard::Get().SetText(code);
    if (addToast)
        addToast(ToastType::Check, Localize("コピーしました"), WithHeader::No);
}

} // namespace Verant::Pomlet
