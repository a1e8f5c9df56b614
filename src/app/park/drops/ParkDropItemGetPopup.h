#pragma once

#include "app/core/layer/AbstractSubLayer.h"

#include <string>

namespace Engine {
class Image;
class Text;
} // namespace Engine
namespace master {
class ClientItemMst;
}
namespace street {
class StreetDropItemReward;
}

namespace Verant::Pomlet {
class ItemCategorySpriteHolder;
class ItemCell;
class ItemRaritySpriteHolder;
class Q7Button;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

/// One reward that a drop of the street gave: the item's cell, its kind and rarity, its name and count, the drop's
/// own title and words, and which reward of how many it is.
class ParkDropItemGetPopup final : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    void Setup(const ::street::StreetDropItemReward& dropItemReward, const ::master::ClientItemMst& itemMaster,
               int pageCount, int pageMaxCount, Callback<> onClose);
    /// Whether the reward's item shows its rarity: the two currencies never do.
    static bool ShowsRarity(const std::string& itemId, int rarity);

protected:
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    Ref<Q7Button> receiveButton;
    Ref<ItemCell> itemCell;
    Ref<Node> categoryObject;
    Ref<Image> rareIcon;
    Ref<Image> categoryIcon;
    Ref<Text> itemTypeText;
    Ref<Text> itemNameText;
    Ref<Text> itemCountText;
    Ref<Text> titleText;
    Ref<Text> messageText;
    Ref<Text> pageCountText;
    Ref<ItemRaritySpriteHolder> rarityIcons;
    Ref<ItemCategorySpriteHolder> categoryIcons;
    Callback<> onClose;
};

} // namespace Verant::Pomlet::Park
