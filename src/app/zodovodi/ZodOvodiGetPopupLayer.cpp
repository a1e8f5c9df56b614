/*
 * Shows an obtained trick's name and tells the opener how the popup was left. Setup stores the two
 * callbacks, OnOpen has the list button run them and then close, and OnClose reports the closing
 * whichever button led to it.
 */
#include "app/zodovodi/ZodOvodiGetPopupLayer.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ZodOvodiGetPopupLayer);

void ZodOvodiGetPopupLayer::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(zodOvodiName, body, openZodOvodiListButton, closeButton);
}

void ZodOvodiGetPopupLayer::Setup(const std::string& name, const std::string& text, Callback<> ok,
                                  Callback<void(bool)> close)
{
    onOk = std::move(ok);
    onClose = std::move(close);
    zodOvodiName->SetText(name);
    if (!text.empty())
        body->SetText(text);
}

Task<> ZodOvodiGetPopupLayer::OnOpen()
{
    openZodOvodiListButton->OnClick(this, [this] {
        if (onOk)
            onOk();
        // After this false, Close leads on to OnClose, so the same listener then hears true as
        // well.
        if (onClose)
            onClose(false);
        Close();
    });
    closeButton->OnClick(this, [this] { Close(); });
    co_await ScalePopupLayer::OnOpen();
}

Task<> ZodOvodiGetPopupLayer::OnClose(CloseMode mode)
{
    // Emptied before the call, so another close reports nothing.
    if (const Callback<void(bool)> closing = std::exchange(onClose, {}))
        closing(true);
    co_await ScalePopupLayer::OnClose(mode);
}

} // namespace Verant::Pomlet
