/*
 * Passes the sort, search and favourite actions of a friend list from the controls to the owner's
 * callbacks. FriendSortLayer holds a FriendSortComponent and forwards its set-up and sort label to
 * it. The two Setup forms lay the screen out differently: one keeps the search, the other hides it
 * and shows a friend count. SetOpenFriendFavorite belongs after the first form, which clears that
 * action.
 */
#include "app/friend/FriendSortLayer.h"

#include "app/core/text/TextValidator.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/Q7InputField.h"
#include "engine/core/Unicode.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(FriendSortComponent);
REGISTER_COMPONENT(FriendSortLayer);

namespace {

/// How far the background moves up in the open-shop form.
constexpr float MyShopOffsetY = 70;

} // namespace

// The bar

void FriendSortComponent::Describe(Fields& fields)
{
    FIELDS(sortSelectButton, sortTypeText, sortAscIconObject, sortDescIconObject, searchInputField, filterOn);
}

void FriendSortComponent::OnCreate()
{
    // Typing updates the checked text; the search itself waits for the end of the edit.
    searchInputField->onValueChanged.Connect(this, [this](const std::string& text) { OnValueChanged(text); });
    searchInputField->onEndEdit.Connect(this, [this](const std::string&) { OnEndEdit(); });
    sortSelectButton->SetOnClick(this, [this] {
        if (onSortTypeSelect)
            onSortTypeSelect();
    });
}

void FriendSortComponent::Setup(Callback<void(const std::string&)> search, Callback<> sortTypeSelect)
{
    onSearch = std::move(search);
    onSortTypeSelect = std::move(sortTypeSelect);
    // The mark stays hidden until SetupSortType says a filter is on.
    filterOn->SetActive(false);
}

void FriendSortComponent::SetupSortType(const std::string& text, bool isAsc, bool isFilterOn)
{
    sortTypeText->SetText(text);
    sortAscIconObject->SetActive(isAsc);
    sortDescIconObject->SetActive(!isAsc);
    filterOn->SetActive(isFilterOn);
}

void FriendSortComponent::HideSearch()
{
    searchInputField->GetNode().SetActive(false);
}

// The old text is put back without a notification, so this handler is not entered again.
void FriendSortComponent::OnValueChanged(const std::string& text)
{
    // An emoji cannot be searched for: the field keeps what it had.
    if (TextValidator::ContainsEmoji(text))
        searchInputField->SetTextWithoutNotify(validatedText);
    else
        validatedText = text;
}

void FriendSortComponent::OnEndEdit()
{
    // White space around the words is trimmed off; an emptied field still searches, with an empty
    // string.
    if (onSearch)
        onSearch(TrimWhiteSpace(searchInputField->GetText()));
}

// The screen

void FriendSortLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, headerRectTransform, friendSortComponent, friendSearchParent, myShopFriendCountText, myShopLine);
    OPTIONAL_FIELDS(friendFavoriteButton);
}

Task<> FriendSortLayer::OnOpen()
{
    co_await AbstractSubLayer::OnOpen();
    // The button is an optional field, so a layout may leave it out.
    if (friendFavoriteButton)
        friendFavoriteButton->SetOnClick(this, [this] {
            if (onFriendFavorite)
                onFriendFavorite();
        });
}

void FriendSortLayer::Setup(Callback<void(const std::string&)> onSearch, Callback<> onSortTypeSelect,
                            bool isNoFooterTab)
{
    friendSortComponent->Setup(std::move(onSearch), std::move(onSortTypeSelect));
    if (isNoFooterTab) {
        const Ref<RectTransform> back = bg->Rectangle();
        // The shift is taken from the current position: from y 0 it goes to -90, and a second call
        // would take it to -180.
        back->SetAnchoredY(back->AnchoredPosition().y - OFFSETY_NOTAB);
        bg->SetEnabled(false);
    }
    // An empty action hides the favourite button until SetOpenFriendFavorite is given one.
    SetOpenFriendFavorite({});
}

void FriendSortLayer::Setup(Callback<> onSortTypeSelect)
{
    // With no search callback, OnEndEdit does nothing.
    friendSortComponent->Setup({}, std::move(onSortTypeSelect));
    const Ref<RectTransform> back = bg->Rectangle();
    // Relative again, but upwards: y 0 becomes 70.
    back->SetAnchoredY(back->AnchoredPosition().y + MyShopOffsetY);
    bg->SetEnabled(false);
    friendSearchParent->SetActive(false);
    myShopFriendCountText->GetNode().SetActive(true);
    myShopLine->SetActive(true);
}

void FriendSortLayer::SetOpenFriendFavorite(Callback<> action)
{
    onFriendFavorite = std::move(action);
    // Tests the stored member, since the parameter has been moved from by now.
    if (friendFavoriteButton)
        friendFavoriteButton->GetNode().SetActive(static_cast<bool>(onFriendFavorite));
}

void FriendSortLayer::SetMyShopFriendCount(int viewCount, int maxCount)
{
    myShopFriendCountText->SetText(Localize("フレンド : <color=#684B09>{0}</color>/{1}人", viewCount, maxCount));
}

void FriendSortLayer::SetupSortType(const std::string& text, bool isAsc, bool isFilterOn)
{
    friendSortComponent->SetupSortType(text, isAsc, isFilterOn);
}

void FriendSortLayer::SetPositionY(float y)
{
    headerRectTransform->SetAnchoredY(y);
}

float FriendSortLayer::ContentHeight() const
{
    return headerRectTransform->FixedSize(AxisY).value_or(headerRectTransform->Height());
}

} // namespace Verant::Pomlet
