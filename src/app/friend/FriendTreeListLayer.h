#pragma once

#include "app/Prelude.h"
#include "engine/core/FunctionRef.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Text;
}
namespace friend_ {
class ListReply;
}

namespace Verant::Pomlet {

class Q7Button;
class Q7Image;
class Q7RawImage;
class Q7Toggle;
class TreeListScrollLayout;

/// A tree that the filter offers: one that some friend has planted.
struct TreeItemInfos {
    std::string id;
    std::string treeName;
    /// When the friend who first showed it planted it.
    std::int64_t releaseAt = 0;
};

/// A friend's avatar, under the tree of their island.
struct HomInfos {
    std::string treeId;
    std::string homThumbUrl;
};

/// The chosen trees: one list that the popup, its panel and the panel's rows all hold and change.
using FilteredTreeList = Ref<std::vector<std::string>>;

/// What the tree filter offers for the friends of a list: each tree once, the most recently planted first, and the
/// friends' avatars ordered by their tree.
struct TreeFilterOffer {
    std::vector<TreeItemInfos> trees;
    std::vector<HomInfos> homs;

    /// `treeName` names an item, empty when the item is unknown. Friends without a tree are left out.
    static TreeFilterOffer From(const ::friend_::ListReply& reply,
                                FunctionRef<std::string(const std::string&)> treeName);
};

/// A chosen tree in the popup's row, with a button that takes it out again; or the plus that opens the panel.
class TreeItem final : public Component {
public:
    void SetupItem(std::string id, Callback<> onItemThumb, Callback<void(std::string)> removeFromFilteredList);
    void SetupPlusItem(Callback<> onPlusItem);
    const std::string& ItemId() const { return itemId; }

    void Describe(Fields& fields) override;

private:
    Ref<Node> EmptyItem;
    Ref<Q7Button> plusButton;
    Ref<Node> Item;
    Ref<Node> rareIcon;
    Ref<Q7Image> itemIcon;
    Ref<Q7Button> thumbButton;
    Ref<Q7Button> deleteButton;
    std::string itemId;
};

/// One tree of the panel: its picture and name, the friends who have it, and whether it is chosen.
class TreeListItem final : public Component {
public:
    /// Most avatars shown without the counter.
    static constexpr int FriendNum = 10;
    /// Avatars shown beside the counter.
    static constexpr int ShownWithCounter = 8;
    /// Most trees that may be chosen.
    static constexpr int MaxSelectCount = 10;

    void SetupItem(const std::string& id, const std::string& name, const std::vector<HomInfos>& homInfosList,
                   const FilteredTreeList& filteredTreeList, Callback<> onAddToast);
    const Ref<Q7Toggle>& GetCheckBox() const { return checkBox; }
    void OnTapButton();

    void Describe(Fields& fields) override;

private:
    Ref<Q7Image> thumbnail;
    Ref<Text> treeName;
    std::vector<Ref<Node>> homList;
    std::vector<Ref<Q7RawImage>> homThumbnailList;
    Ref<Node> friendCounter;
    Ref<Text> friendCounterText;
    Ref<Q7Toggle> checkBox;
    Ref<Q7Button> button;
    Weak<TreeListScrollLayout> treeListScrollLayout;
    Callback<> onAddToast;
};

/// The panel's list of trees, with a check box on each.
class TreeListScrollLayout final : public Component {
public:
    struct FilteredCheckBox {
        std::string id;
        Ref<Q7Toggle> checkBox;
    };

    void Setup(const std::vector<TreeItemInfos>& treeItemInfosList, const std::vector<HomInfos>& homInfosList,
               FilteredTreeList filteredTreeList, Callback<> onAddToast);
    const std::vector<FilteredCheckBox>& GetFilteredCheckBoxList() const { return checkedBoxList; }
    /// The trees counted as chosen while the panel is edited.
    int GetTreeSelectedCount() const { return treeSelectedCount; }
    void SetTreeSelectedCount(int count) { treeSelectedCount = count; }

    void Describe(Fields& fields) override;

private:
    Ref<TreeListItem> treeListItem;
    Ref<Node> content;
    FilteredTreeList tmpCheckedTreeList;
    std::vector<Ref<TreeListItem>> itemList;
    std::vector<FilteredCheckBox> checkedBoxList;
    int treeSelectedCount = 0;
};

/// The panel that slides in over the filters and lists every tree of the friends, to choose up to ten.
class FriendTreeListLayer final : public Component {
public:
    /// Where the panel rests outside the view.
    static constexpr float OutsideX = 648;
    static constexpr float SlideSeconds = 0.1f;

    void Setup(const std::vector<TreeItemInfos>& treeItemInfosList, const std::vector<HomInfos>& homInfosList,
               FilteredTreeList filteredTreeList, Callback<void(FilteredTreeList)> setCheckedTreeList,
               Callback<> onAddToast);
    void SlideIn();
    /// Back without confirming: the boxes show the chosen trees again.
    void CloseThis();
    void OnConfirm();
    void SetCheckBoxByFilteredList(const std::vector<std::string>& list);

    void Describe(Fields& fields) override;

private:
    void SlideOut();

    Ref<Q7Button> backButton;
    Ref<Q7Button> confirmButton;
    Ref<Node> noListIcon;
    Ref<Node> noGachaText;
    Ref<TreeListScrollLayout> treeListScrollLayout;
    FilteredTreeList filteredTreeList;
    Callback<void(FilteredTreeList)> setCheckedTreeList;
    Callback<> onAddToast;
};

} // namespace Verant::Pomlet
