#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/shop/list/ShopGachaListSetting.h"
#include "engine/ui/UiComponent.h"

#include <string>
#include <vector>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class IGetShopSceneHandlers;
class PomletToggle;
class Q7Button;
class Q7InputField;
class Q7Toggle;

/// What the sort popup tells the bar that opened it.
class IShopGachaListSortPopupSettable {
public:
    virtual void UpdateView() = 0;

protected:
    ~IShopGachaListSortPopupSettable() = default;
};

/// What the popup's parts tell the popup.
class IGachaListSortPopupSettable {
public:
    virtual void ClosePopup() = 0;
    virtual void OnConfirm() = 0;
    virtual void SetSortSetting(ShopGachaListSetting::ShopSort type) = 0;
    virtual void SetFilterSetting(ShopGachaListSetting::ShopFilter type) = 0;
    virtual void SetTextFilterSetting(const std::string& text) = 0;

protected:
    ~IGachaListSortPopupSettable() = default;
};

/// The bar over the list of every theme: the order in force, whether a filter is on, and ended themes shown or not.
class ShopGachaListSortLayer final : public AbstractSubLayer, public IShopGachaListSortPopupSettable {
public:
    static Task<Ref<ShopGachaListSortLayer>> OpenLayer(IGetShopSceneHandlers& handlers);

    void Setup(Ref<ShopGachaSortParam> param, IGetShopSceneHandlers& handlers, Ref<ShopSortProxy> proxy);
    void UpdateView() override;
    void OnValueChangeContainToggle(bool value);
    void OpenSortSelectPopup();
    void CloseLayer() { Close(); }
    /// Keeps the settings the list was built with.
    void UpdateParam(const Ref<ShopGachaSortParam>&);
    const Ref<ShopGachaSortParam>& Param() const { return param; }

    void Describe(Fields& fields) override;

private:
    Task<> OpenPopup();

    Ref<Q7Button> sortSelectButton;
    Ref<Text> sortButtonText;
    Ref<Node> ascIcon;
    Ref<Node> descIcon;
    Ref<Node> filteredIcon;
    Ref<Q7Toggle> containsToggle;
    Ref<ShopGachaSortParam> param;
    IGetShopSceneHandlers* handlers = nullptr;
    Ref<ShopSortProxy> proxy;
};

/// The parts of the sort popup: its sort and category toggles, the keyword field and the tabs.
class GachaListSortSelectPopupLayerUi final : public UiComponent {
public:
    struct SortToggleInfo {
        ShopGachaListSetting::ShopSort type{};
        Ref<Q7Toggle> toggle;
        void Describe(Fields& fields);
    };
    struct ItemCategoryToggleInfo {
        ShopGachaListSetting::ShopFilter itemCategory{};
        Ref<Q7Toggle> toggle;
        void Describe(Fields& fields);
    };
    struct SelectTabInfo {
        ShopGachaListSetting::TabMenu type{};
        Ref<PomletToggle> Toggle;
        Ref<Node> Content;
        void Describe(Fields& fields);
    };

    void Setup(IGachaListSortPopupSettable& settable, Ref<ShopGachaSortParam> param);
    void Describe(Fields& fields) override;

private:
    void SetupUI();
    void SetupUiEvent();
    void SetupTabInfo();
    void UpdateView();
    /// Whether every bit of `type` is in the categories being chosen.
    bool CheckTargetFiler(ShopGachaListSetting::ShopFilter type) const;
    void OnClickCloseButton();
    void OnClickConfirmButton();
    void OnValueChangeSortToggle(ShopGachaListSetting::ShopSort type);
    void OnValueChangeFilter(ShopGachaListSetting::ShopFilter type);
    void OnChangeSearchText(const std::string& text);
    void EndEditSearchText(const std::string& text);
    void OnTabChange(ShopGachaListSetting::TabMenu type);

    Ref<Q7Button> backButton;
    Ref<Q7Button> confirmButton;
    std::vector<SortToggleInfo> sortToggles;
    std::vector<ItemCategoryToggleInfo> filterToggles;
    Ref<Q7InputField> searchInputField;
    std::vector<SelectTabInfo> tabToggles;
    IGachaListSortPopupSettable* settable = nullptr;
    Ref<ShopGachaSortParam> param;
    /// The last keyword without emoji.
    std::string temporaryText;
};

/// The popup in which the player chooses the list's order, its categories and a keyword. Back drops the choices;
/// confirming applies them.
class GachaListSortSelectPopupLayer final : public AbstractSubLayer, public IGachaListSortPopupSettable {
public:
    static Task<Ref<GachaListSortSelectPopupLayer>> OpenLayer(IGetShopSceneHandlers& handlers);

    /// `settable`, the bar, must outlive the popup; the bar closes with the list after it.
    void Setup(Ref<ShopGachaSortParam> param, Ref<ShopSortProxy> proxy, ShopGachaListSortLayer& settable);
    void ClosePopup() override;
    void OnConfirm() override;
    void SetSortSetting(ShopGachaListSetting::ShopSort type) override;
    void SetFilterSetting(ShopGachaListSetting::ShopFilter type) override;
    void SetTextFilterSetting(const std::string& text) override;

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    Ref<GachaListSortSelectPopupLayerUi> uiController;
    Ref<ShopGachaSortParam> param;
    Ref<ShopSortProxy> proxy;
    Weak<ShopGachaListSortLayer> settable;
};

} // namespace Verant::Pomlet
