/*
 * Shows a receipt either as a list of sold items revealed row by row or as a single purchase with
 * a thank-you note. The layer's Setup picks the form, fills the shared texts and hands the items
 * to the layout through one of two SetItem overloads. For a sale, the layout builds the rows and
 * starts a timed animation, which ends either by itself or through a skip. Both ends meet in
 * FinishAnim, which gives back the ok button and the scrolling. The skipped flag is what the
 * running animation and the skip share.
 */
#include "app/myshop/screens/MyShopReceiptLayer.h"

#include "app/core/TimeUtility.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/TranslationButton.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(MyShopReceiptItemCell);
REGISTER_COMPONENT(MyShopReceiptItem);
REGISTER_COMPONENT(MyShopReceiptItemListLayout);
REGISTER_COMPONENT(MyShopReceiptLayer);

namespace {

using namespace MyShopDefines;

// Five rows take 700 + 5 * (400 + 200) + 300 = 4000 ms up to the result sound, and 500 ms more
// until the ok button comes on.
constexpr int StartWaitMilliseconds = 700;
constexpr int RowWaitMilliseconds = 400;
constexpr int RowGapMilliseconds = 200;
constexpr int EndWaitMilliseconds = 300;
constexpr int FinishWaitMilliseconds = 500;
// Longer than the 200 ms row gap, so a scroll still runs when the next row starts, but shorter
// than the 600 ms between two scrolls.
constexpr float ScrollSeconds = 0.4f;

} // namespace

void MyShopReceiptItemCell::SetupReceipt(const MyShopItemData& item, Callback<void(const std::string&)> select)
{
    // Kept because OnSelect gets no argument and has to tell the callback which item was tapped.
    id = item.SellItemInfo.item_id();
    onReceiptSelect = std::move(select);
    Setup(id, item.ItemType, item.Category, item.Rarity, item.Attribute, {},
          {.setNativeSize = true, .thumbnailSize = IconSize::S});
}

void MyShopReceiptItemCell::OnSelect()
{
    if (onReceiptSelect)
        onReceiptSelect(id);
}

void MyShopReceiptItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(nameText, priceText, itemCell, rootTransform, itemAnimator, blinkAnimParent);
}

void MyShopReceiptItem::Setup(const MyShopItemData& item, int price, Callback<void(const std::string&)> select)
{
    priceText->SetText(FormatGrouped(price));
    nameText->SetText(item.ItemName);
    itemCell->SetupReceipt(item, std::move(select));
    // Holds the row still until Play enables the animator. The row of a purchase is never played
    // and keeps it off.
    itemAnimator->SetEnabled(false);
}

void MyShopReceiptItem::Play(bool toEnd)
{
    // Setup left the animator off, so it has to be enabled before the clip is played.
    itemAnimator->SetEnabled(true);
    itemAnimator->Play("myshop_anime_receipt_item", toEnd ? 1.0f : 0.0f);
}

void MyShopReceiptItemListLayout::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(scrollRect, itemPrefab, buyItemPrefab, emptySlotPrefab, blinkAnimPrefab, receiptAnimator, skipButton,
           okButton, receiptRoot, scrollBlock);
}

void MyShopReceiptItemListLayout::OnCreate()
{
    // The templates are hidden so that they don't show as rows themselves; each copy is switched
    // on after it is made.
    itemPrefab->GetNode().SetActive(false);
    emptySlotPrefab->SetActive(false);
    blinkAnimPrefab->SetActive(false);
    skipButton->SetOnClick(this, [this] { SkipAnimation(); });
}

// Fewer items get more fillers: 1 item gets 6, 2 get 3 and 3 get 1. No items, or 4 and more, get
// none.
int MyShopReceiptItemListLayout::EmptySlotNum(int items)
{
    switch (items) {
    case 1:
        return 6;
    case 2:
        return 3;
    case 3:
        return 1;
    default:
        return 0;
    }
}

// Meant for one call per layout, as rows are added to myShopItem and nothing empties it.
void MyShopReceiptItemListLayout::SetItem(const MyShopDisplayItems& items, Callback<void(const std::string&)> select,
                                          Callback<void(const std::string&)> playSystemSe)
{
    const Ref<RectTransform> content = scrollRect->Content();
    // Items that the master lacks leave no row; the rest still play.
    const int shown = static_cast<int>(std::ranges::count_if(items, [](const auto& item) { return item.has_value(); }));
    // Fillers are made before the rows. As each row then moves to the front, the fillers end up
    // below them all.
    for (int filler = 0; filler < EmptySlotNum(shown); ++filler) {
        content->SetAnchoredPosition({0, 0});
        Instantiate(emptySlotPrefab, Ref<Node>(&content->GetNode()))->SetActive(true);
    }
    for (const auto& item : items) {
        if (!item)
            continue;
        content->SetAnchoredPosition({0, 0});
        const Ref<MyShopReceiptItem> row = Instantiate(itemPrefab, Ref<Node>(&content->GetNode()));
        // Each row goes first, so the latest sale stands at the top.
        row->GetNode().SetAsFirstSibling();
        // Without a calculateProfit the row shows the full selling price, so the callback has to
        // be set before this call.
        const int price = calculateProfit ? calculateProfit(item->SellItemInfo.price()) : item->SellItemInfo.price();
        row->Setup(*item, price, select);
        row->GetNode().SetActive(true);
        myShopItem.push_back(row);
    }
    StartReceiptAnimation(std::move(playSystemSe)).Forget();
}

// Fills the row that is already in the layout instead of making a copy, and starts no animation.
// Only the first entry counts; if it is absent, the row is left as it is.
void MyShopReceiptItemListLayout::SetItem(const MyShopDisplayItems& items, Callback<void(const std::string&)> select)
{
    if (items.empty() || !items.front())
        return;
    buyItemPrefab->Setup(*items.front(), items.front()->SellItemInfo.price(), std::move(select));
}

// How far the content is taller than the view: 900 in a view of 600 gives 300, while 400 gives 0
// instead of -200, so a short receipt doesn't move.
float MyShopReceiptItemListLayout::ScrollLimit() const
{
    const float limit =
        scrollRect->Content()->LocalRect().height - RectTransform::Of(scrollRect->GetNode())->LocalRect().height;
    return std::max(0.0f, limit);
}

bool MyShopReceiptItemListLayout::IsAnimating() const
{
    return animating;
}

Task<> MyShopReceiptItemListLayout::StartReceiptAnimation(Callback<void(const std::string&)> playSystemSe)
{
    // Off until FinishAnim, so the receipt can't be confirmed in the middle of the animation.
    SetSwitchedOn(*okButton, false);
    if (myShopItem.empty())
        co_return;
    animating = true;
    scrollBlock->SetActive(true);
    receiptAnimator->SetEnabled(true);
    receiptAnimator->Play("myshop_anime_receipt_start", 0);
    // Rows were stored in item order, but each went to the top of the list. Reversed, index 0 is
    // the top row, and the animation runs downwards.
    std::ranges::reverse(myShopItem);
    co_await DelayMilliseconds(StartWaitMilliseconds, Lifetime());
    const float limit = ScrollLimit();
    const int count = static_cast<int>(myShopItem.size());
    for (int index = 0; index < count; ++index) {
        // Leaves without FinishAnim, because the skip brings its own through FinishSkip.
        if (skipped)
            co_return;
        if (playSystemSe)
            playSystemSe("se_myshop_thumbnail");
        const Ref<MyShopReceiptItem>& row = myShopItem[index];
        row->Play(false);
        Instantiate(blinkAnimPrefab, Ref<Node>(&row->BlinkAnimParent()))->SetActive(true);
        co_await DelayMilliseconds(RowWaitMilliseconds, Lifetime());
        // The first two rows and the last never scroll, nor does a receipt of three or fewer. With
        // 5 rows of height 100, index 2 scrolls to 100 and index 3 to 200, each capped at the
        // limit.
        if (index > 1 && count > 3 && index < count - 1) {
            const float step = row->RootTransform().LocalRect().height * static_cast<float>(index - 1);
            Tweens::SlideY(receiptRoot, std::min(step, limit), ScrollSeconds, Ease::OutSine);
        }
        co_await DelayMilliseconds(RowGapMilliseconds, Lifetime());
    }
    co_await DelayMilliseconds(EndWaitMilliseconds, Lifetime());
    // Checked again after the waits, so that a skip during the last row doesn't bring the result
    // sound and the finish clip a second time.
    if (skipped)
        co_return;
    if (playSystemSe)
        playSystemSe("se_myshop_result");
    receiptAnimator->Play("myshop_anime_receipt_finish", 0);
    co_await DelayMilliseconds(FinishWaitMilliseconds, Lifetime());
    FinishAnim();
}

void MyShopReceiptItemListLayout::SkipAnimation()
{
    // Further taps do nothing, so the clips and the closing scroll aren't started over.
    if (skipped)
        return;
    skipped = true;
    receiptAnimator->SetEnabled(true);
    receiptAnimator->Play("myshop_anime_receipt_finish", 1.0f);
    // Rows whose turn hasn't come are put in their end state too, as the loop won't reach them.
    for (const Ref<MyShopReceiptItem>& row : myShopItem)
        row->Play(true);
    // Ends a scroll still under way, which would otherwise compete with the next one for the same
    // position.
    Tweens::Kill(receiptRoot);
    // As far as the rows reach, but never below where the receipt starts.
    Tweens::SlideY(receiptRoot, ScrollLimit(), ScrollSeconds, Ease::OutSine);
    FinishSkip().Forget();
}

Task<> MyShopReceiptItemListLayout::FinishSkip()
{
    // 400 ms is just the length of the scroll that the skip started, so the block is lifted once
    // the receipt has come to rest.
    co_await DelayMilliseconds(RowWaitMilliseconds, Lifetime());
    FinishAnim();
}

void MyShopReceiptItemListLayout::FinishAnim()
{
    animating = false;
    SetSwitchedOn(*okButton, true);
    scrollBlock->SetActive(false);
}

void MyShopReceiptLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(sellItemParent, sellTitle, soldOutTextParent, skipButton, buyItemParent, buyTitle, receiptTextParent,
           spaceAboveNote, shopNameText, dateText, totalGpText, bottomReceiptText, bottomSoldOutText, okButton, layout,
           translationButton);
}

void MyShopReceiptLayer::Setup(Parameters parameters)
{
    type = parameters.type;
    onTranslation = parameters.onMyShopThanksTranslation;
    const bool sell = type == ReceiptType::Sell;
    // The ok of a sale is left wholly to onFinish, which has to close the layer if it should
    // close. Every type other than Sell, None included, is handled as a purchase.
    if (sell)
        okButton->SetOnClick(parameters.onFinish);
    else
        okButton->SetOnClick(this, [this] { Close(); });
    for (const auto& node : {sellItemParent, sellTitle, soldOutTextParent, skipButton})
        node->SetActive(sell);
    for (const auto& node : {buyItemParent, buyTitle, receiptTextParent})
        node->SetActive(!sell);
    shopNameText->SetText(OthersText(parameters.shopName));
    dateText->SetText(TimeUtility::ToPomletDateTimeString(parameters.time));
    // The total comes from the caller and isn't added up from the rows.
    totalGpText->SetText(FormatGrouped(parameters.totalPrice));
    if (!sell) {
        layout->SetItem(parameters.itemData, parameters.onSelect);
        // The first callback reads the note at the tap, so it may be wired before the note is
        // stored below.
        translationButton->Setup({this,
                                  [this] {
                                      if (onTranslation)
                                          onTranslation(defaultTranslationText);
                                  }},
                                 {this, [this] { SetMyShopThanksTranslateText(false); }});
        // Has to be stored before SetMyShopThanksTranslateText runs, which shows this text when no
        // translation is wanted.
        defaultTranslationText = parameters.thanksText;
        const bool translatable = LocalizeManager::Instance().CheckTextTranslation(parameters.thanksText);
        translationButton->GetNode().SetActive(translatable);
        // The spacer and the translation button take turns: exactly one of them is active.
        spaceAboveNote->SetActive(!translatable);
        SetMyShopThanksTranslateText(false);
        return;
    }
    // Counts as the layout does, without absent entries, so the number matches the rows: three
    // entries with one absent give 2.
    const int shown =
        static_cast<int>(std::ranges::count_if(parameters.itemData, [](const auto& item) { return item.has_value(); }));
    bottomSoldOutText->SetText(Localize("{0}点の商品が売れました！", shown));
    // Must come before SetItem, which works out the row prices at once.
    layout->calculateProfit = parameters.calculateProfit;
    layout->SetItem(parameters.itemData, parameters.onSelect, parameters.playSystemSE);
}

// Serves both directions: true shows the given text, false ignores it and returns to the stored
// note. The button's state changes along with it, so the two can't disagree.
void MyShopReceiptLayer::SetMyShopThanksTranslateText(bool isTranslation, const std::string& text)
{
    bottomReceiptText->SetText(OthersText(isTranslation ? text : defaultTranslationText));
    translationButton->SetTranslationState(isTranslation);
}

} // namespace Verant::Pomlet
