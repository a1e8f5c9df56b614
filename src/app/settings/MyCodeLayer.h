#pragma once

#include "app/core/layer/BottomSheetLayer.h"
#include "app/core/layer/ToastType.h"

namespace Verant::Pomlet {

class Q7Button;
class TranslateText;

/// The player's public code, by which other players find the island, with a button that copies it.
class MyCodeLayer final : public BottomSheetLayer {
public:
    using AddToast = Callback<void(ToastType, std::string, WithHeader)>;

    /// An empty code leaves nothing to copy.
    void Setup(const std::string& mycode, AddToast addToast);
    void CopyToClipboard();

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    Ref<TranslateText> mycodeText;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> copyButton;
    AddToast addToast;
};

} // namespace Verant::Pomlet
