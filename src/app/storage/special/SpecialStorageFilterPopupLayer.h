#pragma once

#include "app/core/layer/ScalePopupLayer.h"
#include "app/storage/special/SpecialStorageDefines.h"

#include <vector>

namespace Verant::Pomlet {

class PomletToggle;
class Q7Button;
class Q7Toggle;

/// A sort that the popup offers, with its switch.
struct SpecialStorageSortToggle {
    SpecialStorageDefines::SortType type = SpecialStorageDefines::SortType::NONE;
    Ref<Q7Toggle> toggle;

    void Describe(Fields& fields);
};

/// Chooses the special storage's sort and which of the two families it lists. Only confirming reports a setting.
class SpecialStorageFilterPopupLayer final : public ScalePopupLayer {
public:
    using Setting = SpecialStorageDefines::SpecialStorageFilterSetting;

    void Setup(const Setting& setting, Callback<void(Setting)> onConfirm);
    /// The setting that confirming gives now.
    Setting Result() const;

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    Task<> OnOpen() override;

private:
    void OnConfirm();

    Ref<Q7Button> backButton;
    Ref<Q7Button> confirmButton;
    std::vector<SpecialStorageSortToggle> sortToggles;
    Ref<PomletToggle> sortToggle;
    Ref<PomletToggle> filterToggle;
    Ref<Node> sortContent;
    Ref<Node> filterContent;
    Ref<Q7Toggle> radidivivToggle;
    Ref<Q7Toggle> dozodozazToggle;

    SpecialStorageDefines::SortType currentSortType = SpecialStorageDefines::SortType::NONE;
    Callback<void(Setting)> onConfirmCallback;
};

} // namespace Verant::Pomlet
