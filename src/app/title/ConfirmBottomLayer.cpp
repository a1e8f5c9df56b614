/*
 * Wires a bottom sheet that asks for a confirmation, and a variant that also shows a download's
 * size. The close button is connected on opening, but OK only in Setup, which the opener has to
 * call for OK to do anything.
 */
#include "app/title/ConfirmBottomLayer.h"

#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ConfirmBottomLayer);
REGISTER_COMPONENT(AssetDownloadConfirmLayer);

void ConfirmBottomLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(background, okButton, closeButton);
}

Task<> ConfirmBottomLayer::OnOpen()
{
    SafeAreaExpansionBottom(*background);
    closeButton->OnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

void ConfirmBottomLayer::Setup(Callback<> onOk)
{
    okButton->OnClick(this, [onOk] {
        if (onOk)
            onOk();
    });
}

void AssetDownloadConfirmLayer::Describe(Fields& fields)
{
    ConfirmBottomLayer::Describe(fields);
    FIELDS(sizeText, disableButton);
}

Task<> AssetDownloadConfirmLayer::OnOpen()
{
    disableButton->OnClick(this, [this] {
        // Read at the press, so Setup may replace the action after the sheet has opened.
        if (disable)
            disable();
    });
    co_await ConfirmBottomLayer::OnOpen();
}

void AssetDownloadConfirmLayer::Setup(double size, bool enable, Callback<> ok, Callback<> onDisable)
{
    disable = std::move(onDisable);
    // `size` counts only while `enable` is true; otherwise the text says that the data is already
    // downloaded.
    sizeText->SetText(enable ? Localize("ダウンロードサイズ　約{0}MB", size) : Localize("ダウンロード済みです"));
    SetSwitchedOn(OkButton(), enable, OffTap::Refused, &disableButton->GetNode());
    // The base's name is needed here, as this class's own Setup hides it.
    ConfirmBottomLayer::Setup(std::move(ok));
}

} // namespace Verant::Pomlet
