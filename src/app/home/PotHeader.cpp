#include "app/home/PotHeader.h"

#include "app/home/PotMainEventHeader.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PotHeader);

void PotHeader::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(contentRoot, menuColumn, eventHeader, settingButton, questButton, giftboxButton, inventoryButton,
           friendButton);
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

void PotHeader::SetupEvent(const ::eventmenu::GetEventMenuListReply* list,
                           Callback<void(const ::eventmenu::EventMenuItem&)> onEventItem)
{
    // The open strip has the menu column to itself.
    eventHeader->Setup(list, std::move(onEventItem), {this, [this](bool show) { menuColumn->SetActive(show); }});
}

void PotHeader::UpdateEvent(const ::eventmenu::GetEventMenuListReply* list)
{
    eventHeader->UpdateList(list);
    menuColumn->SetActive(true);
}

void PotHeader::CloseEvent()
{
    eventHeader->Close();
    menuColumn->SetActive(true);
}

void PotHeader::Bind(const Ref<Q7Button>& button, Pot::MainMenuType type)
{
    button->OnClick(this, [this, type] { onMenu ? onMenu(type) : void(); });
}

} // namespace Verant::Pomlet
