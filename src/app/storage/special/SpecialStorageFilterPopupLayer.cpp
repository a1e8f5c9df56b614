/*
 * Edits a copy of the list's sort and family filter on two tabs and hands it back on confirming.
 * Setup loads the setting into the toggles, the sort toggles keep currentSortType up to date, and
 * Result joins it with the two family toggles. Leaving by the back button drops the changes.
 */
#include "app/storage/special/SpecialStorageFilterPopupLayer.h"

#include "app/ui/widgets/PomletToggle.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

using namespace SpecialStorageDefines;

REGISTER_COMPONENT(SpecialStorageFilterPopupLayer);

void SpecialStorageSortToggle::Describe(Fields& fields)
{
    FIELDS(type, toggle);
}

void SpecialStorageFilterPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(backButton, confirmButton, sortToggles, sortToggle, filterToggle, sortContent, filterContent,
           radidivivToggle, dozodozazToggle);
}

void SpecialStorageFilterPopupLayer::OnCreate()
{
    AbstractSubLayer::OnCreate();
    // The sort tab shows first; from then on each tab's content follows its own toggle.
    sortContent->SetActive(true);
    filterContent->SetActive(false);
    sortToggle->OnValueChanged(this, [this](bool on) { sortContent->SetActive(on); });
    filterToggle->OnValueChanged(this, [this](bool on) { filterContent->SetActive(on); });
}

Task<> SpecialStorageFilterPopupLayer::OnOpen()
{
    if (const Ref<Node> background = GetNode().FindDescendant("bg"))
        SafeAreaExpansionBottom(*background->Get<RectTransform>());
    backButton->OnClick(this, [this] { Close(); });
    confirmButton->OnClick(this, [this] { OnConfirm(); });
    co_await AbstractSubLayer::OnOpen();
}

void SpecialStorageFilterPopupLayer::Setup(const Setting& setting, Callback<void(Setting)> onConfirm)
{
    onConfirmCallback = std::move(onConfirm);
    currentSortType = setting.Sort();
    for (const SpecialStorageSortToggle& entry : sortToggles) {
        const SpecialStorageDefines::SortType type = entry.type;
        entry.toggle->OnValueChanged(this, [this, type](bool on) {
            // Only the toggle that goes on writes the sort, so the one going off cannot overwrite
            // the new choice.
            if (on)
                currentSortType = type;
        });
        // Set without notifying, since currentSortType already holds the setting's sort. If no
        // toggle matches, that sort stays until the player picks one.
        entry.toggle->SetIsOnWithoutNotify(type == currentSortType);
    }
    radidivivToggle->SetIsOnWithoutNotify(setting.RadidivivOnly());
    dozodozazToggle->SetIsOnWithoutNotify(setting.DozodozazOnly());
}

SpecialStorageFilterPopupLayer::Setting SpecialStorageFilterPopupLayer::Result() const
{
    const bool radidiviv = radidivivToggle->IsOn();
    const bool dozodozaz = dozodozazToggle->IsOn();
    // Both toggles off gives true and true, so both families are listed; only the first on gives
    // true and false.
    return Setting(currentSortType, radidiviv || !dozodozaz, dozodozaz || !radidiviv);
}

void SpecialStorageFilterPopupLayer::OnConfirm()
{
    const Setting setting = Result();
    if (onConfirmCallback)
        onConfirmCallback(setting);
    Close();
}

} // namespace Verant::Pomlet
