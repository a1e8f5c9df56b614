#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/shopmodel/DisplayParam.h"

#include <map>
#include <string>
#include <vector>

namespace gacha {
class DetailInfo;
class ThemeDetailReply;
} // namespace gacha
namespace gacha_enum {
enum GachaType : int;
}

namespace Verant::Pomlet {

class GuaranteeSelectItemListLayout;
class PomletToggle;
class Q7Button;

/// Where a connect card's item is chosen from the picked theme: a tab for each of the theme's gachas, in the order
/// of its entries, each listing the rewards of its kind. It reports taps; the connect card's handler does the rest.
class ConnectCardSelectCategoryLayer final : public AbstractSubLayer {
public:
    using DisplayItemsOf = Callback<DisplayParamList(int gachaId)>;

    void Setup(const ::gacha::ThemeDetailReply& theme, Callback<void(GuaranteeSelectItemListLayout&)> updateTab,
               Callback<void(int, const std::string&)> onSelectItem, Callback<> onSubmit, Callback<> onReselect,
               DisplayItemsOf getDisplayItems);
    /// Shows the gacha entry at `index`; nothing when it is shown already.
    void OnSelect(int index);
    void UpdateSelect(const std::string& itemId);
    void OnSubmit();
    void ToSelectTheme();
    int CurrentGachaId() const;

    /// The gacha type a tab is named after; `Unknown` for a name that is none.
    static ::gacha_enum::GachaType Parse(const std::string& text);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason) override {}
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    void FillList();

    Ref<RectTransform> bottomBg;
    Ref<RectTransform> footerBg;
    Ref<GuaranteeSelectItemListLayout> layout;
    Ref<Q7Button> selectButton;
    Ref<Q7Button> reSelectButton;
    std::vector<Ref<PomletToggle>> toggles;
    Callback<> onReopenTheme;
    Callback<void(GuaranteeSelectItemListLayout&)> updateTab;
    Callback<> onSubmit;
    DisplayItemsOf getDisplayItems;
    std::vector<::gacha::DetailInfo> gachaDetailInfos;
    int currentIndex = 0;
    std::map<int, Ref<PomletToggle>> keyValuePairs;
};

} // namespace Verant::Pomlet
