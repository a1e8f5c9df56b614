/*
 * Lets the player edit a sort and filter setting on two pages of toggles. Setup loads the given
 * setting into the toggles, a sort toggle that turns on updates currentSortType, and Confirm
 * builds a new setting from that and the two kind toggles.
 */
#include "app/giftcatalog/FruitSelectionFilterPopupLayer.h"

#include "app/ui/widgets/PomletToggle.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(FruitSelectionFilterPopupLayer);

void FruitSelectionFilterPopupLayer::SortToggleInfo::Describe(Fields& fields)
{
    FIELDS(type, toggle);
}

void FruitSelectionFilterPopupLayer::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(backButton, confirmButton, sortToggles, sortToggle, filterToggle, sortContent, filterContent,
           radidivivToggle, dozodozazToggle);
}

void FruitSelectionFilterPopupLayer::OnCreate()
{
    ScalePopupLayer::OnCreate();
    // The starting page is set by hand; afterwards each tab toggle shows or hides only its own
    // content.
    sortContent->SetActive(true);
    filterContent->SetActive(false);
    sortToggle->OnValueChanged(this, [this](bool on) { sortContent->SetActive(on); });
    filterToggle->OnValueChanged(this, [this](bool on) { filterContent->SetActive(on); });
}

Task<> FruitSelectionFilterPopupLayer::OnOpen()
{
    // Found by name rather than as a field; a layout without such a node skips this step.
    if (const Ref<Node> background = GetNode().Find("bg"))
        SafeAreaExpansionBottom(*background->Get<RectTransform>());
    backButton->SetOnClick(this, [this] { Close(); });
    confirmButton->SetOnClick(this, [this] { Confirm(); });
    co_await ScalePopupLayer::OnOpen();
}

void FruitSelectionFilterPopupLayer::Setup(const GiftCatalogDefines::FruitSelectionFilterSetting& setting,
                                           OnConfirm confirm)
{
    onConfirmCallback = std::move(confirm);
    currentSortType = setting.SortType;
    for (const SortToggleInfo& info : sortToggles) {
        info.toggle->OnValueChanged(this, [this, type = info.type](bool on) {
            // A toggle turning off is ignored, so the last one turned on counts, whichever of the
            // two reports first.
            if (on)
                currentSortType = type;
        });
        // Set without notifying, as this shows the given setting and is not a choice by the
        // player.
        info.toggle->SetIsOnWithoutNotify(info.type == currentSortType);
    }
    radidivivToggle->SetIsOnWithoutNotify(setting.RadidivivOnly);
    dozodozazToggle->SetIsOnWithoutNotify(setting.DozodozazOnly);
}

void FruitSelectionFilterPopupLayer::Confirm()
{
    const GiftCatalogDefines::FruitSelectionFilterSetting setting(currentSortType, radidivivToggle->IsOn(),
                                                                  dozodozazToggle->IsOn());
    // Emptied before the call, so a second tap while the popup closes hands nothing back.
    if (const OnConfirm confirm = std::exchange(onConfirmCallback, {}))
        confirm(setting);
    Close();
}

} // namespace Verant::Pomlet
