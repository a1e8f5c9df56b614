/*
 * Runs the footer of the island and the menus it opens. A toggle in the footer reaches
 * OnSelectFooterMenu, which closes the open menu, adds the layer of the new one and remembers it
 * in footerSubMenu for the next close. The choice made inside a menu comes back through a callback
 * to one of the select methods, which load a scene or report the feature as not available. Scene
 * changes go through LoadPlayerScene, so a scene without a template never reaches the scene
 * handler.
 */
#include "app/home/PotScene.h"

#include "app/core/Birthday.h"
#include "app/core/NotAvailable.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerType.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/notices/IUserNoticeModel.h"
#include "app/model/notices/NoticeType.h"
#include "app/model/progress/IUserTutorialModel.h"
#include "app/ui/footer/PomletMainFooter.h"
#include "app/ui/footer/PomletMainFooterSubMenu.h"
#include "app/ui/footer/PomletMainVisitMenu.h"
#include "app/ui/footer/PomletSubMenu.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"
#include "master/item_master.pb.h"

#include "enum/item_enum.pb.h"

namespace Verant::Pomlet {

using PomletDefine::FooterMenuType;

Task<> PotScene::OpenFooter()
{
    const Ref<PomletMainFooter> bar =
        co_await LayerHandler().AddLayerAsync<PomletMainFooter>(LayerType::Back, SubLayerType::PomletMainFooter);
    // The footer calls a plain callback, while the handler is a coroutine, so its task is let go
    // with Forget. The callback is tied to this scene.
    bar->Setup({this, [this](FooterMenuType menu, bool on) { OnSelectFooterMenu(menu, on).Forget(); }},
               &UserModel().Notice(), nullptr);
    footer = bar;
}

Task<> PotScene::OnSelectFooterMenu(FooterMenuType menu, bool on)
{
    // The old menu is closed and waited for before anything else, also when the toggle was only
    // turned off. Without the wait two menus would overlap, and footerSubMenu, which holds one,
    // would lose track of the first.
    co_await CloseFooterSubMenu();
    if (!on)
        co_return;
    // A closing menu turns its toggle off again.
    const Callback<> close{this, [this, menu] {
                               // The callback outlives this call, as the menu runs it when it
                               // closes, so it carries its own copy of the menu type and checks
                               // that the footer is still there.
                               if (footer)
                                   footer->SetIsOn(menu, false);
                           }};
    switch (menu) {
    case FooterMenuType::Shop: {
        const auto shop = co_await LayerHandler().AddLayerAsync<PomletMainShopMenu>(LayerType::Back,
                                                                                    SubLayerType::PomletMainShopMenu);
        // The notice flags here and in the menus below are read once, at opening, and handed over
        // as plain bools. A notice that arrives later does not reach the open menu through them.
        shop->Setup({this, [this](PomletDefine::FooterShopType type) { OnSelectShopMenu(type); }}, close,
                    UserModel().Notice().Exists(NoticeType::ShopNew), nullptr);
        footerSubMenu = shop;
        break;
    }
    case FooterMenuType::Coord: {
        const auto coord = co_await LayerHandler().AddLayerAsync<PomletMainCoordMenu>(
            LayerType::Back, SubLayerType::PomletMainCoordMenu);
        coord->Setup({this, [this](PomletDefine::FooterCoordType type) { OnSelectCoordMenu(type); }}, close,
                     {this,
                      [this](int category) {
                          // The menu asks with a plain int, which is cast back to the item
                          // category. This check is a callback, so it reads the model at the time
                          // of asking, unlike the two bools after it.
                          return UserModel().Operator().ExistsNewItem(static_cast<::item_enum::ItemCategory>(category));
                      }},
                     UserModel().Tutorial().Completed(),
                     LocalData().GetValue<bool>(LocalSaveKey::ShowNewItemBadge, true), nullptr);
        footerSubMenu = coord;
        break;
    }
    case FooterMenuType::Recipe: {
        const auto recipe = co_await LayerHandler().AddLayerAsync<PomletMainRecipeMenu>(
            LayerType::Back, SubLayerType::PomletMainRecipeMenu);
        recipe->Setup({this, [this](PomletDefine::FooterRecipeType type) { OnSelectRecipeMenu(type); }}, close,
                      nullptr);
        footerSubMenu = recipe;
        break;
    }
    case FooterMenuType::Bbs: {
        const auto board =
            co_await LayerHandler().AddLayerAsync<PomletMainBbsMenu>(LayerType::Back, SubLayerType::PomletMainBbsMenu);
        board->Setup({this, [](PomletDefine::FooterBbsType) { NotAvailable("board"); }}, close,
                     UserModel().Notice().Exists(NoticeType::BbsMyThread),
                     UserModel().Notice().Exists(NoticeType::BbsReply), nullptr);
        footerSubMenu = board;
        break;
    }
    case FooterMenuType::Visit: {
        // The masters live for the run, so the menu may keep their chat setting.
        PomletMainVisitMenuParams params(&Master().Setting().Chat());
        params.SetCallbacks({this, [](PomletDefine::FooterVisitType) { NotAvailable("visit"); }}, close,
                            {this, [] { NotAvailable("park"); }});
        params.SetNotice(UserModel().Notice().Exists(NoticeType::Visitor), false);
        // This menu adds its own layer through the handler it is given, so its params are complete
        // before Open is called and are moved into it.
        footerSubMenu = co_await PomletMainVisitMenu::Open(LayerHandler(), std::move(params));
        break;
    }
    case FooterMenuType::Menu: {
        const auto card =
            co_await LayerHandler().AddLayerAsync<PomletSubMenu>(LayerType::Back, SubLayerType::PomletSubMenu);
        SetupSideMenu(*card, close);
        footerSubMenu = card;
        break;
    }
    }
}

// Fills the side menu from the account. Neither the main pomlet nor the tree has to exist: without
// a pomlet its name, picture and id are empty and the birthday is false, and a tree missing from
// the masters gives an empty name.
void PotScene::SetupSideMenu(PomletSubMenu& card, Callback<> close)
{
    const auto& account = UserModel().Account();
    const Ref<PomletProperty> main = account.GetMainPomletProperty();
    const Ref<const ::master::ClientItemMst> tree = Master().Item().GetOrDefault(account.TreeId());
    const std::string treeName = tree ? tree->name() : std::string();
    card.Setup(account.Mycode(), account.HomName().Value(), account.IslandName().Value(), main ? main->Name() : "",
               treeName, account.HomThumbUrl(), main ? main->ThumbUrl() : "",
               main && Birthday::IsBirthday(main->BirthTime(), {}), treeName, main ? main->PomletId() : "", nullptr,
               false, nullptr);
    card.SetDelegate(&UserModel().Notice(), {this, [this](Pot::MainMenuType type) { OnMenuButton(type); }},
                     std::move(close), {this, [] { NotAvailable("hidden-shop"); }});
}

Task<> PotScene::CloseFooterSubMenu()
{
    // The menu is held weakly: it may have closed itself already.
    if (const Ref<PomletMainFooterSubMenu> menu = footerSubMenu.Lock())
        co_await menu->CloseWait();
    // Cleared after the wait, so the next toggle finds no menu to close. OnSelectFooterMenu sets
    // it again once the new layer is set up.
    footerSubMenu = nullptr;
}

void PotScene::OnSelectShopMenu(PomletDefine::FooterShopType type)
{
    if (type == PomletDefine::FooterShopType::ItemShop)
        LoadPlayerScene(SceneType::Shop, "shop");
    else
        NotAvailable("feed-shop");
}

void PotScene::OnSelectCoordMenu(PomletDefine::FooterCoordType type)
{
    // The two dress-up scenes differ but share one feature name, which matters only when
    // LoadPlayerScene finds no template.
    switch (type) {
    case PomletDefine::FooterCoordType::Island:
        LoadPlayerScene(SceneType::PotLayout, "redecoration");
        return;
    case PomletDefine::FooterCoordType::Fashion:
        LoadPlayerScene(SceneType::Dressup, "dressup");
        return;
    case PomletDefine::FooterCoordType::PomletFashion:
        LoadPlayerScene(SceneType::DressupPomlet, "dressup");
        return;
    case PomletDefine::FooterCoordType::Item:
        NotAvailable("inventory");
        return;
    }
}

void PotScene::OnSelectRecipeMenu(PomletDefine::FooterRecipeType type)
{
    switch (type) {
    case PomletDefine::FooterRecipeType::Recipe:
        NotAvailable("recipes");
        return;
    case PomletDefine::FooterRecipeType::Storage:
        NotAvailable("storage");
        return;
    case PomletDefine::FooterRecipeType::BioRecord:
        NotAvailable("care");
        return;
    }
}

// The template is looked up first by the scene's name under Scenes/. If it is not there, the
// player gets the notice for the given feature and the island stays open. OnScheme relies on this
// too, since a link can name a scene type that has no template.
void PotScene::LoadPlayerScene(SceneType type, std::string_view feature)
{
    if (!Resources::TryLoad<Template>("Scenes/" + ToJpnName(type))) {
        NotAvailable(feature);
        return;
    }
    SceneHandler().LoadScene(type);
}

} // namespace Verant::Pomlet
