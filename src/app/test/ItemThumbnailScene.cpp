// Not translated: a developer's scene, whose texts stand as they are but for its one notice.
#include "app/test/ItemThumbnailScene.h"

#include "app/core/Launch.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/debug/DebugDialog.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"
#include "engine/ui/controls/InputField.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

// Shows the icons of a typed item id in three sizes. Load adds the layer and copies its controls
// into the scene, and Open connects them, so Open has an effect only once Load has found its
// layer. After that the field keeps itemId current, and the button runs UpdateThumbnails, which
// checks the id against the masters and either fills the icons or opens a notice.
REGISTER_COMPONENT(ItemThumbnailLayer);
REGISTER_COMPONENT(ItemThumbnailScene);

namespace {

const std::vector<std::string> DebugKeys{"it_s1", "ThumbnailEditor"};

} // namespace

void ItemThumbnailLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(inputItemName, buttonDisplay, smallThumb, middleThumb, largeThumb);
}

void ItemThumbnailScene::Describe(Fields& fields)
{
    AbstractScene::Describe(fields);
}

void ItemThumbnailScene::OnCreate()
{
    AbstractScene::OnCreate();
    Launch::Create(SceneType::ItemThumbnail);
}

Task<> ItemThumbnailScene::Load(SceneArguments args)
{
    co_await AbstractScene::Load(std::move(args));
    layer =
        co_await LayerHandler().AddLayerAsync<ItemThumbnailLayer>(LayerType::Front, SubLayerType::ItemThumbnailLayer);
    // Without the layer the controls stay null and the list of icons empty, and Open then connects
    // nothing.
    if (!layer)
        co_return;
    inputItemName = layer->inputItemName;
    buttonDisplay = layer->buttonDisplay;
    // The order matters: UpdateThumbnails pairs these by index with the sizes S, M and L.
    itemThumbs = {layer->smallThumb, layer->middleThumb, layer->largeThumb};
    loadIcon = Q7Image::LoadingIcon();
}

Task<> ItemThumbnailScene::Unload()
{
    if (layer)
        layer->Close(CloseMode::Force);
    layer = nullptr;
    co_await AbstractScene::Unload();
}

void ItemThumbnailScene::Open()
{
    if (!inputItemName || !buttonDisplay)
        return;
    // Typing only stores the text; the icons change when the button is pressed.
    inputItemName->onValueChanged.Connect(this, [this](const std::string& text) { itemId = text; });
    buttonDisplay->OnClick(this, [this] { UpdateThumbnails(); });
}

void ItemThumbnailScene::OpenDebugDialog(DebugDialog& dialog)
{
    dialog.AddSeparate(DebugKeys[0]).AddButton(DebugKeys[1], "ThumbnailEditor", {this, [this] {
                                                                                     SceneHandler().LoadScene(
                                                                                         SceneType::TestThumbnailEditor,
                                                                                         {{"debug", true}});
                                                                                 }});
}

void ItemThumbnailScene::CloseDebugDialog(DebugDialog& dialog)
{
    dialog.RemoveKey(DebugKeys);
}

void ItemThumbnailScene::UpdateThumbnails()
{
    for (const Ref<Q7Image>& image : itemThumbs) {
        // Cancelled before the loading icon is set, so that a load still running for the previous
        // id does not put its picture over it.
        image->CancelLoad();
        image->SetSprite(loadIcon);
    }
    if (itemId.empty() || !Master().Item().GetOrDefault(itemId)) {
        OpenUnknownNotice().Forget();
        // For an empty or unknown id the three images stay on the loading icon behind the notice.
        return;
    }
    const auto category = Master().Item().GetCategory(itemId);
    const IconSize sizes[] = {IconSize::S, IconSize::M, IconSize::L};
    // Bounded by both lists, so index 0 gives the small image size S and index 2 the large one L.
    for (std::size_t index = 0; index < itemThumbs.size() && index < std::size(sizes); ++index)
        itemThumbs[index]->SetItemThumbnailAsync(category, sizes[index], itemId, true);
}

Task<> ItemThumbnailScene::OpenUnknownNotice()
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer();
    if (popup)
        popup->SetupNotifyOnly({}, Localize("マスターデータに登録がありません"), {}, true);
}

} // namespace Verant::Pomlet
