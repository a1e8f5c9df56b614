#pragma once

#include "app/profile/ProfileEditLayer.h"

namespace Verant::Pomlet {

class ProfileData;
class Q7RawImage;

/// What the player typed into the own-profile editor.
struct ProfileHomEditResult {
    std::string HomName;
    std::string IslandName;
    std::string HomComment;
    /// The lines that the comment takes in its field.
    int HomCommentLineCount = 0;
};

/// The editor of the player's own avatar name, island name and comment.
class ProfileHomEditLayer final : public ProfileEditLayer {
public:
    static constexpr int MAX_HOMNAME = MaxNameLength;
    static constexpr int MAX_ISLANDNAME = MaxNameLength;
    static constexpr int MAX_HOMCOMMENT = MaxCommentLength;
    static constexpr int MAX_HOMCOMMENT_LINE = MaxCommentLines;

    void Setup(Ref<ProfileData> data, Callback<void(ProfileHomEditResult)> onSave, Callback<> onClose);

    ProfileHomEditResult CreateEditResult() const;
    bool CheckInfoEditted() const;
    bool IsNullOfHomFields() const;
    bool IsExceededHomLength() const;
    bool CheckTextLength() const override;

    void Describe(Fields& fields) override;

protected:
    std::vector<FieldRule> Rules() const override;

private:
    Ref<Q7RawImage> homThumbnail;
    Ref<Q7RawImage> islandThumbnail;
    Ref<InputField> homNameText;
    Ref<InputField> islandNameText;
    Ref<InputField> homCommentText;
    Ref<Text> homNameErrorText;
    Ref<Text> islandNameErrorText;
    Ref<Text> homCommentErrorText;

    Ref<ProfileData> data;
};

} // namespace Verant::Pomlet
