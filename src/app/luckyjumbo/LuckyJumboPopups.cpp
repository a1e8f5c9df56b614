/*
 * Adds the generic popup to a layer, sets it up as a notice or a question, and only then recolours
 * it.
 */
#include "app/luckyjumbo/LuckyJumboPopups.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/luckyjumbo/LuckyJumboDefine.h"
#include "app/ui/popup/PopupLayer.h"

namespace Verant::Pomlet::LuckyJumboPopups {

void ApplyColors(PopupLayer& popup)
{
    popup.ChangeButtonColor(LuckyJumboDefine::UIColor::Button, LuckyJumboDefine::UIColor::Text);
}

// Like `Ask`, this finishes once the popup is open, not when it closes; what the player does
// arrives only through the callback.
Task<Ref<PopupLayer>> Notice(Ref<ILayerHandler> layers, LayerType layer, std::string body, Callback<> onClose)
{
    const auto popup = co_await layers->AddLayerAsync<PopupLayer>(layer, SubLayerType::ColoringPopup);
    popup->SetupNotifyOnly(body, std::move(onClose));
    ApplyColors(*popup);
    co_return popup;
}

Task<Ref<PopupLayer>> Ask(Ref<ILayerHandler> layers, LayerType layer, std::string body, Callback<void(bool)> onAnswer)
{
    const auto popup = co_await layers->AddLayerAsync<PopupLayer>(layer, SubLayerType::ColoringPopup);
    popup->SetupSelect(body, std::move(onAnswer));
    ApplyColors(*popup);
    co_return popup;
}

} // namespace Verant::Pomlet::LuckyJumboPopups
