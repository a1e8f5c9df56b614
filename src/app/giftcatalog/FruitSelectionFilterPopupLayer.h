#pragma once

#include "app/core/layer/ScalePopupLayer.h"
#include "app/giftcatalog/GiftCatalogDefines.h"

#include <vector>

namespace Verant::Pomlet {

class PomletToggle;
class Q7Button;
class Q7Toggle;

/// Where the player changes the order of the fruits on offer and which kinds they show. Only the confirm button hands
/// a new setting back; any other way out leaves the list as it was.
class FruitSelectionFilterPopupLayer final : public ScalePopupLayer {
public:
    struct SortToggleInfo {
        GiftCatalogDefines::SortType type = GiftCatalogDefines::SortType::NONE;
        Ref<Q7Toggle> toggle;
        void Describe(Fields& fields);
    };
    using OnConfirm = Callback<void(const GiftCatalogDefines::FruitSelectionFilterSetting&)>;

    void Setup(const GiftCatalogDefines::FruitSelectionFilterSetting& setting, OnConfirm onConfirmCallback);

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    Task<> OnOpen() override;

private:
    void Confirm();

    Ref<Q7Button> backButton;
    Ref<Q7Button> confirmButton;
    std::vector<SortToggleInfo> sortToggles;
    Ref<PomletToggle> sortToggle;
    Ref<PomletToggle> filterToggle;
    Ref<Node> sortContent;
    Ref<Node> filterContent;
    Ref<Q7Toggle> radidivivToggle;
    Ref<Q7Toggle> dozodozazToggle;

    GiftCatalogDefines::SortType currentSortType = GiftCatalogDefines::DEFAULT_SORT_TYPE;
    OnConfirm onConfirmCallback;
};

} // namespace Verant::Pomlet
