#pragma once

#include "app/rigs/view/ThumbnailCreator.h"

namespace Verant::Pomlet {

/// The picture maker of a room where the creature's colours change often: the avatar and the creature it builds stay
/// between pictures, so a new picture only recolours them. Only another species rebuilds the creature; the avatar
/// keeps the outfit of its first picture.
class ThumbnailCreatorForMassField final : public ThumbnailCreator {
public:
    ThumbnailCreatorForMassField(AvatarUpload avatarUpload, PomletUpload pomletUpload, RemoveCache removeCache);

    using ThumbnailCreator::CreateAndUploadPomletThumbnail;
    using ThumbnailCreator::CreatePomletTextureAsync;

    /// Empty when there is no creature to photograph or nothing was uploaded.
    Task<std::string> CreateAndUploadPomletThumbnail(Ref<PomletProperty> property) override;
    Task<std::optional<Bitmap>> CreateHomTextureAsync(fashion::Coordinate coordinate, std::vector<Color> pomletColors,
                                                      bool torso, float targetHeight, float homScale) override;
    /// Photographs the creature prepared before; the species and items given are not looked at.
    Task<std::optional<Bitmap>> CreatePomletTextureAsync(std::string pomletId, std::vector<Color> colors,
                                                         std::vector<std::string> itemIds) override;

    /// Whether a creature stands ready for its picture.
    Task<bool> PreparePomlet(Ref<PomletProperty> property);
    Task<bool> PreparePomlet(std::string pomletId, std::vector<Color> colors, std::vector<std::string> itemIds);
    void SetHomColor(const fashion::Coordinate& coordinate, const std::vector<Color>& pomletColors);

    const std::string& PomletCurrentId() const { return pomletCurrentId; }

private:
    std::string pomletCurrentId;
};

} // namespace Verant::Pomlet
