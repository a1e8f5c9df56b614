/*
 * Lets the player edit one favourite tag in a layer that slides in from the bottom over a curtain.
 * The tag and the caller's callbacks come in through Initialize, and the pages of friends through
 * Setup and AddList, each with the map of tags by which the rows are ticked.
 * UpdateUserFavoriteView takes the map alone, so ticks can change without a new page. Saving,
 * sorting, further pages and row buttons are reported to the caller through Actions.
 */
#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/friend/FriendListLayout.h"
#include "engine/core/OrderedMap.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine
namespace friend_ {
class ListReply;
}
namespace friend_enum {
// Declared with its underlying type, so it can be passed by value and kept in maps without the
// generated header; the type must match that of the full definition.
enum FriendTagId : int;
}

namespace Verant::Pomlet {

class FriendFavoriteCategoryIcon;
class MasterHandler;
class PomletScrollRefresh;
class Q7Button;
class Q7Image;
class Q7InputField;

/// The editor of one favourite tag: its mark, its name, and every friend with a tick for those who carry it. The
/// changes wait until saved; leaving with some asks first.
class FriendFavoriteCategoryLayer final : public AbstractSubLayer {
public:
    using ListType = FriendListLayoutData::ListType;
    using Row = FriendListRowContext::Row;
    using Members = OrderedMap<std::string, ::friend_enum::FriendTagId>;
    using TagAction = Callback<void(::friend_enum::FriendTagId, const std::string&)>;

    struct Actions {
        // Has to give an answer, so it must be set before it is asked: calling an empty
        // std::function throws.
        std::function<bool(::friend_enum::FriendTagId, const std::string&)> isNeedSave;
        TagAction onSave;
        TagAction onClose;
        Callback<> onSortTypeSelect;
        Callback<void(Row, FriendListButtonType)> onButtonAction;
        Callback<void(Ref<const ::friend_::ListReply>)> onMore;
        // Gives a pointer and not a copy, so the vector must stay alive and in place while it is
        // being read.
        std::function<const std::vector<Row>*()> getSendList;
        Callback<void(const std::string&, ::profile_enum::ScreenSrcCode, Row)> showFriendPoint;
        ::profile_enum::ScreenSrcCode screenSrcCode{};
    };

    void Initialize(const MasterHandler& master, ::friend_enum::FriendTagId tagId, const std::string& tagName,
                    Actions actions);
    void Setup(Ref<const ::friend_::ListReply> page, const Members& members);
    void AddList(Ref<const ::friend_::ListReply> page, const Members& members);
    /// Ticks the rows again from the pending tags.
    void UpdateUserFavoriteView(const Members& members);
    void SetupSortType(const std::string& label, bool isAsc, bool isFilterOn);
    void Reloaded();
    ::friend_enum::FriendTagId TagId() const;

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;

private:
    void Update() override;
    std::vector<Row> MakeRows(const ::friend_::ListReply& page) const;
    void ShowTicks();
    void Save();
    void Leave();

    Ref<RectTransform> bg;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> saveButton;
    Ref<Node> saveDisable;
    Ref<FriendFavoriteCategoryIcon> favoriteCategoryIcon;
    Ref<Q7InputField> categoryNameInput;
    Ref<Q7Button> sortSelectButton;
    Ref<Text> sortTypeText;
    Ref<Node> sortAscIconObject;
    Ref<Node> sortDescIconObject;
    Ref<Node> filterOn;
    Ref<FriendListLayout> listLayout;
    Ref<PomletScrollRefresh> scrollRefresh;
    Ref<Node> nodata;

    // A plain int, which TagId() has to cast back to the enum; 0 until a tag is given.
    int tagId = 0;
    // Borrowed and not owned, so the master handler must outlive this layer's use of it.
    const MasterHandler* masterHandler = nullptr;
    Ref<const ::friend_::ListReply> list;
    Members memberFavoriteDic;
    std::vector<Row> friendInfoDatas;
    std::string validatedText;
    Actions actions;
};

} // namespace Verant::Pomlet
