#pragma once

#include "app/profile/ProfileEditLayer.h"

namespace Verant::Pomlet {

class ProfilePomletData;
class Q7Image;
class Q7RawImage;

/// What the player typed into a creature's editor.
struct ProfilePomletEditResult {
    std::string Uid;
    std::string Name;
    std::string Comment;
    int CommentLineCount = 0;
};

/// The editor of one creature's name and comment; the profile, the storage and the bio record open it.
class ProfilePomletEditLayer final : public ProfileEditLayer {
public:
    static constexpr int MAX_NAME = MaxNameLength;
    static constexpr int MAX_COMMENT = MaxCommentLength;
    static constexpr int MAX_COMMENT_LINE = MaxCommentLines;

    void Setup(Ref<ProfilePomletData> pomlet, Callback<void(ProfilePomletEditResult)> onSave, Callback<> onClose);

    ProfilePomletEditResult CreateEditResult() const;
    bool CheckPomletInfoEditted() const;
    bool IsNullOfPomletFields() const;
    bool IsExceededPomletLength() const;
    bool CheckTextLength() const override;

    void Describe(Fields& fields) override;

protected:
    std::vector<FieldRule> Rules() const override;

private:
    Ref<Q7RawImage> pomletThumbnail;
    Ref<Q7Image> defaultThumbnail;
    Ref<InputField> pomletNameText;
    Ref<InputField> pomletCommentText;
    Ref<Text> pomletNameErrorText;
    Ref<Text> pomletCommentErrorText;

    Ref<ProfilePomletData> profileData;
};

} // namespace Verant::Pomlet
