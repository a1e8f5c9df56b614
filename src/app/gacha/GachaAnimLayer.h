#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/model/items/UserItemData.h"
#include "app/shopmodel/ResultParameter.h"
#include "engine/animation/Tween.h"

#include <string>
#include <vector>

namespace item_enum {
enum ItemRarity : int;
}
namespace Engine {
class Graphic;
class Random;
class ScrollView;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class GachaReceiptItem;
class GachaReceiptPygmyTicketSettings;
class GachaReceiptRarelity;
class GachaReceiptRaritySpriteHolder;
class GachaReceiptSymbolSpriteHolder;
class GachaReceiptThumbnail;
class ISoundHandler;
class Q7Button;
class Q7Image;
enum class GachaReceiptSymbolType;
struct PomletSkinSetting;

/// A draw's result, printed as a shop receipt that a till pushes up: a header with the date, a ticket number, the
/// avatar's name and a row of crowns, a line for each reward, a footer, and the lot ticket's stub when the draw came
/// with one. Beside it each reward shows as a thumbnail. Rare and super rare lines are built up with a pause, a sound
/// and a shake. A skip shortens the show; at the end the caller is told once and the receipt becomes a page to scroll,
/// whose thumbnails open the items' details.
class GachaAnimLayer final : public AbstractSubLayer {
public:
    /// Starts the show at once. `itemDatas` holds a row for each reward, of which the first item is shown.
    void Setup(const std::string& homName, std::vector<std::vector<UserItemData>> itemDatas,
               const PygmyTicket& pygmyTicketData, Callback<> onFinish, Callback<void(const std::string&)> onTapItem,
               ISoundHandler* soundHandler, const PomletSkinSetting* skin);
    void SetSkin(const PomletSkinSetting& skin);
    /// The skip button.
    void OnSkip();

    /// The header's five symbols for a draw whose best reward is of this rarity: one to three crowns for a normal
    /// find, three or four for a rare one, three to five for a super rare one, with a super crown in the middle of
    /// five; plain symbols otherwise.
    static std::vector<GachaReceiptSymbolType> DrawSymbols(::item_enum::ItemRarity highest, Random& random);
    /// The ticket number printed in the header: eight digits, from 00000001 to 99999998.
    static std::string DrawTicketNumber(Random& random);

    bool IsFinished() const { return finished; }

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason) override {}

private:
    float Offset() const;
    Tween MoveTo(float offset, float seconds) const;
    ::item_enum::ItemRarity RarityOf(int row) const;
    bool IsNew(int row) const;
    void ClearEarlierRows();
    void BuildHeaderSymbols(::item_enum::ItemRarity highest);
    void BuildRows(const Callback<void(const std::string&)>& onTapItem);
    void ShowTicket();

    void PlayHeaderAnimation();
    void PlayBodyAnimation(int row);
    void PlayFooterAnimation();
    void PlayTicketAnimation();
    Task<> SlideTicketOut(float target);
    void Reveal(int row, bool withSound);
    void PlaySe(SeType type) const;
    void SkipRows();
    void SkipTicket();
    float FinalOffset() const;
    void Finish();
    void AfterFooter();

    Ref<RectTransform> bg;
    Ref<Q7Button> skipButton;
    Ref<RectTransform> receiptRoot;
    Ref<Node> receiptItemRoot;
    Ref<GachaReceiptItem> gachaReceiptItem;
    Ref<Node> headerSymbolRoot;
    Ref<Q7Image> headerSymbol;
    Ref<Node> multiFront;
    Ref<Node> singleFront;
    Ref<Node> rarityRoot;
    Ref<GachaReceiptRarelity> rarityIcon;
    Ref<Node> itemThumbRoot;
    Ref<GachaReceiptThumbnail> itemThumb;
    Ref<GachaReceiptThumbnail> singleItemThumb;
    Ref<Node> ticketParent;
    Ref<RectTransform> ticketRect;
    Ref<Q7Image> pygmyTicketImg;
    Ref<Text> pygmyTicketDate;
    Ref<ScrollView> scrollRect;
    Ref<RectTransform> scrollContent;
    Ref<Node> gachaAnimRoot;
    Ref<Text> dateText;
    Ref<Text> ticketIdText;
    Ref<Text> nameText;
    /// The parts that a seasonal skin recolours.
    std::vector<Ref<Graphic>> bgColored;
    std::vector<Ref<Graphic>> baseColored;
    std::vector<Ref<Graphic>> itemBgColored;
    std::vector<Ref<Graphic>> textColored;
    /// Where a skin puts its decorations.
    Ref<Node> headerBarImageParent;
    Ref<Node> headerEventImageParent;
    Ref<Node> rarelityIconBaseParent;
    Ref<Node> endMessageParent;
    Ref<Node> endBarCodeParent;
    Ref<GachaReceiptRaritySpriteHolder> gachaReceiptRaritySmallSpriteHolder;
    Ref<GachaReceiptRaritySpriteHolder> gachaReceiptRarityLargeSpriteHolder;
    Ref<GachaReceiptSymbolSpriteHolder> gachaReceiptSymbolSpriteHolder;
    Ref<GachaReceiptPygmyTicketSettings> gachaReceiptPygmyTicketSettings;

    /// The game's, which outlives every screen; none makes no sound.
    ISoundHandler* soundHandler = nullptr;
    Sequence animationSequence;
    std::vector<std::vector<UserItemData>> itemDatas;
    PygmyTicket pygmyTicketData;
    Callback<> onFinish;
    Callback<void(const std::string&)> onTapItem;
    std::vector<Ref<GachaReceiptRarelity>> rarityIcons;
    std::vector<Ref<GachaReceiptThumbnail>> itemThumbs;
    int currentIndex = 0;
    bool isSkip = false;
    bool isSkipPygmyTicket = false;
    bool isMulti = false;
    bool finished = false;
    bool ticketAnimationStarted = false;
    float startOffset = 100;
    float endOffset = 30;
    float headerPadding = 0;
    float footerPadding = 0;
    float itemHeight = 0;
};

} // namespace Verant::Pomlet
