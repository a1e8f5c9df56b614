#pragma once

#include "app/Prelude.h"
#include "app/core/layer/LayerType.h"

#include <string>

namespace Verant::Pomlet {

class ILayerHandler;
class PopupLayer;

/// The lottery's popups: the generic popup opened as `ColoringPopup` and painted in the lottery's colours after its
/// set-up, its body as rich text.
namespace LuckyJumboPopups {

/// Paints an open popup's buttons and texts in the lottery's colours.
void ApplyColors(PopupLayer& popup);
/// A notice with one button; `onClose` runs when it closes, by its button or the back key.
Task<Ref<PopupLayer>> Notice(Ref<ILayerHandler> layers, LayerType layer, std::string body, Callback<> onClose);
/// A yes or no question; the back key counts as no.
Task<Ref<PopupLayer>> Ask(Ref<ILayerHandler> layers, LayerType layer, std::string body, Callback<void(bool)> onAnswer);

} // namespace LuckyJumboPopups

} // namespace Verant::Pomlet
