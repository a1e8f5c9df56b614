#pragma once

#include "app/core/ExternalUrl.h"
#include "app/core/layer/AbstractSubLayer.h"
#include "app/core/layer/ScalePopupLayer.h"
#include "app/ui/items/SpriteHolder.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bourse {
class BourseCatalog;
class BourseProductDetail;
class ScoreDesc;
} // namespace bourse
namespace bourse_enum {
enum BourseCatalogType : int;
}
namespace score_enum {
enum UserScoreType : int;
}
namespace Engine {
class Panel;
class RectTransform;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Toggle;
class Q7Button;
class Q7Image;
class Q7RawImage;

/// The badge of each grade of lot ticket.
class GiftCatalogGradeSpriteHolder final : public SpriteHolder<::score_enum::UserScoreType> {};

/// What the catalogue's screens need of its handler.
struct GiftCatalogLookups {
    using ItemCategoryOf = std::function<::item_enum::ItemCategory(const std::string&)>;
};

/// Shows a product's picture: its own from its address, or its item's thumbnail, smaller for all but food.
void ShowProductPicture(Q7Image& itemThumb, Q7RawImage& realItemThumb, const std::string& itemId,
                        const std::string& imageUrl, ::item_enum::ItemCategory category, bool fullSize = false);

/// A product of the catalogue's grid: its picture, name, limit or stock, and the button that orders it.
class GiftCatalogListLayoutItem final : public UiComponent {
public:
    void Initialize(std::function<const ::bourse::BourseProductDetail*(int)> getElement,
                    Callback<void(const ::bourse::BourseProductDetail&)> onSelect,
                    GiftCatalogLookups::ItemCategoryOf getItemCategory);
    bool UpdateData(int index);

    void Describe(Fields& fields) override;

private:
    Ref<Q7Button> detailButton;
    Ref<Q7Image> itemThumb;
    Ref<Q7RawImage> realItemThumb;
    Ref<Engine::Text> itemNameText;
    Ref<Engine::Text> topCountText;
    Ref<Engine::Text> bottomCountText;
    Ref<Engine::Text> buttonText;
    Ref<Engine::Panel> buttonImage;
    Color goldButtonColor;
    Color silverButtonColor;
    Color bronzeButtonColor;

    std::function<const ::bourse::BourseProductDetail*(int)> getElement;
    Callback<void(const ::bourse::BourseProductDetail&)> onSelect;
    GiftCatalogLookups::ItemCategoryOf getItemCategory;
    std::optional<std::string> currentId;
    int currentIndex = -1;
};

/// The recycling grid of one grade's products.
class GiftCatalogListLayout final : public Trellis::LayoutGroupScrollRect {
public:
    using Products = std::vector<::bourse::BourseProductDetail>;

    void Setup(std::optional<Products> products, Callback<void(const ::bourse::BourseProductDetail&)> onSelect,
               GiftCatalogLookups::ItemCategoryOf getItemCategory);
    void UpdateList(std::optional<Products> products);
    /// Back to the first row.
    void ScrollToTop();

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    void OnChangeEffectiveScroll(bool) override {}

private:
    Ref<GiftCatalogListLayoutItem> cellTemplate;
    Products source;
    Callback<void(const ::bourse::BourseProductDetail&)> onSelect;
    GiftCatalogLookups::ItemCategoryOf getItemCategory;
};

/// The gift catalogue: a tab per grade of lot ticket with the tickets the player holds, and the products that the
/// grade buys. Every tap goes to the handler; the screen only shows what it is given.
class GiftCatalogLayer final : public AbstractSubLayer {
public:
    struct UserScoreTabInfo {
        ::bourse_enum::BourseCatalogType type{};
        Ref<Q7Toggle> toggle;
        Ref<Engine::Text> countText;
        Ref<Node> activeObject;
        Ref<Node> descriptionObject;
        Ref<Q7Image> icon;
        void Describe(Fields& fields);
    };
    struct Actions {
        Callback<void(const ::bourse::BourseProductDetail&)> onSelect;
        Callback<void(ExternalUrlPage)> openWebViewPopup;
        Callback<> onClose;
        GiftCatalogLookups::ItemCategoryOf getItemCategory;
    };
    using Catalogs = std::vector<::bourse::BourseCatalog>;
    using Scores = std::vector<::bourse::ScoreDesc>;

    void Setup(Catalogs catalogs, Scores scores, Actions actions);
    /// Shows the tickets and the current tab's products anew.
    void UpdateList(Catalogs catalogs, Scores scores);
    /// Shows a tab's products and lights its tab.
    void SelectTab(::bourse_enum::BourseCatalogType type, bool refresh);
    ::bourse_enum::BourseCatalogType CurrentType() const { return currentType; }

    /// The grade of lot ticket that a tab's products cost.
    static ::score_enum::UserScoreType GetScoreType(::bourse_enum::BourseCatalogType type);
    /// The tickets of a grade in a list, 0 without an entry.
    static std::int64_t TicketsOf(const Scores& scores, ::score_enum::UserScoreType grade);

    void Describe(Fields& fields) override;

protected:
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    std::optional<GiftCatalogListLayout::Products> ProductsOf(::bourse_enum::BourseCatalogType type) const;
    void ShowCounts();
    void RegistEvent(const UserScoreTabInfo& tab);

    Ref<RectTransform> bg;
    Ref<RectTransform> header;
    Ref<RectTransform> scroll;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> helpButton;
    Ref<GiftCatalogListLayout> layout;
    std::vector<UserScoreTabInfo> tabInfos;
    Ref<GiftCatalogGradeSpriteHolder> giftCatalogGradeSpriteHolder;

    Actions actions;
    Catalogs source;
    Scores score;
    ::bourse_enum::BourseCatalogType currentType{};
};

/// Tells that the player entered a prize draw, with the prize.
class GiftCatalogResultPopupLayer final : public ScalePopupLayer {
public:
    void Setup(const ::bourse::BourseProductDetail& product, const GiftCatalogLookups::ItemCategoryOf& getItemCategory);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    Ref<Engine::Text> titleText;
    Ref<Q7Image> itemThumb;
    Ref<Q7RawImage> realItemThumb;
    Ref<Engine::Text> itemNameText;
    Ref<Q7Button> okButton;
};

} // namespace Verant::Pomlet
