/*
 * Shows a caught mystery food in a popup and lets the player take it or read the help. Open adds
 * the layer and waits for it, then Init passes the handlers and the item id to the UI controller,
 * which builds the model, fills the view and connects the buttons. Taking the food closes the
 * layer and runs the callback given to Open.
 */
#include "app/creatures/mysteryfeed/MysteryFeedCaughtLayer.h"

#include "app/core/ExternalUrl.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/text/StringExtentions.h"
#include "app/creatures/mysteryfeed/MysteryFeedHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/sound/ISoundHandler.h"
#include "app/ui/items/ItemCell.h"
#include "app/ui/web/WebViewLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

#include "master/item_master.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(MysteryFeedView);
REGISTER_COMPONENT(MysteryFeedUIController);
REGISTER_COMPONENT(MysteryFeedCaughtLayer);

// View

void MysteryFeedView::Describe(Fields& fields)
{
    FIELDS(thumbnail, itemName, itemDescription);
}

void MysteryFeedView::Init(const MysteryFeedUIModel& model)
{
    // The picture is set up as food without rarity or attribute for any id, so it does not depend
    // on the master knowing the item.
    thumbnail->Setup(model.ItemId, 0, ::item_enum::food, ::item_enum::ITEM_RARITY_NONE,
                     ::item_enum::ITEM_ATTRIBUTE_NONE, {}, {.setNativeSize = false, .thumbnailSize = IconSize::L});
    itemName->SetText(model.ItemName);
    itemDescription->SetText(StringExtentions::WithLineBreaks(model.ItemDescription));
}

// Buttons

void MysteryFeedUIController::Describe(Fields& fields)
{
    FIELDS(getButton, helpButton, mysteryFeedView);
}

void MysteryFeedUIController::Init(IGetMysteryFeedHandlers& handlers, const std::string& itemId)
{
    // These are plain pointers that own nothing, so the handlers have to outlive this controller.
    // They are null until Init has run, which is why the tap methods test the layer handler.
    layerHandler = &handlers.GetLayerHandler();
    masterHandler = &handlers.GetMasterHandler();
    const auto master = masterHandler->Item().GetOrDefault(itemId);
    // A food that the master does not know is shown by its picture alone, with a word that it is a mystery.
    model = MysteryFeedUIModel{.ItemId = itemId,
                               .ItemName = master ? master->name() : Localize("ふしぎなごはん"),
                               .ItemDescription = master ? master->description() : std::string()};
    mysteryFeedView->Init(model);
    getButton->OnClick(this, [this] { OnTapGet(); });
    helpButton->OnClick(this, [this] { OnTapHelp(); });
}

void MysteryFeedUIController::OnTapGet()
{
    // The removal is started but not waited for, so the callback below does not depend on the
    // layer having closed.
    if (layerHandler)
        layerHandler->RemoveLayerAsync(LayerType::Front, {SubLayerType::MysteryFeedCaughtLayer}).Forget();
    // The callback is copied to a local first, so it stays valid while it runs even if it leads to
    // this controller being released. An empty one is skipped, and the tap then just closes the
    // layer.
    if (Callback<> action = onGetFeed)
        action();
}

void MysteryFeedUIController::OnTapHelp()
{
    OpenHelp().Forget();
}

// The web popup has to exist before its page can be set, so the two waits come one after the
// other.
Task<> MysteryFeedUIController::OpenHelp()
{
    if (!layerHandler)
        co_return;
    const auto page = co_await layerHandler->AddLayerAsync<WebViewPopup>(LayerType::Front, SubLayerType::WebViewPopup);
    co_await page->Setup(ExternalUrlPage::MysteryFeedHelp, true, {}, {});
}

// Layer

void MysteryFeedCaughtLayer::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(uiController);
}

// The handler and the id are taken by value because both are needed after the wait, when the
// caller's own may be gone. The sound comes after Init, so it plays once the layer has its
// content.
Task<Ref<MysteryFeedCaughtLayer>> MysteryFeedCaughtLayer::Open(Ref<MysteryFeedHandler> handler, Callback<> onGetFeed,
                                                               std::string itemId)
{
    const auto layer = co_await handler->GetLayerHandler().AddLayerAsync<MysteryFeedCaughtLayer>(
        LayerType::Front, SubLayerType::MysteryFeedCaughtLayer);
    layer->Init(*handler, std::move(onGetFeed), itemId);
    handler->GetSoundHandler().PlaySystemSe(SeType::FindMysteryFeed);
    co_return layer;
}

void MysteryFeedCaughtLayer::Init(IGetMysteryFeedHandlers& handlers, Callback<> onGetFeed, const std::string& itemId)
{
    uiController->Init(handlers, itemId);
    uiController->SetCallBack(std::move(onGetFeed));
}

} // namespace Verant::Pomlet
