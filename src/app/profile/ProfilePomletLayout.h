#pragma once

#include "app/Prelude.h"
#include "engine/core/Color.h"
#include "engine/core/Subscription.h"
#include "engine/ui/UiComponent.h"

#include <string>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class ProfilePomletData;
class Q7Button;
class Q7Image;
class Q7RawImage;
class TranslationButton;

/// One creature's panel on a profile: its picture, names, level, birthday and the day it came, and its comment with a
/// translate button.
class ProfilePomletLayout final : public UiComponent {
public:
    /// The uid and a completion that tells whether the picture was drawn again.
    using OnUpdateThumbnail = Callback<void(const std::string&, Callback<void(bool)>)>;

    void Setup(bool editButtonEnabled, Ref<ProfilePomletData> pomlet, Callback<> onEditButtonTapped,
               OnUpdateThumbnail onUpdateThumbnail, Callback<> onTranslation, bool enablePomletLevel);
    /// Shows the translation, or the comment as written.
    void SetTranslationText(bool isTranslation, const std::string& text);
    const std::string& GetpomletUid() const { return pomletUid; }

    void Describe(Fields& fields) override;

private:
    void ShowThumbnail(bool reload);

    Ref<Q7Button> editButton;
    Ref<Q7Button> thumbnailButton;
    Ref<Text> nameText;
    Ref<Text> speciesNameText;
    Ref<Text> birthdayText;
    Ref<Text> startDayText;
    Ref<Text> commentText;
    Ref<Text> levelText;
    Ref<Node> levelParentObject;
    Ref<Node> birthdayCongratsObjects;
    Ref<Text> birthdayCongratsText;
    Ref<Node> birthdayIcon;
    Ref<Node> birthdayYamiIcon;
    Ref<Node> runawayObject;
    Ref<Q7RawImage> thumbnail;
    Ref<Q7Image> defaultThumbnail;
    Ref<Node> translationButtonParent;
    Ref<TranslationButton> translationButton;

    std::string pomletUid;
    std::string defaultTranslationText;
    ScopedSubscription thumbnailListener;
    Color nameColor;
    bool nameColorKept = false;
};

} // namespace Verant::Pomlet
