/*
 * Maps scene types to engine scene names and back through one constant table. Both directions
 * search it from the top, so a scene needs a single row to be found either way. They differ on a
 * miss: looking up a name throws, looking up a type gives nullopt.
 */
#include "app/core/scene/SceneType.h"

#include "app/Prelude.h"
#include "engine/core/EnumNames.h"
#include "engine/scene/Scenes.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

struct SceneRow {
    SceneType type;
    std::string_view name;
};

// `Unknown` has no row on purpose, which is what makes ToJpnName throw for it. A name can't be
// derived from its enumerator: `TestPomlet` is "PomletTestScene" and `Start` has no suffix. A new
// enumerator needs a row here before it can be loaded by type.
constexpr SceneRow SceneNames[] = {
    {SceneType::TestLogin, "TestLoginScene"},
    {SceneType::Start, "Start"},
    {SceneType::Empty, "Empty"},
    {SceneType::Title, "TitleScene"},
    {SceneType::TutorialPot, "TutorialPotScene"},
    {SceneType::Pot, "PotScene"},
    {SceneType::PotVisit, "PotVisitScene"},
    {SceneType::PotMainOperation, "PotMainOperation"},
    {SceneType::PotLayout, "PotLayoutScene"},
    {SceneType::Dressup, "DressupScene"},
    {SceneType::DressupPomlet, "DressupPomletScene"},
    {SceneType::Shop, "ShopScene"},
    {SceneType::LootboxAnim, "LootboxAnimScene"},
    {SceneType::LootboxVozovoAnim, "LootboxVozovoAnimScene"},
    {SceneType::LuckyBagAnim, "LuckyBagAnimScene"},
    {SceneType::Quest, "QuestScene"},
    {SceneType::LoginBonus, "LoginBonusScene"},
    {SceneType::LoginBonusV2, "LoginBonusSceneV2"},
    {SceneType::Vip, "VipScene"},
    {SceneType::YamiShop, "YamiShopScene"},
    {SceneType::Park, "ParkScene"},
    {SceneType::LuckyBag, "LuckyBagScene"},
    {SceneType::VoxShopScene, "VoxShopScene"},
    {SceneType::LuckyJumbo, "LuckyJumboScene"},
    {SceneType::DeroverShopScene, "DeroverShopScene"},
    {SceneType::CreatorShopScene, "CreatorShopScene"},
    {SceneType::TestPomlet, "PomletTestScene"},
    {SceneType::TestHom, "HomTestScene"},
    {SceneType::TestAttach, "AttachTestScene"},
    {SceneType::TestThumbnailEditor, "ThumbnailEditor"},
    {SceneType::ItemThumbnail, "ItemThumbnailScene"},
    {SceneType::PomletColor, "PomletColorScene"},
    {SceneType::MotionCheck, "MotionCheckScene"},
};

} // namespace

std::string ToJpnName(SceneType type)
{
    // Searches by the `type` member and yields a pointer to the row, or the array's end when none
    // matches.
    const auto* row = std::ranges::find(SceneNames, type, &SceneRow::type);
    if (row == std::end(SceneNames))
        throw Error("The scene type {0} has no scene.", EnumName(type));
    return std::string(row->name);
}

std::optional<SceneType> SceneTypeExtention::TryGetKey(std::string_view sceneName)
{
    // The match is exact and case-sensitive: "ParkScene" gives `Park`, while "Park" gives nullopt.
    const auto* row = std::ranges::find(SceneNames, sceneName, &SceneRow::name);
    return row == std::end(SceneNames) ? std::nullopt : std::optional(row->type);
}

std::optional<SceneType> SceneTypeExtention::TryGetScene()
{
    // Gives nullopt when the active scene's name is not in the table.
    return TryGetKey(Scenes::Active().Name());
}

} // namespace Verant::Pomlet
