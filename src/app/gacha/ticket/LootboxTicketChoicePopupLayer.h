#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "engine/ui/UiComponent.h"

#include <vector>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class ItemRaritySpriteHolder;
class Q7Button;
class Q7Image;

/// Reports the kind of ticket chosen.
using TicketKindSelect = Callback<void(::item_enum::ItemRarity)>;

/// One kind of draw ticket to draw with: its name, icon and how many the player holds, covered when none.
class LootboxTicketButton final : public UiComponent {
public:
    void Setup(::item_enum::ItemRarity ticketType, int count, TicketKindSelect onSelect);

    void Describe(Fields& fields) override;

private:
    Ref<Q7Button> confirmButton;
    Ref<Node> disableImage;
    Ref<Text> nameLabel;
    Ref<Text> countLabel;
    Ref<Q7Image> icon;
    Ref<ItemRaritySpriteHolder> ticketIcons;
    ::item_enum::ItemRarity ticketType{};
    TicketKindSelect onSelect;
};

/// Asks which kind of ticket to draw with: normal, rare or super rare, each with the count held. Retry tickets are
/// never offered. A choice closes the popup and then reports.
class LootboxTicketChoicePopupLayer final : public AbstractSubLayer {
public:
    void Setup(const std::vector<Ticket>& tickets, TicketKindSelect onSelect);
    void OnSelect(::item_enum::ItemRarity type);

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    Task<> OnOpen() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    Ref<Q7Button> closeButton;
    Ref<LootboxTicketButton> buttonTemplate;
    Ref<Node> contentArea;
    TicketKindSelect onSelect;
};

/// How many tickets of one kind are held, with the kind's icon.
class LootboxTicketTotal final : public UiComponent {
public:
    void Setup(::item_enum::ItemRarity type, int count);

    void Describe(Fields& fields) override;

private:
    Ref<Q7Image> icon;
    Ref<Text> countLabel;
    Ref<ItemRaritySpriteHolder> ticketIcons;
};

/// The tickets held of each kind, counted together.
int CountTickets(const std::vector<Ticket>& tickets, ::item_enum::ItemRarity type);

} // namespace Verant::Pomlet
