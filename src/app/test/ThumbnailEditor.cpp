// Not translated: a developer's scene, whose texts stand as they are.
#include "app/test/ThumbnailEditor.h"

#include "app/debug/DebugDialog.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ThumbnailEditor);
REGISTER_COMPONENT(ThumbnailEditorGrid);
REGISTER_COMPONENT(ScreenshotEditor);

namespace {

// Shared by the opening and the closing of the menu: an entry added under a key from this list is
// taken off again with the rest. The entries pick their keys by index, so the order matters.
const std::vector<std::string> DebugKeys{"te_s1", "te_background", "te_grid", "te_mask", "te_shadow", "te_s2"};

} // namespace

Bitmap ThumbnailEditor::RevTextureAlpha(RenderTexture& texture)
{
    Bitmap picture = texture.Read();
    RevTextureAlpha(picture);
    return picture;
}

void ThumbnailEditor::RevTextureAlpha(Bitmap& picture)
{
    // The inversion has to come first, because the division needs the opacity. A stored alpha of
    // 0.25 becomes 0.75, and a colour stored as 0.3 is then divided by 0.75 to give back 0.4.
    picture.InvertAlpha();
    picture.Unpremultiply();
}

void ThumbnailEditor::Describe(Fields& fields)
{
    AbstractScene::Describe(fields);
}

void ThumbnailEditor::OpenDebugDialog(DebugDialog& dialog)
{
    // The tools live on a component below this node; without it the menu gets no entries.
    const Ref<ThumbnailEditorGrid> grid = GetNode().GetInChildren<ThumbnailEditorGrid>();
    if (!grid)
        return;
    mainDebug = &dialog;
    using Type = ThumbnailEditorGrid::BackgroundType;
    // The options must stand in the order of BackgroundType, since the chosen index is cast
    // straight to it: "YamiShop" is index 2, as in the enum. The shadow's toggle starts from the
    // node's present state, while the grid's and the mask's start as off.
    dialog.AddSeparate(DebugKeys[0])
        .AddDropdown(DebugKeys[1], {"None", "Normal", "YamiShop", "Vox"}, "Normal",
                     {grid, [grid = grid.Get()](int index,
                                                const std::string&) { grid->SetBackground(static_cast<Type>(index)); }})
        .AddToggle(DebugKeys[2], "Grid", false, {grid, [grid = grid.Get()](bool on) { grid->EnableGrid(on); }})
        .AddToggle(DebugKeys[3], "Mask", false, {grid, [grid = grid.Get()](bool on) { grid->EnableMask(on); }})
        .AddToggle(DebugKeys[4], "Shadow", grid->IsActiveShadow(),
                   {grid, [grid = grid.Get()](bool on) { grid->EnableShadow(on); }})
        .AddSeparate(DebugKeys[5]);
}

void ThumbnailEditor::CloseDebugDialog(DebugDialog& dialog)
{
    dialog.RemoveKey(DebugKeys);
    mainDebug = nullptr;
}

void ThumbnailEditorGrid::Describe(Fields& fields)
{
    Component::Describe(fields);
    FIELDS(gridSprite, background, yamiBackground, voxBackground, maskSprite, shadowSprite);
}

void ThumbnailEditorGrid::OnCreate()
{
    Component::OnCreate();
    // Agrees with the "Normal" that the debug menu's dropdown shows at first.
    SetBackground(BackgroundType::Normal);
}

void ThumbnailEditorGrid::SetBackground(BackgroundType type)
{
    // Guards the cast from the dropdown's index: -1 or 4 would otherwise match no kind and hide
    // all three backgrounds.
    if (type < BackgroundType::None || type > BackgroundType::Vox)
        return;
    // Each node is set on every call, so at most one background shows. `None` equals none of the
    // three kinds and hides them all.
    background->SetActive(type == BackgroundType::Normal);
    yamiBackground->SetActive(type == BackgroundType::YamiShop);
    voxBackground->SetActive(type == BackgroundType::Vox);
}

void ThumbnailEditorGrid::EnableGrid(bool enable)
{
    gridSprite->SetActive(enable);
}

void ThumbnailEditorGrid::EnableMask(bool enable)
{
    maskSprite->SetActive(enable);
}

void ThumbnailEditorGrid::EnableShadow(bool enable)
{
    shadowSprite->SetActive(enable);
}

bool ThumbnailEditorGrid::IsActiveShadow() const
{
    return shadowSprite->IsActiveSelf();
}

void ScreenshotEditor::Describe(Fields& fields)
{
    Component::Describe(fields);
    FIELDS(renderTextureCamera);
}

} // namespace Verant::Pomlet
