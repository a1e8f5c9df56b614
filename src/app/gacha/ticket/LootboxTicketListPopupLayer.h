#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "engine/core/Color.h"
#include "framework/list/IListItem.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <functional>
#include <vector>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class IUserModel;
class ItemRaritySpriteHolder;
class Q7Button;
class Q7Image;
class Q7Toggle;

/// A row of the ticket list: the ticket's icon and name and the day it runs out, in the near colour within a day.
class LootboxTicketListItem final : public UiComponent, public Trellis::IListItem {
public:
    void Initialize(std::function<const Ticket*(int)> getCellData, std::function<int()> dataCount);
    bool UpdateData(int index) override;

    void Describe(Fields& fields) override;

private:
    Ref<Q7Image> itemIcon;
    Ref<Node> lineDot;
    Ref<Text> nameLabel;
    Ref<Text> expireTimeLabel;
    Ref<ItemRaritySpriteHolder> ticketIcons;
    Color expireTimeColor;
    Color expireTimeDeadlineNearColor;
    std::function<const Ticket*(int)> getCellData;
    std::function<int()> dataCount;
};

/// The recycling list of the tickets of one kind.
class LootboxTicketListLayout final : public Trellis::LayoutGroupScrollRect {
public:
    void Setup(std::vector<Ticket> tickets);
    /// Shows other tickets from the top.
    void UpdateSource(std::vector<Ticket> tickets);

    void Describe(Fields& fields) override;

private:
    Ref<UiComponent> Create();

    Ref<LootboxTicketListItem> itemTemplate;
    std::vector<Ticket> source;
};

/// The tabs of the ticket list, one for each kind, with the count held; the retry tab only when the player has one.
class LootboxTicketListCategoryHeader final : public UiComponent {
public:
    struct TabInfo {
        ::item_enum::ItemRarity category{};
        Ref<Q7Toggle> toggle;
        Ref<Text> quantityText;
        void Describe(Fields& fields);
    };

    /// Turns the category's tab on without reporting it.
    void Setup(::item_enum::ItemRarity category, Callback<void(::item_enum::ItemRarity)> onChangeCategory);
    void Setup(::item_enum::ItemRarity category);
    void SetupQuantity(::item_enum::ItemRarity category, int count);

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    const TabInfo* FindTab(::item_enum::ItemRarity category) const;
    void MoveTabBg(const TabInfo& tab);

    std::vector<TabInfo> toggles;
    Ref<RectTransform> tabMore;
    ::item_enum::ItemRarity currentCategory{1};
    Callback<void(::item_enum::ItemRarity)> onChangeCategory;
};

/// Every draw ticket the player holds with its expiry, tabbed by kind. It reloads the tickets only when the wallet
/// says they are out of date.
class LootboxTicketListPopupLayer final : public AbstractSubLayer {
public:
    Task<> Setup(Ref<IUserModel> model);
    /// Shows the current kind's tickets as the wallet holds them now.
    void UpdateList();
    void OnChangeCategory(::item_enum::ItemRarity category);

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    void OnCreate() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    std::vector<Ticket> TicketsOfCategory() const;

    Ref<Q7Button> closeButton;
    Ref<LootboxTicketListCategoryHeader> ticketCategoryHeader;
    Ref<LootboxTicketListLayout> ticketListLayout;
    Ref<Node> noItem;
    ::item_enum::ItemRarity currentCategory{1};
    Ref<IUserModel> model;
};

} // namespace Verant::Pomlet
