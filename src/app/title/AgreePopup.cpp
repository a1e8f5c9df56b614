/*
 * Wires the popup's four buttons: two show a page and leave the popup open, one closes it, and one
 * closes it and reports the agreement through the callback that Setup stored.
 */
#include "app/title/AgreePopup.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(AgreePopup);

void AgreePopup::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(termsButton, privacyButton, disagreeButton, agreeButton);
}

void AgreePopup::Setup(Callback<> agree, Callback<void(ExternalUrlPage)> openPage)
{
    onAgree = std::move(agree);
    openWebViewPopup = std::move(openPage);
}

Task<> AgreePopup::OnOpen()
{
    // The callback is looked up at the press, not here, so one set after opening still counts;
    // while it is empty the press does nothing.
    termsButton->OnClick(this, [this] { openWebViewPopup ? openWebViewPopup(ExternalUrlPage::Terms) : void(); });
    privacyButton->OnClick(this, [this] { openWebViewPopup ? openWebViewPopup(ExternalUrlPage::Privacy) : void(); });
    disagreeButton->OnClick(this, [this] { Close(); });
    agreeButton->OnClick(this, [this] {
        Close();
        if (onAgree)
            onAgree();
    });
    co_await AbstractSubLayer::OnOpen();
}

} // namespace Verant::Pomlet
