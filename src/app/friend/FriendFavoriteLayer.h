#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/ui/UiComponent.h"

#include <vector>

namespace Engine {
class Graphic;
class RectTransform;
class Text;
} // namespace Engine
namespace friend_ {
class GetTagStateListReply;
}
namespace friend_enum {
enum FriendTagId : int;
}

namespace Verant::Pomlet {

class FriendFavoriteCategoryIcon;
class Q7Button;

/// One tag of the tag list: its mark, its name and how many friends carry it.
class FriendFavoriteItem final : public UiComponent {
public:
    void Initialize(Callback<void(::friend_enum::FriendTagId)> openFriendFavoriteCategoryList);
    void UpdateData(::friend_enum::FriendTagId tagId, const std::string& tagName, int entryNum);

    void Describe(Fields& fields) override;

private:
    Ref<FriendFavoriteCategoryIcon> favoriteCategoryIcon;
    Ref<Text> title;
    Ref<Text> count;
    Ref<Q7Button> button;
    int tagId = 0;
    Callback<void(::friend_enum::FriendTagId)> openFriendFavoriteCategoryList;
};

/// The player's five favourite tags, each opening its editor.
class FriendFavoriteLayer final : public AbstractSubLayer {
public:
    void Setup(Callback<void(::friend_enum::FriendTagId)> onSelectCategory, Callback<> onHelp, Callback<> onClose);
    /// Fills the rows by the tags' places in the reply.
    void UpdateList(const ::friend_::GetTagStateListReply& reply);

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;

private:
    Ref<RectTransform> bg;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> helpButton;
    Ref<Node> itemList;
    std::vector<Ref<FriendFavoriteItem>> items;
    Callback<> onClose;
    Callback<> onHelp;
};

} // namespace Verant::Pomlet
