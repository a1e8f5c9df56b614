#include "app/home/PotHeader.h"

#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

#include "common/common.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PotHeader);

void PotHeader::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(topRoot, footerRoot, levelText, hpText, gpText, ddText, reloadButton, settingButton, questButton,
           giftboxButton, inventoryButton, coordButton, pomletButton, islandButton, shopButton, friendButton);
}

void PotHeader::Setup(const IUserModel& userModel, Callbacks value)
{
    callbacks = std::move(value);
    const IUserAccountModel& account = userModel.Account();
    subscriptions.Add(account.LevelInfo().Subscribe(this, [this](const Ref<const ::common::LevelInfo>& level) {
        levelText->SetText(Format("Lv.{0}", level ? level->level() : 1));
    }));
    subscriptions.Add(account.HpInfo().Subscribe(this, [this, &account](const auto&) {
        const auto& info = account.HpInfo().Value();
        hpText->SetText(Format("{0}/{1}", account.CurrentHp().Value(), info ? info->MaxHp : 0));
    }));
    subscriptions.Add(account.CurrentHp().Subscribe(this, [this, &account](int hp) {
        const auto& info = account.HpInfo().Value();
        hpText->SetText(Format("{0}/{1}", hp, info ? info->MaxHp : 0));
    }));
    const IUserWalletModel& wallet = userModel.Wallet();
    subscriptions.Add(
        wallet.TotalZevozuz().Subscribe(this, [this](std::int64_t gp) { gpText->SetText(Format("{0}", gp)); }));
    subscriptions.Add(
        wallet.TotalVerera().Subscribe(this, [this](std::int64_t dd) { ddText->SetText(Format("{0}", dd)); }));

    Bind(reloadButton, Pot::MainMenuType::Refresh);
    Bind(settingButton, Pot::MainMenuType::Setting);
    Bind(questButton, Pot::MainMenuType::Quest);
    Bind(giftboxButton, Pot::MainMenuType::Giftbox);
    Bind(inventoryButton, Pot::MainMenuType::Inventory);
    Bind(friendButton, Pot::MainMenuType::Friend);
    Bind(coordButton, FooterMenu::Coord);
    Bind(pomletButton, FooterMenu::Pomlet);
    Bind(islandButton, FooterMenu::Island);
    Bind(shopButton, FooterMenu::Shop);
}

void PotHeader::ShowMenus(bool show)
{
    topRoot->SetActive(show);
    footerRoot->SetActive(show);
}

void PotHeader::Bind(const Ref<Q7Button>& button, Pot::MainMenuType type)
{
    button->OnClick(this, [this, type] { callbacks.onMenu ? callbacks.onMenu(type) : void(); });
}

void PotHeader::Bind(const Ref<Q7Button>& button, FooterMenu menu)
{
    button->OnClick(this, [this, menu] { callbacks.onFooter ? callbacks.onFooter(menu) : void(); });
}

} // namespace Verant::Pomlet
