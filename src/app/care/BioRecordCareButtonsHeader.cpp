#include "app/care/BioRecordCareButtonsHeader.h"

#include "app/core/skin/PomletSkinDefine.h"
#include "app/ui/widgets/OffSwitch.h"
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

} // namespace

void BioRecordCareButtonsHeader::Describe(Fields& fields)
{
    FIELDS(feedButton, washButton, pottyButton, feedButtonImage, feedButtonIcon, feedButtonLabel, washButtonImage,
           washButtonIcon, washButtonLabel, pottyButtonImage, pottyButtonIcon, pottyButtonLabel, feedDisableButton,
           washDisableButton, pottyDisableButton, cantFeedBalloon, cantWashBalloon, cantPottyBalloon);
}

void BioRecordCareButtonsHeader::Setup(Callback<> onFeed, Callback<> onWash, Callback<> onPotty, bool feedDisable)
{
    onFeedButtonTapped = std::move(onFeed);
    onWashButtonTapped = std::move(onWash);
    onPottyButtonTapped = std::move(onPotty);
    feedButton->SetOnClick(this, [this] { onFeedButtonTapped(); });
    washButton->SetOnClick(this, [this] { onWashButtonTapped(); });
    pottyButton->SetOnClick(this, [this] { onPottyButtonTapped(); });
    // A care that cannot be done now lies under its cover, whose tap has its balloon say so.
    feedDisableButton->SetOnClick(this, [this] { PlayFeedBalloonAnimation(); });
    washDisableButton->SetOnClick(this, [this] { PlayWashBalloonAnimation(); });
    pottyDisableButton->SetOnClick(this, [this] { PlayPottyBalloonAnimation(); });
    feedDisableButton->GetNode().SetActive(feedDisable);
    washDisableButton->GetNode().SetActive(false);
    pottyDisableButton->GetNode().SetActive(false);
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
    const std::pair<Q7Button*, Q7Button*> buttons[] = {
        {feedButton.Get(), feedDisableButton.Get()},
        {washButton.Get(), washDisableButton.Get()},
        {pottyButton.Get(), pottyDisableButton.Get()},
    };
    for (const auto& [button, cover] : buttons)
        SetSwitchedOn(*button, value, OffTap::Refused, &cover->GetNode());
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
