#pragma once

#include "app/Prelude.h"
#include "app/shopmodel/PomletShopReleaseData.h"
#include "engine/ui/UiComponent.h"

#include <optional>
#include <vector>

namespace shop_enum {
enum ShopSaleType : int;
}
namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class Q7Button;
class Q7RawImage;

using ShopReleaseSelect = Callback<void(const PomletShopReleaseData&)>;

/// One gacha or GP-pack entry of the shop's top page: its picture, shortened title, words, period and marks.
class ShopTopItem : public UiComponent {
public:
    void Setup(const PomletShopReleaseData& data, ShopReleaseSelect onSelectItem);
    void Describe(Fields& fields) override;

private:
    Ref<Q7Button> button;
    Ref<Q7RawImage> rawImage;
    Ref<RectTransform> thumbnail;
    Ref<Text> title;
    Ref<Text> text;
    Ref<Text> endDate;
    Ref<Node> newTag;
    Ref<Node> revivalTag;
    Ref<Node> lastDayTag;
    Ref<Node> sampleIcon;
    Ref<Node> frameBase;
    Ref<Node> operationRevivalIcon;
    ShopReleaseSelect onSelectItem;
    /// A copy, so that a tap reports the entry however the page's list changes.
    std::optional<PomletShopReleaseData> data;
};

/// The first two entries of one kind of sale, copied from a template.
class ShopTopItemLayout : public UiComponent {
public:
    void Setup(const std::vector<PomletShopReleaseData>& list, const ShopReleaseSelect& onSelect,
               ::shop_enum::ShopSaleType saleType);
    void Describe(Fields& fields) override;

private:
    Ref<ShopTopItem> itemTemplate;
    Ref<Node> parent;
};

/// The wide banner of the top page that leads to a gift catalogue or to the revival gachas.
class ShopEventItem : public UiComponent {
public:
    void Initialize(const PomletShopReleaseData& data, ShopReleaseSelect onSelectItem);
    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    Ref<Q7Button> button;
    Ref<Q7RawImage> rawImage;
    ShopReleaseSelect onSelectItem;
    std::optional<PomletShopReleaseData> currentData;
};

/// Holds the event banner and gives it the last catalogue or revival-list entry of the page's list.
class ShopEventLayout : public UiComponent {
public:
    void Setup(const std::vector<PomletShopReleaseData>& source, const ShopReleaseSelect& onSelect);
    void Describe(Fields& fields) override;

private:
    Ref<ShopEventItem> item;
};

} // namespace Verant::Pomlet
