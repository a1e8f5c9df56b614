/*
 * Fills a name field and a comment field from one creature and hands the typed values back when a
 * save is requested. Setup keeps the creature's data, which the edit check and the result read
 * later, so it must run before either. The limits live in Rules, and the blank and length checks
 * here run over that list.
 */
#include "app/profile/ProfilePomletEditLayer.h"

#include "app/profile/ProfileData.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/InputField.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(ProfilePomletEditLayer);

void ProfilePomletEditLayer::Describe(Fields& fields)
{
    ProfileEditLayer::Describe(fields);
    FIELDS(pomletThumbnail, defaultThumbnail, pomletNameText, pomletCommentText, pomletNameErrorText,
           pomletCommentErrorText);
}

std::vector<ProfileEditLayer::FieldRule> ProfilePomletEditLayer::Rules() const
{
    // The name is held to one line and the comment to MAX_COMMENT_LINE. The name asks for a count
    // in UTF-16 units, where a character outside the Basic Multilingual Plane takes two; the
    // comment asks for one that leaves out white space.
    return {{pomletNameText, pomletNameErrorText, MAX_NAME, 1, Counting::Utf16Units},
            {pomletCommentText, pomletCommentErrorText, MAX_COMMENT, MAX_COMMENT_LINE, Counting::NonWhiteSpace}};
}

void ProfilePomletEditLayer::Setup(Ref<ProfilePomletData> pomlet, Callback<void(ProfilePomletEditResult)> onSave,
                                   Callback<> onClose)
{
    profileData = std::move(pomlet);
    onCloseRequest = std::move(onClose);
    // The result is built when the save runs, not here, so it carries what the fields hold at that
    // moment.
    onSaveRequest = {this, [this, onSave = std::move(onSave)] {
                         if (onSave)
                             onSave(CreateEditResult());
                     }};
    pomletNameText->SetText(profileData->Name());
    pomletCommentText->SetText(profileData->Comment());
    defaultThumbnail->SetPomletThumbnailAsync(profileData->Id(), false, IconSize::S);
    // The picture stays hidden until its texture has loaded; the default drawing stands in
    // meanwhile, and remains when there is no URL.
    pomletThumbnail->SetActive(false);
    if (!profileData->ThumbUrl().empty())
        pomletThumbnail->SetTextureAsync(profileData->ThumbUrl(), 0, false, {this, [this] {
                                                                                 pomletThumbnail->SetActive(true);
                                                                                 defaultThumbnail->SetActive(false);
                                                                             }});
    // Comes last, once both fields hold this creature's text.
    CheckSubmit();
}

ProfilePomletEditResult ProfilePomletEditLayer::CreateEditResult() const
{
    return {.Uid = profileData->Uid(),
            .Name = pomletNameText->GetText(),
            .Comment = pomletCommentText->GetText(),
            .CommentLineCount = pomletCommentText->LineCount()};
}

bool ProfilePomletEditLayer::CheckPomletInfoEditted() const
{
    // Compares with the stored data instead of tracking keystrokes, so a name changed and then
    // typed back counts as unedited.
    return pomletCommentText->GetText() != profileData->Comment() || pomletNameText->GetText() != profileData->Name();
}

bool ProfilePomletEditLayer::IsNullOfPomletFields() const
{
    const auto rules = Rules();
    // One blank field is enough, so a filled name with a blank comment gives true.
    return std::ranges::any_of(rules, &IsBlankField);
}

bool ProfilePomletEditLayer::IsExceededPomletLength() const
{
    const auto rules = Rules();
    return std::ranges::any_of(rules, &IsExceededField);
}

bool ProfilePomletEditLayer::CheckTextLength() const
{
    return AllFieldsAcceptable();
}

} // namespace Verant::Pomlet
