/*
 * Colours the mark by the tag's place in the colour list, and hides the whole node when there is
 * no colour to give.
 */
#include "app/friend/FriendFavoriteCategoryIcon.h"

#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "enum/friend_enum.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(FriendFavoriteCategoryIcon);

void FriendFavoriteCategoryIcon::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(icon, colorList);
}

void FriendFavoriteCategoryIcon::SetIcon(::friend_enum::FriendTagId tagId)
{
    // A tag two past TAGID_0 takes the third colour; one below TAGID_0 gives a negative index and
    // hides the mark.
    const int index = static_cast<int>(tagId) - ::friend_enum::TAGID_0;
    const bool shown = index >= 0 && index < static_cast<int>(colorList.size()) && icon;
    GetNode().SetActive(shown);
    if (shown)
        icon->SetColor(colorList[static_cast<std::size_t>(index)]);
}

} // namespace Verant::Pomlet
