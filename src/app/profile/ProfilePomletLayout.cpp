/*
 * Fills one creature's panel from its data and can be set up again for another creature. Setup
 * writes the texts, chooses the birthday marks, starts the picture load and replaces the button
 * handlers. The default drawing gives way to the picture once that has loaded, and a subscription
 * then reloads it when the data signals an update. The comment is kept as written, so that the
 * panel can switch between it and a translation.
 */
#include "app/profile/ProfilePomletLayout.h"

#include "app/core/Birthday.h"
#include "app/core/TimeUtility.h"
#include "app/core/text/StringExtentions.h"
#include "app/localization/LocalizeManager.h"
#include "app/profile/ProfileData.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/TranslationButton.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

#include "enum/pomlet_enum.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ProfilePomletLayout);

void ProfilePomletLayout::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(editButton, thumbnailButton, nameText, speciesNameText, birthdayText, startDayText, commentText, levelText,
           levelParentObject, birthdayCongratsObjects, birthdayCongratsText, birthdayIcon, birthdayYamiIcon,
           runawayObject, thumbnail, defaultThumbnail, translationButtonParent, translationButton);
}

void ProfilePomletLayout::Setup(bool editButtonEnabled, Ref<ProfilePomletData> pomlet, Callback<> onEditButtonTapped,
                                OnUpdateThumbnail onUpdateThumbnail, Callback<> onTranslation, bool enablePomletLevel)
{
    pomletUid = pomlet->Uid();
    levelParentObject->SetActive(enablePomletLevel);

    // The label's own colour is read once, before the first SetColor below overwrites it. Without
    // the flag, a second Setup would take the colour chosen for the previous name as the base for
    // the next.
    if (!nameColorKept) {
        nameColor = nameText->GetColor();
        nameColorKept = true;
    }
    nameText->SetText(OthersText(pomlet->Name()));
    nameText->SetColor(StringExtentions::ToPomletNameDisplayColor(pomlet->Name(), nameColor));
    speciesNameText->SetText(pomlet->SpeciesName());
    birthdayText->SetText(pomlet->BirthTimeDateString());
    startDayText->SetText(pomlet->ReceiveTimeDateString());
    levelText->SetText(std::to_string(pomlet->Level()));
    runawayObject->SetActive(pomlet->Runaway());
    editButton->GetNode().SetActive(editButtonEnabled);
    defaultThumbnail->SetPomletThumbnailAsync(pomlet->Id(), false, IconSize::S);

    const bool birthday = Birthday::IsBirthday(pomlet->BirthTime(), pomlet->TimeSpanToUTC());
    const bool yami = pomlet->PomletCategory() == ::pomlet_enum::YAMI;
    if (birthday)
        birthdayCongratsText->SetText(
            TimeUtility::ToPomletBirthdayCongratsString(pomlet->BirthTime(), pomlet->TimeSpanToUTC()));
    birthdayCongratsObjects->SetActive(birthday);
    // At most one icon shows: a birthday in the YAMI category lights the second and not the first,
    // and on other days both are off.
    birthdayIcon->SetActive(birthday && !yami);
    birthdayYamiIcon->SetActive(birthday && yami);

    // Drops the subscription of an earlier Setup, so updates of the previous creature no longer
    // reload this picture.
    thumbnailListener = {};
    if (!pomlet->ThumbUrl().empty()) {
        const ReactiveProperty<bool>* updated = pomlet->ThumbnailUpdated();
        // Listening starts after the first load has completed. The closure holds the creature
        // along with the raw pointer taken from it, which is null when there is nothing to listen
        // to. The IsActive check prevents a second subscription, and Skip(1) passes over the first
        // value delivered, so reloading starts with the one after it.
        thumbnail->SetTextureAsync(pomlet->ThumbUrl(), 0, false,
                                   {this, [this, updated, pomlet] {
                                        ShowThumbnail(false);
                                        if (updated && !thumbnailListener.IsActive())
                                            thumbnailListener =
                                                updated->Skip(1).Subscribe(this, [this](bool) { ShowThumbnail(true); });
                                    }});
    }

    editButton->SetOnClick(this, [onEditButtonTapped = std::move(onEditButtonTapped)] {
        if (onEditButtonTapped)
            onEditButtonTapped();
    });
    if (editButtonEnabled)
        thumbnailButton->SetOnClick(this, [this, onUpdateThumbnail = std::move(onUpdateThumbnail)] {
            if (onUpdateThumbnail)
                onUpdateThumbnail(pomletUid, {this, [](bool) {}});
        });
    else
        thumbnailButton->SetOnClick(this, [] {});

    // Must be stored before SetTranslationText(false, {}) below, which shows this text and ignores
    // its argument.
    defaultTranslationText = pomlet->Comment();
    translationButtonParent->SetActive(LocalizeManager::Instance().CheckTextTranslation(defaultTranslationText));
    translationButton->Setup({this,
                              [onTranslation = std::move(onTranslation)] {
                                  if (onTranslation)
                                      onTranslation();
                              }},
                             {this, [this] { SetTranslationText(false, {}); }});
    SetTranslationText(false, {});
}

void ProfilePomletLayout::ShowThumbnail(bool reload)
{
    // A reload leaves the current picture in place and comes back with false when done, which
    // takes the other branch and ends there.
    if (reload) {
        thumbnail->RefreshTextureAsync(false, {this, [this] { ShowThumbnail(false); }});
        return;
    }
    thumbnail->SetActive(true);
    defaultThumbnail->SetActive(false);
}

void ProfilePomletLayout::SetTranslationText(bool isTranslation, const std::string& text)
{
    commentText->SetText(OthersText(isTranslation ? text : defaultTranslationText));
    translationButton->SetTranslationState(isTranslation);
}

} // namespace Verant::Pomlet
