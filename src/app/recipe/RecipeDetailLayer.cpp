/*
 * Shows one recipe as a card that turns between its creature and its details. Setup stores the
 * entry, callbacks and preferences and starts Fill, which writes both faces and then waits for
 * CreatePomlet; OnOpen wires the buttons and gestures. What the player does goes out through the
 * Actions callbacks, and UpdateData and UpdateFavorite bring changes back in. The renderer and the
 * fruit hint's timer outlive the calls that start them, so later fills, turns and closing must
 * replace or stop them.
 */
#include "app/recipe/RecipeDetailLayer.h"

#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/localization/LocalizeManager.h"
#include "app/recipe/RecipeDefines.h"
#include "app/recipe/RecipeGesture.h"
#include "app/recipe/RecipeHandler.h"
#include "app/recipe/RecipeMaterialCell.h"
#include "app/rigs/view/PomletRawRenderer.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Log.h"
#include "engine/reactive/Streams.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <array>

namespace Verant::Pomlet {

using namespace RecipeDefines;

namespace {

/// The creature fits a box this wide and high in the view's units.
constexpr float PomletBox = 5;

} // namespace

REGISTER_COMPONENT(RecipeDetailLayer);

bool RecipeCardBgSetting::CheckShowBg(std::string_view pomletId)
{
    // The hyphen is part of the match: "015-1" shows the backdrop, "0151-1" does not.
    static constexpr std::array<std::string_view, 2> showBgIds = {"015-", "027-"};
    return std::ranges::any_of(showBgIds, [&](std::string_view prefix) { return pomletId.starts_with(prefix); });
}

void RecipeDetailLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(trunRectTransform, bgButton, pomletGester, flickGester, frontRoot, frontCloseButton, toBackButton,
           frontFavorite, frontFavoriteButton, petImage, petImageBase, backRoot, recipeName, pomletName, scientificName,
           description, stock, backCloseButton, toFrontButton, cardImage, backFavorite, backFavoriteButton, makeButton,
           makeDisableImage, makeCost, useRadidivivButton, useDozodozazButton, useRidaduveduzButton, useDisableImage,
           recipeMaterialCells, fruitHintObject);
}

void RecipeDetailLayer::Setup(Entry entry, Actions newActions, UserPrefs& prefs)
{
    currentData = std::move(entry);
    actions = std::move(newActions);
    // Only the address is kept, so the preferences must outlive the card's last turn, where
    // SwapFaces reads them.
    userPrefs = &prefs;
    // Not awaited, so Setup can return while the creature is still loading.
    Fill().Forget();
}

Task<> RecipeDetailLayer::Fill()
{
    // One reference serves the whole fill, even if UpdateData replaces currentData during the
    // wait.
    const Entry entry = currentData;
    const int kind = entry->MedicineType();
    recipeName->SetText(RecipeHandler::GetMedicineName(kind).value_or(""));
    pomletName->SetText(entry->name);
    scientificName->SetText(entry->scientificName);
    description->SetText(entry->description);
    stock->SetText(Localize("{0}個", entry->qty));
    makeCost->SetText(std::to_string(entry->cost) + "dd");
    cardImage->SetMedicineThumbnailAsync(IconSize::L, entry->recipeId, !entry->compounded, true);

    isBack = false;
    frontRoot->SetActive(true);
    backRoot->SetActive(false);
    UpdateFavorite(entry->isFavorite);
    SetMaterials(*entry);
    // A tap on a button that is off has the handler tell what is missing.
    SetSwitchedOn(*makeButton, entry->canMake, OffTap::TellsWhy, makeDisableImage.Get());
    SetSwitchedOn({useRadidivivButton.Get(), useDozodozazButton.Get(), useRidaduveduzButton.Get()}, entry->canUse,
                  OffTap::TellsWhy, useDisableImage.Get());
    // At most one use button stays visible; a kind outside these three hides them all.
    useRadidivivButton->GetNode().SetActive(kind == Radidiviv);
    useDozodozazButton->GetNode().SetActive(kind == Dozodozaz);
    useRidaduveduzButton->GetNode().SetActive(kind == Ridaduveduz);

    try {
        co_await CreatePomlet(entry->pomletId);
    } catch (const std::exception& error) {
        // The recipe's side of the card works without its creature.
        Log::Warning("The card's creature could not be built: {0}", error.what());
    }
    // CreatePomlet also returns normally when no creature was made, so getting here does not prove
    // that there is one.
    if (pomletRenderer && pomletRenderer->GetPomlet())
        pomletRenderer->PlayAnimation(PomletAnimationType::Idle, true);
    fruitHintObject->SetActive(false);
}

void RecipeDetailLayer::SetMaterials(const RecipeListLayoutData& entry)
{
    for (std::size_t slot = 0; slot < recipeMaterialCells.size(); ++slot) {
        const Ref<RecipeMaterialCell>& cell = recipeMaterialCells[slot];
        const bool used = slot < entry.materials.size();
        cell->GetNode().SetActive(used);
        if (!used)
            continue;
        cell->SetData(entry.materials[slot], RecipeMaterialCell::Stock::Shown);
        if (Q7Button* button = cell->Button()) {
            // The click captures the slot number and looks the material up when tapped, so it
            // follows the current entry. The bounds check covers an entry that has fewer materials
            // than the one the cell was set from.
            button->SetOnClick(this, [this, slot] {
                if (!currentData || slot >= currentData->materials.size())
                    return;
                // The balloon is placed by this tap, so its place is taken before the handler hears of it. It
                // stands on the slot's top edge.
                const RecipeMaterialCell& tapped = *recipeMaterialCells[slot];
                const Rect bounds = tapped.Rectangle().WorldBounds();
                // Bounds at x 2, y 1, 4 wide and 3 high give the point (4, 4): the middle of the
                // top edge.
                balloonPosition =
                    Vec3(bounds.x + bounds.width / 2, bounds.y + bounds.height, tapped.GetNode().WorldPosition().z);
                if (actions.onMaterial)
                    actions.onMaterial(currentData, currentData->materials[slot]);
            });
        }
    }
}

Task<> RecipeDetailLayer::CreatePomlet(std::string pomletId)
{
    // Hidden until a new texture is set, so every early exit below leaves the image hidden.
    petImage->GetNode().SetActive(false);
    const Vec2 size = trunRectTransform->Size();
    // A card that has not been laid out yet has no size to render at.
    const Vec2Int pixels(std::max(1, static_cast<int>(size.x)), std::max(1, static_cast<int>(size.y)));
    if (pomletRenderer)
        pomletRenderer->Dispose();
    pomletRenderer = Make<PomletRawRenderer>(OrthographicSize, pixels);
    // Kept to compare after the wait: if another call has replaced the member meanwhile, the two
    // differ and this older load gives up without touching the image.
    const Ref<PomletRawRenderer> renderer = pomletRenderer;
    // A creature that cannot be made leaves the card without it.
    if (!co_await renderer->TryCreatePomletAsync(pomletId, {}, AvatarDef::Direction::LEFT_DOWN, {0, 0}) ||
        renderer != pomletRenderer || HasBegunClosing())
        co_return;
    renderer->ShrinkToRect(PomletBox, PomletBox);
    petImage->SetTexture(renderer->Texture());
    petImage->GetNode().SetActive(true);
    petImageBase->SetActive(RecipeCardBgSetting::CheckShowBg(pomletId));
}

void RecipeDetailLayer::UpdateData(const Entry& entry)
{
    // Stored first, so that later clicks on make, use or a material pass on the new entry.
    currentData = entry;
    stock->SetText(Localize("{0}個", entry->qty));
    SetMaterials(*entry);
}

void RecipeDetailLayer::UpdateFavorite(bool favorite)
{
    frontFavorite->SetActive(favorite);
    backFavorite->SetActive(favorite);
}

Task<> RecipeDetailLayer::OnOpen()
{
    // Unlike the material clicks, which SetMaterials attaches during the fill, the handlers below
    // wait until the base class has finished opening.
    co_await AbstractSubLayer::OnOpen();
    for (const Ref<Q7Button>& close : {frontCloseButton, backCloseButton, bgButton})
        close->SetOnClick(this, [this] { Close(); });
    for (const Ref<Q7Button>& turn : {toBackButton, toFrontButton})
        turn->SetOnClick(this, [this] { TurnCard(); });
    for (const Ref<Q7Button>& favorite : {frontFavoriteButton, backFavoriteButton})
        favorite->SetOnClick(this, [this] {
            if (actions.onFavorite)
                actions.onFavorite();
        });
    makeButton->SetOnClick(this, [this] {
        if (currentData && actions.onMake)
            actions.onMake(currentData, false);
    });
    for (const Ref<Q7Button>& use : {useRadidivivButton, useDozodozazButton, useRidaduveduzButton})
        use->SetOnClick(this, [this] {
            if (currentData && actions.onUse)
                actions.onUse(currentData);
        });
    gestures.Add(pomletGester->OnTapped.Connect(this, [this](Vec2 screen) { Tapped(screen); }));
    // The flick's direction is ignored; either way turns the card to its other face.
    gestures.Add(flickGester->OnFlicked.Connect(this, [this](Vec2, Vec2) { TurnCard(); }));
}

void RecipeDetailLayer::Tapped(Vec2)
{
    // Taps before the creature is there play nothing.
    if (!pomletRenderer || !pomletRenderer->GetPomlet())
        return;
    // The index runs past the end after the last motion and wraps at the next tap: with seven
    // motions, the eighth tap plays Walk again.
    if (currentAnimationType >= static_cast<int>(animationTypes.size()))
        currentAnimationType = 0;
    pomletRenderer->PlayAnimation(animationTypes[currentAnimationType],
                                  Callback<>{this, [this] {
                                                 // The renderer is looked up when the motion ends, as
                                                 // a later fill may have replaced it by then.
                                                 if (pomletRenderer)
                                                     pomletRenderer->PlayAnimation(PomletAnimationType::Idle, true);
                                             }});
    ++currentAnimationType;
}

void RecipeDetailLayer::TurnCard()
{
    // Flips before the animation, so IsBack already names the face being turned to. A second turn
    // midway flips it again, and SwapFaces shows whichever face is current when it runs.
    isBack = !isBack;
    Tweens::Kill(trunRectTransform->GetNode());
    CancelFruitHint();
    Node& card = trunRectTransform->GetNode();
    // A turn stopped midway leaves the card narrowed; full scale gives the new turn its whole
    // first half.
    card.SetLocalScale(Vec3(1));
    // Of 0.3 seconds, 0.15 go to narrowing and 0.15 to widening. The faces swap in between, at
    // width 0, where the change cannot be seen.
    const float half = TURN_CARD_TIME / 2;
    Tweens::NewSequence()
        .Append(Tweens::ScaleX(card, 0, half, Ease::OutCirc))
        .Call(this, [this] { SwapFaces(); })
        .Append(Tweens::ScaleX(card, 1, half, Ease::OutCirc));
}

void RecipeDetailLayer::SwapFaces()
{
    frontRoot->SetActive(!isBack);
    backRoot->SetActive(isBack);
    // A flag that was never stored reads as false, which counts as a hint not yet shown.
    if (isBack && userPrefs && !userPrefs->GetBool(LocalSaveKey::ShowedFruitHint, false))
        StartFruitHint();
}

void RecipeDetailLayer::StartFruitHint()
{
    CancelFruitHint();
    // One subscription serves both waits: the first tick shows the hint and puts the hiding timer
    // in its own place, so CancelFruitHint stops whichever is running. Undisturbed, the hint
    // appears after 3 seconds and goes after 6.
    showFruitHintTimer = Streams::Timer(FruitHintSeconds).Subscribe(this, [this](Unit) {
        fruitHintObject->SetActive(true);
        showFruitHintTimer =
            Streams::Timer(FruitHintSeconds).Subscribe(this, [this](Unit) { fruitHintObject->SetActive(false); });
    });
}

void RecipeDetailLayer::CancelFruitHint()
{
    showFruitHintTimer.Dispose();
    fruitHintObject->SetActive(false);
}

Task<> RecipeDetailLayer::OnClose(CloseMode mode)
{
    petImage->GetNode().SetActive(false);
    // The callback is emptied before it is called, so closing again cannot call it twice.
    if (const Callback<> close = std::exchange(actions.onClose, {}))
        close();
    // Dropped before the base class closes, so a flick no longer turns a card that is on its way
    // out.
    gestures.Clear();
    CancelFruitHint();
    co_await AbstractSubLayer::OnClose(mode);
}

void RecipeDetailLayer::OnDestroy()
{
    // The timer is disposed directly because CancelFruitHint would also touch the hint's node
    // while the layer is being destroyed.
    showFruitHintTimer.Dispose();
    if (pomletRenderer)
        pomletRenderer->Dispose();
    AbstractSubLayer::OnDestroy();
}

} // namespace Verant::Pomlet
