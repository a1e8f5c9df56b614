#pragma once

#include "app/Prelude.h"
#include "app/shopmodel/DisplayParam.h"
#include "app/ui/items/ItemCell.h"
#include "engine/core/Math.h"
#include "engine/ui/UiComponent.h"
#include "engine/ui/layout/Insets.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class ScrollView;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

/// Tells the owner of an item list that the player tapped the entry `displayId` showing `itemId`.
using ShopItemSelect = Callback<void(int displayId, const std::string& itemId)>;
/// Asks the owner whether the entry `displayId` showing `itemId` is worn in the try-on preview.
using ShopItemEquipped = Callback<bool(int displayId, const std::string& itemId)>;

/// How many entries a list shows and how many of them the player already owns.
struct CollectStatus {
    int total = 0;
    int owned = 0;
};

/// A cell of a shop's item list: the item, the player's stock with an owned frame, and a worn mark while the player
/// tries items on. A tap reports the entry's display id and item id to the list's owner.
class ShopGachaItemCell : public ItemCell {
public:
    /// A stock below 1 hides the stock and the owned frame.
    void Setup(int displayId, const std::string& itemId, int itemType, ::item_enum::ItemCategory category,
               ::item_enum::ItemRarity rarity, ::item_enum::ItemAttribute attribute, int stock);
    void SetDelegate(ShopItemSelect onSelect, ShopItemEquipped isEquipped);
    /// The worn mark shows only in try-on mode, for an entry that the owner says is worn.
    void SetTryMode(bool value);
    void UpdateSelect();
    /// The owned frame is shown: the player holds at least one.
    bool IsDisplayedGet() const;

    void Describe(Fields& fields) override;

protected:
    void OnSelect() override;

private:
    Ref<Node> getFrame;
    Ref<Node> selectFrame;
    Ref<Text> stockLabel;
    int id = 0;
    ::item_enum::ItemCategory category{};
    bool isTryMode = false;
    ShopItemSelect onSelect;
    ShopItemEquipped isEquipped;
};

/// One section of an item list (island items, avatar fashion or creature accessories): an optional title over a
/// grid of cells in the order given. The grid is as tall as all its rows, but only the rows in view have cells, so
/// that a gacha of thousands of items opens and scrolls as one of a few dozen.
class ShopItem : public UiComponent {
public:
    /// Replaces the entries. An empty title hides the title row.
    void Setup(const DisplayParamList& items, ShopItemSelect onSelect, ShopItemEquipped isEquipped,
               const std::string& title);
    void SetTryMode(bool value);
    void UpdateSelect();
    CollectStatus GetCollectStatus() const;
    /// The width that the grid needs for one row of its cells, with `padding` beside them.
    float CalcTotalWidth(float padding) const;
    /// Gives cells to the rows that stand between `top` and `bottom`, distances down from the section's top, and
    /// takes them from the others.
    void ShowRows(float top, float bottom);
    /// The cells made, those in view.
    const std::vector<Ref<ShopGachaItemCell>>& Cells() const { return currentItems; }

    void Describe(Fields& fields) override;

private:
    struct Measures {
        Vec2 cell{};
        Vec2 gap{};
        Insets padding;
        int columns = 1;
    };

    Measures Measure() const;
    void Bind(ShopGachaItemCell& cell, int index, const Measures& measures);

    Ref<Node> contentRoot;
    Ref<ShopGachaItemCell> cellTemplate;
    Ref<Node> titleParent;
    Ref<Text> titleLabel;
    Ref<Node> grid;
    DisplayParamList entries;
    ShopItemSelect onSelect;
    ShopItemEquipped isEquipped;
    bool isTryMode = false;
    /// The cells in view, and the entry each shows; the rest wait hidden in `pool`.
    std::vector<Ref<ShopGachaItemCell>> currentItems;
    std::vector<int> shownIndices;
    std::vector<Ref<ShopGachaItemCell>> pool;
    int firstShown = 0;
    int lastShown = -1;
};

/// The items that a gacha or a lucky bag can give, in up to three sections by category, each entry shown by its
/// first element. It builds cells from the entries it is given, reports taps and the owned count to its owner and
/// tells where each section begins; it holds no data of its own and calls no server. The gacha theme screen, the
/// lucky-bag screen and the street shops' try-on list use it.
class ShopItemListLayout : public UiComponent {
public:
    /// Keeps the callbacks and removes every section. Call it before building the sections anew.
    void Setup(int bottomPaddingOffset, ShopItemSelect onSelect, ShopItemEquipped isEquipped);

    /// One section from the entries of its category; no title when `title` is empty. A category without entries
    /// makes no section.
    void SetFashion(const DisplayParamList& items, const std::string& title = {});
    void SetPot(const DisplayParamList& items, const std::string& title = {});
    void SetPomlet(const DisplayParamList& items, const std::string& title = {});
    /// Two or three sections under their own titles, in a fixed order.
    void SetPotAndFashion(const DisplayParamList& items);
    void SetPotAndPomlet(const DisplayParamList& items);
    void SetFashionAndPomlet(const DisplayParamList& items);
    void SetAll(const DisplayParamList& items);

    void SetTryMode(bool value);
    /// Redraws the worn marks after the preview changed.
    void UpdateSelect();
    /// Summed over the sections that exist.
    CollectStatus GetCollectStatus() const;

    /// Where a section stands in the scrolled content, or (0, 0) when there is none; owners scroll to it.
    Vec2 FashionPosition() const;
    Vec2 PotPosition() const;
    Vec2 PomletPosition() const;

    /// The list's vertical scroll position, 1 at the top, that brings a section standing `sectionY` from the
    /// content's top (0 or less) to the top of the view. A list no taller than its view stays at the top.
    static float SectionScrollPosition(float sectionY, float contentHeight, float viewportHeight);

    /// The width of a grid's row: as many cells of `cellWidth` with `spacing` between them as fit into `width` less
    /// the paddings, and the paddings around them.
    static float CalcTotalWidth(float width, float cellWidth, float spacing, float left, float right, float padding);

    void Describe(Fields& fields) override;

protected:
    void OnDestroy() override;
    void OnCreate() override;

private:
    /// Gives cells to the rows in view.
    void ShowVisibleRows();
    Ref<ShopItem> AddItem(const DisplayParamList& items, ::item_enum::ItemCategory category, const std::string& title);
    void Clear();
    /// Puts the sections in the order island, avatar fashion, creature accessories, whatever order they were built
    /// in, and centres their columns.
    void Layout();

    Ref<ScrollView> scrollRect;
    Ref<ShopItem> sectionTemplate;
    Ref<ShopItem> fashionItem;
    Ref<ShopItem> potItem;
    Ref<ShopItem> pomletItem;
    int bottomPaddingOffset = 0;
    ShopItemSelect onSelect;
    ShopItemEquipped isEquipped;
    /// The content's paddings as the template gives them, before the owner's room below the list and the centring.
    std::optional<Insets> contentPadding;
};

} // namespace Verant::Pomlet
