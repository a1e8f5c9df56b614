/*
 * Opens the lists of themes and runs the revival of a past one, from choosing it to confirming and
 * reloading the shop. The three list types share one select layer, kept by a weak handle, and
 * differ in where their themes come from and in how a refresh treats them. The confirmation relies
 * on the theme last opened by OpenGachaDetail and on the gift key and item id held by the scene.
 */
#include "app/shop/ShopScene.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/gacha/RevivalPopupLayers.h"
#include "app/localization/LocalizeManager.h"
#include "app/shop/IShopSelector.h"
#include "app/shop/list/ShopGachaSelectLayer.h"
#include "app/shopmodel/ShopModel.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "engine/core/Parse.h"

namespace Verant::Pomlet {

Task<> ShopScene::OpenGachaListLayer()
{
    // Without the server's list there is nothing to show: the pipeline has said why.
    const auto themes = co_await model->GetAllThemeList();
    if (themes)
        co_await OpenGachaSelectLayer(*themes, ShopGachaListSetting::GachaListType::ALL_LIST);
}

// The common end of the list openers. The ticker is moved to the front afterwards, because the
// list is a newly added layer; in the tutorial the handle is empty and the step is skipped.
Task<> ShopScene::OpenGachaSelectLayer(std::vector<PomletShopReleaseData> records,
                                       ShopGachaListSetting::GachaListType type)
{
    const auto list = co_await LayerHandler().AddLayerAsync<ShopGachaSelectLayer>(LayerType::Middle,
                                                                                  SubLayerType::ShopGachaSelectLayer);
    gachaListLayer = list;
    list->Setup(std::move(records), *this, type, *this);
    if (const Ref<GlobalTelopBar> ticker = contentTelopbar.Lock())
        ticker->MoveFront();
}

void ShopScene::GachaListSetActive(bool active)
{
    if (const Ref<ShopGachaSelectLayer> list = gachaListLayer.Lock())
        list->SetActive(active);
}

// What a refresh means depends on the list: one opened for a ticket closes, the full list reloads
// its themes, and another type is just shown again.
Task<> ShopScene::GachaListRefresh()
{
    const Ref<ShopGachaSelectLayer> list = gachaListLayer.Lock();
    if (!list)
        co_return;
    switch (list->GetCurrentListType()) {
    case ShopGachaListSetting::GachaListType::USE_TICKET_LIST:
        list->GachaListClose();
        co_return;
    case ShopGachaListSetting::GachaListType::ALL_LIST: {
        const auto themes = co_await model->GetAllThemeList();
        if (const Ref<ShopGachaSelectLayer> still = gachaListLayer.Lock()) {
            // A failed reload keeps the themes the list showed.
            if (themes)
                still->UpdateReleaseItem(*themes);
            // Runs after a failed reload too, so a list hidden by GachaListSetActive comes back
            // either way.
            still->SetActive(true);
        }
        co_return;
    }
    default:
        list->SetActive(true);
        co_return;
    }
}

void ShopScene::GachaListMoveFront()
{
    if (const Ref<ShopGachaSelectLayer> list = gachaListLayer.Lock())
        list->MoveFront();
}

// A plain entry for callers that cannot await; the work goes on in the coroutine it starts.
void ShopScene::OpenRevivalGachaList()
{
    OpenRevivalGachaListLayer().Forget();
}

// The key is taken by value, so the coroutine keeps its own copy even if the scene's field is
// cleared during the wait. A failed load opens nothing.
Task<> ShopScene::OpenRevivalGachaSelectLayer(std::string giftKey)
{
    const auto themes = co_await model->GetRevivalGachaList(giftKey);
    if (!themes)
        co_return;
    co_await OpenGachaSelectLayer(*themes, ShopGachaListSetting::GachaListType::USE_TICKET_LIST);
}

Task<> ShopScene::OpenRevivalConfirm()
{
    // The popup needs the ticket's theme: without its record there is nothing to confirm.
    const int themeId = Engine::ParseInt(lastOpenGachaThemaId.value_or("")).value_or(0);
    const auto& records = model->GetRevivalGachaReleaseData();
    if (!records)
        co_return;
    // Matches by the theme that a record's link leads to. With "1203" as the last opened theme,
    // the id parses to 1203 and the first record linking to theme 1203 is used; an absent or
    // unreadable id becomes 0.
    const auto record = std::ranges::find_if(*records, [themeId](const PomletShopReleaseData& data) {
        return ShopLinks::IsLinkOfTheme(data.Link, themeId);
    });
    if (record == records->end())
        co_return;
    const auto popup = co_await LayerHandler().AddLayerAsync<ShopRevivalConfirmPopupLayer>(
        LayerType::Middle, SubLayerType::ShopRevivalConfirmPopupLayer);
    popup->Setup(revivalGachaItemId, *record, {this, [this](bool extend) { OnRevival(extend).Forget(); }});
}

// Both the first revival and an extension come through here; the flag changes nothing but the
// toast's wording.
Task<> ShopScene::OnRevival(bool extend)
{
    const int themeId = Engine::ParseInt(lastOpenGachaThemaId.value_or("")).value_or(0);
    // A refused request leaves the key and item id in place, so the same ticket can be tried again
    // from the popup.
    if (!co_await model->OpenRevivalGacha(revivalGiftKey, themeId))
        co_return;
    revivalGachaItemId.clear();
    revivalGiftKey.clear();
    model->ResetLastUpdateMinute();
    co_await model->LoadShopListAsync();
    // Looked up after the reload, since the theme's screen may have gone in the meantime.
    if (shopSelector) {
        shopSelector->SetRevival(false);
        shopSelector->OpenFreebiePopup();
    }
    LayerHandler().AddToast(ToastType::None, extend ? Localize("選択いただいたガチャの復刻期間を<br>延長しました")
                                                    : Localize("選択いただいたテーマの復刻を行いました"));
}

// A failed load and an empty list end in the same notice that the event is over, unlike the
// ticket's list, which stays silent when its load fails.
Task<> ShopScene::OpenRevivalGachaListLayer()
{
    const auto themes = co_await model->GetRevivalThemeList();
    if (themes && !themes->empty()) {
        co_await OpenGachaSelectLayer(*themes, ShopGachaListSetting::GachaListType::REVIVAL_LIST);
        co_return;
    }
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Middle);
    popup->SetupNotifyOnly({}, Localize("このイベントは終了しました"), "OK", {});
}

} // namespace Verant::Pomlet
