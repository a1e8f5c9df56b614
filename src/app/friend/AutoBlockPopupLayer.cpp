/*
 * Asks the player to confirm switching automatic blocking on or off, and hands the opposite of the
 * current setting to the caller's save function. SetUp must come first, as it wires the buttons
 * and supplies that function.
 */
#include "app/friend/AutoBlockPopupLayer.h"

#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/core/ScopeGuard.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(AutoBlockPopupLayer);

void AutoBlockPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(cancelButton, okButton, blockingTexts, unblockingTexts, okButtonText);
}

void AutoBlockPopupLayer::SetUp(bool autoBlock, Save save)
{
    cancelButton->SetOnClick(this, [this] { Close(); });
    okButton->SetOnClick(this, [this] { OnOk().Forget(); });
    isAutoBlock = autoBlock;
    saveAutoBlockSetting = std::move(save);
    // The label names the change, not the present state: when blocking is on, it offers to lift it
    // and OK saves false.
    okButtonText->SetText(Localize(isAutoBlock ? "自動ブロック解除" : "自動ブロックする"));
    blockingTexts->SetActive(!isAutoBlock);
    unblockingTexts->SetActive(isAutoBlock);
}

Task<> AutoBlockPopupLayer::OnOk()
{
    // A second tap while the first is being saved asks nothing more of the server.
    if (saving || !saveAutoBlockSetting)
        co_return;
    const auto busy = RaiseFlag(saving);
    // The popup closes only when the save reports true; otherwise it stays open.
    if (co_await saveAutoBlockSetting(!isAutoBlock))
        Close();
}

} // namespace Verant::Pomlet
