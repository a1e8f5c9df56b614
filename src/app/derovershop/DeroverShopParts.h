#pragma once

#include "app/Prelude.h"
#include "app/derovershop/DeroverShopItemData.h"
#include "app/ui/seasonal/SeasonalTarget.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponent.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>

namespace Verant::Pomlet {

class ItemCell;
class IUserModel;
class Q7Button;
class TextBalloon;

/// What a row that offers a good for sale shows of it: the good's picture and texts, its marks and the row's count.
class IDeroverShopPurchasableListCellModel {
public:
    virtual const std::string& ItemId() const = 0;
    virtual ::item_type_enum::ItemType ItemType() const = 0;
    virtual ::item_enum::ItemRarity ItemRarity() const = 0;
    virtual ::item_enum::ItemCategory ItemCategory() const = 0;
    virtual ::item_enum::ItemAttribute ItemAttribute() const = 0;
    virtual std::string ItemName() const = 0;
    virtual std::string PriceText() const = 0;
    virtual std::string StockText() const = 0;
    virtual std::string LimitCountText() const = 0;
    virtual bool HasLimit() const = 0;
    virtual bool IsSoldOut() const = 0;
    virtual bool IsNew() const = 0;
    /// The count that the row's counter shows.
    virtual int Count() const = 0;
    /// The last stock poll changed the good's stock.
    virtual bool IsStockUpdated() const = 0;

protected:
    ~IDeroverShopPurchasableListCellModel() = default;
};

/// A row's model over one good of the shop: every text and mark reads the good, and a kind of row says which good
/// and which count it stands for. A shop that prices otherwise says its own price text.
class StreetShopPurchasableItemModel : public IDeroverShopPurchasableListCellModel {
public:
    virtual ~StreetShopPurchasableItemModel() = default;

    /// The good shown.
    virtual const DeroverShopItemData& ItemData() const = 0;
    std::string PriceText() const override { return ItemData().GetPriceText(); }
    int Count() const override = 0;

    const std::string& ItemId() const override { return ItemData().itemId; }
    ::item_type_enum::ItemType ItemType() const override { return ItemData().type; }
    ::item_enum::ItemRarity ItemRarity() const override { return ItemData().rarity; }
    ::item_enum::ItemCategory ItemCategory() const override { return ItemData().category; }
    ::item_enum::ItemAttribute ItemAttribute() const override { return ItemData().attribute; }
    std::string ItemName() const override;
    std::string StockText() const override { return ItemData().GetStockText(); }
    std::string LimitCountText() const override { return ItemData().GetLimitCountText(); }
    bool HasLimit() const override { return ItemData().HasLimit(); }
    bool IsSoldOut() const override { return ItemData().IsSoldOut(); }
    bool IsNew() const override { return ItemData().isNew; }
    bool IsStockUpdated() const override { return ItemData().isStockUpdated; }
};

/// Decides whether a counter's count may move: at the good's limit it keeps the count and has the counter show its
/// balloon.
class IDeroverShopItemCountHandler {
public:
    virtual void CountUp() = 0;
    virtual void CountDown() = 0;

protected:
    ~IDeroverShopItemCountHandler() = default;
};

/// The plus and minus of a good's count, and the balloon that tells the player's limit. It has no bound of its own:
/// its count handler, the screen that owns it, decides every change.
class DeroverShopItemCounter final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    /// The buttons ask the handler from now on; the count starts at 0.
    void Init(IDeroverShopItemCountHandler& handler);
    void SetCount(int value);
    /// A press while the balloon still plays does not start it again.
    void ShowBalloon(const std::string& text);

private:
    Ref<Engine::Text> count;
    Ref<Q7Button> addButton;
    Ref<Q7Button> subButton;
    Ref<Node> subButtonDisabled;
    Ref<TextBalloon> textBalloon;
    IDeroverShopItemCountHandler* countHandler = nullptr;
};

/// The picture of a good with its name, price and stock. A tap on the picture goes to the row that shows it.
class DeroverShopPurchasableItemView : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void SetThumbnail(const std::string& itemId, ::item_type_enum::ItemType type, ::item_enum::ItemCategory category,
                      ::item_enum::ItemRarity rarity, ::item_enum::ItemAttribute attribute,
                      Callback<void(const std::string&)> onClickThumbnail);
    /// Shows or hides the badges of the picture.
    void SetVisibleIcons(bool isShow);
    virtual void SetText(const std::string& name, const std::string& priceText, const std::string& stockText);
    void SetStock(const std::string& text);

private:
    Ref<ItemCell> thumbnail;
    Ref<Engine::Text> itemName;
    Ref<Engine::Text> price;
    Ref<Engine::Text> stock;
};

/// What every row that offers a good for sale does alike, over its model: the good's picture and texts, its limit,
/// its sold-out and new marks and its counter. A kind of row gives the model, says what a tap on the picture does
/// and handles the counter.
template<std::derived_from<IDeroverShopPurchasableListCellModel> TModel>
class DeroverShopPurchasableListCellBase : public UiComponent {
public:
    void Describe(Fields& fields) override
    {
        UiComponent::Describe(fields);
        FIELDS(itemView, counter);
        OPTIONAL_FIELDS(purchaseLimit, soldOutObject, newObject, seasonalManager);
    }

    /// Only a good whose stock the last poll changed: its stock text and its sold-out mark.
    virtual void UpdateStock()
    {
        if (!HasModel() || !model.IsStockUpdated())
            return;
        itemView->SetStock(model.StockText());
        if (soldOutObject)
            soldOutObject->SetActive(model.IsSoldOut());
    }
    virtual void SetupThumbnail()
    {
        itemView->SetThumbnail(model.ItemId(), model.ItemType(), model.ItemCategory(), model.ItemRarity(),
                               model.ItemAttribute(),
                               {this, [this](const std::string& itemId) { OnClickThumbnail(itemId); }});
    }
    virtual void UpdateText()
    {
        itemView->SetText(model.ItemName(), model.PriceText(), model.StockText());
        if (purchaseLimit) {
            purchaseLimit->GetNode().SetActive(model.HasLimit());
            purchaseLimit->SetText(model.HasLimit() ? model.LimitCountText() : std::string());
        }
    }
    virtual void UpdateCounterText() { counter->SetCount(model.Count()); }
    /// Draws the whole row anew.
    virtual void Refresh()
    {
        if (!HasModel())
            return;
        SetupThumbnail();
        UpdateText();
        UpdateCounterText();
        if (soldOutObject)
            soldOutObject->SetActive(model.IsSoldOut());
        if (newObject)
            newObject->SetActive(model.IsNew());
    }
    virtual void OnClickThumbnail(const std::string& /*itemId*/) {}

    /// Dresses the row in the season's look. Lists dress a hidden copy of their row once and clone every row from it.
    void ApplySeasonal(const SeasonalCommands& commands)
    {
        if (seasonalManager)
            seasonalManager->Apply(commands);
    }

protected:
    /// Whether the model has a good to show: a recycled row may stand empty.
    virtual bool HasModel() const { return true; }
    DeroverShopItemCounter& Counter() const { return *counter; }
    DeroverShopPurchasableItemView& ItemView() const { return *itemView; }

    TModel model;

private:
    Ref<DeroverShopPurchasableItemView> itemView;
    Ref<Engine::Text> purchaseLimit;
    Ref<Node> soldOutObject;
    Ref<Node> newObject;
    Ref<DeroverShopItemCounter> counter;
    Ref<SeasonalTargetManager> seasonalManager;
};

/// The total that a price panel starts with.
class DeroverShopPriceValueObject {
public:
    // Not explicit: a total alone is the panel's start.
    DeroverShopPriceValueObject(std::int64_t total) : totalPrice(total) {}
    std::int64_t TotalPrice() const { return totalPrice; }

private:
    std::int64_t totalPrice;
};

/// The figures of a price panel: a total, the player's GP in the wallet, and what would be left after paying.
class DeroverShopPriceTextModel {
public:
    DeroverShopPriceTextModel(const IUserModel& userModel, std::int64_t total);
    virtual ~DeroverShopPriceTextModel() = default;

    std::int64_t TotalPrice() const { return totalPrice; }
    void SetTotalPrice(std::int64_t total) { totalPrice = total; }
    /// The wallet's GP, paid and free together.
    std::int64_t CurrentGP() const;

    /// "Total: 1,200 GP".
    virtual std::string GetTotalPrice() const;
    std::string GetCurrentGp() const;
    /// Negative when the player lacks GP.
    std::string GetPurchaseAfterGp() const;

private:
    const IUserModel* userModel;
    std::int64_t totalPrice;
};

/// The three texts of a price panel.
class DeroverShopPriceTextView final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void UpdateTotalPrice(const std::string& text);
    void UpdateGp(const std::string& current, const std::string& afterPurchase);

private:
    Ref<Engine::Text> totalPrice;
    Ref<Engine::Text> currentGp;
    Ref<Engine::Text> purchaseAfterGp;
};

/// A total in GP, the player's GP, and what would be left after paying it, kept true as the wallet moves for as long
/// as the panel lives.
class DeroverShopPriceTextController : public UiComponent {
public:
    void Describe(Fields& fields) override;
    /// Follows the wallet from now on.
    virtual void Init(const IUserModel& userModel, DeroverShopPriceValueObject value);
    void UpdateTotalPrice(std::int64_t total);
    const DeroverShopPriceTextModel& Model() const { return *model; }

protected:
    virtual void UpdatePriceTexts();
    DeroverShopPriceTextView& View() const { return *view; }

private:
    Ref<DeroverShopPriceTextView> view;
    std::optional<DeroverShopPriceTextModel> model;
    ScopedSubscription walletSubscription;
};

} // namespace Verant::Pomlet
