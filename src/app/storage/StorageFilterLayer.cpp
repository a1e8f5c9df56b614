/*
 * Lets the player edit a sort and filter choice on a working copy and hands the outcome over only
 * on confirming. `Setup` takes the species rows into the layer, puts the given setting on the
 * switches and binds the list to the rows. From then on each species switch writes straight into
 * its row, and the sort switches write the current sort. `Result` builds a fresh setting from the
 * rows, that sort and the two remaining switches, so nothing reaches the caller before `Confirm`.
 */
#include "app/storage/StorageFilterLayer.h"

#include "app/ui/widgets/PomletToggle.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

using namespace StorageDefine;

REGISTER_COMPONENT(StorageFilterItem);
REGISTER_COMPONENT(StorageFilterLayer);

void StorageFilterItem::Describe(Fields& fields)
{
    FIELDS(toggle, nameText);
}

void StorageFilterItem::Show(StorageFilterLayoutData& row)
{
    // Points into the layer's `filterPomlets`, not at a copy, so that vector must not grow, shrink
    // or be replaced while items show its rows.
    current = &row;
    nameText->SetText(row.pomletName);
    // Set without notifying, because a notification would run the listener below and write the row
    // as if the player had tapped.
    toggle->SetIsOnWithoutNotify(row.selected);
    // `Show` may run many times on one item, but the listener is added once. It reads `current`
    // when it fires, so it changes the row shown last and not the one shown when it was added.
    if (wired)
        return;
    wired = true;
    toggle->OnValueChanged(this, [this](bool on) {
        if (current)
            current->selected = on;
    });
}

void StorageSortToggle::Describe(Fields& fields)
{
    FIELDS(type, toggle);
}

void StorageFilterLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(backButton, confirmButton, sortToggles, sortTab, filterTab, sortContent, filterContent, speciesList,
           speciesTemplate, selectAllToggle, radidivivToggle, dozodozazToggle, levelSortGroup);
}

void StorageFilterLayer::OnCreate()
{
    AbstractSubLayer::OnCreate();
    // The starting state is set by hand, since the tab listeners below act only on a later change.
    // Each tab governs its own content alone.
    sortContent->SetActive(true);
    filterContent->SetActive(false);
    sortTab->OnValueChanged(this, [this](bool on) { sortContent->SetActive(on); });
    filterTab->OnValueChanged(this, [this](bool on) { filterContent->SetActive(on); });
    selectAllToggle->OnValueChanged(this, [this](bool on) { SelectAll(on); });
}

Task<> StorageFilterLayer::OnOpen()
{
    if (const Ref<Node> background = GetNode().FindDescendant("bg"))
        SafeAreaExpansionBottom(*background->Get<RectTransform>());
    backButton->OnClick(this, [this] { Close(); });
    confirmButton->OnClick(this, [this] { Confirm(); });
    co_await AbstractSubLayer::OnOpen();
}

void StorageFilterLayer::Setup(const Setting& setting, std::vector<StorageFilterLayoutData> rows,
                               Callback<void(Setting)> onConfirm, bool enablePomletLevel)
{
    onConfirmCallback = std::move(onConfirm);
    // The rows have to be in place before the list is bound and filled below, as the items keep
    // pointers to them.
    filterPomlets = std::move(rows);
    levelSortGroup->SetActive(enablePomletLevel);
    currentSortType = setting.sortType;
    for (const StorageSortToggle& entry : sortToggles) {
        // Copied so that the listener carries its own sort value and does not depend on the loop's
        // `entry`. Only switching on is acted upon: when the player moves from one sort to
        // another, the switch going off must not disturb the new choice, in whichever order the
        // two report.
        const SortType type = entry.type;
        entry.toggle->OnValueChanged(this, [this, type](bool on) {
            if (on)
                currentSortType = type;
        });
        entry.toggle->SetIsOnWithoutNotify(type == currentSortType);
    }
    radidivivToggle->SetIsOnWithoutNotify(setting.radidivivOnly);
    dozodozazToggle->SetIsOnWithoutNotify(setting.dozodozazOnly);
    // `all_of` is true for an empty range, so without any species this switch starts on.
    selectAllToggle->SetIsOnWithoutNotify(std::ranges::all_of(filterPomlets, &StorageFilterLayoutData::selected));
    speciesList->List().Bind(speciesTemplate, this, [this](StorageFilterItem& item, int index) {
        if (index >= 0 && index < static_cast<int>(filterPomlets.size()))
            item.Show(filterPomlets[index]);
    });
    speciesList->List().ForceUpdate(static_cast<int>(filterPomlets.size()));
}

void StorageFilterLayer::SelectAll(bool on)
{
    if (filterPomlets.empty())
        return;
    // The rows change first and the list is refreshed afterwards, which makes `Show` put the new
    // state on the items. The items themselves are never switched one by one.
    for (StorageFilterLayoutData& row : filterPomlets)
        row.selected = on;
    speciesList->List().ForceUpdate(static_cast<int>(filterPomlets.size()));
}

StorageFilterLayer::Setting StorageFilterLayer::Result() const
{
    // With three species of which two are selected, the result holds those two ids. With none
    // selected the id list stays empty, which means every species, just as with all three
    // selected.
    Setting setting{.sortType = currentSortType};
    for (const StorageFilterLayoutData& row : filterPomlets) {
        if (row.selected)
            setting.pomletIdList.push_back(row.pomletId);
    }
    // Every species chosen is no species filter at all.
    if (std::ranges::all_of(filterPomlets, &StorageFilterLayoutData::selected))
        setting.pomletIdList.clear();
    setting.radidivivOnly = radidivivToggle->IsOn();
    setting.dozodozazOnly = dozodozazToggle->IsOn();
    return setting;
}

void StorageFilterLayer::Confirm()
{
    // The setting is read before `Close`, while the switches still hold the player's choice. The
    // back button closes without coming through here, so the callback is not run.
    const Setting setting = Result();
    if (onConfirmCallback)
        onConfirmCallback(setting);
    Close();
}

} // namespace Verant::Pomlet
