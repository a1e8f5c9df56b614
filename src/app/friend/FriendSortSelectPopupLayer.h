#pragma once

#include "app/core/layer/ScalePopupLayer.h"
#include "app/friend/FriendDefine.h"

#include <string>
#include <vector>

namespace Engine {
class Text;
}
namespace friend_ {
class TagState;
}
namespace google::protobuf {
template<typename T>
class RepeatedPtrField;
}

namespace Verant::Pomlet {

class FriendFavoriteCategoryIcon;
class Q7Button;
class Q7Toggle;

/// Chooses the order of a friend list and what it shows: the order on one tab, on the other the friends whose tree
/// wants water or bears fruit and those under each favourite tag. Only confirming hands the choice back.
class FriendSortSelectPopupLayer final : public ScalePopupLayer {
public:
    using OnConfirm = Callback<void(Ref<FriendSortSetting>, std::vector<std::string>)>;

    void Setup(OnConfirm onConfirmCallback, const google::protobuf::RepeatedPtrField<::friend_::TagState>* tagStateList,
               const FriendSortSetting& setting, std::vector<std::string> filteredTreeList);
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

    std::vector<SortToggleInfo> sortToggles;
    std::vector<FilterToggleInfo> helpToggles;
    std::vector<FilterToggleInfo> favoriteToggles;
    ::friend_enum::FriendOrderType currentSortType{};
    OnConfirm onConfirmCallback;
    std::vector<std::string> filteredTreeList;
    bool gathered = false;
};

} // namespace Verant::Pomlet
