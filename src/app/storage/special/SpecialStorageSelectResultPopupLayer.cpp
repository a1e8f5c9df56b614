/*
 * Announces the creature that was taken in and offers a way on to storage. Setup stores two
 * callbacks: the close callback runs from OnClose, whichever button was used, and the storage
 * callback runs only after the OK button.
 */
#include "app/storage/special/SpecialStorageSelectResultPopupLayer.h"

#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(SpecialStorageSelectResultPopupLayer);

void SpecialStorageSelectResultPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, okButton, pomletImage, message);
}

// The kind is needed only during this call, as its name goes straight into the message; the popup
// keeps no reference to it.
void SpecialStorageSelectResultPopupLayer::Setup(const Kind& kind, Ref<Texture> texture, Callback<> close,
                                                 Callback<> storage)
{
    onClose = std::move(close);
    onStorage = std::move(storage);
    message->SetText(Localize("{0}を迎え入れました", kind.name));
    pomletImage->SetTexture(std::move(texture));
}

Task<> SpecialStorageSelectResultPopupLayer::OnOpen()
{
    co_await AbstractSubLayer::OnOpen();
    closeButton->OnClick(this, [this] { Close(); });
    okButton->OnClick(this, [this] {
        // The close reports first; the way to storage follows.
        const Callback<> storage = onStorage;
        // The storage callback was copied to a local beforehand, so it can still be called
        // whatever closing does to the member.
        Close();
        if (storage)
            storage();
    });
}

// The exchange leaves onClose empty, so a nested or repeated close finds nothing to run and the
// callback fires at most once per Setup.
Task<> SpecialStorageSelectResultPopupLayer::OnClose(CloseMode mode)
{
    // Taken first: what it runs may close this popup again.
    const Callback<> close = std::exchange(onClose, {});
    if (close)
        close();
    co_await AbstractSubLayer::OnClose(mode);
}

} // namespace Verant::Pomlet
