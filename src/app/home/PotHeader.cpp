#include "app/home/PotHeader.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PotHeader);

void PotHeader::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(contentRoot, settingButton, questButton, giftboxButton, inventoryButton, friendButton);
}

void PotHeader::Setup(Callback<void(Pot::MainMenuType)> action)
{
    onMenu = std::move(action);
    Bind(settingButton, Pot::MainMenuType::Setting);
    Bind(questButton, Pot::MainMenuType::Quest);
    Bind(giftboxButton, Pot::MainMenuType::Giftbox);
    Bind(inventoryButton, Pot::MainMenuType::Inventory);
    Bind(friendButton, Pot::MainMenuType::Friend);
}

void PotHeader::ShowMenus(bool show)
{
    contentRoot->SetActive(show);
}

void PotHeader::Bind(const Ref<Q7Button>& button, Pot::MainMenuType type)
{
    button->OnClick(this, [this, type] { onMenu ? onMenu(type) : void(); });
}

} // namespace Verant::Pomlet
