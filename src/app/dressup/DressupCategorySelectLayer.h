#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/dressup/DressupDefine.h"

#include <functional>
#include <map>
#include <vector>

namespace Verant::Pomlet {

class Q7Image;
class Q7Toggle;

/// A row of tabs in the dressing footer. Each toggle stands for the value named by its node's name, a main tab or an
/// item type, so a template says which tabs a row has simply by naming its toggles. A toggle may hold a "newBadge".
/// A highlight slides under the tab chosen; tabs outside `normalTabCategory`, if the template names any, use the
/// other highlight.
class DressupCategorySelectLayer : public AbstractSubLayer {
public:
    using MainCategory = Dressup::MainCategory;
    /// With the row's main tab and the value of the chosen tab.
    using ChangeCallback = Callback<void(MainCategory, int)>;

    void Describe(Fields& fields) override;
    bool IgnoreBack() const override { return true; }

    /// Selects `defaultTab` without telling, then tells `onChange` of it once.
    void Setup(MainCategory mainCategory, int defaultTab, ChangeCallback onChange, std::function<bool(int)> existsNew,
               bool showNewItemBadge);
    /// Selects a tab from outside, telling as a tap would; nothing for a value without a tab.
    void UpdateSelect(int category);
    /// Tells of a value that has no toggle, such as the book of saved outfits; the tabs stay as they are.
    void OnChangeCategoryToCoord(int key);
    /// Tells again of the tab last chosen.
    void ReturnCategory();
    int CurrentCategory() const { return currentCategory; }

    static constexpr float SelectTabSeconds = 0.1f;

protected:
    /// The value that a toggle's name stands for; 0 for a name that is none.
    virtual int Parse(std::string_view name) const = 0;
    void OnChangeCategoryInternal(Q7Toggle& toggle);
    /// Moves the highlight under the toggle: after a frame at once when `seconds` is 0, else over that time.
    virtual Task<> SelectTab(int key, Weak<Q7Toggle> toggle, float seconds);
    /// Puts a highlight across from a target, or slides it there, and shows it.
    static void MoveHighlight(RectTransform& highlight, RectTransform& target, float seconds);
    /// The same for a ring as wide as the tab.
    static void MoveRing(RectTransform& ring, RectTransform& toggle, float seconds);
    bool IsNormalTab(int key) const;

    std::vector<std::string> normalTabCategory;
    Ref<Q7Image> selectTab;
    Ref<Q7Image> selectMoreTab;
    std::vector<Ref<Q7Toggle>> toggles;
    std::map<const Q7Toggle*, int> keyValuePairs;
    MainCategory mainCaterogy = MainCategory::None;
    int currentCategory = 0;
    Weak<Q7Toggle> lastToggle;
    ChangeCallback onChangeCategory;
};

/// The row of item types under a main tab: clothes, accessories or make-up.
class DressupItemTypeFooter : public DressupCategorySelectLayer {
protected:
    int Parse(std::string_view name) const override;
};

/// The row of hair types: the three kinds of hair share a background, and a highlight of its own slides under them.
class DressupHairFooter final : public DressupItemTypeFooter {
public:
    void Describe(Fields& fields) override;

protected:
    Task<> SelectTab(int key, Weak<Q7Toggle> toggle, float seconds) override;

private:
    Ref<Q7Image> hairTab;
    Ref<Node> hairTabBacground;
};

/// The names that the toggles of item types carry.
namespace Dressup {
std::string_view ItemTypeName(ItemType type);
ItemType ParseItemTypeName(std::string_view name);
} // namespace Dressup

} // namespace Verant::Pomlet
