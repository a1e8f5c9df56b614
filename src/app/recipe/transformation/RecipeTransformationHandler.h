#pragma once

#include "app/core/AbstractHandler.h"
#include "app/recipe/RecipeListLayoutData.h"
#include "app/recipe/transformation/RecipeTransformationTargetListData.h"
#include "app/rigs/view/ThumbnailCreator.h"
#include "engine/core/ScopeGuard.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pomlet {
class PomletInfo;
class PomletListData;
} // namespace pomlet
namespace Engine {
class Texture;
}

namespace Verant::Pomlet {

class ISoundHandler;
class RecipeTransformationConfirmLayer;
class RecipeTransformationTargetSelectLayer;

/// Gives a creature a transformation medicine: it lists the player's creatures, previews the result, asks, has the
/// server apply it, brings the model and the pictures up to date, and ends with the result screen for a creature in
/// storage or the transformation itself and the island anew for one on the island.
class RecipeTransformationHandler final : public AbstractHandler {
public:
    static constexpr int STORAGE_GET_LIMIT = 60;

    RecipeTransformationHandler(IAppHandlers& appHandlers, ISoundHandler& sound,
                                ThumbnailCreator::AvatarUpload uploadHomThumbnail,
                                ThumbnailCreator::PomletUpload uploadThumbnail,
                                ThumbnailCreator::RemoveCache removeThumbnailCacheFunc, Callback<> reloadRecipeList);
    ~RecipeTransformationHandler() override;

    /// Opens the choice of creature for the medicine and asks for the first page.
    Task<> OpenTransformationTargetSelectLayer(Ref<RecipeListLayoutData> recipe);
    Task<> Unload();

    /// The creature chosen, or null.
    const RecipeTransformationTargetListData* Selected() const;
    const std::vector<RecipeTransformationTargetListData>& DataList() const { return dataList; }
    /// Whether any item of the avatar's outfit takes the main creature's colours.
    bool GetHomCoordIsSync() const;

private:
    Task<> UpdatePomletList();
    Task<Ref<const ::pomlet::PomletListData>> GetStorage(int offset);
    void OnSelect(int index);
    bool IsSelected(int index) const;
    /// Sorts the list by its order and finds the chosen creature again by its uid.
    void SortKeepingSelection();
    Task<> OpenTransformationConfirmLayer();
    Task<Ref<Texture>> CreateThumbnail(RecipeTransformationTargetListData chosen);
    Task<> TransformPomlet(RecipeTransformationTargetListData chosen);
    Task<bool> RequestTransformation(RecipeTransformationTargetListData chosen);
    Task<> UploadPictures(RecipeTransformationTargetListData chosen);
    Task<> OpenTransformationResultLayer();
    /// The quest notices wait on `progressLater` until the new creature shows.
    Task<> PlayTransformAnimation(RecipeTransformationTargetListData before, std::shared_ptr<Hold> progressLater);

    Weak<RecipeTransformationTargetSelectLayer> recipeTransformationTargetSelectLayer;
    Weak<RecipeTransformationConfirmLayer> recipeTransformationConfirmLayer;
    std::vector<RecipeTransformationTargetListData> dataList;
    /// The chosen creature, by uid: the list is sorted again as pages arrive.
    std::string selectedUid;
    int selectedDataIndex = -1;
    Ref<RecipeListLayoutData> recipeListLayoutData;
    Ref<const ::pomlet::PomletInfo> resultPomletInfo;
    ISoundHandler& soundHandler;
    ThumbnailCreator::AvatarUpload uploadHomThumbnail;
    ThumbnailCreator::PomletUpload uploadThumbnail;
    ThumbnailCreator::RemoveCache removeThumbnailCacheFunc;
    int pomletListOffset = 0;
    Callback<> reloadRecipeList;
    Ref<Texture> pomletThumbnailTexture;
};

} // namespace Verant::Pomlet
