#pragma once

#include "app/Prelude.h"
#include "app/creatorshop/CreatorShopVipInfo.h"
#include "app/derovershop/DeroverShopCategoryTabController.h"
#include "app/derovershop/DeroverShopDisplayItemListModel.h"
#include "engine/core/Color.h"
#include "engine/ui/UiComponent.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class ScrollView;
} // namespace Engine

namespace Verant::Pomlet {

class CreatorShopDetail;
class CreatorShopHandler;
class CreatorShopPackBonusView;
class CreatorShopTabColorModifier;
class Gradation;
class Q7Button;
class StreetShopDiscountPriceView;

/// One good of a creator's grid with its prices: the full one, the status's discount one, and the one shown, which is
/// the discount one while the player holds the status.
class CreatorShopDisplayItemListCellModel final : public DeroverShopDisplayItemListCellModel {
public:
    CreatorShopDisplayItemListCellModel(DeroverShopDisplayItemRef data, const CreatorShopDetail& detail);

    const DeroverShopItemRef& Item() const { return Data()->item; }
    bool IsVip() const { return isVip; }
    void SetVip(bool vip) { isVip = vip; }
    /// The full price, grouped.
    std::string PriceText() const override;
    std::string DiscountPriceText() const;
    std::string GetViewPriceText() const;

private:
    bool isVip = false;
};

/// How one good of a creator's list looks: the street shop's picture and name, its new mark and its prices beside
/// each other. A creator's shop shows no stock and no limit.
class CreatorShopDisplayItemListCellView final : public DeroverShopPurchasableItemView {
public:
    void Describe(Fields& fields) override;
    /// The name alone: the prices are the price view's, and there is no stock to show.
    void SetText(const std::string& name, const std::string& priceText, const std::string& stockText) override;
    void SetPrices(const CreatorShopDisplayItemListCellModel& model);
    void SetNew(bool isNew);

private:
    Ref<StreetShopDiscountPriceView> discountPriceView;
    Ref<Node> newObject;
};

/// One good of a creator's list; a tap opens its page.
class CreatorShopDisplayItemListCell final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Init(Callback<void(const DeroverShopItemRef&)> onClick);
    void Apply(DeroverShopDisplayItemRef data, const CreatorShopDetail& detail);
    /// Rewrites the prices for the status.
    void UpdateVipStatus(bool isVip);

private:
    Ref<CreatorShopDisplayItemListCellView> view;
    Ref<Q7Button> button;
    std::optional<CreatorShopDisplayItemListCellModel> model;
    Callback<void(const DeroverShopItemRef&)> onClick;
};

/// A creator's goods, one cell for each, showing those of the chosen tab in the shop's order over the creator's
/// gradient, with the status's discount banner and prices once the player holds it.
class CreatorShopDisplayItemListController final : public UiComponent,
                                                   public IDeroverShopSelectCategory,
                                                   public ICreatorShopVipStatusUpdateHandler {
public:
    void Describe(Fields& fields) override;
    void Init(CreatorShopHandler& handler, const std::vector<DeroverShopItemRef>& items);
    /// Shows the goods of one kind, from the top.
    void SelectCategory(DeroverShopItemCategory category) override;
    void OnUpdateVipStatus(const CreatorShopVipInfo& info) override;

    const Ref<Gradation>& Background() const { return bgGradation; }

private:
    void RefreshCells();
    void UpdatePackBonus(const CreatorShopVipInfo& info);
    void OpenItemDetail(const DeroverShopItemRef& item);

    Ref<CreatorShopDisplayItemListCell> cellTemplate;
    Ref<Node> container;
    Ref<Engine::ScrollView> scrollRect;
    Ref<Gradation> bgGradation;
    Ref<CreatorShopPackBonusView> packBonusView;
    Weak<CreatorShopHandler> handler;
    DeroverShopDisplayItemListModel model;
    std::vector<Ref<CreatorShopDisplayItemListCell>> cells;
    bool initialized = false;
};

/// A creator's tabs, in the creator's colours: their backgrounds once, their texts at each change of tab.
class CreatorShopCategoryTabController final : public DeroverShopCategoryTabController {
public:
    void Describe(Fields& fields) override;
    void Init(const std::vector<DeroverShopItemRef>& items, Weak<IDeroverShopSelectCategory> selectCategory,
              const CreatorShopDetail& detail);
    void SelectCategory(DeroverShopItemCategory category) override;

private:
    CreatorShopTabColorModifier* ModifierOf(const Tab& tab) const;

    Ref<CreatorShopTabColorModifier> all;
    Ref<CreatorShopTabColorModifier> island;
    Ref<CreatorShopTabColorModifier> hom;
    Ref<CreatorShopTabColorModifier> pomlet;
    Color activeTextColor;
    Color inactiveTextColor;
};

} // namespace Verant::Pomlet
