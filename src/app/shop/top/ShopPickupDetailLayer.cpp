#include "app/shop/top/ShopPickupDetailLayer.h"

#include "app/master/items/ItemMasterRepository.h"
#include "app/shop/top/ShopPickupItemLayout.h"
#include "app/ui/items/ItemCell.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include "master/item_master.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ShopPickupDetailLayer);

namespace {

/// The balloon's anchored x plus this is where its tail stands within the balloon.
constexpr float TailOrigin = 260;
/// The room kept between the balloon and the screen's edges.
constexpr float ScreenMargin = 24;

void ShowSprite(const Ref<Q7Image>& image, const Ref<Sprite>& sprite)
{
    // The marks keep the small size of their places in the picture's corners, whatever their sprites' own sizes.
    image->SetActive(static_cast<bool>(sprite));
    if (sprite)
        image->SetSprite(sprite);
}

} // namespace

void ShopPickupDetailLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, gachaButton, balloonRoot, balloonTail, imageRoot, rawImage, title, text, buttonText, thumb,
           rarityIcon, attributeIcon, rambleIcon, raritySprites, attributeSprites, categoryLabel, nameLabel, mark,
           markText);
}

void ShopPickupDetailLayer::Setup(const PomletShopPickupData& pickup, Callback<void(const std::string&)> onLink)
{
    pomletShopPickupData = pickup;
    onSelectLink = std::move(onLink);
    text->SetText(pickup.Text);
    buttonText->SetText(pickup.ButtonText);
    imageRoot->SetActive(!pickup.ImageUrl.empty());
    if (!pickup.ImageUrl.empty())
        rawImage->SetTextureAsync(pickup.ImageUrl, false, {}, false);

    const Ref<const ::master::ClientItemMst> master = itemMaster ? itemMaster->GetOrDefault(pickup.ItemId) : nullptr;
    if (master) {
        title->SetText(master->name());
        thumb->SetItemThumbnailAsync(master->category(), IconSize::S, master->id());
        ShowSprite(rarityIcon, raritySprites->Get(master->rarity()));
        ShowSprite(attributeIcon, attributeSprites->Get(master->attribute()));
        rambleIcon->SetActive(master->type() == ItemTypes::IslandRamble);
        categoryLabel->SetText(PickupTypeName(*master));
        nameLabel->SetText(PickupItemName(*master));
    } else {
        rarityIcon->SetActive(false);
        attributeIcon->SetActive(false);
        rambleIcon->SetActive(false);
    }
    mark->SetColor(pickup.MarkColor.WithAlpha(1));
    markText->SetText(pickup.MarkText);

    closeButton->OnClick(this, [this] { Close(); });
    gachaButton->OnClick(this, [this] {
        if (onSelectLink && pomletShopPickupData)
            onSelectLink(pomletShopPickupData->Link);
        Close();
    });
}

void ShopPickupDetailLayer::SetPosition(Vec3 position)
{
    GetNode().SetWorldPosition(position);
    const float layerX = Rectangle().AnchoredPosition().x;
    balloonRoot->SetAnchoredX(balloonRoot->AnchoredPosition().x - layerX);
    const float along = balloonRoot->AnchoredPosition().x + TailOrigin;
    if (along < 0)
        balloonTail->SetAnchoredX(balloonTail->AnchoredPosition().x + along);
    else if (along > BaloonTailRange)
        balloonTail->SetAnchoredX(balloonTail->AnchoredPosition().x + along - BaloonTailRange);
    KeepOnScreen();
}

void ShopPickupDetailLayer::KeepOnScreen()
{
    // A balloon that would run past the bottom edge rises until its button can be reached, the tail left where it
    // points. All is measured in the layer's own space, which its opening scale does not change: the screen is the
    // layer's rectangle before it moved to the cell.
    RectTransform& layer = Rectangle();
    Rect area = layer.LocalRect();
    area.x -= layer.AnchoredPosition().x;
    area.y -= layer.AnchoredPosition().y;
    const Rect box = balloonRoot->BoundsIn(layer);
    const float below = (area.y + ScreenMargin) - box.y;
    const float room = (area.y + area.height - ScreenMargin) - (box.y + box.height);
    const float rise = std::min(below, room);
    if (rise > 0)
        balloonRoot->SetAnchoredY(balloonRoot->AnchoredPosition().y + rise);
}

} // namespace Verant::Pomlet
