#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/shopmodel/DisplayParam.h"
#include "app/ui/items/ItemCell.h"
#include "engine/ui/UiComponent.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gacha {
class DetailInfo;
}
namespace Engine {
class ScrollView;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class GachaChatBalloon;
class GachaChatDefine;
class Q7Button;

/// Reports the cell tapped: its display id and its item id.
using GuaranteeItemSelect = Callback<void(int id, const std::string& itemId)>;

/// A candidate of the guaranteed pick: the item, the count held with an owned frame, and a frame while chosen.
class GuaranteeItemCell final : public ItemCell {
public:
    /// A stock below 1 hides the count and the owned frame.
    void Setup(int id, const std::string& itemId, int itemType, ::item_enum::ItemCategory category,
               ::item_enum::ItemRarity rarity, ::item_enum::ItemAttribute attribute, int stock);
    void UpdateSelect(const std::string& itemId);
    void SetDelegate(GuaranteeItemSelect onSelect);
    bool IsDisplayedGet() const;

    void Describe(Fields& fields) override;

protected:
    void OnSelect() override;

private:
    Ref<Node> getFrame;
    Ref<Node> selectFrame;
    Ref<Node> notSelectFrame;
    Ref<Text> stockLabel;
    GuaranteeItemSelect onSelect;
    int id = 0;
    std::string itemId;
};

/// A section of the candidates: an optional title over a grid of cells.
class GuaranteeItem final : public UiComponent {
public:
    void Setup(const DisplayParamList& items, const GuaranteeItemSelect& onSelect, const std::string& title);
    void ClearItems();
    void UpdateSelect(const std::string& itemId);
    /// (cells, owned cells).
    std::pair<int, int> GetCollectStatus() const;

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    Ref<Node> contentRoot;
    Ref<GuaranteeItemCell> cellTemplate;
    Ref<Node> titleLabel;
    Ref<Text> titleLabelText;
    std::vector<Ref<GuaranteeItemCell>> currentItems;
};

/// What the pickers of a guaranteed item share.
struct GuaranteeDefine {
    /// Which server calls a pick makes: a gacha's stamp pick or a lucky-bag shop's.
    enum class GachaType { Gacha = 0, LuckyBag = 1 };
    /// Room under the last section of the list, so that it scrolls clear of the balloon and the select button.
    static constexpr int BottomPaddingOffset = 200;
};

/// The candidates of a pick, in sections: by category with titles for a lucky bag, all in one untitled section
/// otherwise. The connect card's item picker shares it.
class GuaranteeSelectItemListLayout final : public UiComponent {
public:
    void Setup(int bottomPaddingOffset, GuaranteeItemSelect onSelect);
    void SetItem(const DisplayParamList& items, bool categorize);
    void UpdateSelect(const std::string& itemId);
    /// (cells, owned cells) of the first section; (0, 0) without it.
    std::pair<int, int> GetCollectStatus() const;

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    void Clear();
    Ref<GuaranteeItem> AddItem(const DisplayParamList& items, const std::string& title);

    Ref<ScrollView> scrollRect;
    Ref<GuaranteeItem> sectionTemplate;
    Ref<Node> bottomSpace;
    Ref<GuaranteeItem> guaranteedItem;
    Ref<GuaranteeItem> potItem;
    Ref<GuaranteeItem> fashionItem;
    Ref<GuaranteeItem> pomletItem;
    int bottomPaddingOffset = 0;
    GuaranteeItemSelect onSelect;
};

/// The rewards of a gacha entry that its type offers: those of its one category, all of them for a mix, and none for
/// a type outside the table (`std::nullopt`, which leaves a list as it was).
std::optional<DisplayParamList> FilterRewardsByGachaType(const DisplayParamList& items, int gachaType);

/// Where the player picks the guaranteed item: the candidates, the character's comments in a balloon, and the select
/// button, usable once a candidate has been tapped.
class GuaranteeSelectLayer final : public AbstractSubLayer {
public:
    void Setup(const ::gacha::DetailInfo& defaultDetail, GuaranteeItemSelect onSelectItem, Callback<> onSubmit);
    void Setup(GuaranteeItemSelect onSelectItem, Callback<> onSubmit);
    void SetupItems(const DisplayParamList& items);
    void UpdateSelect(const std::string& itemId);
    void BlockTap(bool value);
    void PlayBeforeChat();
    void PlaySelectChat();
    void PlayAfterChat();
    void PlayReturnChat();

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason) override {}
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    void Prepare(GuaranteeItemSelect onSelectItem, Callback<> onSubmit);
    Task<> GreetSoon();
    void Say(const std::string& source);
    void Submit();

    Ref<GachaChatDefine> gachaChatDefine;
    Ref<RectTransform> bottomBg;
    Ref<RectTransform> footerBg;
    Ref<GachaChatBalloon> balloon;
    Ref<GuaranteeSelectItemListLayout> layout;
    Ref<Node> tapBlocker;
    Ref<Q7Button> selectButton;
    Callback<> onSubmit;
    Ref<const ::gacha::DetailInfo> defaultDetail;
    bool isLuckyBag = false;
};

} // namespace Verant::Pomlet
