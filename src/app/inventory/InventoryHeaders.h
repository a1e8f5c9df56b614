#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/inventory/InventoryModel.h"
#include "engine/animation/Tween.h"
#include "engine/core/Subscription.h"
#include "engine/ui/UiComponent.h"

#include <vector>

namespace Engine {
class ScrollView;
}

namespace Verant::Pomlet {

class ILayerHandler;
class ISoundHandler;
class Q7Toggle;

namespace Inventory {

/// One tab of a header: what it stands for, and its toggle.
template<typename Category>
struct TaoggleInfo {
    void Describe(Fields& fields);

    Category category{};
    Ref<Q7Toggle> toggle;
};

/// The row of main tabs inside the inventory screen, with a marker under the tab shown.
class InventoryMainHeader final : public UiComponent {
public:
    using OnChange = Callback<void(MainCategory, LayerType)>;

    void Setup(MainCategory defaultCategory, OnChange onChangeCategory, LayerType layerType);
    /// Hides, or shows again, the tab of a main category.
    void HideMainCategory(MainCategory category, bool hide);

    void Describe(Fields& fields) override;

private:
    Task<> MoveMarker(Ref<Q7Toggle> toggle);

    Ref<RectTransform> selectTab;
    std::vector<TaoggleInfo<MainCategory>> toggles;
    MainCategory currentCategory = MainCategory::FASHION;
    OnChange onChangeCategory;
    LayerType layer = LayerType::Middle;
    SubscriptionGroup listeners;
};

/// The scrolling row of sub tabs under a main tab that has them. The back key passes it by.
class InventorySubHeader final : public AbstractSubLayer {
public:
    void Setup(SubCategory defaultCategory, Callback<void(SubCategory)> onChangeCategory);
    /// Chooses the tab of the whole main category, when it is not chosen already.
    void SelectAllSubCategory();
    SubCategory CurrentCategory() const { return currentCategory; }
    RectTransform& Frame() { return Rectangle(); }

    void Describe(Fields& fields) override;

protected:
    bool IgnoreBack() const override { return true; }
    Task<> OnClose(CloseMode mode) override;

private:
    void MoveMarker(const Ref<Q7Toggle>& toggle, bool animate);
    Task<> PlaceMarker(Ref<Q7Toggle> toggle);

    Ref<RectTransform> selectTab;
    std::vector<TaoggleInfo<SubCategory>> toggles;
    Ref<ScrollView> contentTransform;
    SubCategory currentCategory = SubCategory::None;
    Callback<void(SubCategory)> onChangeCategory;
    SubscriptionGroup listeners;
    Tween markerTween;
};

/// The toggle that lists the chosen friend's wishes first, under the sub tabs. The back key passes it by.
class InventoryPriorityHeader final : public AbstractSubLayer {
public:
    /// Sits below `below` when one is given, else where the template puts it.
    void Setup(bool priorityOn, Callback<void(bool)> onChangePriority, RectTransform* below);

    void Describe(Fields& fields) override;

protected:
    bool IgnoreBack() const override { return true; }
    void OnCreate() override;

private:
    Ref<Q7Toggle> priorityToggle;
    Vec2 defaultAnchoredPosition;
    Callback<void(bool)> onChangePriority;
    ScopedSubscription listener;
};

/// The three headers of one inventory opening: the main tabs, the sub tabs of the main tab shown, and the priority
/// toggle while a friend has been chosen. It keeps them in step with the model and tells the inventory of every change.
class InventoryHeaderHandler final : public Object {
public:
    using OnSelectCategory = Callback<void(MainCategory, SubCategory)>;

    InventoryHeaderHandler(Ref<InventoryModel> model, ILayerHandler& layerHandler, Ref<InventoryMainHeader> mainHeader,
                           OnSelectCategory onSelectCategory, Callback<void(bool)> onChangePriority,
                           ISoundHandler* soundHandler);

    Task<> SetupAsync(LayerType layerType);
    /// The same for the own shop's picker, on `Middle`, without the fruit tab.
    Task<> SetupMyShopAsync();
    void SelectAllSubCategory();
    Task<> Unload(LayerType layerType);

    void OnChangeMainCategory(MainCategory category, LayerType layerType);
    void OnChangeSubCategory(SubCategory category);
    void NotifyChangeCategory();
    /// Opens the sub tabs and the priority toggle that the model's main tab wants.
    Task<> OpenSubHeader(LayerType layerType);

    Ref<InventorySubHeader> SubHeader() const { return subHeader.Lock(); }

private:
    Task<> ChangeMainCategory(MainCategory category, LayerType layerType);
    void PlayTap();

    OnSelectCategory onSelectCategory;
    Callback<void(bool)> onChangePriority;
    ILayerHandler& layerHandler;
    Ref<InventoryModel> model;
    Weak<InventoryMainHeader> mainHeader;
    Weak<InventorySubHeader> subHeader;
    Weak<InventoryPriorityHeader> priorityHeader;
    ISoundHandler* soundHandler = nullptr;
};

} // namespace Inventory
} // namespace Verant::Pomlet
