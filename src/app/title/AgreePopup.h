#pragma once

#include "app/core/ExternalUrl.h"
#include "app/core/layer/ScalePopupLayer.h"

namespace Verant::Pomlet {

class Q7Button;

/// The terms that a new player agrees to before the account is made, with the way to read them.
class AgreePopup final : public ScalePopupLayer {
public:
    /// `onAgree` runs once the popup has begun to close; `openWebViewPopup` shows the terms or the privacy page.
    void Setup(Callback<> onAgree, Callback<void(ExternalUrlPage)> openWebViewPopup);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    Ref<Q7Button> termsButton;
    Ref<Q7Button> privacyButton;
    Ref<Q7Button> disagreeButton;
    Ref<Q7Button> agreeButton;
    Callback<> onAgree;
    Callback<void(ExternalUrlPage)> openWebViewPopup;
};

} // namespace Verant::Pomlet
