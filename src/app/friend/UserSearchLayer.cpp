/*
 * Turns typing and toggle presses in the search bar into the two callbacks given to Setup: one
 * gets the trimmed search text, the other the chosen search type. Text is checked at each change
 * but reported when editing ends. A toggle's report leaves the field as it is; SetupSearchTypeText
 * is the separate call that restyles it.
 */
#include "app/friend/UserSearchLayer.h"

#include "app/core/text/TextValidator.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/Q7InputField.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/core/Unicode.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "enum/friend_enum.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(UserSearchLayer);

void UserSearchLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(nameTypeToggles, mycodeTypeToggles, searchInputField, placeholder, headerRectTransform);
}

void UserSearchLayer::Setup(Callback<void(const std::string&)> search, Callback<void(int)> changeSearchType)
{
    onSearch = std::move(search);
    onChangeSearchType = std::move(changeSearchType);
    // Dropping the earlier connections lets Setup run again without one edit being reported twice.
    listeners.Clear();
    listeners.Add(
        searchInputField->onValueChanged.Connect(this, [this](const std::string& text) { OnValueChanged(text); }));
    listeners.Add(searchInputField->onEndEdit.Connect(this, [this](const std::string&) { EndEdit(); }));
    // A toggle that turns off is ignored, so moving from one toggle to the other reports just the
    // new type.
    listeners.Add(nameTypeToggles->OnValueChanged(this, [this](bool on) {
        if (on && onChangeSearchType)
            onChangeSearchType(::friend_enum::NICKNAME);
    }));
    listeners.Add(mycodeTypeToggles->OnValueChanged(this, [this](bool on) {
        if (on && onChangeSearchType)
            onChangeSearchType(::friend_enum::MYCODE);
    }));
}

void UserSearchLayer::SetupSearchTypeText(int searchType, const std::string& label)
{
    searchInputField->SetContentType(searchType == ::friend_enum::MYCODE ? ContentType::Alphanumeric
                                                                         : ContentType::Standard);
    placeholder->SetText(Localize("{0}で検索", label));
}

// With "abc" accepted, adding an emoji puts "abc" back, without notifying so that this handler is
// not entered again.
void UserSearchLayer::OnValueChanged(const std::string& text)
{
    // An emoji cannot be searched for: the field keeps what it had.
    if (TextValidator::ContainsEmoji(text))
        searchInputField->SetTextWithoutNotify(validatedText);
    else
        validatedText = text;
}

// " taro " is reported as "taro"; spaces alone report nothing.
void UserSearchLayer::EndEdit()
{
    const std::string text = TrimWhiteSpace(searchInputField->GetText());
    if (!text.empty() && onSearch)
        onSearch(text);
}

float UserSearchLayer::ContentHeight() const
{
    return headerRectTransform->FixedSize(AxisY).value_or(headerRectTransform->Height());
}

} // namespace Verant::Pomlet
