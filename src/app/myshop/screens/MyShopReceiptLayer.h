#pragma once

#include "app/core/layer/BottomSheetLayer.h"
#include "app/myshop/MyShopParameterModel.h"
#include "app/ui/items/ItemCell.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Animator;
class RectTransform;
class ScrollView;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;
class TranslationButton;

/// The thumbnail of a receipt's row, which opens the item's detail.
class MyShopReceiptItemCell final : public ItemCell {
public:
    void SetupReceipt(const MyShopItemData& item, Callback<void(const std::string&)> select);

protected:
    void OnSelect() override;

private:
    Callback<void(const std::string&)> onReceiptSelect;
    std::string id;
};

/// One row of a receipt: the item, its name and a price.
class MyShopReceiptItem final : public UiComponent {
public:
    void Setup(const MyShopItemData& item, int price, Callback<void(const std::string&)> select);
    /// Plays the row's turn, or shows it as played.
    void Play(bool toEnd);
    RectTransform& RootTransform() const { return *rootTransform; }
    Node& BlinkAnimParent() const { return *blinkAnimParent; }

    void Describe(Fields& fields) override;

private:
    Ref<Text> nameText;
    Ref<Text> priceText;
    Ref<MyShopReceiptItemCell> itemCell;
    Ref<RectTransform> rootTransform;
    Ref<Animator> itemAnimator;
    Ref<Node> blinkAnimParent;
};

/// The rows of a receipt, and the row-by-row animation of the takings with its sounds, its scrolling and its skip.
class MyShopReceiptItemListLayout final : public UiComponent {
public:
    /// The rows of sold items, the latest at the top, and their animation.
    void SetItem(const MyShopDisplayItems& items, Callback<void(const std::string&)> select,
                 Callback<void(const std::string&)> playSystemSe);
    /// The one row of a purchase, at the price paid.
    void SetItem(const MyShopDisplayItems& items, Callback<void(const std::string&)> select);
    void SkipAnimation();
    bool IsAnimating() const;
    Callback<int(int)> calculateProfit;

    /// Filler rows below the sold items, so that a short receipt still looks like one.
    static int EmptySlotNum(int items);

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    Task<> StartReceiptAnimation(Callback<void(const std::string&)> playSystemSe);
    Task<> FinishSkip();
    void FinishAnim();
    float ScrollLimit() const;

    Ref<ScrollView> scrollRect;
    Ref<MyShopReceiptItem> itemPrefab;
    Ref<MyShopReceiptItem> buyItemPrefab;
    Ref<Node> emptySlotPrefab;
    Ref<Node> blinkAnimPrefab;
    Ref<Animator> receiptAnimator;
    Ref<Q7Button> skipButton;
    Ref<Q7Button> okButton;
    Ref<RectTransform> receiptRoot;
    Ref<Node> scrollBlock;

    std::vector<Ref<MyShopReceiptItem>> myShopItem;
    bool skipped = false;
    bool animating = false;
};

/// A till receipt: the owner's takings of the products sold since the shop was last looked at, played row by row, or
/// a visitor's purchase with the shop's thank-you note. The back key never closes it.
class MyShopReceiptLayer final : public BottomSheetLayer {
public:
    struct Parameters {
        MyShopDisplayItems itemData;
        Callback<void(const std::string&)> onMyShopThanksTranslation;
        std::string shopName;
        /// Unix milliseconds, shown in the device's zone.
        std::int64_t time = 0;
        int totalPrice = 0;
        std::string thanksText;
        MyShopDefines::ReceiptType type = MyShopDefines::ReceiptType::None;
        Callback<void(const std::string&)> onSelect;
        Callback<void(const std::string&)> playSystemSE;
        Callback<int(int)> calculateProfit;
        Callback<> onFinish;
    };

    void Setup(Parameters parameters);
    void SetMyShopThanksTranslateText(bool isTranslation, const std::string& text = {});
    MyShopReceiptItemListLayout& Layout() const { return *layout; }

    void Describe(Fields& fields) override;

protected:
    void OnBack(BackReason) override {}

private:
    Ref<Node> sellItemParent;
    Ref<Node> sellTitle;
    Ref<Node> soldOutTextParent;
    Ref<Node> skipButton;
    Ref<Node> buyItemParent;
    Ref<Node> buyTitle;
    Ref<Node> receiptTextParent;
    Ref<Node> spaceAboveNote;
    Ref<Text> shopNameText;
    Ref<Text> dateText;
    Ref<Text> totalGpText;
    Ref<Text> bottomReceiptText;
    Ref<Text> bottomSoldOutText;
    Ref<Q7Button> okButton;
    Ref<MyShopReceiptItemListLayout> layout;
    Ref<TranslationButton> translationButton;

    MyShopDefines::ReceiptType type = MyShopDefines::ReceiptType::None;
    Callback<void(const std::string&)> onTranslation;
    std::string defaultTranslationText;
};

} // namespace Verant::Pomlet
