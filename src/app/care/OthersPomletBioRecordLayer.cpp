/*
 * Fills and wires the record of another player's creature that is staying on this island. Setup
 * stores the opener's callbacks, then writes the texts, gauges, pictures and birthday icon from
 * the data. OnOpen connects the buttons to those stored callbacks, so a tap goes straight back to
 * the opener, and this layer changes nothing about the creature itself. The eject, report and
 * island buttons are optional in the template, so they are checked before use. Closing by button
 * or by back tells the opener first.
 */
#include "app/care/OthersPomletBioRecordLayer.h"

#include "app/care/BioRecordCareButtonsHeader.h"
#include "app/care/BioRecordPomletData.h"
#include "app/care/BioRecordPomletOwnerData.h"
#include "app/core/Birthday.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/core/text/StringExtentions.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/OthersText.h"
#include "app/ui/header/Gauges.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include "enum/pomlet_enum.pb.h"

#include <cmath>

namespace Verant::Pomlet {

REGISTER_COMPONENT(OthersPomletBioRecordLayer);

void OthersPomletBioRecordLayer::Describe(Fields& fields)
{
    BioRecordLayerBase::Describe(fields);
    FIELDS(background, paperFoot, header, closeButton, pomletButton, birthdayIcon, birthdayYamiIcon, runawayDaysText,
           ownerName, pomletName, levelParentObject, expParentObject, reportButtonDisableImage);
    OPTIONAL_FIELDS(islandButton, ejectButton, reportButton, reportButtonText);
}

// The record is read once and not stored here. Later changes have to come in through
// UpdatePomletThumbnail, DisableReportButton or another Setup.
void OthersPomletBioRecordLayer::Setup(Ref<BioRecordPomletData> record, Actions actions, bool enablePomletLevel,
                                       const PomletSkinSetting* skin)
{
    const BioRecordPomletData& data = *record;
    onEjectButtonTapped = std::move(actions.onEject);
    onReportButtonTapped = std::move(actions.onReport);
    onIslandButtonTapped = std::move(actions.onIsland);
    onCloseButtonTapped = std::move(actions.onClose);
    onPomletThumbnailTapped = std::move(actions.onPomletThumbnail);
    header->Setup(std::move(actions.onFeed), std::move(actions.onWash), std::move(actions.onPotty), false);
    levelParentObject->SetActive(enablePomletLevel);
    expParentObject->SetActive(enablePomletLevel);

    // The default picture is requested whatever the data holds, so a creature with an empty
    // thumbnail URL still has one to show.
    defaultPomletImage->SetPomletThumbnailAsync(data.Id(), false, IconSize::S);
    if (!data.ThumbUrl().empty())
        UpdatePomletThumbnail(data.ThumbUrl());

    ownerName->SetText(OthersText(data.OwnerData().Name()));
    pomletName->SetText(OthersText(data.Name()));
    runawayDaysText->SetText(Localize("{0}日目", data.RunawayDays()));
    // The button is set either way, so a layer that is set up again does not keep the state of the
    // creature before. With no report button in the template, both branches do nothing.
    if (data.ReportedRunaway())
        DisableReportButton();
    else if (reportButton)
        SetSwitchedOn(*reportButton, true, OffTap::Refused, reportButtonDisableImage.Get());

    SetLevelAndGauges(data);

    // The owner's offset from UTC is used, not this player's, so the day is judged by the owner's
    // clock.
    const bool birthdayToday = Birthday::IsBirthday(data.Birthday(), data.OwnerData().TimeSpanFromUTC());
    const bool isYami = data.PomletCategory() == ::pomlet_enum::YAMI;
    // At most one of the two icons shows: a YAMI creature has its own, and on other days both are
    // off.
    birthdayIcon->SetActive(birthdayToday && !isYami);
    birthdayYamiIcon->SetActive(birthdayToday && isYami);
    if (skin) {
        header->SetSkin(*skin);
        SetSkin(*skin);
    }
    // Comes after the skin, because the colour passed in is the one the label has at that moment.
    pomletName->SetColor(StringExtentions::ToPomletNameDisplayColor(data.Name(), pomletName->GetColor()));
}

Task<> OthersPomletBioRecordLayer::OnOpen()
{
    // Only the paper's foot runs on behind a bar at the foot of a phone's screen: the record keeps the size of what it
    // holds, with its buttons above the bar.
    SafeAreaExpansionBottom(*paperFoot);
    // The lambdas look the callback up at the moment of the tap, so callbacks replaced by a later
    // Setup need no new wiring.
    if (ejectButton)
        ejectButton->SetOnClick(this, [this] { onEjectButtonTapped(); });
    if (reportButton)
        reportButton->SetOnClick(this, [this] { onReportButtonTapped(); });
    if (islandButton)
        islandButton->SetOnClick(this, [this] { onIslandButtonTapped(); });
    pomletButton->SetOnClick(this, [this] { onPomletThumbnailTapped(); });
    // The opener hears of the tap before the layer starts to close.
    closeButton->SetOnClick(this, [this] {
        onCloseButtonTapped();
        Close();
    });
    co_await BioRecordLayerBase::OnOpen();
}

void OthersPomletBioRecordLayer::OnBack(BackReason reason)
{
    // As the close button: the gesture layer under the record goes with it.
    onCloseButtonTapped();
    BioRecordLayerBase::OnBack(reason);
}

void OthersPomletBioRecordLayer::UpdatePomletThumbnail(const std::string& thumbUrl)
{
    ShowThumbnail(thumbUrl);
}

void OthersPomletBioRecordLayer::DisableReportButton()
{
    // Once told, the owner is not told again: the button is off, under its greyed look.
    if (reportButton)
        SetSwitchedOn(*reportButton, false, OffTap::Refused, reportButtonDisableImage.Get());
}

} // namespace Verant::Pomlet
