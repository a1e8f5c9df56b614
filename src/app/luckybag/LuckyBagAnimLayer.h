#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/luckybag/LuckyBagDefines.h"
#include "app/model/items/UserItemData.h"
#include "app/ui/items/SpriteHolder.h"
#include "engine/animation/Tween.h"

#include <string>
#include <vector>

namespace item_enum {
enum ItemRarity : int;
}
namespace Engine {
class Graphic;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class GachaReceiptItem;
class GachaReceiptRarelity;
class GachaReceiptThumbnail;
class ISoundHandler;
class Q7Button;
class Q7Image;
struct PomletSkinSetting;

class LuckyBagReceiptBagSpriteHolder final : public SpriteHolder<LuckyBagDefines::ProductIconType> {
public:
    std::vector<int> NeededKeys() const override
    {
        return KeysFrom(LuckyBagDefines::ProductIconType::None, LuckyBagDefines::ProductIconType::Pomlet);
    }
};

/// What a lucky bag held, printed as a receipt that a till pushes up: the sure items under their own heading, then
/// the drawn ones under theirs, each revealed with a sound and, when rare, a build-up; beside it the items as
/// thumbnails with their rarity marks, the bag's picture and a stamp. A skip shortens the show; at the end a close
/// button comes, the receipt becomes a page to scroll and the thumbnails open the items' details.
class LuckyBagAnimLayer final : public AbstractSubLayer {
public:
    using Rows = std::vector<std::vector<UserItemData>>;

    void Setup(const std::string& bagName, Rows mustItems, Rows randomItems, Callback<> onFinish,
               Callback<void(const std::string&)> onTapItem, ISoundHandler* soundHandler,
               const PomletSkinSetting* skin);
    void SetSkin(const PomletSkinSetting& skin);
    void OnSkip();

    /// Where the receipt stands just before row `row` is built up in the full show.
    float OffsetBeforeRow(int row) const;
    /// Where the receipt ends.
    float FinalOffset() const;
    bool IsFinished() const { return finished; }
    int MustHeaderIndex() const { return mustHeaderIndex; }
    int RandomHeaderIndex() const { return randomHeaderIndex; }

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason) override {}
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::NONE; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::NONE; }

private:
    float Offset() const;
    Tween MoveTo(float offset, float seconds) const;
    int MustCount() const { return static_cast<int>(mustItems.size()); }
    ::item_enum::ItemRarity RarityOf(int row) const;
    bool IsMust(int row) const { return row < MustCount(); }
    void ClearEarlierRows();
    void ChooseBag();
    void BuildRows();
    void AddRow(int row, const Ref<GachaReceiptItem>& rowTemplate, const GachaReceiptRaritySpriteHolder& sprites,
                bool separator);
    void PlayHeaderAnimation();
    void PlayBodyAnimation(int row);
    void PlayFooterAnimation();
    void Reveal(int row, bool withSound);
    void Finish();

    Ref<RectTransform> bg;
    Ref<Q7Button> skipButton;
    Ref<Q7Button> closeButton;
    Ref<Text> bagNameText;
    Ref<Q7Image> bagImage;
    Ref<Node> srStampImage;
    Ref<Node> normalStampImage;
    Ref<RectTransform> receiptRoot;
    Ref<Node> receiptItemRoot;
    Ref<RectTransform> mustHeader;
    Ref<GachaReceiptItem> mustItem;
    Ref<RectTransform> randomHeader;
    Ref<GachaReceiptItem> randomItem;
    Ref<Node> rarityRoot;
    Ref<GachaReceiptRarelity> rarityIcon;
    Ref<Node> smallFront;
    Ref<Node> smallThumbRoot;
    Ref<GachaReceiptThumbnail> smallItemThumb;
    Ref<Node> bigFront;
    Ref<Node> bigThumbRoot;
    Ref<GachaReceiptThumbnail> bigItemThumb;
    Ref<RectTransform> scrollContent;
    Ref<Node> animRoot;
    Ref<GachaReceiptRaritySpriteHolder> luckyBagReceiptRaritySmallSpriteHolder;
    Ref<GachaReceiptRaritySpriteHolder> luckyBagReceiptRarityLargeSpriteHolder;
    Ref<GachaReceiptRaritySpriteHolder> luckyBagMustRaritySpriteHolder;
    Ref<LuckyBagReceiptBagSpriteHolder> luckyBagReceiptBagSpriteHolder;
    // Recoloured and redecorated by the season's skin.
    Ref<Graphic> bgImage;
    Ref<Graphic> bgFront;
    Ref<Graphic> frontFrameImage;
    Ref<Graphic> frontLineImage;
    Ref<Graphic> smallItemBgImage;
    Ref<Graphic> bigItemBgImage;
    Ref<Graphic> closeButtonImage;
    Ref<Graphic> closeButtonIcon;
    Ref<Graphic> skipButtonImage;
    Ref<Graphic> skipButtonIcon;
    Ref<Node> headerImageParent;
    Ref<Node> footerImageParent;
    Ref<Node> barcodeImageParent;
    Ref<Node> srStampParent;
    Ref<Node> normalStampParent;
    Ref<Node> rarelityIconBaseParent;

    /// The game's, which outlives every screen; none makes no sound.
    ISoundHandler* soundHandler = nullptr;
    Sequence animationSequence;
    Rows itemDatas;
    Rows mustItems;
    Rows randomItems;
    std::vector<Ref<GachaReceiptRarelity>> rarityIcons;
    std::vector<Ref<GachaReceiptThumbnail>> itemThumbs;
    Callback<> onFinish;
    Callback<void(const std::string&)> onTapItem;
    int currentIndex = 0;
    int mustHeaderIndex = -1;
    int randomHeaderIndex = -1;
    bool isSkip = false;
    bool isSmall = false;
    bool finished = false;
    const float startOffset = 100;
    const float endOffset = 30;
    float headerPadding = 0;
    float footerPadding = 0;
    float mustHeaderHeight = 0;
    float mustItemHeight = 0;
    float randomHeaderHeight = 0;
    float randomItemHeight = 0;
};

} // namespace Verant::Pomlet
