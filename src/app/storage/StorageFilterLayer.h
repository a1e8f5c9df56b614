#pragma once

#include "app/core/layer/ScalePopupLayer.h"
#include "app/storage/StorageDefine.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <vector>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class PomletToggle;
class Q7Button;
class Q7Toggle;

/// One species of the filter list, with its switch.
class StorageFilterItem final : public UiComponent {
public:
    void Show(StorageDefine::StorageFilterLayoutData& row);

    void Describe(Fields& fields) override;

private:
    Ref<Q7Toggle> toggle;
    Ref<Text> nameText;
    StorageDefine::StorageFilterLayoutData* current = nullptr;
    bool wired = false;
};

/// A sort the screen offers, with its switch.
struct StorageSortToggle {
    StorageDefine::SortType type = StorageDefine::SortType::NONE;
    Ref<Q7Toggle> toggle;

    void Describe(Fields& fields);
};

/// Chooses the order of a storage list and narrows it to some species and to either medicine's side. Confirming
/// hands a new setting to the caller; back leaves everything as it was.
class StorageFilterLayer final : public ScalePopupLayer {
public:
    using Setting = StorageDefine::Define::StorageFilterSetting;

    /// Once, after the screen has opened. The rows' `selected` change in place while it is open.
    void Setup(const Setting& setting, std::vector<StorageDefine::StorageFilterLayoutData> rows,
               Callback<void(Setting)> onConfirm, bool enablePomletLevel);
    /// The setting that confirming gives now.
    Setting Result() const;
    StorageDefine::SortType CurrentSortType() const { return currentSortType; }

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    Task<> OnOpen() override;

private:
    void Confirm();
    void SelectAll(bool on);

    Ref<Q7Button> backButton;
    Ref<Q7Button> confirmButton;
    std::vector<StorageSortToggle> sortToggles;
    Ref<PomletToggle> sortTab;
    Ref<PomletToggle> filterTab;
    Ref<Node> sortContent;
    Ref<Node> filterContent;
    Ref<Trellis::LayoutGroupScrollRect> speciesList;
    Ref<StorageFilterItem> speciesTemplate;
    Ref<Q7Toggle> selectAllToggle;
    Ref<Q7Toggle> radidivivToggle;
    Ref<Q7Toggle> dozodozazToggle;
    Ref<Node> levelSortGroup;

    StorageDefine::SortType currentSortType = StorageDefine::SortType::NONE;
    std::vector<StorageDefine::StorageFilterLayoutData> filterPomlets;
    Callback<void(Setting)> onConfirmCallback;
};

} // namespace Verant::Pomlet
