/*
 * Shows the player's favourite tags in rows that already stand in the layout, and reports which
 * one is tapped. Setup collects the rows and leaves them hidden; UpdateList then fills and shows
 * them from the server's reply, so Setup has to come first. A tap hands the row's tag to the
 * callback that Setup passed to every row, and the layer itself opens no editor.
 */
#include "app/friend/FriendFavoriteLayer.h"

#include "app/friend/FriendFavoriteCategoryIcon.h"

#include "app/localization/LocalizeManager.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "enum/friend_enum.pb.h"
#include "friend/tag.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(FriendFavoriteItem);
REGISTER_COMPONENT(FriendFavoriteLayer);

void FriendFavoriteItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(favoriteCategoryIcon, title, count, button);
}

void FriendFavoriteItem::Initialize(Callback<void(::friend_enum::FriendTagId)> open)
{
    GetNode().SetActive(false);
    tagId = ::friend_enum::TAGID_NONE;
    openFriendFavoriteCategoryList = std::move(open);
    button->SetOnClick(this, [this] {
        // Until UpdateData gives the row a tag, a tap does nothing; the callback may also be
        // empty.
        if (tagId != ::friend_enum::TAGID_NONE && openFriendFavoriteCategoryList)
            openFriendFavoriteCategoryList(static_cast<::friend_enum::FriendTagId>(tagId));
    });
}

void FriendFavoriteItem::UpdateData(::friend_enum::FriendTagId tag, const std::string& tagName, int entryNum)
{
    GetNode().SetActive(true);
    tagId = tag;
    favoriteCategoryIcon->SetIcon(tag);
    // A tag's name is the player's own words.
    title->SetText(OthersText(tagName));
    // 0 and below give the no-friends text; 3 gives the count text with 3 in place of {0}.
    count->SetText(entryNum < 1 ? Localize("フレンドはいません") : Localize("{0}人のフレンド", entryNum));
}

void FriendFavoriteLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, closeButton, helpButton, itemList);
}

void FriendFavoriteLayer::Setup(Callback<void(::friend_enum::FriendTagId)> onSelectCategory, Callback<> help,
                                Callback<> close)
{
    // Emptied first, so that a second Setup does not list the same rows twice.
    items.clear();
    for (const Ref<Node>& child : itemList->Children())
        if (const Ref<FriendFavoriteItem> item = child->Get<FriendFavoriteItem>()) {
            item->Initialize(onSelectCategory);
            items.push_back(item);
        }
    onHelp = std::move(help);
    onClose = std::move(close);
}

void FriendFavoriteLayer::UpdateList(const ::friend_::GetTagStateListReply& reply)
{
    // Stops at the shorter of the two: with five rows and three tags in the reply, the last two
    // rows are not touched and stay hidden if Setup left them so.
    for (std::size_t index = 0; index < items.size() && static_cast<int>(index) < reply.tag_state_list_size();
         ++index) {
        const auto& state = reply.tag_state_list(static_cast<int>(index));
        items[index]->UpdateData(state.tag_id(), state.tag_name(), state.associated_cnt());
    }
}

Task<> FriendFavoriteLayer::OnOpen()
{
    SafeAreaExpansionBottom(*bg);
    closeButton->SetOnClick(this, [this] {
        if (onClose)
            onClose();
        Close();
    });
    helpButton->SetOnClick(this, [this] {
        if (onHelp)
            onHelp();
    });
    co_await AbstractSubLayer::OnOpen();
}

void FriendFavoriteLayer::OnBack(BackReason reason)
{
    // Dropped while the layer is still moving, so onClose does not run for a back that has no
    // effect.
    if (!IsTransitionFinished())
        return;
    if (onClose)
        onClose();
    AbstractSubLayer::OnBack(reason);
}

} // namespace Verant::Pomlet
