#pragma once

#include "app/Prelude.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class Texture;
}

namespace Verant::Pomlet {

/// Pictures that the game keeps as PNG files under a name, in its cache (temporary) or its data folder, and hands to
/// the photo library or the share sheet.
namespace NativeImageUtils {

/// Where a PNG header keeps the width and the height, each a big-endian 32-bit number.
inline constexpr std::size_t HeaderWidthIndex = 16;
inline constexpr std::size_t HeaderHeightIndex = 20;
inline constexpr std::string_view SavePhotoResponseSuccess = "success";

/// Throws an `Error` for a name that would leave the folder.
std::filesystem::path GetPath(const std::string& name, bool temporary);
bool IsExistImages(const std::string& name);
void SaveImage(const std::string& name, Texture& texture, bool temporary);
/// The kept file before the temporary one.
std::optional<std::filesystem::path> GetSavedImagePath(const std::string& name);
/// Nothing when no file of that name is kept, or it is no PNG.
Ref<Texture> LoadImage(const std::string& name);
std::string LoadBytes(const std::filesystem::path& path);
/// False for fewer than 24 bytes.
bool ReadSize(std::string_view bytes, int& width, int& height);
/// Adds the picture to the player's photos and answers "success" or "failure".
void SavePhoto(const std::string& name, Texture& texture, Callback<void(const std::string& answer)> answer);
/// False when no picture of that name is kept.
bool Share(const std::string& text, const std::string& name);

} // namespace NativeImageUtils

} // namespace Verant::Pomlet
