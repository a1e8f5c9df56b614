#include "app/shop/ShopScene.h"

#include "app/core/NotAvailable.h"
#include "app/core/TimeUtility.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/shop/IShopSelector.h"
#include "app/shop/model/ShopDates.h"
#include "app/shop/model/ShopModel.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "engine/async/Wait.h"

#include "enum/tutorial_enum.pb.h"

namespace Verant::Pomlet {

void ShopScene::OnScheme(const std::string& link)
{
    using Kind = ShopLinks::SchemeRoute::Kind;
    const ShopLinks::SchemeRoute route = ShopLinks::RouteScheme(link, SceneHandler().CurrentScene());
    switch (route.kind) {
    case Kind::None:
    case Kind::RevivalList:
        return;
    case Kind::InShop:
        SchemeAction(route.parameter).Forget();
        return;
    case Kind::LoadScene:
        SetSchemeParameter(route.parameter);
        SceneHandler().LoadScene(route.scene);
        return;
    }
}

Task<> ShopScene::SchemeAction(std::string action)
{
    const ShopLinks::ShopParameter parameter = ShopLinks::ReadAction(action);
    if (std::holds_alternative<ShopLinks::PackLink>(parameter)) {
        // TODO(gp-shop): the bundle shop.
        NotAvailable("gp-shop");
    }
    co_return;
}

void ShopScene::OnSelectAction(const std::string& key, const std::string& value)
{
    using Kind = ShopLinks::ShopAction::Kind;
    const ShopLinks::ShopAction action = ShopLinks::ReadActionKey(key, value);
    switch (action.kind) {
    case Kind::Close:
    case Kind::CloseRevival:
        Fade({this, [this] { return CloseThemeScreen(); }}).Forget();
        return;
    case Kind::HeaderShow:
        ShowHeaders(action.show);
        return;
    case Kind::PerfumeTutorial:
        LayerHandler().OpenTutorial(::tutorial_enum::GetPerfume, {});
        return;
    default:
        return;
    }
}

Task<> ShopScene::CloseThemeScreen()
{
    if (const Ref<IShopSelector> selector = std::exchange(shopSelector, nullptr))
        selector->Clear();
    co_return;
}

void ShopScene::ShowHeaders(bool show)
{
    if (const Ref<GlobalHeader> header = contentHeader.Lock())
        header->ShowHeader(show, true);
    if (const Ref<GlobalTelopBar> ticker = contentTelopbar.Lock())
        ticker->SetActive(show);
}

void ShopScene::OnSelectCatalog(const std::string& catalogId)
{
    bourseId = catalogId;
    // TODO(gift-catalog): the catalogue of that sale.
    NotAvailable("gift-catalog");
}

bool ShopScene::IsFinished(int themeId) const
{
    const DateTime now = TimeUtility::CurrentUtc().ToLocal();
    const auto& records = model->GetShopListData();
    if (records) {
        for (const PomletShopData& record : *records) {
            if (ShopLinks::IsLinkOfTheme(record.Link, themeId))
                return record.EndDate <= now && record.RevivalEndDate <= now;
        }
    }
    return true;
}

bool ShopScene::IsRevivalGacha(int themeId) const
{
    const auto& records = model->GetShopListData();
    if (records) {
        for (const PomletShopData& record : *records) {
            if (ShopLinks::IsLinkOfTheme(record.Link, themeId))
                return IsShopDateSet(record.RevivalEndDate);
        }
    }
    return false;
}

} // namespace Verant::Pomlet
