/*
 * Shows the chosen candidate's picture, kind name and birthday, and passes the same three values
 * on when the player agrees. Setup stores the kind and the candidate and leaves the texture with
 * the image, from which the OK handler takes it back. The close and cancel buttons just close the
 * popup.
 */
#include "app/storage/special/SpecialStorageSelectConfirmPopupLayer.h"

#include "app/storage/IndividualListLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "pomlet/storage.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(SpecialStorageSelectConfirmPopupLayer);

void SpecialStorageSelectConfirmPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, okButton, cancelButton, pomletImage, kindName, birthday);
}

void SpecialStorageSelectConfirmPopupLayer::Setup(Kind kind, Candidate candidate, Ref<Texture> texture,
                                                  Callback<void(Kind, Candidate, Ref<Texture>)> ok)
{
    layoutData = std::move(kind);
    // Moved into shared storage, so the birthday below is read from receiveInfo; the candidate
    // parameter has been moved from by then.
    receiveInfo = std::make_shared<Candidate>(std::move(candidate));
    onOk = std::move(ok);
    kindName->SetText(layoutData->name);
    birthday->SetText(BirthLabel(receiveInfo->birth_time()));
    pomletImage->SetTexture(std::move(texture));
}

Task<> SpecialStorageSelectConfirmPopupLayer::OnOpen()
{
    co_await AbstractSubLayer::OnOpen();
    closeButton->OnClick(this, [this] { Close(); });
    cancelButton->OnClick(this, [this] { Close(); });
    okButton->OnClick(this, [this] {
        Close();
        // A confirmation needs the callback and both stored values, so nothing is reported if
        // Setup has not run.
        if (onOk && layoutData && receiveInfo)
            onOk(*layoutData, *receiveInfo, pomletImage->GetTexture());
    });
}

} // namespace Verant::Pomlet
