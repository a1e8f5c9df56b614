#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/shopmodel/PomletShopModel.h"

#include <optional>
#include <string>

namespace Engine {
class Graphic;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class ItemAttributeSpriteHolder;
class ItemMasterRepository;
class ItemRaritySpriteHolder;
class Q7Button;
class Q7Image;
class Q7RawImage;

/// The balloon over a tapped pickup of the shop's top page: the item's picture, words and marks, and a button that
/// follows the pickup's link. It closes itself after either button.
class ShopPickupDetailLayer final : public AbstractSubLayer {
public:
    /// How far the balloon's tail may move before the balloon itself has to.
    static constexpr float BaloonTailRange = 520;

    void Initialize(const ItemMasterRepository& master) { itemMaster = &master; }
    /// `onSelectLink` receives the pickup's link; the shop scene follows it.
    void Setup(const PomletShopPickupData& pickup, Callback<void(const std::string&)> onSelectLink);
    /// Puts the balloon's tail at `position`, a point in the world, keeping the balloon on the screen.
    void SetPosition(Vec3 position);

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    void KeepOnScreen();

    Ref<Q7Button> closeButton;
    Ref<Q7Button> gachaButton;
    Ref<RectTransform> balloonRoot;
    Ref<RectTransform> balloonTail;
    Ref<Node> imageRoot;
    Ref<Q7RawImage> rawImage;
    Ref<Text> title;
    Ref<Text> text;
    Ref<Text> buttonText;
    Ref<Q7Image> thumb;
    Ref<Q7Image> rarityIcon;
    Ref<Q7Image> attributeIcon;
    Ref<Node> rambleIcon;
    Ref<ItemRaritySpriteHolder> raritySprites;
    Ref<ItemAttributeSpriteHolder> attributeSprites;
    Ref<Text> categoryLabel;
    Ref<Text> nameLabel;
    Ref<Graphic> mark;
    Ref<Text> markText;
    Callback<void(const std::string&)> onSelectLink;
    std::optional<PomletShopPickupData> pomletShopPickupData;
    const ItemMasterRepository* itemMaster = nullptr;
};

} // namespace Verant::Pomlet
