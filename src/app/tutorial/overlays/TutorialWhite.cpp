/*
 * Opening hands the background to the safe-area expansion before the base class runs, and
 * PlayFadeOut sets the image's colour in one step, with no tween.
 */
#include "app/tutorial/overlays/TutorialWhite.h"

#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet::Tutorial {

REGISTER_COMPONENT(TutorialWhite);

void TutorialWhite::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, whiteImage);
}

Task<> TutorialWhite::OnOpen()
{
    SafeAreaExpansion(*bg);
    co_await AbstractSubLayer::OnOpen();
}

void TutorialWhite::PlayFadeOut()
{
    whiteImage->SetColor(Color::White());
}

} // namespace Verant::Pomlet::Tutorial
