#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Verant::Pomlet {

/// Every scene of the game. Links may name one by its number, so the order is fixed.
enum class SceneType {
    Unknown,
    TestLogin,
    Start,
    Empty,
    Title,
    TutorialPot,
    Pot,
    PotVisit,
    PotMainOperation,
    PotLayout,
    Dressup,
    DressupPomlet,
    Shop,
    LootboxAnim,
    LootboxVozovoAnim,
    LuckyBagAnim,
    Quest,
    LoginBonus,
    LoginBonusV2,
    Vip,
    YamiShop,
    Park,
    LuckyBag,
    VoxShopScene,
    LuckyJumbo,
    DeroverShopScene,
    CreatorShopScene,
    TestPomlet,
    TestHom,
    TestAttach,
    TestThumbnailEditor,
    ItemThumbnail,
    PomletColor,
    MotionCheck,
};

/// The engine's name of the scene, whose template is "Scenes/<name>". Throws for `Unknown`.
std::string ToJpnName(SceneType type);

namespace SceneTypeExtention {

/// The type of the scene with this engine name.
std::optional<SceneType> TryGetKey(std::string_view sceneName);
/// The type of the engine's active scene.
std::optional<SceneType> TryGetScene();

} // namespace SceneTypeExtention

} // namespace Verant::Pomlet
