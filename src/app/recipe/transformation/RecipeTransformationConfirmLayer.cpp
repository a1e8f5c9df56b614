/*
 * Fills the two popups around a transformation: the question beforehand, with the creature as it
 * is beside what it will become, and the notice afterwards for a creature in storage. Both take
 * the picture of the new creature as a texture and share ShowAfter, which falls back to the
 * species' icon. Setup fills in the contents and OnOpen wires the buttons. The confirm popup
 * starts nothing itself: OK calls the callback it was given, and the other two buttons just close
 * it.
 */
#include "app/recipe/transformation/RecipeTransformationConfirmLayer.h"

#include "app/localization/LocalizeManager.h"
#include "app/recipe/RecipeHandler.h"
#include "app/ui/OthersText.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(RecipeTransformationConfirmLayer);
REGISTER_COMPONENT(RecipeTransformationResultLayer);

namespace {

/// The picture drawn for the preview, or the species' own icon without one.
void ShowAfter(const Ref<Image>& picture, const Ref<Q7Image>& icon, const std::string& pomletId, Ref<Texture> texture)
{
    // Exactly one of the two is visible. Both switches read texture, so they have to come before
    // it is moved into the sprite.
    picture->GetNode().SetActive(static_cast<bool>(texture));
    icon->GetNode().SetActive(!texture);
    if (texture)
        picture->SetSprite(Sprite::FromTexture(std::move(texture)));
    else
        icon->SetPomletThumbnailAsync(pomletId, false, IconSize::L);
}

} // namespace

void RecipeTransformationConfirmLayer::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(titleText, sprites, arrowImage, pomletImage, defaultPomletImage, afterImage, afterSpeciesImage, beforeName,
           beforeSpecies, afterName, afterSpecies, descriptionTitleText, descriptionText, closeButton, okButton,
           cancelButton);
}

// Everything about the old creature comes from pomlet, and everything about the new one from
// recipe and after. The two name fields get the same text; the species fields are what differ.
void RecipeTransformationConfirmLayer::Setup(const RecipeTransformationTargetListData& pomlet,
                                             const Ref<RecipeListLayoutData>& recipe, Ref<Texture> after,
                                             Callback<> onOk)
{
    onOkButtonTapped = std::move(onOk);
    // The creature keeps its own name, as its owner typed it.
    beforeName->SetText(OthersText(pomlet.Name));
    afterName->SetText(OthersText(pomlet.Name));
    beforeSpecies->SetText(pomlet.SpeciesName);
    afterSpecies->SetText(recipe->name);
    // The kind of medicine picks both its name in the texts and the arrow's sprite.
    const int kind = recipe->MedicineType();
    // A kind without a name gives an empty string, so the texts still appear, just with nothing in
    // the name's place.
    const std::string medicine = RecipeHandler::GetMedicineName(kind).value_or("");
    titleText->SetText(Localize("{0}を使って\nポムレットを変身させます\nよろしいですか？", medicine));
    descriptionTitleText->SetText(Localize("【{0}の取扱説明】", medicine));
    descriptionText->SetText(Localize("一度使うと元のポムレットには戻れません\n{0}は一回使い切りになります", medicine));
    // Without a sprite for this kind the arrow keeps the picture it has.
    if (const Ref<Sprite> arrow = sprites->GetByKey(kind))
        arrowImage->SetSprite(arrow);
    // The species' icon stands in first and gives way to the creature's own picture in the load
    // callback. With an empty ThumbUrl no load is started and the icon stays.
    defaultPomletImage->GetNode().SetActive(true);
    pomletImage->GetNode().SetActive(false);
    defaultPomletImage->SetPomletThumbnailAsync(pomlet.PomletId, false, IconSize::L);
    if (!pomlet.ThumbUrl.empty())
        pomletImage->SetTextureAsync(pomlet.ThumbUrl, false,
                                     Callback<>{this,
                                                [this] {
                                                    pomletImage->GetNode().SetActive(true);
                                                    defaultPomletImage->GetNode().SetActive(false);
                                                }},
                                     false);
    ShowAfter(afterImage, afterSpeciesImage, recipe->pomletId, std::move(after));
}

// The buttons get their actions after the opening has finished, so a tap made during it cannot
// start a transformation.
Task<> RecipeTransformationConfirmLayer::OnOpen()
{
    co_await ScalePopupLayer::OnOpen();
    // OK starts the transformation, which closes this screen itself.
    okButton->SetOnClick(this, [this] {
        if (onOkButtonTapped)
            onOkButtonTapped();
    });
    // Cancel and close leave onOkButtonTapped uncalled, so no medicine is used.
    cancelButton->SetOnClick(this, [this] { Close(); });
    closeButton->SetOnClick(this, [this] { Close(); });
}

void RecipeTransformationResultLayer::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(title, thumbnail, defaultThumbnail, closeButton, okButton);
}

// The name in the message is the recipe's, the species that the creature has become, not the name
// its owner gave it.
void RecipeTransformationResultLayer::Setup(const Ref<RecipeListLayoutData>& recipe, Ref<Texture> after)
{
    title->SetText(Localize("変身が完了しました\n{0}は\n保管ケージに送られました", recipe->name));
    ShowAfter(thumbnail, defaultThumbnail, recipe->pomletId, std::move(after));
}

// Both buttons do the same; nothing waits for an answer here, as the transformation is already
// done.
Task<> RecipeTransformationResultLayer::OnOpen()
{
    co_await ScalePopupLayer::OnOpen();
    closeButton->SetOnClick(this, [this] { Close(); });
    okButton->SetOnClick(this, [this] { Close(); });
}

} // namespace Verant::Pomlet
