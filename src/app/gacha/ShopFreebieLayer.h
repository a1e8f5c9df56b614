#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/ui/UiComponent.h"

#include <string>
#include <vector>

namespace gacha {
class FreebiePopup;
}
namespace giftcampaign {
class ReceiveDeedRewardReply;
}
namespace master {
class ClientItemMst;
}
namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class ItemCategorySpriteHolder;
class ItemCell;
class ItemMasterRepository;
class Q7Button;
class Q7Image;
class Q7RawImage;

/// One free item with how many come.
struct FreebieItemInfo {
    Ref<const ::master::ClientItemMst> clientItemMst;
    int qty = 0;
};

/// What a freebie sheet shows: its texts, a picture and the items. Items the master does not know are left out.
struct ShopFreebieLayoutData {
    /// The offer that comes with a theme.
    ShopFreebieLayoutData(const ::gacha::FreebiePopup& popup, const ItemMasterRepository& items);
    /// What the server gave: the items only.
    ShopFreebieLayoutData(const ::giftcampaign::ReceiveDeedRewardReply& reply, const ItemMasterRepository& items);

    std::string Title;
    std::string PrimaryText;
    std::string DetailText;
    std::string ImageUrl;
    std::vector<FreebieItemInfo> Items;
};

/// A row of a freebie sheet: the item, its kind, its name and how many.
class ShopFreebieItem final : public UiComponent {
public:
    void Setup(const FreebieItemInfo& itemInfo);

    void Describe(Fields& fields) override;

private:
    Ref<ItemCell> itemCell;
    Ref<Q7Image> categoryIcon;
    Ref<Text> categoryName;
    Ref<Text> itemName;
    Ref<Text> itemQty;
    Ref<ItemCategorySpriteHolder> categoryIcons;
};

/// The height of a freebie sheet: what its parts need, held between the least and the most.
float FitFreebieSheetHeight(float contentHeight, float minHeight, float maxHeight);

/// The free items that come with a gacha theme, offered before the player looks at it. Only its button, which
/// accepts the offer, closes it: neither the back key nor the curtain does.
class ShopFreebieLayer final : public AbstractSubLayer {
public:
    /// Ends once the sheet has opened and taken its height.
    Task<> Setup(ShopFreebieLayoutData data, Callback<> onReceive);

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    bool IgnoreCurtainBack() const override { return true; }
    Task<> OnOpen() override;
    void OnBack(BackReason) override {}
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    void ShowPicture(const std::string& url);

    float minHeight = 780;
    float maxHeight = 1064;
    Ref<Q7Button> receiveButton;
    Ref<RectTransform> rectTransform;
    Ref<RectTransform> headerParent;
    Ref<RectTransform> footerParent;
    Ref<RectTransform> contentParent;
    Ref<Text> titleText;
    Ref<Text> primaryText;
    Ref<Text> detailText;
    Ref<Q7RawImage> mainImage;
    Ref<RectTransform> mainImageRectTransform;
    Ref<ShopFreebieItem> shopFreebieItem;
    Callback<> onReceive;
};

/// Confirms the free items that the server has given.
class ShopFreebieResultLayer final : public AbstractSubLayer {
public:
    Task<> Setup(std::string message, ShopFreebieLayoutData data);

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    Task<> OnOpen() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    float minHeight = 780;
    float maxHeight = 1064;
    Ref<Q7Button> okButton;
    Ref<RectTransform> rectTransform;
    Ref<RectTransform> footerParent;
    Ref<RectTransform> contentParent;
    Ref<Text> messageText;
    Ref<ShopFreebieItem> shopFreebieItem;
};

} // namespace Verant::Pomlet
