#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/core/scene/AbstractScene.h"

#include <string>
#include <vector>

namespace Engine {
class InputField;
class Sprite;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;
class Q7Image;

/// The item thumbnail scene's controls: the id field, its button and the three icons.
class ItemThumbnailLayer final : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    bool IgnoreBack() const override { return true; }

    Ref<InputField> inputItemName;
    Ref<Q7Button> buttonDisplay;
    Ref<Q7Image> smallThumb;
    Ref<Q7Image> middleThumb;
    Ref<Q7Image> largeThumb;
};

/// A developer's look at the icons of any item id in its three sizes, to check that an item's thumbnails exist and
/// look right. It leads on to the thumbnail editor.
class ItemThumbnailScene final : public AbstractScene {
public:
    void Describe(Fields& fields) override;
    void Open() override;
    void OpenDebugDialog(DebugDialog& dialog) override;
    void CloseDebugDialog(DebugDialog& dialog) override;

    /// Shows the icons of the typed id, each on the loading icon first; an id that the masters lack says so.
    void UpdateThumbnails();
    const std::vector<Ref<Q7Image>>& ItemThumbs() const { return itemThumbs; }
    const std::string& ItemId() const { return itemId; }

protected:
    void OnCreate() override;
    Task<> Load(SceneArguments args) override;
    Task<> Unload() override;

private:
    Task<> OpenUnknownNotice();

    Ref<ItemThumbnailLayer> layer;
    Ref<InputField> inputItemName;
    Ref<Q7Button> buttonDisplay;
    std::vector<Ref<Q7Image>> itemThumbs;
    Ref<Sprite> loadIcon;
    std::string itemId;
};

} // namespace Verant::Pomlet
