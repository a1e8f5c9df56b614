#include "app/care/BioRecordCareButtonsHeader.h"

#include "app/core/skin/PomletSkinDefine.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(BioRecordCareButtonsHeader);

namespace {

constexpr std::string_view BalloonState = "Open";

void PlayBalloon(const Ref<Animator>& balloon)
{
    balloon->GetNode().SetActive(true);
    balloon->Play(BalloonState, 0);
}

void Paint(Graphic& image, Graphic& icon, Text& label, Color fill, Color ink)
{
    Q7Button::SetGraphicColor(image, fill);
    Q7Button::SetGraphicColor(icon, ink);
    Q7Button::SetGraphicColor(label, ink);
}

/// A care that is off for now: the button looks as a button that is off does, quietly, and its tap says why.
void SetOff(Q7Button& button, bool off)
{
    button.SetInteractable(true);
    button.SetLooksDisabled(off);
    button.SetButtonSound(off ? UISeType::None : UISeType::Decision);
}

} // namespace

void BioRecordCareButtonsHeader::Describe(Fields& fields)
{
    FIELDS(feedButton, washButton, pottyButton, feedButtonImage, feedButtonIcon, feedButtonLabel, washButtonImage,
           washButtonIcon, washButtonLabel, pottyButtonImage, pottyButtonIcon, pottyButtonLabel, cantFeedBalloon,
           cantWashBalloon, cantPottyBalloon);
}

void BioRecordCareButtonsHeader::Setup(Callback<> onFeed, Callback<> onWash, Callback<> onPotty, bool feedDisable)
{
    onFeedButtonTapped = std::move(onFeed);
    onWashButtonTapped = std::move(onWash);
    onPottyButtonTapped = std::move(onPotty);
    // A tap on a care that is off has its balloon say that it cannot be done now.
    const auto wire = [this](Q7Button& button, const Callback<>& onTap, const Ref<Animator>& cantBalloon) {
        button.SetOnClick(this, [&button, &onTap, &cantBalloon] {
            if (button.LooksDisabled())
                PlayBalloon(cantBalloon);
            else
                onTap();
        });
    };
    wire(*feedButton, onFeedButtonTapped, cantFeedBalloon);
    wire(*washButton, onWashButtonTapped, cantWashBalloon);
    wire(*pottyButton, onPottyButtonTapped, cantPottyBalloon);
    SetOff(*feedButton, feedDisable);
    SetOff(*washButton, false);
    SetOff(*pottyButton, false);
}

void BioRecordCareButtonsHeader::SetSkin(const PomletSkinSetting& skin)
{
    Paint(*washButtonImage, *washButtonIcon, *washButtonLabel, skin.baseColor, skin.bgColor);
    Paint(*pottyButtonImage, *pottyButtonIcon, *pottyButtonLabel, skin.baseColor, skin.bgColor);
    // A record without feeding shows its feed button the other way round.
    if (onFeedButtonTapped)
        Paint(*feedButtonImage, *feedButtonIcon, *feedButtonLabel, skin.baseColor, skin.bgColor);
    else
        Paint(*feedButtonImage, *feedButtonIcon, *feedButtonLabel, skin.bgColor, skin.baseColor);
}

void BioRecordCareButtonsHeader::SetFeedButtonInteractable(bool value)
{
    feedButton->SetInteractable(value);
}

void BioRecordCareButtonsHeader::SetWashButtonInteractable(bool value)
{
    washButton->SetInteractable(value);
}

void BioRecordCareButtonsHeader::SetPottyButtonInteractable(bool value)
{
    pottyButton->SetInteractable(value);
}

void BioRecordCareButtonsHeader::SetEnableAllCareButton(bool value, const PomletSkinSetting* skin)
{
    for (const Ref<Q7Button>& button : {feedButton, washButton, pottyButton})
        SetOff(*button, !value);
    if (skin)
        Paint(*feedButtonImage, *feedButtonIcon, *feedButtonLabel, skin->baseColor, skin->bgColor);
}

void BioRecordCareButtonsHeader::SetTutorialMode()
{
    for (const Ref<Q7Button>& button : {feedButton, washButton, pottyButton})
        button->SetInteractable(false);
}

void BioRecordCareButtonsHeader::PlayFeedBalloonAnimation()
{
    PlayBalloon(cantFeedBalloon);
}

void BioRecordCareButtonsHeader::PlayWashBalloonAnimation()
{
    PlayBalloon(cantWashBalloon);
}

void BioRecordCareButtonsHeader::PlayPottyBalloonAnimation()
{
    PlayBalloon(cantPottyBalloon);
}

Vec2 BioRecordCareButtonsHeader::FeedButtonRectTransformPosition() const
{
    return Vec2(feedButton->GetNode().WorldPosition());
}

} // namespace Verant::Pomlet
