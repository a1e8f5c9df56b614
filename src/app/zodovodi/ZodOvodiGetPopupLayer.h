#pragma once

#include "app/core/layer/ScalePopupLayer.h"

#include <string>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class Q7Button;

/// Tells the player of a trick just obtained, by its name, and offers the trick list.
class ZodOvodiGetPopupLayer final : public ScalePopupLayer {
public:
    void Describe(Fields& fields) override;
    /// An empty text leaves the template's body. `onClose` hears false after the list button, and true as it closes.
    void Setup(const std::string& zodOvodiName, const std::string& text, Callback<> onOk, Callback<void(bool)> onClose);

protected:
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    Ref<Text> zodOvodiName;
    Ref<Text> body;
    Ref<Q7Button> openZodOvodiListButton;
    Ref<Q7Button> closeButton;
    Callback<> onOk;
    Callback<void(bool)> onClose;
};

} // namespace Verant::Pomlet
