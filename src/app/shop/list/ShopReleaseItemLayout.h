#pragma once

#include "app/shop/list/ShopGachaListSetting.h"
#include "engine/core/Color.h"
#include "engine/ui/UiComponent.h"
#include "framework/list/IListItem.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class Q7Button;
class Q7RawImage;

/// Told of the theme whose row was tapped.
class IShopReleaseItemSelectObserver {
public:
    virtual void OnSelect(const PomletShopReleaseData& data) = 0;

protected:
    ~IShopReleaseItemSelectObserver() = default;
};

/// What one row of a gacha list shows, worked out from its theme.
class ShopReleaseItemModel {
public:
    static constexpr int titleLengthLimit = 43;

    explicit ShopReleaseItemModel(PomletShopReleaseData data);

    const PomletShopReleaseData& ReleaseData() const { return data; }
    /// Cut after 43 characters.
    std::string GetFixedTitle() const;
    /// The end as the shop's tiles write it; no row of the lists shows it.
    std::string GetEndDate() const;
    /// The first sale's period, or the current one of a theme with a pop picture.
    std::string GetSaleDate() const;
    bool OnSale() const { return data.OnSale; }

    bool IsNew = false;
    bool IsLastDay = false;
    bool IsRatioChange = false;
    bool IsRevival = false;
    bool IsTicketRevival = false;
    bool IsOperationRevival = false;
    bool IsViewTitle = false;
    bool IsViewText = false;
    bool IsSample = false;
    bool IsViewFrameBase = false;
    float ThumbnailSizeX = 0;
    Color EndDateColor;

private:
    PomletShopReleaseData data;
};

/// One row of a gacha list: the theme's banner, title, words, sale period and marks.
class ShopReleaseItem final : public UiComponent, public Trellis::IListItem {
public:
    using Lookup = std::function<const PomletShopReleaseData*(int)>;

    void Setup(Lookup lookup, Callback<void(const PomletShopReleaseData&)> onSelected,
               ShopGachaListSetting::GachaListType type);
    bool UpdateData(int index) override;
    /// Shows a theme; a new model each time, so nothing of a row's earlier theme stays.
    void Apply(const PomletShopReleaseData& data, ShopGachaListSetting::GachaListType type);

    void Describe(Fields& fields) override;

private:
    void UpdateView();

    Ref<Q7Button> button;
    Ref<Q7RawImage> rawImage;
    Ref<RectTransform> thumbnail;
    Ref<Text> title;
    Ref<Text> text;
    Ref<Text> endDate;
    Ref<Node> isOperationRevivalIcon;
    Ref<Node> isNewIcon;
    Ref<Node> isNotSaleIcon;
    Ref<Node> isLastDayIcon;
    Ref<Node> isSampleIcon;
    Ref<Node> isTicketRevivalIcon;
    Ref<Node> frameBase;
    Ref<Node> disable;
    std::optional<ShopReleaseItemModel> model;
    Lookup lookup;
    Callback<void(const PomletShopReleaseData&)> onSelected;
    ShopGachaListSetting::GachaListType type{};
};

/// The scrolling list of themes of a gacha list screen; it keeps only the rows in view.
class ShopReleaseItemLayout final : public Trellis::LayoutGroupScrollRect {
public:
    void Setup(std::vector<PomletShopReleaseData> entries, IShopReleaseItemSelectObserver& observer,
               ShopGachaListSetting::GachaListType type);
    /// Replaces the themes, only when `force` is set, and scrolls to the top when asked.
    void UpdateSource(std::vector<PomletShopReleaseData> entries, bool force, bool goScrollTop);
    /// Replaces the themes where the list stands.
    void UpdateList(std::vector<PomletShopReleaseData> entries);
    void SetScrollTop();
    const std::vector<PomletShopReleaseData>& Source() const { return source; }

    void Describe(Fields& fields) override;

protected:
    void OnChangeEffectiveScroll(bool) override {}

private:
    void Refresh();

    Ref<ShopReleaseItem> releaseItem;
    std::vector<PomletShopReleaseData> source;
    IShopReleaseItemSelectObserver* observer = nullptr;
    ShopGachaListSetting::GachaListType type{};
    bool bound = false;
};

} // namespace Verant::Pomlet
