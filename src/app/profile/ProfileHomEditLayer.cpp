/*
 * Fills the three text fields of the own-profile editor from a profile and hands what they hold to
 * the save callback as one result. Each field's limits stand in a single table, which the blank
 * and length checks here read. Setup has to run before CheckInfoEditted, which compares the fields
 * with the profile that Setup stored.
 */
#include "app/profile/ProfileHomEditLayer.h"

#include "app/profile/ProfileData.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/InputField.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(ProfileHomEditLayer);

void ProfileHomEditLayer::Describe(Fields& fields)
{
    ProfileEditLayer::Describe(fields);
    FIELDS(homThumbnail, islandThumbnail, homNameText, islandNameText, homCommentText, homNameErrorText,
           islandNameErrorText, homCommentErrorText);
}

std::vector<ProfileEditLayer::FieldRule> ProfileHomEditLayer::Rules() const
{
    // Names are counted in UTF-16 units, so an emoji stored as a surrogate pair uses up two of
    // them. The comment is counted without its white space, and its line limit is what bounds
    // empty lines.
    return {{homNameText, homNameErrorText, MAX_HOMNAME, 1, Counting::Utf16Units},
            {islandNameText, islandNameErrorText, MAX_ISLANDNAME, 1, Counting::Utf16Units},
            {homCommentText, homCommentErrorText, MAX_HOMCOMMENT, MAX_HOMCOMMENT_LINE, Counting::NonWhiteSpace}};
}

void ProfileHomEditLayer::Setup(Ref<ProfileData> profile, Callback<void(ProfileHomEditResult)> onSave,
                                Callback<> onClose)
{
    data = std::move(profile);
    onCloseRequest = std::move(onClose);
    // The result is built when saving is asked for, not here, so it carries whatever the fields
    // hold by then.
    onSaveRequest = {this, [this, onSave = std::move(onSave)] {
                         if (onSave)
                             onSave(CreateEditResult());
                     }};
    homNameText->SetText(data->HomName());
    islandNameText->SetText(data->IslandName());
    homCommentText->SetText(data->Comment());
    if (!data->HomThumbUrl().empty())
        homThumbnail->SetTextureAsync(data->HomThumbUrl());
    if (!data->IslandThumbUrl().empty())
        islandThumbnail->SetTextureAsync(data->IslandThumbUrl());
    // Comes after the fields are filled, so that the check sees the profile's texts and not what
    // stood there before.
    CheckSubmit();
}

ProfileHomEditResult ProfileHomEditLayer::CreateEditResult() const
{
    return {.HomName = homNameText->GetText(),
            .IslandName = islandNameText->GetText(),
            .HomComment = homCommentText->GetText(),
            .HomCommentLineCount = homCommentText->LineCount()};
}

bool ProfileHomEditLayer::CheckInfoEditted() const
{
    // Texts are compared, not keystrokes: a change typed and then undone counts as no edit.
    return homCommentText->GetText() != data->Comment() || homNameText->GetText() != data->HomName() ||
           islandNameText->GetText() != data->IslandName();
}

bool ProfileHomEditLayer::IsNullOfHomFields() const
{
    const auto rules = Rules();
    return std::ranges::any_of(rules, &IsBlankField);
}

bool ProfileHomEditLayer::IsExceededHomLength() const
{
    const auto rules = Rules();
    return std::ranges::any_of(rules, &IsExceededField);
}

bool ProfileHomEditLayer::CheckTextLength() const
{
    return AllFieldsAcceptable();
}

} // namespace Verant::Pomlet
