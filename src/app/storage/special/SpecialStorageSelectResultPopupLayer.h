#pragma once

#include "app/core/layer/ScalePopupLayer.h"
#include "app/storage/special/SpecialStorageDefines.h"

namespace Engine {
class Text;
class Texture;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;
class Q7RawImage;

/// Welcomes the chosen creature and leads on to storage. Closing it in any way finishes the special storage first.
class SpecialStorageSelectResultPopupLayer final : public ScalePopupLayer {
public:
    using Kind = SpecialStorageDefines::SpecialStorageListLayoutData;

    void Setup(const Kind& kind, Ref<Texture> texture, Callback<> onClose, Callback<> onStorage);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    Ref<Q7Button> closeButton;
    Ref<Q7Button> okButton;
    Ref<Q7RawImage> pomletImage;
    Ref<Text> message;

    Callback<> onClose;
    Callback<> onStorage;
};

} // namespace Verant::Pomlet
