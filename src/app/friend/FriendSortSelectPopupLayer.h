#pragma once

#include "app/core/layer/ScalePopupLayer.h"
#include "app/friend/FriendDefine.h"
#include "app/friend/FriendTreeListLayer.h"
#include "engine/core/Shared.h"

#include <string>
#include <vector>

namespace Engine {
class Text;
}
namespace friend_ {
class ListReply;
class TagState;
} // namespace friend_
namespace google::protobuf {
template<typename T>
class RepeatedPtrField;
}

namespace Verant::Pomlet {

class FriendFavoriteCategoryIcon;
class MasterHandler;
class Q7Button;
class Q7Toggle;

/// Chooses the order of a friend list and what it shows: the order on one tab, on the other the friends whose tree
/// wants water or bears fruit, those under each favourite tag, and those whose island has one of up to ten chosen
/// trees. Only confirming hands the choice back.
class FriendSortSelectPopupLayer final : public ScalePopupLayer {
public:
    using OnConfirm = Callback<void(Ref<FriendSortSetting>, std::vector<std::string>)>;

    /// Without a list reply no tree is offered; the chosen trees still go back with the confirmation.
    void Setup(OnConfirm onConfirmCallback, const google::protobuf::RepeatedPtrField<::friend_::TagState>* tagStateList,
               const FriendSortSetting& setting, const ::friend_::ListReply* listReply = nullptr,
               const MasterHandler* masterHandler = nullptr, std::vector<std::string> filteredTreeList = {},
               Callback<> onAddToast = {});
    void SetActiveHelp(bool active);
    void HideTreeContent();

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    struct SortToggleInfo {
        ::friend_enum::FriendOrderType type;
        Ref<Q7Toggle> toggle;
    };
    struct FilterToggleInfo {
        ::friend_enum::FriendFilterType type;
        Ref<Q7Toggle> toggle;
        bool isOn = false;
        Ref<FriendFavoriteCategoryIcon> favoriteIcon;
        Ref<Text> text;
    };

    void Gather();
    void Confirm();

    // The tree filter
    void SetupTreeItemList(const std::vector<std::string>& list);
    void MakeTreeIdList(const ::friend_::ListReply& reply, const MasterHandler* master);
    void UpdatePlusItem();
    void OnTapAddItem();
    void DeleteFromFilteredList(const std::string& id);
    void SetCheckedTreeList(FilteredTreeList list);

    Ref<Q7Button> backButton;
    Ref<Q7Button> confirmButton;
    Ref<Q7Toggle> sortToggle;
    Ref<Q7Toggle> filterToggle;
    Ref<Node> sortContent;
    Ref<Node> filterContent;
    Ref<Node> helpContents;
    Ref<Node> treeContents;
    Ref<Node> sortToggleRoot;
    Ref<Node> helpToggleRoot;
    Ref<Node> favoriteToggleRoot;
    Ref<TreeItem> treeItemPrefab;
    Ref<Node> treeContent;
    Ref<FriendTreeListLayer> friendTreeListLayer;

    std::vector<SortToggleInfo> sortToggles;
    std::vector<FilterToggleInfo> helpToggles;
    std::vector<FilterToggleInfo> favoriteToggles;
    ::friend_enum::FriendOrderType currentSortType{};
    OnConfirm onConfirmCallback;
    Callback<> onAddToast;
    Ref<TreeItem> plusTreeItem;
    std::vector<TreeItemInfos> treeItemInfosList;
    std::vector<HomInfos> homInfosList;
    FilteredTreeList filteredTreeList = MakeShared<std::vector<std::string>>();
    /// The chips of the chosen trees, without the plus.
    std::vector<Ref<TreeItem>> treeItemsList;
    bool gathered = false;
};

} // namespace Verant::Pomlet
