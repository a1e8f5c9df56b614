#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/park/social/ParkJoinUpFriendListData.h"
#include "framework/list/IListItem.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {
class FriendFavoriteCategoryIcon;
class FriendPointRankIconSpriteHolder;
class FriendSortComponent;
class PomletScrollRefresh;
class Q7Button;
class Q7Image;
class Q7RawImage;
class ToggleSwitch;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

using JoinUpRows = std::vector<ParkJoinUpFriendListData>;
using JoinUpRowAction = Callback<void(const ParkJoinUpFriendListData&)>;

/// One friend of the join list: the avatar and the creature, the name over the room, the marks of friendship and the
/// buttons to join and to see the profile.
class ParkJoinUpFriendListLayoutItem final : public UiComponent, public Trellis::IListItem {
public:
    using ElementGetter = std::function<const ParkJoinUpFriendListData*(int)>;

    void Setup(ElementGetter getElement, const JoinUpRowAction& onJoinUp, const JoinUpRowAction& onProfile);
    bool UpdateData(int index) override;

    void Describe(Fields& fields) override;

private:
    Ref<Q7RawImage> homThumbnail;
    Ref<Q7RawImage> pomletThumbnail;
    Ref<Text> nameLabel;
    Ref<Text> areaNameLabel;
    Ref<Q7Image> friendRankPointIcon;
    Ref<Q7Button> joinUpButton;
    Ref<Q7Button> profileButton;
    Ref<FriendFavoriteCategoryIcon> favoriteCategoryIcon;
    Ref<FriendPointRankIconSpriteHolder> friendPointRankIconSpriteHolder;
    ElementGetter getElement;
    /// The row shown, copied: the list may be replaced while the cell stays.
    std::optional<ParkJoinUpFriendListData> data;
};

/// The recycling list of the friends to join.
class ParkJoinUpFriendListLayout final : public Trellis::LayoutGroupScrollRect {
public:
    void Setup(std::shared_ptr<const JoinUpRows> rows, JoinUpRowAction onJoinUp, JoinUpRowAction onProfile);
    void UpdateDataList(std::shared_ptr<const JoinUpRows> rows);

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    /// Rows that all fit slide back to the top.
    void OnChangeEffectiveScroll(bool enabled) override;

private:
    Ref<ParkJoinUpFriendListLayoutItem> cellTemplate;
    std::shared_ptr<const JoinUpRows> source;
    JoinUpRowAction onJoinUp;
    JoinUpRowAction onProfile;
};

/// The friends who are in the park now, each with their room: join one, open their profile, search and sort them,
/// and choose whether friends may see where the player is.
class ParkJoinUpFriendLayer final : public AbstractSubLayer {
public:
    struct Callbacks {
        JoinUpRowAction onJoinUp;
        JoinUpRowAction onProfile;
        /// True when friends may see where the player is.
        Callback<void(bool)> onToggleValueChanged;
        Callback<> onMore;
        Callback<void(const std::string&)> onSearch;
        Callback<> onSortTypeSelect;
    };

    void Setup(const std::string& homThumbnailUrl, const std::string& pomletImageUrl, const std::string& pomletId,
               bool toggleValue, std::shared_ptr<const JoinUpRows> rows, const std::string& sortLabel, bool isAsc,
               bool isFilterOn, Callbacks callbacks);
    void UpdateDataList(std::shared_ptr<const JoinUpRows> rows);
    void SetSortType(const std::string& label, bool isAsc, bool isFilterOn);
    /// Sets the switch without telling anyone.
    void SetToggle(bool visible);

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::TOP_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::TOP_OUT; }
    Task<> OnOpen() override;

private:
    Ref<Q7Button> closeButton;
    Ref<ParkJoinUpFriendListLayout> layout;
    Ref<Q7RawImage> homThumbnail;
    Ref<Q7RawImage> pomletThumbnail;
    Ref<Q7Image> defaultPomletThumbnail;
    Ref<ToggleSwitch> toggle;
    Ref<PomletScrollRefresh> scrollRefresh;
    Ref<Node> noFriendObject;
    Ref<FriendSortComponent> friendSortComponent;
    Callback<void(bool)> onToggleValueChanged;
    Callback<> onMore;
};

} // namespace Verant::Pomlet::Park
