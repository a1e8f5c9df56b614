/*
 * Runs the decoration editor, from loading the kept layout to saving the edited one. Opening the
 * layer builds one controller, which owns the model, and one generator, shared by the loader that
 * restores the kept layout and the proxy that serves new requests. The generator loads art, adds
 * the stamp to the model and then makes its view; pointer input afterwards changes the model
 * first, and the view, the selection box and the capture mediator follow from it. Whatever can
 * change a blocked flag must end in a notice to the mediator, which is told one answer for the
 * whole card.
 */
#include "app/qr/deco/QRDecoLayoutLayer.h"

#include "app/assets/AssetHandler.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/island/PotOperator.h"
#include "app/localization/LocalizeManager.h"
#include "app/qr/IGetQRHandlers.h"
#include "app/qr/QRCaptureProxy.h"
#include "app/qr/QRPotProxy.h"
#include "app/qr/capture/QRCaptureMediator.h"
#include "app/qr/deco/QRDecoSelectLayer.h"
#include "app/qr/main/QRMainUIController.h"
#include "app/sound/ISoundHandler.h"
#include "engine/core/Format.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Strings.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "framework/assets/AssetWaiter.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(QRDecoLayoutLayer);

QRDecoLayoutItemController::QRDecoLayoutItemController(Ref<IGetQRHandlers> qrHandlers, Ref<QRCaptureProxy> captureProxy,
                                                       Ref<QRDecoItemEntityController> entities,
                                                       Ref<QRDecoBoundingBoxController> box,
                                                       Ref<QRCaptureMediator> mediator)
    : handlers(qrHandlers),
      itemEntityController(std::move(entities)),
      decoSelectingHandler(std::move(box)),
      captureMediator(std::move(mediator)),
      proxy(std::move(captureProxy))
{}

void QRDecoLayoutItemController::Init()
{
    // The callbacks hold a bare `this`, so the controller has to outlive their use. Without an
    // island there is simply no tap to listen for.
    itemEntityController->Init({this, [this] { OnTapRemove(); }});
    if (const Ref<Pot::PotOperator> pot = proxy->PotProxy()->GetPotOperator())
        potTap = pot->OnScreenTapEvent.Connect(this, [this](Vec2) { OnTapPot(); });
}

void QRDecoLayoutItemController::SelectItem(const QRDecoLayoutItem& item)
{
    // The model renumbers the stacking while the view is raised on its own; both are needed, since
    // the saved order comes from the model. The other views keep their order among themselves.
    itemModel.SetSelectItem(item);
    if (const Ref<QRDecoLayoutItemView> view = itemEntityController->GetItemView(item))
        view->BringToFront();
}

void QRDecoLayoutItemController::OnGenerateDecoItem(const Ref<QRDecoLayoutItemView>& view, const QRDecoLayoutItem& item)
{
    if (!item || item->IsFrame())
        return;
    SelectItem(item);
    // A stamp may arrive where none may lie: it shows so at once, and holds the shutter, as after a move.
    UpdateBlockedForSelectItem();
    decoSelectingHandler->OnGenerateDecoItem(*item);
    if (view)
        view->StartBeginSelectingAnimation();
}

void QRDecoLayoutItemController::OnPointerDown(Vec2 /*position*/, const Ref<QRDecoLayoutItemView>& view,
                                               const QRDecoLayoutItem& item)
{
    if (!item || item->IsFrame())
        return;
    SelectItem(item);
    decoSelectingHandler->OnBeginSelecting(*item);
    if (view)
        view->StartBeginSelectingAnimation();
    // Touching a stamp puts the list away, which the arrival of a new stamp does not do.
    HideSelectLayer();
}

void QRDecoLayoutItemController::Move(Vec2 movement)
{
    // The model may shorten the movement at the card's edge, so the view takes the position it
    // returns rather than adding the movement itself. The blocked check comes last because it
    // reads the new position.
    const Vec2 position = itemModel.UpdatePosition(movement);
    if (const Ref<QRDecoLayoutItemView> view = itemEntityController->GetItemView(itemModel.SelectedItem()))
        view->SetPosition(position);
    UpdateBlockedForSelectItem();
}

void QRDecoLayoutItemController::OnBeginDrag(Vec2 movement)
{
    if (!itemModel.ExistsSelectedItem())
        return;
    Move(movement);
    decoSelectingHandler->OnBeginMove();
    decoSelectingHandler->OnMove(*itemModel.SelectedItem());
}

void QRDecoLayoutItemController::OnDrag(Vec2 movement)
{
    // A selection can end while a drag is still going on, through a tap on the island or the
    // remove button; without this test the call below would dereference null.
    if (!itemModel.ExistsSelectedItem())
        return;
    Move(movement);
    decoSelectingHandler->OnMove(*itemModel.SelectedItem());
}

void QRDecoLayoutItemController::OnPointerUp(Vec2 movement)
{
    if (!itemModel.ExistsSelectedItem())
        return;
    Move(movement);
    decoSelectingHandler->OnEndMoveAndTap(*itemModel.SelectedItem());
}

void QRDecoLayoutItemController::UpdateBlockedForSelectItem()
{
    const QRDecoLayoutItem& selected = itemModel.SelectedItem();
    if (!selected)
        return;
    // Only the selected stamp has moved, so the other flags still hold and are not worked out
    // again. The mediator nevertheless gets the answer for all stamps: freeing one while another
    // is still blocked must report true.
    itemModel.UpdateBlocked(*selected);
    if (const Ref<QRDecoLayoutItemView> view = itemEntityController->GetItemView(selected))
        view->SetBlocked(selected->isBlocked);
    captureMediator->NotifyDecoLayoutBlocked(itemModel.AnyBlocked());
}

void QRDecoLayoutItemController::UpdateBlockedAll()
{
    // The model goes first, because the views and the mediator are given the flags it has just
    // worked out.
    itemModel.UpdateBlockedAll();
    itemEntityController->UpdateBlockedAll(itemModel.GetItemList());
    captureMediator->NotifyDecoLayoutBlocked(itemModel.AnyBlocked());
}

void QRDecoLayoutItemController::OnTapPot()
{
    ReleaseSelectingItem();
    HideSelectLayer();
}

void QRDecoLayoutItemController::ReleaseSelectingItem()
{
    itemModel.ClearSelectItem();
    decoSelectingHandler->OnEndSelecting();
}

void QRDecoLayoutItemController::HideSelectLayer()
{
    if (const Ref<QRDecoSelectLayer> hider = decoSelectHider.Lock())
        hider->Hide();
}

void QRDecoLayoutItemController::OnTapRemove()
{
    if (!itemModel.ExistsSelectedItem())
        return;
    // The view must go while the stamp is still selected: `RemoveSelectedItem` clears the
    // selection, and the entity controller would have nothing left to find it by. The blocked
    // notice waits until after the removal, so that the removed stamp no longer counts.
    itemEntityController->DisposeItem(itemModel.SelectedItem());
    itemModel.RemoveSelectedItem();
    decoSelectingHandler->OnEndSelecting();
    captureMediator->NotifyDecoLayoutBlocked(itemModel.AnyBlocked());
    if (const Ref<IGetQRHandlers> qr = handlers.Lock())
        qr->GetSoundHandler().PlaySystemSe(SeType::NG);
    // The box moves on to the stamp now in front, ready to be removed in its turn.
    if (const QRDecoLayoutItem foremost = itemModel.GetForemostItem()) {
        // This stamp is already in front, so selecting it changes no order and its view needs no
        // raising. The two box calls are the ones a touch and its release make.
        itemModel.SetSelectItem(foremost);
        decoSelectingHandler->OnBeginSelecting(*foremost);
        decoSelectingHandler->OnEndMoveAndTap(*foremost);
    }
}

void QRDecoLayoutItemController::SaveDecoLayout() const
{
    // The handlers are held weakly; once they are gone nothing is written and the earlier layout
    // stays.
    if (const Ref<IGetQRHandlers> qr = handlers.Lock())
        qr->GetLocalData().SetValue(LocalSaveKey::MyProfileCardDecoLayoutData, itemModel.ConvertToJson());
}

QRDecoLayoutItemGenerator::QRDecoLayoutItemGenerator(Ref<IGetQRHandlers> qrHandlers,
                                                     Ref<QRDecoLayoutItemController> itemController,
                                                     Ref<QRCaptureProxy> captureProxy)
    : handlers(qrHandlers), controller(std::move(itemController)), proxy(std::move(captureProxy))
{}

Task<> QRDecoLayoutItemGenerator::GenerateFrame(QRDecoData frame)
{
    IQRDecoFrameLayouter* const layouter = proxy->FrameLayouter();
    if (!layouter)
        co_return;
    // The model is touched only after the art has arrived, so a failed load leaves the earlier
    // frame and its blocked parts in force there.
    const Ref<Node> instance = co_await layouter->SetFrame(frame.Id);
    if (!instance)
        co_return;
    const Ref<QRDecoBlockAreaHolder> holder = instance->GetInChildren<QRDecoBlockAreaHolder>();
    // A frame without a holder gets an empty block area, which lets stamps lie anywhere. This
    // updates the model's flags alone; the caller refreshes views and mediator with
    // `UpdateBlockedAll`.
    controller->SetFrameItem(frame, holder ? holder->GetBlockArea() : QRDecoBlockArea());
}

Task<std::optional<QRDecoLayoutItemGenerator::StampArt>> QRDecoLayoutItemGenerator::LoadSticker(std::string id)
{
    // The strong reference stays in the coroutine across the load below, which keeps the handlers
    // alive while `assets` is in use.
    const Ref<IGetQRHandlers> qr = handlers.Lock();
    if (!qr || id.empty())
        co_return std::nullopt;
    AssetHandler& assets = qr->GetAssetHandler();
    // The bundle is named in lower case and the asset inside it in upper case: an id of `Star01`
    // loads `STAR01` from `deco/stamp/items/star01`.
    const std::string bundle = StickerPath + ToLower(id);
    // Art that this version lacks adds nothing, without asking the server for what is not there.
    if (!assets.IsListed(bundle))
        co_return std::nullopt;
    Ref<Template> loaded;
    try {
        loaded = co_await assets.ObjectTemplate().LoadAsync(bundle, ToUpper(id)).FirstAsync(assets.Lifetime());
    } catch (const OperationCancelled&) {
        // A load cut short by the end of the asset handler's lifetime counts as art that cannot be
        // had, not as an error for the caller.
        co_return std::nullopt;
    }
    if (!loaded)
        co_return std::nullopt;
    StampArt art{.instance = loaded->Instantiate()};
    art.settings = art.instance->GetInChildren<QRDecoStampSettings>();
    // Without settings there is neither size nor picture to use. The instance is destroyed here
    // because the caller gets no handle to it; on success the caller has to destroy it.
    if (!art.settings) {
        art.instance->Destroy();
        co_return std::nullopt;
    }
    co_return art;
}

Task<> QRDecoLayoutItemGenerator::GenerateSticker(QRDecoData stamp)
{
    ++pendingStickers;
    std::optional<StampArt> art;
    {
        // The guard lowers the count however the load ends, by result or exception. Nothing
        // suspends between its end and `AddDecoItem`, so no other request can run while the stamp
        // is in neither count.
        const ScopeGuard pending([this] { --pendingStickers; });
        art = co_await LoadSticker(stamp.Id);
    }
    if (!art)
        co_return;
    const QRDecoLayoutItem item = controller->AddDecoItem(stamp, art->settings->Width(), art->settings->Height());
    const Ref<QRDecoLayoutImageItemView> view =
        controller->Entities().InstantiateImageItem(controller, item, art->settings->GetSprite());
    // The instance served only to carry the size and sprite, so it goes once the view has been
    // made from them.
    art->instance->Destroy();
    controller->OnGenerateDecoItem(view, item);
}

Task<> QRDecoLayoutItemGenerator::GenerateForLoad(QRDecoLayoutItemData record)
{
    if (record.decoCategory == DecoCategory::FRAME) {
        co_await GenerateFrame(record.GetDecoData());
        co_return;
    }
    if (record.decoCategory != DecoCategory::STICKER)
        co_return;
    // Unlike a new stamp, a kept one is neither counted as pending nor selected, and it keeps its
    // stored place and order. Its size comes from the art, not from the record.
    const std::optional<StampArt> art = co_await LoadSticker(record.id);
    if (!art)
        co_return;
    const QRDecoLayoutItem item =
        controller->AddDecoItemForLoad(record, art->settings->Width(), art->settings->Height());
    controller->Entities().InstantiateImageItem(controller, item, art->settings->GetSprite());
    art->instance->Destroy();
}

QRDecoLayoutProxy::QRDecoLayoutProxy(Ref<IGetQRHandlers> qrHandlers, Ref<QRDecoLayoutItemController> itemController,
                                     Ref<QRDecoLayoutItemGenerator> itemGenerator)
    : handlers(qrHandlers), controller(std::move(itemController)), generator(std::move(itemGenerator))
{}

Task<bool> QRDecoLayoutProxy::Generate(QRDecoData decoration)
{
    switch (decoration.Category) {
    case DecoCategory::FRAME:
        co_return co_await GenerateFrame(std::move(decoration));
    case DecoCategory::STICKER:
        co_return co_await GenerateSticker(std::move(decoration));
    default:
        co_return false;
    }
}

Task<bool> QRDecoLayoutProxy::GenerateFrame(QRDecoData frame)
{
    const QRDecoLayoutFrameData* current = controller->GetSelectingFrame();
    // Frames are compared by id alone. Choosing the one already on the card is refused, since a
    // frame can be replaced but not taken off.
    if (current && current->item.id == frame.Id) {
        ErrorToastForNoRemoveFrame();
        co_return false;
    }
    co_await generator->GenerateFrame(std::move(frame));
    // The new frame blocks other places, so stamps that have not moved may change state; their
    // views and the mediator learn it here.
    controller->UpdateBlockedAll();
    // True means that the request was accepted. The generator returns nothing, so art that could
    // not be had also ends here.
    co_return true;
}

Task<bool> QRDecoLayoutProxy::GenerateSticker(QRDecoData stamp)
{
    // Stamps still on their way count, so that quick taps never pass the limit.
    const int limit = QRDecoLayoutItemController::MaxStickerCount;
    // With 8 stamps placed and 2 loading the sum is 10, so an eleventh tap is refused although
    // only 8 can be seen.
    if (controller->GetLayoutDecoCount() + generator->PendingStickerCount() >= limit) {
        ErrorToastForStickerLimit(limit);
        co_return false;
    }
    co_await generator->GenerateSticker(std::move(stamp));
    co_return true;
}

std::optional<QRDecoData> QRDecoLayoutProxy::GetSelectingFrame() const
{
    const QRDecoLayoutFrameData* frame = controller->GetSelectingFrame();
    if (!frame)
        return std::nullopt;
    return frame->item.GetDecoData();
}

void QRDecoLayoutProxy::ErrorToastForNoRemoveFrame() const
{
    if (const Ref<IGetQRHandlers> qr = handlers.Lock())
        qr->GetLayerHandler().AddToast(Localize("フレームは外せません"));
}

void QRDecoLayoutProxy::ErrorToastForStickerLimit(int limit) const
{
    if (const Ref<IGetQRHandlers> qr = handlers.Lock())
        qr->GetLayerHandler().AddToast(Format(Localize("スタンプは{0}個まで貼ることができます"), limit));
}

QRDecoLayoutLoader::QRDecoLayoutLoader(UserPrefs& prefs, Ref<QRDecoLayoutItemGenerator> itemGenerator,
                                       Ref<QRDecoLayoutItemController> blocks)
    : localData(prefs), generator(std::move(itemGenerator)), blockOperator(std::move(blocks))
{}

bool QRDecoLayoutLoader::ExistsSaveData() const
{
    return localData.HasKey(LocalSaveKey::MyProfileCardDecoLayoutData);
}

Task<> QRDecoLayoutLoader::Load()
{
    // With nothing kept there are no stamps, so the default frame needs no blocked check after it.
    if (!ExistsSaveData()) {
        co_await RequestGenerateDefaultFrame();
        co_return;
    }
    co_await LoadItems(localData.GetValue<std::string>(LocalSaveKey::MyProfileCardDecoLayoutData, ""));
    // Loading sets the flags in the model stamp by stamp; this one pass at the end shows them on
    // the views and tells the mediator.
    blockOperator->UpdateBlockedAll();
}

Task<> QRDecoLayoutLoader::LoadItems(std::string text)
{
    const std::optional<QRDecoLayoutSaveData> saved = QRDecoLayoutSaveData::Parse(text);
    // A kept text that is no layout starts the card again from its default frame rather than half open.
    if (!saved) {
        co_await RequestGenerateDefaultFrame();
        co_return;
    }
    // The frame comes before the stamps, so that each stamp is checked against it as it is added.
    if (saved->frame.id.empty())
        co_await RequestGenerateDefaultFrame();
    else
        co_await generator->GenerateForLoad(saved->frame);
    // The list runs from back to front, so of 12 kept stamps the 10 at the back are rebuilt. A
    // stamp whose art is missing still uses up one of the ten.
    const std::size_t count =
        std::min(saved->itemList.size(), static_cast<std::size_t>(QRDecoLayoutItemController::MaxStickerCount));
    // Each stamp is awaited before the next begins, so views are made in stacking order however
    // long a picture takes to load.
    for (std::size_t index = 0; index < count; ++index)
        co_await generator->GenerateForLoad(saved->itemList[index]);
}

Task<> QRDecoLayoutLoader::RequestGenerateDefaultFrame()
{
    co_await generator->GenerateFrame(QRDecoDataModel::DefaultFrameData());
}

void QRDecoLayoutLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    // `Init` uses both controllers without a null test, so they must be filled in before it runs.
    // The other members are made there and are not listed.
    FIELDS(decoItemEntityController, boundingBoxController);
}

Task<Ref<QRDecoLayoutLayer>> QRDecoLayoutLayer::Open(Ref<IGetQRHandlers> handlers, Ref<QRCaptureProxy> proxy,
                                                     Ref<QRCaptureMediator> mediator)
{
    const auto layer = co_await handlers->GetLayerHandler().AddLayerAsync<QRDecoLayoutLayer>(
        LayerType::Middle, SubLayerType::QRDecoLayoutLayer);
    // The layer is handed out only once the kept layout has been loaded, so the caller never gets
    // it half built.
    co_await layer->Init(handlers, std::move(proxy), mediator);
    co_return layer;
}

Task<> QRDecoLayoutLayer::Init(Ref<IGetQRHandlers> handlers, Ref<QRCaptureProxy> proxy, Ref<QRCaptureMediator> mediator)
{
    boundingBoxController->Init();
    decoLayoutItemController =
        Make<QRDecoLayoutItemController>(handlers, proxy, decoItemEntityController, boundingBoxController, mediator);
    // This has to come before the loader: it gives the entity controller its input receiver and
    // remove action, and the loader then makes views through it.
    decoLayoutItemController->Init();
    const auto generator = Make<QRDecoLayoutItemGenerator>(handlers, decoLayoutItemController, proxy);
    const auto loader = Make<QRDecoLayoutLoader>(handlers->GetLocalData(), generator, decoLayoutItemController);
    // The proxy shares the loader's generator and is set before loading begins, while the loader
    // itself is needed only until `Load` ends.
    decoLayoutProxy = Make<QRDecoLayoutProxy>(handlers, decoLayoutItemController, generator);
    co_await loader->Load();
}

void QRDecoLayoutLayer::SetDecoSelectHider(Weak<QRDecoSelectLayer> hider)
{
    // The controller exists only from `Init` on; a list handed over earlier is dropped, not
    // remembered.
    if (decoLayoutItemController)
        decoLayoutItemController->SetDecoSelectHider(std::move(hider));
}

Task<> QRDecoLayoutLayer::OnClose(CloseMode mode)
{
    // Island taps end before the base layer starts to close, so none arrives while closing is
    // awaited. A layer closed before `Init` has no controller to dispose.
    if (decoLayoutItemController)
        decoLayoutItemController->Dispose();
    co_await QRCaptureControlLayer::OnClose(mode);
}

} // namespace Verant::Pomlet
