#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/shop/odds/ShopRatioLayer.h"

namespace Engine {
class ScrollView;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class AirLotteryRatioLayoutData;
struct AirLotteryRatioParam;
class Q7Button;

/// The prizes of a street air lottery with their chances, in the server's order, and the notice after them. Each row
/// opens the item's detail and, for goods that can be wished for, toggles the wish.
class AirLotteryRatioLayer final : public AbstractSubLayer {
public:
    void Setup(const std::string& themeName, const AirLotteryRatioLayoutData& data,
               const ShopRatioCallbacks& callbacks);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    bool UseCurtain() const override { return true; }
    bool IgnoreCurtainBack() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    void UpdateRatioList(const AirLotteryRatioLayoutData& data);
    void AddItem(const AirLotteryRatioParam& param);

    Ref<RectTransform> contents;
    Ref<RectTransform> footer;
    Ref<Q7Button> closeButton;
    Ref<Text> themeNameLabel;
    Ref<ScrollView> scrollRect;
    Ref<ShopRatioListItem> rowTemplate;
    Ref<RectTransform> itemParent;
    Ref<Node> attention;
    ShopRatioCallbacks callbacks;
};

} // namespace Verant::Pomlet
