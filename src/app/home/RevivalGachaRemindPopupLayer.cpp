#include "app/home/RevivalGachaRemindPopupLayer.h"

#include "app/assets/RawImageLoader.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RawImage.h"

#include "gacha/revival.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(RevivalGachaRemindPopupLayer);

void RevivalGachaRemindPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(shopButton, closeButton, bannerImage, bannerPlaceholder, lastDayBadge);
}

void RevivalGachaRemindPopupLayer::Setup(const ::gacha::ConfirmRevivalGachaData& entry, RawImageLoader& images,
                                         Callback<> onOpenShop, Callback<> onClose)
{
    lastDayBadge->SetActive(entry.is_last_day());
    // Without a banner the popup tells it in words alone.
    if (const Ref<Node> frame = bannerImage->GetNode().Parent())
        frame->SetActive(!entry.image_url().empty());
    if (!entry.image_url().empty())
        images.LoadAsync(entry.image_url()).Subscribe(this, [this](const Ref<Texture>& picture) {
            if (!picture)
                return;
            bannerImage->SetTexture(picture);
            // The banner covers the gift that stood in for it, which need not sway on unseen.
            bannerPlaceholder->SetActive(false);
        });
    shopButton->OnClick(this, [this, onOpenShop] {
        Close();
        onOpenShop();
    });
    closeButton->OnClick(this, [this, onClose] {
        Close();
        onClose();
    });
}

} // namespace Verant::Pomlet
