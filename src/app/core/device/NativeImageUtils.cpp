/*
 * Stores textures as PNG files by name and finds them again for loading or sharing. GetPath alone
 * decides where a name lives, and GetSavedImagePath builds on it to look in both folders for
 * IsExistImages, LoadImage and Share. SavePhoto bypasses these files and encodes the texture
 * straight into the photo library.
 */
#include "app/core/device/NativeImageUtils.h"

#include "app/core/SocialShare.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/device/PhotoLibrary.h"
#include "engine/render/Texture.h"

namespace Verant::Pomlet::NativeImageUtils {

namespace {

// The height starts at byte 20 and takes four bytes, so 24 bytes cover both numbers.
constexpr std::size_t PngHeaderSize = 24;

std::uint32_t BigEndianAt(std::string_view bytes, std::size_t index)
{
    std::uint32_t value = 0;
    // The cast to an unsigned byte stops a negative char from spreading ones over the higher bits.
    // Bytes 0, 0, 2, 0 give 512. The caller must make sure that four bytes follow the index.
    for (std::size_t offset = 0; offset < 4; ++offset)
        value = value << 8 | static_cast<std::uint8_t>(bytes[index + offset]);
    return value;
}

} // namespace

std::filesystem::path GetPath(const std::string& name, bool temporary)
{
    return Files::JoinSafely(Files::FolderPath(temporary ? Files::Folder::Cache : Files::Folder::Data), name + ".png");
}

bool IsExistImages(const std::string& name)
{
    return GetSavedImagePath(name).has_value();
}

void SaveImage(const std::string& name, Texture& texture, bool temporary)
{
    Files::Write(GetPath(name, temporary), texture.Read().EncodePng());
}

std::optional<std::filesystem::path> GetSavedImagePath(const std::string& name)
{
    for (const bool temporary : {false, true}) {
        std::filesystem::path path = GetPath(name, temporary);
        if (Files::Exists(path))
            return path;
    }
    return std::nullopt;
}

Ref<Texture> LoadImage(const std::string& name)
{
    const auto path = GetSavedImagePath(name);
    if (!path)
        return nullptr;
    const std::string bytes = LoadBytes(*path);
    int width = 0;
    int height = 0;
    // ReadSize checks the length but not the PNG signature, so its numbers are trusted only once
    // the decoded texture has the same size. A decoding error is logged and ends as nullptr, like
    // a mismatch.
    if (!ReadSize(bytes, width, height))
        return nullptr;
    try {
        const Ref<Texture> texture = Texture::Decode(bytes);
        if (texture->Width() == width && texture->Height() == height)
            return texture;
    } catch (const std::exception& error) {
        Log::Warning("The picture {0} cannot be read: {1}", name, error.what());
    }
    return nullptr;
}

std::string LoadBytes(const std::filesystem::path& path)
{
    return Files::Read(path);
}

bool ReadSize(std::string_view bytes, int& width, int& height)
{
    if (bytes.size() < PngHeaderSize)
        return false;
    width = static_cast<int>(BigEndianAt(bytes, HeaderWidthIndex));
    height = static_cast<int>(BigEndianAt(bytes, HeaderHeightIndex));
    return true;
}

void SavePhoto(const std::string& name, Texture& texture, Callback<void(const std::string& answer)> answer)
{
    // The answer is called before this method returns.
    const bool saved = PhotoLibrary::Get().Save(name + ".png", texture.Read().EncodePng());
    answer(saved ? std::string(SavePhotoResponseSuccess) : "failure");
}

bool Share(const std::string& text, const std::string& name)
{
    const auto path = GetSavedImagePath(name);
    if (!path)
        return false;
    return SocialShare::ShareImage(text, path->string());
}

} // namespace Verant::Pomlet::NativeImageUtils
