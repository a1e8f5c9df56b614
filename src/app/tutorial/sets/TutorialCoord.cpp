/*
 * Fills a summary panel with two pictures and routes its three buttons and the back key to
 * callbacks given by the owner. Setup stores the callbacks and picks both sprites with one index.
 * The handlers wired in OnCreate read those members only when tapped, and all of them end in
 * RunAndClose.
 */
#include "app/tutorial/sets/TutorialCoord.h"

#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet::Tutorial {

REGISTER_COMPONENT(TutorialCoord);

namespace {

// Each list is checked against its own size: with three sprites in one and two in the other, index
// 2 changes only the first picture.
void ShowSprite(Q7Image& image, const std::vector<Ref<Sprite>>& sprites, int index)
{
    if (index >= 0 && static_cast<std::size_t>(index) < sprites.size())
        image.SetSprite(sprites[static_cast<std::size_t>(index)]);
}

} // namespace

void TutorialCoord::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, closeButton, fashionButton, islandButton, homImage, islandImage, homSprites, islandSprites);
}

void TutorialCoord::Setup(int selectedIndex, Callback<> onClose, Callback<> onFashion, Callback<> onIsland)
{
    this->onClose = std::move(onClose);
    this->onFashion = std::move(onFashion);
    this->onIsland = std::move(onIsland);
    ShowSprite(*homImage, homSprites, selectedIndex);
    ShowSprite(*islandImage, islandSprites, selectedIndex);
}

void TutorialCoord::OnCreate()
{
    AbstractSubLayer::OnCreate();
    closeButton->OnClick(this, [this] { RunAndClose(onClose); });
    fashionButton->OnClick(this, [this] { RunAndClose(onFashion); });
    islandButton->OnClick(this, [this] { RunAndClose(onIsland); });
}

Task<> TutorialCoord::OnOpen()
{
    SafeAreaExpansionBottom(*bg);
    co_await AbstractSubLayer::OnOpen();
}

void TutorialCoord::OnBack(BackReason reason)
{
    // Other reasons end here without reaching the base class, so they neither run a callback nor
    // close the panel.
    if (reason == BackReason::BackKey)
        RunAndClose(onClose);
}

void TutorialCoord::RunAndClose(const Callback<>& action)
{
    // An empty callback is skipped, but the panel still closes.
    if (action)
        action();
    Close();
}

} // namespace Verant::Pomlet::Tutorial
