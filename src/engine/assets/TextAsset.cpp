/*
 * Turns the whole bytes of a ".txt" file into a text asset, through a loader registered for that
 * extension, and looks such assets up among the built-in resources.
 */
#include "engine/assets/TextAsset.h"

#include "engine/assets/AssetSource.h"
#include "engine/assets/Resources.h"

namespace Engine {

namespace {

Ref<TextAsset> LoadText(const AssetFile& file)
{
    return Make<TextAsset>(file.ReadBytes());
}

} // namespace

REGISTER_ASSET_LOADER(TextAsset, ".txt", LoadText);

Ref<TextAsset> TextAsset::TryLoad(std::string_view path)
{
    return Resources::TryLoad<TextAsset>(path);
}

} // namespace Engine
