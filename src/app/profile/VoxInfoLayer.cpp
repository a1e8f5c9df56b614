/*
 * Shows a membership card filled from a profile: name, number, end time, avatar and main creature.
 * Setup copies the texts and starts the picture loads without keeping the profile, so later
 * changes to it need another Setup. OnOpen fits the background and wires the close button before
 * the base opening runs.
 */
#include "app/profile/VoxInfoLayer.h"

#include "app/core/TimeUtility.h"
#include "app/profile/ProfileData.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(VoxInfoLayer);

void VoxInfoLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, background, nameText, memberIdText, expireText, homImage, pomletImage, defaultPomletImage);
}

Task<> VoxInfoLayer::OnOpen()
{
    SafeAreaExpansionBottom(*background);
    closeButton->SetOnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

void VoxInfoLayer::Setup(const ProfileData& profile)
{
    nameText->SetText(OthersText(profile.HomName()));
    memberIdText->SetText(profile.VoxMemberId());
    // Converted to local time first, so the text shows the end in the viewer's own time.
    expireText->SetText(TimeUtility::ToPomletDateTimeString(profile.VoxExpireTime().ToLocal()));
    if (!profile.HomThumbUrl().empty())
        homImage->SetTextureAsync(profile.HomThumbUrl());
    // Without a creature the card keeps the empty place of one.
    pomletImage->SetActive(false);
    if (const Ref<ProfilePomletData> main = profile.MainPomlet()) {
        defaultPomletImage->SetPomletThumbnailAsync(main->Id(), false, IconSize::S);
        // The default drawing is requested first and stays if the creature has no picture URL;
        // otherwise the two swap once the texture has loaded.
        if (!main->ThumbUrl().empty())
            pomletImage->SetTextureAsync(main->ThumbUrl(), 0, false, {this, [this] {
                                                                          pomletImage->SetActive(true);
                                                                          defaultPomletImage->SetActive(false);
                                                                      }});
    }
}

} // namespace Verant::Pomlet
