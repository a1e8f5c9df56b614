#include "app/home/RevivalGachaRemindPopupLayer.h"

#include "app/assets/RawImageLoader.h"
#include "app/core/TimeUtility.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

#include "gacha/revival.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(RevivalGachaRemindPopupLayer);

void RevivalGachaRemindPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(shopButton, closeButton, bannerImage, bannerPlaceholder, periodText);
}

void RevivalGachaRemindPopupLayer::Setup(const ::gacha::ConfirmRevivalGachaData& entry, RawImageLoader& images,
                                         Callback<> onOpenShop, Callback<> onClose)
{
    // Dates below 1 are not set.
    const auto date = [](std::int64_t milliseconds) {
        return milliseconds < 1 ? std::string() : TimeUtility::ToPomletDateTimeHideDayOfTheWeekString(milliseconds);
    };
    periodText->SetActive(entry.start_date() >= 1 || entry.end_date() >= 1);
    periodText->SetText(date(entry.start_date()) + "〜" + date(entry.end_date()));
    if (!entry.image_url().empty())
        images.LoadAsync(entry.image_url()).Subscribe(this, [this](const Ref<Texture>& picture) {
            if (!picture)
                return;
            bannerImage->SetTexture(picture);
            // The banner covers the gift that stood in for it, which need not sway on unseen.
            bannerPlaceholder->SetActive(false);
        });
    // The shop is asked for before the popup goes; a close tells its owner after the popup has begun to go.
    shopButton->OnClick(this, [this, onOpenShop] {
        onOpenShop();
        Close();
    });
    closeButton->OnClick(this, [this, onClose] {
        Close();
        onClose();
    });
}

} // namespace Verant::Pomlet
