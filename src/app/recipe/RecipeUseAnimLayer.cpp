/*
 * Plays two animations: a creature changing species under a white flash, and a medicine's card
 * being made. RecipeUseAnimLayer::Play draws the creature through an off-screen renderer whose
 * texture is put on petImage, and runs its steps strictly one after another by awaiting them. The
 * renderer outlives Play and is released by the next Play or by OnDestroy.
 * RecipeUseAnimLayer::Play leaves the layer open when it ends, while RecipeMakeAnimLayer::Play
 * closes its own.
 */
#include "app/recipe/RecipeUseAnimLayer.h"

#include "app/recipe/RecipeDefines.h"
#include "app/rigs/view/PomletRawRenderer.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet {

using namespace RecipeDefines;

namespace {

/// Where the creature stands in its view, below the middle.
constexpr Vec2 PomletOffset{0, -2};

// Parts without a colour stay white and surplus colours are dropped: a single colour fills the
// first part and leaves the others white.
BodyColors ToBody(const std::vector<Color>& colors)
{
    BodyColors body{Color::White(), Color::White(), Color::White()};
    for (std::size_t index = 0; index < body.size() && index < colors.size(); ++index)
        body[index] = colors[index];
    return body;
}

} // namespace

REGISTER_COMPONENT(RecipeUseAnimLayer);
REGISTER_COMPONENT(RecipeMakeAnimLayer);

void RecipeUseAnimLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(radidivivUseObject, dozodozazUseObject, ridaduveduzUseObject, petImage, background, fadeImage, fadeDuration);
}

Task<> RecipeUseAnimLayer::OnOpen()
{
    SafeAreaExpansion(*background);
    // The flash cover starts fully transparent, so the scene is visible until Play flashes.
    fadeImage->SetColor(Color::White().WithAlpha(0));
    co_await AbstractSubLayer::OnOpen();
}

Task<> RecipeUseAnimLayer::Flash(float from, float to)
{
    // A fade still running would go on changing the alpha set on the next line.
    Tweens::Kill(*fadeImage);
    fadeImage->SetColor(Color::White().WithAlpha(from));
    Tweens::Fade(fadeImage, to, fadeDuration);
    // The fade is not awaited itself; this wait matches its length, so 0.5 seconds becomes 500
    // milliseconds.
    co_await DelayMilliseconds(static_cast<std::int64_t>(fadeDuration * 1000));
}

Task<> RecipeUseAnimLayer::Play(Ref<RecipeListLayoutData> entry, std::string pomletIdBefore,
                                std::vector<Color> colorsBefore, std::vector<Color> colorsAfter,
                                std::vector<std::string> wearingItems, Callback<> checkProgress)
{
    const int kind = entry->MedicineType();
    radidivivUseObject->SetActive(kind == Radidiviv);
    dozodozazUseObject->SetActive(kind == Dozodozaz);
    ridaduveduzUseObject->SetActive(kind == Ridaduveduz);

    const Vec2 size = Rectangle().Size();
    // At least one pixel each way, so a view 0.4 wide, which truncates to 0, still gets a texture
    // of width 1.
    const Vec2Int pixels(std::max(1, static_cast<int>(size.x)), std::max(1, static_cast<int>(size.y)));
    if (pomletRenderer)
        pomletRenderer->Dispose();
    pomletRenderer = Make<PomletRawRenderer>(OrthographicSize, pixels);
    // A reference of its own keeps this renderer object alive across the waits below, even if the
    // member is replaced meanwhile.
    const Ref<PomletRawRenderer> renderer = pomletRenderer;
    petImage->SetTexture(renderer->Texture());
    petImage->GetNode().SetActive(true);

    // A creature that cannot be made leaves the view as it was, and the change plays on to its end.
    co_await renderer->TryCreatePomletAsync(pomletIdBefore, wearingItems, AvatarDef::Direction::LEFT_DOWN,
                                            PomletOffset);
    renderer->SetColor(ToBody(colorsBefore));
    co_await DelayMilliseconds(BeforeMilliseconds);

    // The view is fully white when this returns, which hides the swap of species and colours that
    // follows.
    co_await Flash(0, 1);
    co_await renderer->TryCreatePomletAsync(entry->pomletId, wearingItems, AvatarDef::Direction::LEFT_DOWN,
                                            PomletOffset);
    renderer->SetColor(ToBody(colorsAfter));
    renderer->PlayAnimation(PomletAnimationType::Idle, true);
    co_await Flash(1, 0);
    // Reported once the flash has cleared and the new creature is in view, not at the end of the
    // animation.
    if (checkProgress)
        checkProgress();

    co_await DelayMilliseconds(AfterMilliseconds);
    renderer->PlayOutAnimation();
    co_await DelayMilliseconds(LeaveMilliseconds);
}

Task<> RecipeUseAnimLayer::OnClose(CloseMode mode)
{
    // Hidden before the base closes, since the renderer itself is kept until OnDestroy.
    petImage->GetNode().SetActive(false);
    co_await AbstractSubLayer::OnClose(mode);
}

void RecipeUseAnimLayer::OnDestroy()
{
    if (pomletRenderer)
        pomletRenderer->Dispose();
    AbstractSubLayer::OnDestroy();
}

void RecipeMakeAnimLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(animator, cardImage);
}

Task<> RecipeMakeAnimLayer::OnOpen()
{
    SafeAreaExpansion(Rectangle());
    co_await AbstractSubLayer::OnOpen();
}

Task<> RecipeMakeAnimLayer::Play(std::string medicineId)
{
    cardImage->SetMedicineThumbnailAsync(IconSize::L, medicineId, false);
    // The wait is the length of the animator's current state, 1500 milliseconds for 1.5 seconds,
    // and the layer then closes itself.
    co_await DelayMilliseconds(static_cast<std::int64_t>(animator->CurrentState().length * 1000));
    Close();
}

} // namespace Verant::Pomlet
