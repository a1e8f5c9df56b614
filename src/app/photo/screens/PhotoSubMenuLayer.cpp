/*
 * Pairs the menu's entries with the openers by position and greys those whose opener is empty. A
 * tap on either kind reaches OnEntry, which plays the sound, runs the opener and closes the menu,
 * or refuses and leaves it open.
 */
#include "app/photo/screens/PhotoSubMenuLayer.h"

#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PhotoSubMenuLayer);

void PhotoSubMenuLayer::ButtonCategoryInfo::Describe(Fields& fields)
{
    FIELDS(button, enableIcon, disableIcon, enableText, disableText);
}

void PhotoSubMenuLayer::Describe(Fields& fields)
{
    PomletMainFooterSubMenu::Describe(fields);
    FIELDS(subMenuRoot, buttonInfos);
}

void PhotoSubMenuLayer::SetUp(ISoundHandler& sound, Callback<> openIslandEdit, Callback<> openFashionEdit,
                              Callback<> openPomletFashionEdit, Callback<> openPomletCage, Callback<> openVisitableList)
{
    soundHandler = &sound;
    Callback<> openers[] = {std::move(openIslandEdit), std::move(openFashionEdit), std::move(openPomletFashionEdit),
                            std::move(openPomletCage), std::move(openVisitableList)};
    // The shorter list sets the end: with four entries the fifth opener is dropped, and a sixth
    // entry would stay untouched.
    for (std::size_t index = 0; index < buttonInfos.size() && index < std::size(openers); ++index) {
        ButtonCategoryInfo& entry = buttonInfos[index];
        entry.onTap = std::move(openers[index]);
        // Tested on the entry, since the opener in the array has just been moved from.
        const bool offered = static_cast<bool>(entry.onTap);
        entry.enableIcon->SetActive(offered);
        entry.enableText->SetActive(offered);
        entry.disableIcon->SetActive(!offered);
        entry.disableText->SetActive(!offered);
        // The button's own sound is off because OnEntry chooses between the tap and the refusal
        // sound.
        entry.button->SetButtonSound(UISeType::None);
        entry.button->SetOnClick(this, [this, index] { OnEntry(index); });
    }
}

void PhotoSubMenuLayer::OnEntry(std::size_t index)
{
    // A copy keeps the callback alive if the action sets the menu up again while it runs.
    const Callback<> action = buttonInfos[index].onTap;
    if (!action) {
        if (soundHandler)
            soundHandler->PlaySystemSe(SeType::NG);
        return;
    }
    if (soundHandler)
        soundHandler->PlaySystemSe(SeType::Tap);
    action();
    Close();
}

} // namespace Verant::Pomlet
