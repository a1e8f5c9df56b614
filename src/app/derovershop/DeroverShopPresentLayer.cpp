/*
 * Sends goods of the shop to a friend as a present, from the rows on the screen to the server's
 * answer. Each row keeps its own count, and a change climbs from the row through the list to the
 * screen, which adds up goods and wrap again and sets the send button. Once the player confirms,
 * the proxy checks the settings and gives a processor its own copy of counts, friend, wrap and
 * words to order with. The outcome returns to the screen, which hands the counts back to its
 * opener, closes, and passes the result on.
 */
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
#include "app/ui/items/ItemCell.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/seasonal/SeasonalTarget.h"
#include "app/ui/widgets/OffSwitch.h"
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
REGISTER_COMPONENT(DeroverShopPresentListController);
REGISTER_COMPONENT(DeroverShopPresentWrapCell);
REGISTER_COMPONENT(DeroverShopPresentWrapListController);
REGISTER_COMPONENT(DeroverShopPresentFriendController);
REGISTER_COMPONENT(DeroverShopPresentMessageController);
REGISTER_COMPONENT(DeroverShopPresentButtonController);
REGISTER_COMPONENT(DeroverShopPresentLayer);

namespace {

/// A copy of a row as the season dresses it, hidden under the list, which every row of the list copies.
template<typename Cell>
Ref<Cell> SeasonalCopy(const Ref<Cell>& cellTemplate, Node& parent, const SeasonalCommands& commands)
{
    // The template is hidden first so that the copy starts hidden too, which is why the search
    // below has to include inactive nodes. Rows cloned from the copy already wear the season's
    // look, so the commands run once for a list and not once for a row. The lists switch their
    // rows on themselves.
    cellTemplate->GetNode().SetActive(false);
    const Ref<Cell> copy = Instantiate(cellTemplate, Ref<Node>(&parent));
    for (const Ref<SeasonalTargetManager>& seasonal :
         copy->GetNode().template GetAllInChildren<SeasonalTargetManager>(Search::IncludeInactive))
        seasonal->Apply(commands);
    return copy;
}

} // namespace

// The goods

std::int64_t DeroverShopPresentItemData::GetTotalPrice(bool isDiscount) const
{
    // The unit price is widened before the multiplication, so 50,000 GP times 50,000 pieces gives
    // 2,500,000,000 and does not overflow 32 bits.
    return static_cast<std::int64_t>(itemData->GetPriceByDiscount(isDiscount)) * count;
}

// Goods that the shop's detail does not know are left out silently, so the list can be shorter
// than the purchase handed in. Clearing first makes a second call replace the rows instead of
// adding to them.
void DeroverShopPresentListModel::ConvertData(const StreetShopDetail& detail, const DeroverShopPurchaseMap& purchase)
{
    list.clear();
    for (const auto& [productId, count] : purchase)
        if (const DeroverShopItemRef item = detail.GetItemDataByProductId(productId))
            list.push_back({item, count});
}

std::int64_t DeroverShopPresentListModel::GetTotalPrice(bool isDiscount) const
{
    std::int64_t total = 0;
    for (const auto& each : list)
        total += each.GetTotalPrice(isDiscount);
    return total;
}

// With isRemoveEmpty, goods at zero are skipped; without it they stay in the map, so the receiver
// can see that a good was taken down to zero. Counts of 2 and 0 give one entry or two.
DeroverShopPurchaseMap DeroverShopPresentListModel::GetPurchaseItems(bool isRemoveEmpty) const
{
    DeroverShopPurchaseMap purchase;
    for (const auto& each : list)
        if (!isRemoveEmpty || !each.IsEmpty())
            purchase.Set(each.itemData->productId, each.count);
    return purchase;
}

// A list without rows is empty too, since all_of over nothing is true.
bool DeroverShopPresentListModel::IsEmpty() const
{
    return std::ranges::all_of(list, &DeroverShopPresentItemData::IsEmpty);
}

std::string DeroverShopPresentListCellModel::CountText() const
{
    return Format("x {0}", data.count);
}

void DeroverShopPresentListCell::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(itemCell, nameText, countText, deleteButton);
}

// From here on the row's own model holds the count, and totals and orders read it there. The count
// is not drawn yet; the list does that with Refresh once all its rows stand.
void DeroverShopPresentListCell::Init(StreetShopPresentLayerBase& owner, IDeroverShopPresentUpdateHandler& handler,
                                      DeroverShopPresentItemData data)
{
    layer = &owner;
    updateHandler = &handler;
    model.data = std::move(data);
    const DeroverShopItemData& item = *model.data.itemData;
    itemCell->Setup(item.itemId, static_cast<int>(item.type), item.category, item.rarity, item.attribute,
                    {this, [this](const std::string&) { OnClickThumbnail(); }},
                    {.isAllRarity = true, .thumbnailSize = IconSize::S});
    nameText->SetText(item.name);
    deleteButton->SetOnClick(this, [this] { OnClickDelete(); });
}

void DeroverShopPresentListCell::OnClickThumbnail()
{
    if (const Ref<StreetShopPresentLayerBase> present = layer)
        present->OpenItemDetail(this, model.data.itemData, model.data.count).Forget();
}

// A row at zero is hidden and not destroyed, so its good can still be handed back with a count of
// 0. This is also what switches on a fresh row, which was cloned from a hidden copy.
void DeroverShopPresentListCell::Refresh()
{
    countText->SetText(model.CountText());
    GetNode().SetActive(!model.data.IsEmpty());
}

void DeroverShopPresentListCell::OnClickDelete()
{
    model.data.count = 0;
    if (const Ref<IDeroverShopPresentUpdateHandler> handler = updateHandler)
        handler->OnUpdate();
}

// The detail screen's count is taken over when it closes with Apply and the number differs. From a
// row at 3, Apply with 5 stores 5 and recalculates the total; another kind of close leaves 3 and
// tells nobody.
void DeroverShopPresentListCell::OnItemDetailClose(const DeroverShopItemData&, int count,
                                                   DeroverShopItemDetailLayer::CloseType type)
{
    if (type != DeroverShopItemDetailLayer::CloseType::Apply || count == model.data.count)
        return;
    model.data.count = count;
    if (const Ref<IDeroverShopPresentUpdateHandler> handler = updateHandler)
        handler->OnUpdate();
}

void DeroverShopPresentListController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(container, cellTemplate, emptyMarker);
}

void DeroverShopPresentListController::Init(Weak<IGetDeroverShopHandlers> shopHandlers,
                                            StreetShopPresentLayerBase& layer,
                                            const DeroverShopPurchaseMap& purchaseItems)
{
    handlers = std::move(shopHandlers);
    updateHandler = &layer;
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    if (!shop)
        return;
    DeroverShopPresentListModel listModel;
    listModel.ConvertData(shop->GetShopDetail(), purchaseItems);
    cellInstance = SeasonalCopy(cellTemplate, GetNode(), shop->GetSeasonalCommands());
    for (DeroverShopPresentItemData& data : listModel.List()) {
        const Ref<DeroverShopPresentListCell> cell = Instantiate(cellInstance, container);
        // The name has to be read here, because the next step moves the data into the row.
        cell->GetNode().SetName(data.itemData->productId);
        cell->Init(layer, *this, std::move(data));
        cells.push_back(cell);
    }
    // Draws the rows directly and not through OnUpdate, which would make the screen recalculate
    // before its wraps and price panel are set up.
    RefreshCells();
}

// Adds up the rows' live counts; the list model that built the rows is gone after Init and knew
// nothing of later changes.
std::int64_t DeroverShopPresentListController::GetTotalPrice(bool isDiscount) const
{
    std::int64_t total = 0;
    for (const Ref<DeroverShopPresentListCell>& cell : cells)
        total += cell->Model().data.GetTotalPrice(isDiscount);
    return total;
}

DeroverShopPurchaseMap DeroverShopPresentListController::GetPurchaseItems(bool isRemoveEmpty) const
{
    DeroverShopPurchaseMap purchase;
    for (const Ref<DeroverShopPresentListCell>& cell : cells)
        if (const DeroverShopPresentItemData& data = cell->Model().data; !isRemoveEmpty || !data.IsEmpty())
            purchase.Set(data.itemData->productId, data.count);
    return purchase;
}

// The row has stored its new count before it calls this, so the screen's new total and the redrawn
// rows rest on the same figures.
void DeroverShopPresentListController::OnUpdate()
{
    if (const Ref<IDeroverShopPresentUpdateHandler> handler = updateHandler)
        handler->OnUpdate();
    RefreshCells();
}

void DeroverShopPresentListController::RefreshCells()
{
    for (const Ref<DeroverShopPresentListCell>& cell : cells)
        cell->Refresh();
    emptyMarker->SetActive(std::ranges::all_of(cells, [](const auto& cell) { return cell->Model().data.IsEmpty(); }));
}

// The wraps

std::string DeroverShopPresentWrapCellModel::GetPriceText() const
{
    // A wrap priced at 50 reads "(+50GP)", a surcharge on top of the goods.
    return Format("(+{0}GP)", Price);
}

void DeroverShopPresentWrapCell::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(toggle, priceText, disabledMarker);
}

void DeroverShopPresentWrapCell::Init(IDeroverShopPresentWrapCellUpdateHandler& handler,
                                      DeroverShopPresentWrapCellModel cellModel)
{
    updateHandler = &handler;
    model = std::move(cellModel);
    priceText->SetText(model.GetPriceText());
    SetIsOnByCode(false);
    disabledMarker->SetActive(model.IsDisabled);
    toggle->OnValueChanged(this, [this](bool isOn) { OnValueChanged(isOn); });
}

// The choice is recorded in both cases, but a change made by code stops before the handler.
// Without that stop, clearing the other wraps in OnUpdateCell would report each of them as a
// player's tap and recalculate the total every time.
void DeroverShopPresentWrapCell::OnValueChanged(bool isOn)
{
    model.IsSelect = isOn;
    if (isSettingByCode)
        return;
    if (const Ref<IDeroverShopPresentWrapCellUpdateHandler> handler = updateHandler)
        handler->OnUpdateCell(model.Index, isOn);
}

// The flag has to span SetIsOn, since the toggle can report the change during that call. IsSelect
// is written here as well, so it is right even when the toggle already had this value and reports
// nothing.
void DeroverShopPresentWrapCell::SetIsOnByCode(bool isOn)
{
    isSettingByCode = true;
    toggle->SetIsOn(isOn);
    model.IsSelect = isOn;
    isSettingByCode = false;
}

// Works one way: no method here enables the wrap again. The choice is cleared as well, so that
// GetPrice and GetWrapId stop counting a wrap that the player can no longer untick.
void DeroverShopPresentWrapCell::SetDisable()
{
    SetIsOnByCode(false);
    model.IsDisabled = true;
    toggle->SetInteractable(false);
    disabledMarker->SetActive(true);
}

void DeroverShopPresentWrapListController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(container, cellTemplate);
}

void DeroverShopPresentWrapListController::Init(
    IDeroverShopPresentUpdateHandler& handler, const SeasonalCommands& seasonalCommands,
    const google::protobuf::RepeatedPtrField<::streetstore::GiftWrapInfo>& wraps)
{
    updateHandler = &handler;
    cellInstance = SeasonalCopy(cellTemplate, GetNode(), seasonalCommands);
    for (int index = 0; index < wraps.size(); ++index) {
        const ::streetstore::GiftWrapInfo& wrap = wraps[index];
        const Ref<DeroverShopPresentWrapCell> cell = Instantiate(cellInstance, container);
        cell->GetNode().SetName(wrap.id());
        cell->GetNode().SetActive(true);
        // The index tells this wrap from the others in OnUpdateCell, so it must be unique within
        // the list; the id is what the order carries.
        cell->Init(*this, {.Index = index, .Price = wrap.price(), .Id = wrap.id()});
        cells.push_back(cell);
    }
}

// An empty id stands for no wrap. That is a valid state: CheckPresentSettings does not ask for
// one.
std::string DeroverShopPresentWrapListController::GetWrapId() const
{
    for (const Ref<DeroverShopPresentWrapCell>& cell : cells)
        if (cell->Model().IsSelect)
            return cell->Model().Id;
    return {};
}

// OnUpdateCell leaves at most one wrap chosen, so the sum is that wrap's price, or 0 without one.
std::int64_t DeroverShopPresentWrapListController::GetPrice() const
{
    std::int64_t price = 0;
    for (const Ref<DeroverShopPresentWrapCell>& cell : cells)
        if (cell->Model().IsSelect)
            price += cell->Model().Price;
    return price;
}

void DeroverShopPresentWrapListController::SetDisable()
{
    for (const Ref<DeroverShopPresentWrapCell>& cell : cells)
        cell->SetDisable();
}

// A newly chosen wrap clears the others before the total is recalculated, so moving from a wrap of
// 50 GP to one of 100 GP adds 100 and not 150. Switching a wrap off touches no other and leaves
// none chosen.
void DeroverShopPresentWrapListController::OnUpdateCell(int index, bool isSelect)
{
    if (isSelect)
        for (const Ref<DeroverShopPresentWrapCell>& cell : cells)
            if (cell->Model().Index != index)
                cell->SetIsOnByCode(false);
    if (const Ref<IDeroverShopPresentUpdateHandler> handler = updateHandler)
        handler->OnUpdate();
}

// The friend and the words

void DeroverShopPresentFriendController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(selectButton, friendPart, emptyPart, thumbnail, nameText);
}

void DeroverShopPresentFriendController::Init(Weak<FriendHandler> friends)
{
    friendHandler = std::move(friends);
    selectButton->SetOnClick(this, [this] { OpenFriendList(); });
    Show();
}

void DeroverShopPresentFriendController::OpenFriendList()
{
    const Ref<FriendHandler> friends = friendHandler;
    if (!friends)
        return;
    friends->OpenSelectFriendList(
        FriendDefine::OpenSelectType::Present, {},
        {this, [this](const FriendHandler::FriendDetailInfo& info) {
             // An entry without a code cannot serve as the receiver, as CheckPresentSettings takes
             // an empty code for no friend. The tap is ignored, the list stays open and an earlier
             // choice stands.
             if (info.Mycode.empty())
                 return;
             model = {.ThumbnailUrl = info.VizirivTumb, .Mycode = info.Mycode, .Name = info.NickName, .IsShow = true};
             Show();
             if (const Ref<FriendHandler> list = friendHandler)
                 list->Close();
         }});
}

void DeroverShopPresentFriendController::Show()
{
    if (model.IsShow) {
        if (!model.ThumbnailUrl.empty())
            thumbnail->SetTextureAsync(model.ThumbnailUrl);
        nameText->SetText(OthersText(model.Name));
    }
    friendPart->SetActive(model.IsShow);
    emptyPart->SetActive(!model.IsShow);
}

void DeroverShopPresentMessageController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(templateMessageToggle, freeMessageToggle, templateMessage, inputField);
}

// Whenever the template toggle is off, the player's own words count. GetMessageType reads the same
// toggle, which keeps the type and the text in GetMessageInfo in step; a change to the test here
// belongs there too.
std::string DeroverShopPresentMessageController::GetMessage() const
{
    return templateMessageToggle->IsOn() ? templateMessage->GetText() : inputField->GetText();
}

::streetstore_enum::GiftMessageType DeroverShopPresentMessageController::GetMessageType() const
{
    return templateMessageToggle->IsOn() ? ::streetstore_enum::TEMPLATE_MESSAGE_0 : ::streetstore_enum::FREE_MESSAGE;
}

::streetstore::GiftMessageInfo DeroverShopPresentMessageController::GetMessageInfo() const
{
    ::streetstore::GiftMessageInfo info;
    info.set_message_type(GetMessageType());
    info.set_message_text(GetMessage());
    return info;
}

// Sending it

DeroverShopPresentProxy::DeroverShopPresentProxy(Weak<IGetDeroverShopHandlers> shop,
                                                 Weak<IDeroverShopPurchaseResultHandler> result,
                                                 Ref<DeroverShopPresentFriendController> friends,
                                                 Ref<DeroverShopPresentListController> list,
                                                 Ref<DeroverShopPresentMessageController> message,
                                                 Ref<DeroverShopPresentWrapListController> wraps, bool cart)
    : handlers(std::move(shop)),
      resultHandler(std::move(result)),
      friendController(friends),
      listController(list),
      messageController(message),
      wrapListController(wraps),
      isCart(cart)
{}

void DeroverShopPresentProxy::OnConfirmPurchase()
{
    ConfirmPurchase().Forget();
}

Task<> DeroverShopPresentProxy::ConfirmPurchase()
{
    // Keeps the proxy alive across the wait below, even if the screen lets go of it meanwhile.
    const Ref<DeroverShopPresentProxy> self = this;
    if (!co_await CheckPresentSettings())
        co_return;
    const Ref<DeroverShopPresentFriendController> friends = friendController;
    const Ref<DeroverShopPresentListController> list = listController;
    const Ref<DeroverShopPresentMessageController> message = messageController;
    const Ref<DeroverShopPresentWrapListController> wraps = wrapListController;
    // The screen may have gone while the player read a popup.
    if (!friends || !list || !message || !wraps)
        co_return;
    // The processor gets the values and not the controllers, so later edits on the screen do not
    // reach an order under way. Rows at zero are left out.
    Make<DeroverShopPresentProcessor>(handlers, list->GetPurchaseItems(true), resultHandler, isCart, friends->Mycode(),
                                      wraps->GetWrapId(), wraps->GetPrice(), message->GetMessageInfo())
        ->Present();
}

// Tells the first lack it finds, in the order goods, friend, words; the player meets the next one
// at the next try. The goods are tested without the wrap's price, so a wrap alone does not pass as
// a present.
Task<bool> DeroverShopPresentProxy::CheckPresentSettings()
{
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    const Ref<DeroverShopPresentFriendController> friends = friendController;
    const Ref<DeroverShopPresentListController> list = listController;
    const Ref<DeroverShopPresentMessageController> message = messageController;
    if (!shop || !friends || !list || !message)
        co_return false;
    std::string problem;
    if (list->GetTotalPrice(false) == 0)
        problem = Localize("アイテムが\nひとつも選ばれていません");
    else if (friends->Mycode().empty())
        problem = Localize("フレンドが選ばれていません");
    else if (message->GetMessage().empty())
        problem = Localize("メッセージが入力されていません");
    if (problem.empty())
        co_return true;
    const auto popup = co_await shop->LayerHandler().AddPopupLayer();
    popup->SetupNotifyOnly(problem, {});
    co_return false;
}

void DeroverShopPresentButtonController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(presentButton, presentButtonDisabled, closeButton);
}

void DeroverShopPresentButtonController::Init(Weak<IGetDeroverShopHandlers> shopHandlers, ILayerVisible& layer,
                                              Ref<DeroverShopPresentProxy> presentProxy)
{
    handlers = std::move(shopHandlers);
    layerVisible = &layer;
    proxy = std::move(presentProxy);
    presentButton->SetOnClick(this, [this] { OnClickPresent().Forget(); });
    closeButton->SetOnClick(this, [this] {
        if (const Ref<ILayerVisible> visible = layerVisible)
            visible->CloseLayer();
    });
}

void DeroverShopPresentButtonController::UpdatePresentButtonActive(bool isActive)
{
    SetSwitchedOn(*presentButton, isActive, OffTap::Refused, presentButtonDisabled.Get());
}

Task<> DeroverShopPresentButtonController::OnClickPresent()
{
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    if (!shop)
        co_return;
    // The tap itself orders nothing; the purchase starts from the popup's callback, and the proxy
    // checks the settings only then.
    co_await DeroverShopPurchaseConfirmPopupLayer::Open(
        shop->LayerHandler(), true, {proxy.Get(), [proxy = proxy.Get()] { proxy->OnConfirmPurchase(); }});
}

// The screen

void StreetShopPresentLayerBase::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(friendController, listController, messageController, wrapListController, buttonController, bg, footer);
    OPTIONAL_FIELDS(seasonalManager);
}

// Tests the level first, which is known locally, and then the account, which takes a request to
// the server. A failed test has already shown its own popup, so the caller need not explain the
// refusal; a shop that is gone gives false without a word.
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
    // The text spells out level 10 itself, so it has to change together with NecessaryLevel.
    const auto popup = co_await shop->LayerHandler().AddPopupLayer(LayerType::Front);
    popup->SetupNotifyOnly(Localize("この機能はホムLv10でつかえるようになります"), {});
    co_return false;
}

// Goes by the account's login id and reads no password. When the id is empty, the player is
// offered the way to the account settings, but the answer is false even if they go there; they
// have to start the present again afterwards.
Task<bool> StreetShopPresentLayerBase::IsSetPassword(Ref<IGetDeroverShopHandlers> shop)
{
    const auto result = co_await shop->Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::account::AccountClient(invoker).GetAccount(::common::Empty()); },
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    // A failed call counts as a no, because without the reply it is unknown whether the id is set.
    if (result.Error || !result.Result) {
        const auto popup = co_await shop->LayerHandler().AddPopupLayer(LayerType::Front);
        popup->SetupNotifyOnly(Localize("エラー"), Localize("通信エラーが発生しました"), {});
        co_return false;
    }
    if (!result.Result->login_id().empty())
        co_return true;
    // The shop may go while the popup waits for an answer, so the callback holds it weakly and
    // looks it up again.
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

// The order of the steps matters. The list needs its rows before the goods' total is read, and the
// wraps must exist before the last step, which disables them when the total is below 1; done
// earlier, it would find no wraps to disable.
void StreetShopPresentLayerBase::Init(Weak<IGetDeroverShopHandlers> shopHandlers,
                                      const DeroverShopPurchaseMap& purchaseItems,
                                      Weak<IDeroverShopPresentCloseHandler> onClose,
                                      Weak<IDeroverShopPurchaseResultHandler> onResult, bool isCart)
{
    handlers = std::move(shopHandlers);
    closeHandler = std::move(onClose);
    resultHandler = std::move(onResult);
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    if (!shop)
        return;
    shop->ApplySeasonal(seasonalManager.Get());
    // The screen names itself as the proxy's result handler. Results therefore reach its own
    // OnPurchased and OnSoldOut first, which close it and then tell resultHandler.
    const auto proxy = Make<DeroverShopPresentProxy>(handlers, this, friendController, listController,
                                                     messageController, wrapListController, isCart);
    friendController->Init(shop->Friends());
    listController->Init(handlers, *this, purchaseItems);
    const std::int64_t total = GetGoodsTotalPrice(false);
    wrapListController->Init(*this, shop->GetSeasonalCommands(), shop->GetShopDetail().GiftWraps());
    buttonController->Init(handlers, *this, proxy);
    UpdatePresentButtonAndWraps(total);
}

// A wrap is charged only together with goods. Goods at 300 and a wrap at 50 make 350, but goods at
// 0 give 0 whichever wrap is chosen, and so the send button stays off.
std::int64_t StreetShopPresentLayerBase::GetTotalPrice(bool isDiscount) const
{
    const std::int64_t goods = GetGoodsTotalPrice(isDiscount);
    return goods < 1 ? goods : goods + wrapListController->GetPrice();
}

void StreetShopPresentLayerBase::UpdatePresentButtonAndWraps(std::int64_t total)
{
    // A total above what one order can pay cannot be sent either.
    buttonController->UpdatePresentButtonActive(total > 0 && total <= DeroverShopMostTotal);
    // This is final for the screen, which fits the rows: one at zero is hidden and offers no way
    // to raise its count again.
    if (total < 1)
        wrapListController->SetDisable();
}

void StreetShopPresentLayerBase::OnUpdate()
{
    UpdateTotalPrice();
}

Task<> StreetShopPresentLayerBase::OpenItemDetail(Weak<IDeroverShopItemDetailCloseHandler> closeHandler,
                                                  DeroverShopItemRef item, int count)
{
    co_await DeroverShopItemDetailLayer::Open({.handlers = handlers,
                                               .closeHandler = std::move(closeHandler),
                                               .itemData = std::move(item),
                                               .purchaseCount = count,
                                               .mode = DeroverShopItemDetailLayer::ViewMode::Present});
}

// The handler is taken out before the call, so the counts go back at most once although
// OnPurchased, OnSoldOut and OnClose all come here. Goods at zero are included, so the opener
// learns what was removed.
void StreetShopPresentLayerBase::HandBackCounts()
{
    if (const Ref<IDeroverShopPresentCloseHandler> handler = std::exchange(closeHandler, {}))
        handler->OnClosePresent(listController->GetPurchaseItems(false));
}

void StreetShopPresentLayerBase::OnPurchased(const DeroverShopPurchaseMap& purchasedItems)
{
    // The cart takes the counts back before it empties itself.
    HandBackCounts();
    Close();
    // An opener that gave a result handler shows the outcome itself; otherwise the screen thanks
    // the player.
    if (const Ref<IDeroverShopPurchaseResultHandler> result = resultHandler)
        result->OnPurchased(purchasedItems);
    else
        ShowThanksCard(purchasedItems).Forget();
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

// The type picks which present screen is loaded. Init has run by the time the caller gets the
// layer, and the result is empty when the shop is gone.
Task<Ref<AbstractSubLayer>> StreetShopPresentLayerBase::OpenAs(SubLayerType type,
                                                               Weak<IGetDeroverShopHandlers> handlers,
                                                               DeroverShopPurchaseMap purchaseItems,
                                                               Weak<IDeroverShopPresentCloseHandler> closeHandler,
                                                               Weak<IDeroverShopPurchaseResultHandler> resultHandler,
                                                               bool isCart)
{
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    if (!shop)
        co_return {};
    const Ref<StreetShopPresentLayerBase> layer =
        co_await shop->LayerHandler().AddLayerAsync<StreetShopPresentLayerBase>(LayerType::Middle, type);
    layer->Init(handlers, purchaseItems, std::move(closeHandler), std::move(resultHandler), isCart);
    shop->MoveFrontGlobalHeader();
    co_return layer;
}

Task<> StreetShopPresentLayerBase::OnOpen()
{
    SafeAreaExpansion(*RectTransform::Of(*bg));
    SafeAreaExpansionBottom(*RectTransform::Of(*footer));
    co_await AbstractSubLayer::OnOpen();
}

Task<> StreetShopPresentLayerBase::OnClose(CloseMode mode)
{
    // Covers a close without a purchase; after a purchase or a sold-out order the handler is
    // already taken and this does nothing.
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
    return ScreenClass::Narrow<DeroverShopPresentLayer>(
        OpenAs(SubLayerType::DeroverShopPresentLayer, std::move(handlers), std::move(purchaseItems),
               std::move(closeHandler), std::move(resultHandler), isCart));
}

void DeroverShopPresentLayer::Init(Weak<IGetDeroverShopHandlers> handlers, const DeroverShopPurchaseMap& purchaseItems,
                                   Weak<IDeroverShopPresentCloseHandler> closeHandler,
                                   Weak<IDeroverShopPurchaseResultHandler> resultHandler, bool isCart)
{
    // The handlers are copied into this call and not moved, because they are read again below for
    // the price panel.
    StreetShopPresentLayerBase::Init(handlers, purchaseItems, std::move(closeHandler), std::move(resultHandler),
                                     isCart);
    // No wrap is chosen yet.
    if (const Ref<IGetDeroverShopHandlers> shop = handlers)
        priceController->Init(shop->UserModel(), GetGoodsTotalPrice(false));
}

void DeroverShopPresentLayer::UpdateTotalPrice()
{
    // One total, wrap included, feeds both the price panel and the button, so the two cannot
    // disagree.
    const std::int64_t total = GetTotalPrice(false);
    priceController->UpdateTotalPrice(total);
    UpdatePresentButtonAndWraps(total);
}

Task<> DeroverShopPresentLayer::ShowThanksCard(DeroverShopPurchaseMap purchasedItems)
{
    co_await DeroverShopThanksCardLayer::Open(Handlers(), std::move(purchasedItems), true);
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

// Starts over with a new processor for the goods that are still available by the diff list, while
// friend, wrap, its price and the words stay as they were.
void DeroverShopPresentProcessor::OnRetry(const DeroverShopDiffList& diffList)
{
    Make<DeroverShopPresentProcessor>(handlers, GetAvailablePurchaseItems(purchaseItems, diffList), resultHandler,
                                      isCart, mycode, wrapId, wrapPrice, messageInfo)
        ->Present();
}

Task<> DeroverShopPresentProcessor::Run()
{
    // Keeps the processor alive through the waits, since those who make one call Present and do
    // not store it.
    const Ref<DeroverShopPresentProcessor> self = this;
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    // The order's sum includes the wrap: goods at 300 with a wrap at 50 are ordered at 350, and
    // the same figure is later taken off the wallet.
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
    // A call can succeed on the network and the order still be refused. A filled diff list means
    // that, and then OnFailed takes over and OnSucceed, with its charge to the wallet, is skipped.
    if (!reply.diff_list().empty())
        co_await OnFailed({reply.diff_list().begin(), reply.diff_list().end()});
    else
        OnSucceed(reply, total);
    // Refusal and success both end here, so the loading display closes after either has been
    // handled.
    shop->LayerHandler().CloseLoading();
}

void DeroverShopPresentProcessor::OnSucceed(const ::streetstore::BuyForGiftReply& reply, std::int64_t totalPrice)
{
    const Ref<IGetDeroverShopHandlers> shop = handlers;
    if (!shop)
        return;
    // Wallet and goods are brought up to date before the handler is told, so whatever it redraws
    // reads the figures after the purchase.
    shop->UserModel().Operator().AddCurrencyInLocal(-totalPrice, 0, 0);
    shop->GetShopDetail().UpdatePurchased(reply.item_list());
    if (const Ref<IDeroverShopPurchaseResultHandler> handler = resultHandler)
        handler->OnPurchased(purchaseItems);
}

} // namespace Verant::Pomlet
