/*
 * Two screens that follow the making of a medicine: a popup that names it and a full layer that
 * reveals its card. Both are filled by Setup from the same kind of entry and hold one callback
 * until it is used. They differ in when it runs: the popup calls it from the OK button alone, the
 * reveal calls it on any close.
 */
#include "app/recipe/RecipeResultLayer.h"

#include "app/localization/LocalizeManager.h"
#include "app/recipe/RecipeDefines.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

using namespace RecipeDefines;

REGISTER_COMPONENT(RecipeResultLayer);
REGISTER_COMPONENT(RecipeResultAnimLayer);

void RecipeResultLayer::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(radidivivMakeObject, dozodozazMakeObject, ridaduveduzMakeObject, okButton, titleText);
}

// An unknown kind keeps the template's title and shows none of the three pictures.
void RecipeResultLayer::Setup(const Ref<RecipeListLayoutData>& entry, Callback<> ok)
{
    onOk = std::move(ok);
    const int kind = entry->MedicineType();
    switch (kind) {
    case Radidiviv:
        titleText->SetText(Localize("ラディディヴィヴの生成に\n成功しました"));
        break;
    case Dozodozaz:
        titleText->SetText(Localize("ドゾドザズの生成に\n成功しました"));
        break;
    case Ridaduveduz:
        titleText->SetText(Localize("リダドゥヴェドゥズの生成に\n成功しました"));
        break;
    default:
        break; // The template's own title.
    }
    radidivivMakeObject->SetActive(kind == Radidiviv);
    dozodozazMakeObject->SetActive(kind == Dozodozaz);
    ridaduveduzMakeObject->SetActive(kind == Ridaduveduz);
}

Task<> RecipeResultLayer::OnOpen()
{
    // Only OK leads on to the reveal and the gifts; the back key and the curtain just close.
    okButton->SetOnClick(this, [this] {
        // The callback is emptied as it is taken, so a second tap on OK cannot lead on twice.
        Close();
        if (const Callback<> ok = std::exchange(onOk, {}))
            ok();
    });
    co_await ScalePopupLayer::OnOpen();
}

void RecipeResultAnimLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(recipeOffImage, recipeOnImage, recipeOffImageRectTransform, recipeOnImageRectTransform, closeButton,
           resultAnimator, defaultCellSize);
}

void RecipeResultAnimLayer::Setup(const Ref<RecipeListLayoutData>& entry, Callback<> close)
{
    onClose = std::move(close);
    recipeOffImageRectTransform->SetSize(defaultCellSize);
    recipeOnImageRectTransform->SetSize(defaultCellSize);
    // Both pictures are of the same medicine, first as the silhouette and then in full, at one
    // size so that they lie alike.
    recipeOffImage->SetMedicineThumbnailAsync(IconSize::L, entry->recipeId, true);
    recipeOnImage->SetMedicineThumbnailAsync(IconSize::L, entry->recipeId, false);
}

Task<> RecipeResultAnimLayer::OnOpen()
{
    co_await AbstractSubLayer::OnOpen();
    closeButton->SetOnClick(this, [this] { Close(); });
    // Started only after the base has opened, so the reveal is not spent during the opening.
    resultAnimator->Play(RevealState, 0);
}

Task<> RecipeResultAnimLayer::OnClose(CloseMode mode)
{
    // Runs however the layer is closed, at most once for each Setup, and before the base's close
    // is awaited.
    if (const Callback<> close = std::exchange(onClose, {}))
        close();
    co_await AbstractSubLayer::OnClose(mode);
}

} // namespace Verant::Pomlet
