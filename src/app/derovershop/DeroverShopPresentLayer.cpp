#include "app/derovershop/DeroverShopPresentLayer.h"

#include "account/account.client.h"
#include "app/core/LoadingDefine.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/derovershop/DeroverShopItemDetailLayer.h"
#include "app/derovershop/DeroverShopParts.h"
#include "app/derovershop/DeroverShopThanksCardLayer.h"
#include "app/derovershop/IGetDeroverShopHandlers.h"
#include "app/friend/FriendHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/network/INetworkHandler.h"
#include "app/settings/SettingHandler.h"
#include "app/ui/OthersText.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/seasonal/SeasonalTarget.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"
#include "streetstore/streetstore.client.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(DeroverShopPresentListCell);
REGISTER_COMPONENT(DeroverShopPresentWrapCell);
REGISTER_COMPONENT(DeroverShopPresentLayer);

// The models

void DeroverShopPresentListModel::ConvertData(const StreetShopDetail& detail, const DeroverShopPurchaseMap& purchase)
{
    list.clear();
    for (const auto& [productId, count] : purchase)
        if (const DeroverShopItemRef item = detail.GetItemDataByProductId(productId))
            list.push_back({item, count});
}

std::int64_t DeroverShopPresentListModel::GetTotalPrice(const StreetShopDetail& detail) const
{
    std::int64_t total = 0;
    for (const auto& each : list)
        total += static_cast<std::int64_t>(detail.PriceOf(*each.itemData)) * each.count;
    return total;
}

DeroverShopPurchaseMap DeroverShopPresentListModel::GetPurchaseItems(bool isRemoveEmpty) const
{
    DeroverShopPurchaseMap purchase;
    for (const auto& each : list)
        if (!isRemoveEmpty || each.count != 0)
            purchase.Set(each.itemData->productId, each.count);
    return purchase;
}

bool DeroverShopPresentListModel::IsEmpty() const
{
    return std::ranges::none_of(list, [](const auto& each) { return each.count != 0; });
}

void DeroverShopPresentWrapModel::Init(const google::protobuf::RepeatedPtrField<::streetstore::GiftWrapInfo>& list)
{
    wraps.clear();
    for (const auto& wrap : list)
        wraps.push_back({.id = wrap.id(), .price = wrap.price()});
}

void DeroverShopPresentWrapModel::Select(std::size_t index, bool isSelect)
{
    if (index >= wraps.size() || wraps[index].isDisabled)
        return;
    wraps[index].isSelect = isSelect;
    if (isSelect)
        for (std::size_t other = 0; other < wraps.size(); ++other)
            if (other != index)
                wraps[other].isSelect = false;
}

std::string DeroverShopPresentWrapModel::GetWrapId() const
{
    for (const Wrap& wrap : wraps)
        if (wrap.isSelect)
            return wrap.id;
    return {};
}

std::int64_t DeroverShopPresentWrapModel::GetPrice() const
{
    std::int64_t price = 0;
    for (const Wrap& wrap : wraps)
        if (wrap.isSelect)
            price += wrap.price;
    return price;
}

void DeroverShopPresentWrapModel::SetDisable()
{
    for (Wrap& wrap : wraps) {
        wrap.isSelect = false;
        wrap.isDisabled = true;
    }
}

// The cells

void DeroverShopPresentListCell::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(thumbnailButton, thumbnail, nameText, countText, deleteButton);
}

void DeroverShopPresentListCell::Init(StreetShopPresentLayerBase& layer, std::size_t index)
{
    const Weak<StreetShopPresentLayerBase> owner = &layer;
    thumbnailButton->SetOnClick(this, [owner, index] {
        if (const Ref<StreetShopPresentLayerBase> present = owner)
            present->OpenItemDetail(index).Forget();
    });
    deleteButton->SetOnClick(this, [owner, index] {
        if (const Ref<StreetShopPresentLayerBase> present = owner)
            present->DeleteItem(index);
    });
}

void DeroverShopPresentListCell::Refresh(const DeroverShopPresentItemData& data)
{
    const DeroverShopItemData& item = *data.itemData;
    if (shownThumb != item.itemId) {
        shownThumb = item.itemId;
        thumbnail->SetItemThumbnailAsync(item.category, IconSize::S, item.itemId);
    }
    nameText->SetText(item.name);
    countText->SetText(Format("x {0}", data.count));
    GetNode().SetActive(data.count != 0);
}

void DeroverShopPresentWrapCell::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(toggle, priceText, disabledMarker);
}

void DeroverShopPresentWrapCell::Init(StreetShopPresentLayerBase& layer, std::size_t index, const std::string& text)
{
    priceText->SetText(text);
    const Weak<StreetShopPresentLayerBase> owner = &layer;
    toggle->OnValueChanged(this, [this, owner, index](bool on) {
        // What the screen sets itself is no choice of the player's.
        if (settingByCode)
            return;
        if (const Ref<StreetShopPresentLayerBase> present = owner)
            present->OnUpdateWrap(index, on);
    });
}

void DeroverShopPresentWrapCell::Show(const DeroverShopPresentWrapModel::Wrap& wrap)
{
    settingByCode = true;
    toggle->SetIsOn(wrap.isSelect);
    settingByCode = false;
    toggle->SetInteractable(!wrap.isDisabled);
    disabledMarker->SetActive(wrap.isDisabled);
}

// The screen

void StreetShopPresentLayerBase::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, footer, listParent, cellTemplate, emptyMarker, wrapParent, wrapTemplate, friendSelectButton, friendPart,
           friendEmptyPart, friendThumbnail, friendName, templateMessageToggle, freeMessageToggle, templateMessage,
           inputField, presentButton, presentButtonDisabled, closeButton);
    OPTIONAL_FIELDS(seasonalManager);
}

Task<bool> StreetShopPresentLayerBase::CanUsePresent(Weak<IGetDeroverShopHandlers> handlers)
{
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    if (!shop || !co_await IsHomLevelEnough(shop))
        co_return false;
    co_return co_await IsSetPassword(shop);
}

Task<bool> StreetShopPresentLayerBase::IsHomLevelEnough(Ref<IGetDeroverShopHandlers> shop)
{
    if (shop->UserModel().Account().Level() >= NecessaryLevel)
        co_return true;
    const auto popup = co_await shop->LayerHandler().AddPopupLayer(LayerType::Front);
    popup->SetupNotifyOnly(Localize("この機能はホムLv10でつかえるようになります"), {});
    co_return false;
}

Task<bool> StreetShopPresentLayerBase::IsSetPassword(Ref<IGetDeroverShopHandlers> shop)
{
    const auto result = co_await shop->Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::account::AccountClient(invoker).GetAccount(::common::Empty()); },
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    if (result.Error || !result.Result) {
        const auto popup = co_await shop->LayerHandler().AddPopupLayer(LayerType::Front);
        popup->SetupNotifyOnly(Localize("エラー"), Localize("通信エラーが発生しました"), {});
        co_return false;
    }
    if (!result.Result->login_id().empty())
        co_return true;
    const Weak<IGetDeroverShopHandlers> weak = shop;
    const auto popup = co_await shop->LayerHandler().AddPopupLayer(LayerType::Front);
    popup->SetupSelect(
        {}, Localize("プレゼント機能をご利用の前に\n不正な取引を防止するため\n引き継ぎIDの設定をお願いします"),
        Localize("設定する"), Localize("閉じる"),
        {popup.Get(), [weak](bool yes) {
             const Ref<IGetDeroverShopHandlers> target = weak;
             if (const Ref<SettingHandler> settings = target && yes ? target->GetSettingHandler() : nullptr)
                 settings->OpenAccount().Forget();
         }});
    co_return false;
}

void StreetShopPresentLayerBase::Init(Weak<IGetDeroverShopHandlers> shopHandlers,
                                      const DeroverShopPurchaseMap& purchaseItems,
                                      Weak<IDeroverShopPresentCloseHandler> onClose,
                                      Weak<IDeroverShopPurchaseResultHandler> onResult, bool cart)
{
    handlers = std::move(shopHandlers);
    closeHandler = std::move(onClose);
    resultHandler = std::move(onResult);
    isCart = cart;
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    if (!shop)
        return;
    shop->ApplySeasonal(seasonalManager.Get());
    listModel.ConvertData(shop->GetShopDetail(), purchaseItems);
    cellTemplate->GetNode().SetActive(false);
    for (std::size_t index = 0; index < listModel.List().size(); ++index) {
        const Ref<DeroverShopPresentListCell> cell = Instantiate(cellTemplate, listParent);
        cell->GetNode().SetName(listModel.List()[index].itemData->productId);
        cell->Init(*this, index);
        cells.push_back(cell);
    }
    wrapModel.Init(shop->GetShopDetail().GiftWraps());
    wrapTemplate->GetNode().SetActive(false);
    for (std::size_t index = 0; index < wrapModel.Wraps().size(); ++index) {
        const Ref<DeroverShopPresentWrapCell> cell = Instantiate(wrapTemplate, wrapParent);
        cell->GetNode().SetName(wrapModel.Wraps()[index].id);
        cell->GetNode().SetActive(true);
        cell->Init(*this, index, Format("(+{0}GP)", wrapModel.Wraps()[index].price));
        wrapCells.push_back(cell);
    }
    friendPart->SetActive(false);
    friendEmptyPart->SetActive(true);
    friendSelectButton->SetOnClick(this, [this] { OpenFriendList(); });
    presentButton->SetOnClick(this, [this] { OnClickPresent().Forget(); });
    closeButton->SetOnClick(this, [this] { Close(); });
    RefreshCells();
    UpdateTotalPrice();
}

std::int64_t StreetShopPresentLayerBase::GetTotalPrice() const
{
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    const std::int64_t goods = shop ? listModel.GetTotalPrice(shop->GetShopDetail()) : 0;
    return goods < 1 ? goods : goods + wrapModel.GetPrice();
}

std::int64_t StreetShopPresentLayerBase::GetFullTotalPrice() const
{
    std::int64_t goods = 0;
    for (const DeroverShopPresentItemData& each : listModel.List())
        goods += static_cast<std::int64_t>(each.itemData->price) * each.count;
    return goods < 1 ? goods : goods + wrapModel.GetPrice();
}

void StreetShopPresentLayerBase::RefreshCells()
{
    for (std::size_t index = 0; index < cells.size(); ++index)
        cells[index]->Refresh(listModel.List()[index]);
    emptyMarker->SetActive(listModel.IsEmpty());
    for (std::size_t index = 0; index < wrapCells.size(); ++index)
        wrapCells[index]->Show(wrapModel.Wraps()[index]);
}

void StreetShopPresentLayerBase::UpdateTotalPrice()
{
    const std::int64_t total = GetTotalPrice();
    const bool usable = total > 0 && total <= DeroverShopMostTotal;
    presentButton->SetInteractable(usable);
    presentButtonDisabled->SetActive(!usable);
    if (total < 1) {
        wrapModel.SetDisable();
        for (std::size_t index = 0; index < wrapCells.size(); ++index)
            wrapCells[index]->Show(wrapModel.Wraps()[index]);
    }
    ShowTotalPrice();
}

void StreetShopPresentLayerBase::OnUpdate()
{
    UpdateTotalPrice();
    RefreshCells();
}

void StreetShopPresentLayerBase::DeleteItem(std::size_t index)
{
    if (index >= listModel.List().size())
        return;
    listModel.List()[index].count = 0;
    OnUpdate();
}

Task<> StreetShopPresentLayerBase::OpenItemDetail(std::size_t index)
{
    if (index >= listModel.List().size())
        co_return;
    const DeroverShopPresentItemData& data = listModel.List()[index];
    co_await DeroverShopItemDetailLayer::Open({.handlers = handlers,
                                               .closeHandler = this,
                                               .itemData = data.itemData,
                                               .purchaseCount = data.count,
                                               .mode = DeroverShopItemDetailLayer::ViewMode::Present});
}

void StreetShopPresentLayerBase::OnItemDetailClose(const DeroverShopItemData& item, int count,
                                                   DeroverShopItemDetailLayer::CloseType type)
{
    if (type != DeroverShopItemDetailLayer::CloseType::Apply)
        return;
    for (DeroverShopPresentItemData& data : listModel.List())
        if (data.itemData->productId == item.productId && data.count != count) {
            data.count = count;
            OnUpdate();
            return;
        }
}

void StreetShopPresentLayerBase::OnUpdateWrap(std::size_t index, bool isSelect)
{
    wrapModel.Select(index, isSelect);
    OnUpdate();
}

void StreetShopPresentLayerBase::OpenFriendList()
{
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    const Ref<FriendHandler> friends = shop ? shop->Friends() : Ref<FriendHandler>();
    if (!friends)
        return;
    const Weak<FriendHandler> weakFriends = friends;
    friends->OpenSelectFriendList(FriendDefine::OpenSelectType::Present, {},
                                  {this, [this, weakFriends](FriendHandler::FriendDetailInfo info) {
                                       if (info.Mycode.empty())
                                           return;
                                       SelectFriend(info.Mycode, info.NickName, info.VizirivTumb);
                                       if (const Ref<FriendHandler> list = weakFriends)
                                           list->Close();
                                   }});
}

void StreetShopPresentLayerBase::SelectFriend(const std::string& mycode, const std::string& name,
                                              const std::string& thumbnail)
{
    friendMycode = mycode;
    friendName->SetText(OthersText(name));
    if (!thumbnail.empty())
        friendThumbnail->SetTextureAsync(thumbnail);
    friendPart->SetActive(true);
    friendEmptyPart->SetActive(false);
}

::streetstore::GiftMessageInfo StreetShopPresentLayerBase::GetMessageInfo() const
{
    ::streetstore::GiftMessageInfo info;
    if (templateMessageToggle->IsOn()) {
        info.set_message_type(::streetstore_enum::TEMPLATE_MESSAGE_0);
        info.set_message_text(templateMessage->GetText());
    } else {
        info.set_message_type(::streetstore_enum::FREE_MESSAGE);
        info.set_message_text(inputField->GetText());
    }
    return info;
}

Task<> StreetShopPresentLayerBase::OnClickPresent()
{
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    if (!shop)
        co_return;
    co_await DeroverShopPurchaseConfirmPopupLayer::Open(shop->LayerHandler(), true,
                                                        {this, [this] { OnConfirmPurchase(); }});
}

Task<bool> StreetShopPresentLayerBase::CheckPresentSettings()
{
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    if (!shop)
        co_return false;
    std::string problem;
    if (listModel.IsEmpty())
        problem = Localize("アイテムが\nひとつも選ばれていません");
    else if (friendMycode.empty())
        problem = Localize("フレンドが選ばれていません");
    else if (GetMessageInfo().message_text().empty())
        problem = Localize("メッセージが入力されていません");
    if (problem.empty())
        co_return true;
    const auto popup = co_await shop->LayerHandler().AddPopupLayer();
    popup->SetupNotifyOnly(problem, {});
    co_return false;
}

void StreetShopPresentLayerBase::OnConfirmPurchase()
{
    ConfirmPurchaseFlow().Forget();
}

Task<> StreetShopPresentLayerBase::ConfirmPurchaseFlow()
{
    const Weak<StreetShopPresentLayerBase> self = this;
    if (!co_await CheckPresentSettings() || !self.Lock())
        co_return;
    Make<DeroverShopPresentProcessor>(handlers, listModel.GetPurchaseItems(true), this, isCart, friendMycode,
                                      wrapModel.GetWrapId(), wrapModel.GetPrice(), GetMessageInfo())
        ->Present();
}

void StreetShopPresentLayerBase::HandBackCounts()
{
    if (const Ref<IDeroverShopPresentCloseHandler> handler = std::exchange(closeHandler, {}))
        handler->OnClosePresent(listModel.GetPurchaseItems(false));
}

void StreetShopPresentLayerBase::OnPurchased(const DeroverShopPurchaseMap& purchasedItems)
{
    // The cart takes the counts back before it empties itself.
    HandBackCounts();
    Close();
    if (const Ref<IDeroverShopPurchaseResultHandler> result = resultHandler)
        result->OnPurchased(purchasedItems);
    else
        ShowThanksCard(purchasedItems);
}

void StreetShopPresentLayerBase::OnSoldOut()
{
    HandBackCounts();
    Close();
    if (const Ref<IDeroverShopPurchaseResultHandler> result = resultHandler)
        result->OnSoldOut();
    else if (const Ref<IGetDeroverShopHandlers> shop = handlers)
        OpenDeroverShopSoldOutPopup(shop->LayerHandler(), false).Forget();
}

Task<> StreetShopPresentLayerBase::OnOpen()
{
    SafeAreaExpansion(*RectTransform::Of(*bg));
    SafeAreaExpansionBottom(*RectTransform::Of(*footer));
    co_await AbstractSubLayer::OnOpen();
}

Task<> StreetShopPresentLayerBase::OnClose(CloseMode mode)
{
    HandBackCounts();
    co_await AbstractSubLayer::OnClose(mode);
}

// The shopkeeper's present screen

void DeroverShopPresentLayer::Describe(Fields& fields)
{
    StreetShopPresentLayerBase::Describe(fields);
    FIELDS(priceController);
}

Task<Ref<DeroverShopPresentLayer>> DeroverShopPresentLayer::Open(Weak<IGetDeroverShopHandlers> handlers,
                                                                 DeroverShopPurchaseMap purchaseItems,
                                                                 Weak<IDeroverShopPresentCloseHandler> closeHandler,
                                                                 Weak<IDeroverShopPurchaseResultHandler> resultHandler,
                                                                 bool isCart)
{
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    if (!shop)
        co_return {};
    const auto layer = co_await shop->LayerHandler().AddLayerAsync<DeroverShopPresentLayer>(
        LayerType::Middle, SubLayerType::DeroverShopPresentLayer);
    layer->Init(handlers, purchaseItems, std::move(closeHandler), std::move(resultHandler), isCart);
    shop->MoveFrontGlobalHeader();
    co_return layer;
}

void DeroverShopPresentLayer::Init(Weak<IGetDeroverShopHandlers> handlers, const DeroverShopPurchaseMap& purchaseItems,
                                   Weak<IDeroverShopPresentCloseHandler> closeHandler,
                                   Weak<IDeroverShopPurchaseResultHandler> resultHandler, bool isCart)
{
    if (const Ref<IGetDeroverShopHandlers> shop = handlers)
        priceController->Init(shop->UserModel(), 0);
    StreetShopPresentLayerBase::Init(handlers, purchaseItems, std::move(closeHandler), std::move(resultHandler),
                                     isCart);
}

void DeroverShopPresentLayer::ShowTotalPrice()
{
    priceController->UpdateTotalPrice(GetTotalPrice());
}

void DeroverShopPresentLayer::ShowThanksCard(const DeroverShopPurchaseMap& purchasedItems)
{
    DeroverShopThanksCardLayer::Open(Handlers(), purchasedItems, true).Forget();
}

// The present's purchase

DeroverShopPresentProcessor::DeroverShopPresentProcessor(Weak<IGetDeroverShopHandlers> shop,
                                                         DeroverShopPurchaseMap items,
                                                         Weak<IDeroverShopPurchaseResultHandler> result, bool cart,
                                                         std::string receiver, std::string wrap, std::int64_t price,
                                                         ::streetstore::GiftMessageInfo message)
    : DeroverShopPurchaseProcessorBase(std::move(shop), std::move(items), std::move(result), cart),
      mycode(std::move(receiver)),
      wrapId(std::move(wrap)),
      wrapPrice(price),
      messageInfo(std::move(message))
{}

void DeroverShopPresentProcessor::Present()
{
    Run().Forget();
}

void DeroverShopPresentProcessor::OnRetry(const DeroverShopDiffList& diffList)
{
    Make<DeroverShopPresentProcessor>(handlers, GetAvailablePurchaseItems(purchaseItems, diffList), resultHandler,
                                      isCart, mycode, wrapId, wrapPrice, messageInfo)
        ->Present();
}

Task<> DeroverShopPresentProcessor::Run()
{
    const Ref<DeroverShopPresentProcessor> self = this;
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    const std::int64_t total = GetTotalPrice() + wrapPrice;
    if (!co_await BeginOrder(total))
        co_return;
    ::streetstore::BuyForGiftRequest request;
    FillOrder(request, shop->GetShopDetail(), total);
    request.set_receiver_mycode(mycode);
    *request.mutable_message_info() = messageInfo;
    request.set_wrap_id(wrapId);
    const auto result = co_await shop->Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::streetstore::StreetStoreClient(invoker).BuyForGift(request); },
        UseConnecting::No, NetworkErrorNotifyRule::CloseTiming);
    if (Failed(result))
        co_return;
    const auto& reply = *result.Result;
    if (!reply.diff_list().empty()) {
        co_await OnFailed({reply.diff_list().begin(), reply.diff_list().end()});
    } else {
        // The goods go to the friend: only the GP and the counts bought are the player's.
        shop->UserModel().Operator().AddCurrencyInLocal(-total, 0, 0);
        shop->GetShopDetail().UpdatePurchased(reply.item_list());
        if (const Ref<IDeroverShopPurchaseResultHandler> handler = resultHandler)
            handler->OnPurchased(purchaseItems);
    }
    shop->LayerHandler().CloseLoading();
}

} // namespace Verant::Pomlet
