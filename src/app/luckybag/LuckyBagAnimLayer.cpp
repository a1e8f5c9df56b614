/*
 * Prints the contents of a lucky bag as a receipt that moves up row by row. Setup joins the sure
 * and the drawn rows into one list, builds a line, a rarity mark and a thumbnail for each, and
 * starts a chain in which every step begins the next on completion: header, rows, footer, Finish.
 * The row number is the shared key to items, marks and thumbnails, and animationSequence holds the
 * step that is running. OnSkip cuts that chain and either rejoins it at a later row or glides
 * straight to the end. Both ways stop at the same offset, so the position formulas must agree with
 * the steps.
 */
#include "app/luckybag/LuckyBagAnimLayer.h"

#include "app/core/skin/PomletSkinDefine.h"
#include "app/gacha/GachaReceiptItem.h"
#include "app/gacha/GachaReceiptPush.h"
#include "app/luckybag/LuckyBagLayoutData.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Tweens.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "enum/item_enum.pb.h"
#include "master/item_master.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(LuckyBagReceiptBagSpriteHolder);
REGISTER_COMPONENT(LuckyBagAnimLayer);

namespace {

/// Room below the receipt once it has become a page, so that its end can be scrolled clear of the thumbnails.
constexpr float PageExtraHeight = 1000;
/// More rows than this show as small thumbnails.
constexpr int BigThumbnailRows = 4;

// Only the first item of a row is shown. Setup drops the rows that fail this test, which is why
// RarityOf, ChooseBag and AddRow can use the first item and its master without checking.
bool Printable(const std::vector<UserItemData>& row)
{
    return !row.empty() && row.front().Master;
}

} // namespace

void LuckyBagAnimLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, skipButton, closeButton, bagNameText, bagImage, srStampImage, normalStampImage, receiptRoot,
           receiptItemRoot, mustHeader, mustItem, randomHeader, randomItem, rarityRoot, rarityIcon, smallFront,
           smallThumbRoot, smallItemThumb, bigFront, bigThumbRoot, bigItemThumb, scrollContent, animRoot,
           luckyBagReceiptRaritySmallSpriteHolder, luckyBagReceiptRarityLargeSpriteHolder,
           luckyBagMustRaritySpriteHolder, luckyBagReceiptBagSpriteHolder);
    // These parts are used only by SetSkin, so a layout may do without them.
    OPTIONAL_FIELDS(bgImage, bgFront, frontFrameImage, frontLineImage, smallItemBgImage, bigItemBgImage,
                    closeButtonImage, closeButtonIcon, skipButtonImage, skipButtonIcon, headerImageParent,
                    footerImageParent, barcodeImageParent, srStampParent, normalStampParent, rarelityIconBaseParent);
}

Task<> LuckyBagAnimLayer::OnOpen()
{
    SafeAreaExpansion(*bg, ExpansionDirection::All);
    skipButton->OnClick(this, [this] { OnSkip(); });
    // The callback is read at the press and not here, so Setup may supply it after the screen has
    // opened.
    closeButton->OnClick(this, [this] {
        if (onFinish)
            onFinish();
    });
    co_await AbstractSubLayer::OnOpen();
}

void LuckyBagAnimLayer::Setup(const std::string& bagName, Rows must, Rows random, Callback<> finish,
                              Callback<void(const std::string&)> tapItem, ISoundHandler* sound,
                              const PomletSkinSetting* skin)
{
    // The skin comes first because it can replace the small rarity sprites, which AddRow hands to
    // the marks while the rows are built.
    if (skin)
        SetSkin(*skin);
    // Rows without an item would have nothing to print.
    std::erase_if(must, [](const auto& row) { return !Printable(row); });
    std::erase_if(random, [](const auto& row) { return !Printable(row); });
    // From here on the counts and row numbers refer to the filtered lists, so the filtering has to
    // come before the heading indices are worked out.
    mustItems = std::move(must);
    randomItems = std::move(random);
    itemDatas = mustItems;
    itemDatas.insert(itemDatas.end(), randomItems.begin(), randomItems.end());
    onFinish = std::move(finish);
    onTapItem = std::move(tapItem);
    soundHandler = sound;
    closeButton->SetActive(false);
    animRoot->SetActive(true);
    currentIndex = 0;
    mustHeaderIndex = mustItems.empty() ? -1 : 0;
    // The drawn items get a heading only when sure items stand above them. Two sure and three
    // drawn rows give heading indices 0 and 2; with no sure rows both are -1 and the receipt has
    // no heading at all.
    randomHeaderIndex = !mustItems.empty() && !randomItems.empty() ? MustCount() : -1;

    headerPadding = receiptRoot->Padding().top;
    footerPadding = receiptRoot->Padding().bottom;
    mustHeaderHeight = mustHeader->Height();
    mustItemHeight = mustItem->Rectangle().Height();
    randomHeaderHeight = randomHeader->Height();
    randomItemHeight = randomItem->Rectangle().Height();

    mustHeader->SetActive(false);
    mustItem->SetActive(false);
    randomHeader->SetActive(false);
    randomItem->SetActive(false);
    rarityIcon->SetActive(false);
    smallItemThumb->SetActive(false);
    bigItemThumb->SetActive(false);

    rarityIcons.assign(itemDatas.size(), nullptr);
    itemThumbs.assign(itemDatas.size(), nullptr);
    // Four rows still use the big thumbnails, five switch to the small ones.
    isSmall = std::ssize(itemDatas) > BigThumbnailRows;
    smallFront->SetActive(isSmall);
    bigFront->SetActive(!isSmall);

    // Each step of the show adds to the receipt's current offset, so it must start from 0 for
    // OffsetBeforeRow and FinalOffset to match.
    receiptRoot->SetAnchoredPosition({0, 0});
    bagNameText->SetText(bagName);
    ChooseBag();
    ClearEarlierRows();
    BuildRows();
    PlayHeaderAnimation();
}

void LuckyBagAnimLayer::ChooseBag()
{
    // The first sure item decides both the picture and the stamp. Without sure items this is null,
    // and the normal stamp is shown.
    const ::master::ClientItemMst* first = mustItems.empty() ? nullptr : mustItems.front().front().Master.Get();
    bagImage->SetSprite(luckyBagReceiptBagSpriteHolder->Get(LuckyBagLayoutData::IconTypeOf(first)));
    const bool superRare = first && first->rarity() == ::item_enum::SUPER_RARE;
    srStampImage->SetActive(superRare);
    normalStampImage->SetActive(!superRare);
}

void LuckyBagAnimLayer::ClearEarlierRows()
{
    // Rows are recognised by the "item" prefix that BuildRows and AddRow give their names. The
    // templates are spared by address, since their own names may begin the same way. This must run
    // before BuildRows, or it would remove the new rows too.
    const Node* templates[] = {&mustHeader->GetNode(), &mustItem->GetNode(), &randomHeader->GetNode(),
                               &randomItem->GetNode()};
    for (const Ref<Node>& row : receiptRoot->GetNode().Children())
        if (row->Name().starts_with("item") && std::ranges::find(templates, row.Get()) == std::end(templates))
            row->Destroy();
    for (const Ref<Node>& row : receiptItemRoot->Children())
        if (row->Name().starts_with("item") && std::ranges::find(templates, row.Get()) == std::end(templates))
            row->Destroy();
    for (const Ref<Node>& mark : rarityRoot->Children())
        if (mark.Get() != &rarityIcon->GetNode())
            mark->Destroy();
    for (const Ref<Node>& thumbnail : smallThumbRoot->Children())
        if (thumbnail.Get() != &smallItemThumb->GetNode())
            thumbnail->Destroy();
    for (const Ref<Node>& thumbnail : bigThumbRoot->Children())
        if (thumbnail.Get() != &bigItemThumb->GetNode())
            thumbnail->Destroy();
}

void LuckyBagAnimLayer::BuildRows()
{
    if (!mustItems.empty()) {
        const Ref<Node> heading = Instantiate(Ref<Node>(mustHeader->GetNode()), receiptItemRoot);
        heading->SetName("itemMustHeader");
        heading->SetActive(true);
    }
    // The last sure row has no separator: with two sure rows, row 0 gets one and row 1 does not.
    // Drawn rows all get one.
    for (int row = 0; row < MustCount(); ++row)
        AddRow(row, mustItem, *luckyBagMustRaritySpriteHolder, row + 1 < MustCount());
    if (randomHeaderIndex >= 0) {
        const Ref<Node> heading = Instantiate(Ref<Node>(randomHeader->GetNode()), receiptItemRoot);
        heading->SetName("itemRandomHeader");
        heading->SetActive(true);
    }
    for (int row = MustCount(); row < std::ssize(itemDatas); ++row)
        AddRow(row, randomItem, *luckyBagReceiptRarityLargeSpriteHolder, true);
}

void LuckyBagAnimLayer::AddRow(int row, const Ref<GachaReceiptItem>& rowTemplate,
                               const GachaReceiptRaritySpriteHolder& sprites, bool separator)
{
    const UserItemData& item = itemDatas[row].front();
    const Ref<GachaReceiptItem> line = Instantiate(rowTemplate, receiptItemRoot);
    line->GetNode().SetName("item" + std::to_string(row));
    line->Setup(item, sprites, separator);
    line->SetActive(true);
    const Ref<GachaReceiptRarelity> mark = Instantiate(rarityIcon, rarityRoot);
    mark->Setup(item.Master->rarity(), *luckyBagReceiptRaritySmallSpriteHolder);
    mark->SetActive(true);
    rarityIcons[row] = mark;
    const Ref<GachaReceiptThumbnail> thumbnail =
        isSmall ? Instantiate(smallItemThumb, smallThumbRoot) : Instantiate(bigItemThumb, bigThumbRoot);
    thumbnail->Setup(item, onTapItem);
    // Details stay closed during the show; Finish opens them.
    thumbnail->SetEnableDetailButton(false);
    thumbnail->SetActive(true);
    itemThumbs[row] = thumbnail;
}

float LuckyBagAnimLayer::Offset() const
{
    return receiptRoot->AnchoredPosition().y;
}

Tween LuckyBagAnimLayer::MoveTo(float offset, float seconds) const
{
    return MoveReceipt(*receiptRoot, offset, seconds);
}

::item_enum::ItemRarity LuckyBagAnimLayer::RarityOf(int row) const
{
    return itemDatas[row].front().Master->rarity();
}

void LuckyBagAnimLayer::PlayHeaderAnimation()
{
    animationSequence = PushReceiptHeader(*receiptRoot, Offset() - startOffset + headerPadding);
    animationSequence.BoundTo(this).OnComplete(this, [this] { PlayBodyAnimation(0); });
}

void LuckyBagAnimLayer::PlayBodyAnimation(int row)
{
    // Matters when the row lies past the end: with three rows, the call for row 3 leaves the index
    // at 2, so a skip during the footer still finds a valid row to reveal.
    currentIndex = std::max(row - 1, 0);
    if (row >= std::ssize(itemDatas)) {
        PlayFooterAnimation();
        return;
    }
    currentIndex = row;
    // A bag's lines differ in height, so their pauses count on from the row's start, below the heading that opens
    // with it.
    static constexpr ReceiptLineStops Stops{10, 30, 50, 40};
    const float height = IsMust(row) ? mustItemHeight : randomItemHeight;
    // The receipt's end position after this row. A heading that opens with the row is added to the
    // end, so the line itself starts at end - height, just below the heading.
    float end = Offset() + height;
    if (row == mustHeaderIndex)
        end += mustHeaderHeight;
    if (row == randomHeaderIndex)
        end += randomHeaderHeight;
    animationSequence = PushReceiptLine(*receiptRoot, soundHandler, RarityOf(row), end - height, Stops, end, this,
                                        {this, [this, row] { Reveal(row, true); }});
    animationSequence.BoundTo(this).OnComplete(this, [this, row] { PlayBodyAnimation(row + 1); });
}

void LuckyBagAnimLayer::Reveal(int row, bool withSound)
{
    if (rarityIcons[row])
        rarityIcons[row]->StartAnimation();
    // A skip reveals several rows at once, so it leaves the sounds out.
    if (withSound)
        PlayReceiptLineSe(soundHandler, RarityOf(row));
    if (itemThumbs[row])
        itemThumbs[row]->StartAnimation();
}

void LuckyBagAnimLayer::PlayFooterAnimation()
{
    animationSequence = PushReceiptFooter(*receiptRoot, Offset() - endOffset + footerPadding);
    animationSequence.BoundTo(this).OnComplete(this, [this] { Finish(); });
}

float LuckyBagAnimLayer::OffsetBeforeRow(int row) const
{
    float offset = headerPadding - startOffset;
    if (mustHeaderIndex != -1)
        offset += mustHeaderHeight;
    // The second heading counts only for rows after the one it opens with, as PlayBodyAnimation
    // adds it for that row itself. With padding 40, headings of 60, two sure rows of 100 and drawn
    // rows of 80, row 2 gives 40 - 100 + 60 + 200 = 200, and row 3 gives 200 + 60 + 80 = 340,
    // which is where row 2 ends.
    if (randomHeaderIndex != -1 && randomHeaderIndex < row)
        offset += randomHeaderHeight;
    for (int earlier = 0; earlier < row; ++earlier)
        offset += IsMust(earlier) ? mustItemHeight : randomItemHeight;
    return offset;
}

float LuckyBagAnimLayer::FinalOffset() const
{
    // The sum of all the steps from header to footer, so a skipped show ends where a full one
    // does. A heading or margin changed in one place must be changed in the other.
    float offset = headerPadding + footerPadding + mustItemHeight * static_cast<float>(mustItems.size()) +
                   randomItemHeight * static_cast<float>(randomItems.size()) - startOffset - endOffset;
    if (mustHeaderIndex != -1)
        offset += mustHeaderHeight;
    if (randomHeaderIndex != -1)
        offset += randomHeaderHeight;
    return offset;
}

void LuckyBagAnimLayer::OnSkip()
{
    if (isSkip || finished)
        return;
    isSkip = true;
    // The running step has to stop first, or it would keep moving the receipt and start the next
    // row beside the jump.
    animationSequence.Kill();
    Tweens::Kill(receiptRoot->GetNode());
    // There is no row to reveal, and reading one below would go out of range.
    if (itemDatas.empty()) {
        Finish();
        return;
    }
    // The current row may have been cut off before its reveal, so it is shown now, without its
    // build-up even if it is new and rare.
    Reveal(currentIndex, false);
    for (int row = currentIndex + 1; row < std::ssize(itemDatas); ++row) {
        const ::item_enum::ItemRarity rarity = RarityOf(row);
        if (itemDatas[row].front().IsNew && (rarity == ::item_enum::RARE || rarity == ::item_enum::SUPER_RARE)) {
            // A new rare find keeps its build-up; the rows after it follow as they would have.
            currentIndex = row;
            // Allows another skip, which then starts from this row. With row 1 running and a new
            // rare item in row 3, the first skip reveals rows 1 and 2 and glides to row 3; a
            // second reveals row 3 and looks on from row 4.
            isSkip = false;
            animationSequence = Tweens::NewSequence().Wait(0.2f).Append(MoveTo(OffsetBeforeRow(row), 0.5f));
            animationSequence.BoundTo(this).OnComplete(this, [this, row] { PlayBodyAnimation(row); });
            return;
        }
        Reveal(row, false);
    }
    MoveTo(FinalOffset(), 0.5f).BoundTo(this).OnComplete(this, [this] { Finish(); });
}

void LuckyBagAnimLayer::Finish()
{
    // The footer and the skip both lead here, and the change into a page must happen only once.
    if (finished)
        return;
    finished = true;
    skipButton->SetActive(false);
    closeButton->SetActive(true);
    scrollContent->SetWidth(receiptRoot->Width());
    scrollContent->SetHeight(receiptRoot->Height() + PageExtraHeight);
    // Keeping the world position stops the receipt from jumping on screen when it moves under the
    // scrolled content.
    animRoot->SetParent(Ref<Node>(&scrollContent->GetNode()), Keep::World);
    for (const Ref<GachaReceiptThumbnail>& thumbnail : itemThumbs)
        if (thumbnail)
            thumbnail->SetEnableDetailButton(true);
}

void LuckyBagAnimLayer::SetSkin(const PomletSkinSetting& skin)
{
    Recolour({bgImage, bgFront}, skin.luckyBagResultBgColor);
    Recolour({frontFrameImage, frontLineImage}, skin.luckyBagResultFrameColor);
    Recolour({smallItemBgImage, bigItemBgImage}, skin.luckyBagResultItemBgColor);
    Recolour({closeButtonImage, skipButtonImage}, skin.luckyBagButtonColor);
    Recolour({closeButtonIcon, skipButtonIcon}, skin.luckyBagButtonTextColor);
    Redecorate(skin.luckyBagResultHeaderImage, headerImageParent);
    Redecorate(skin.luckyBagResultFooterImage, footerImageParent);
    Redecorate(skin.luckyBagResultBarcodeImage, barcodeImageParent);
    Redecorate(skin.luckyBagResultSrStampImage, srStampParent);
    Redecorate(skin.luckyBagResultNormalStampImage, normalStampParent);
    Redecorate(skin.luckyBagResultRaritySmallBaseImage, rarelityIconBaseParent);
    // Without a holder in the skin, the layout's own small rarity sprites stay in use.
    if (skin.luckyBagResultRaritySmallSpriteHolder)
        luckyBagReceiptRaritySmallSpriteHolder =
            skin.luckyBagResultRaritySmallSpriteHolder->Root<GachaReceiptRaritySpriteHolder>();
}

} // namespace Verant::Pomlet
