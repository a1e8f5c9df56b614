#pragma once

#include "app/Prelude.h"
#include "app/core/TutorialStep.h"
#include "app/rigs/AvatarDef.h"
#include "app/rigs/pomlet/PomletTypes.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Verant::Pomlet::Tutorial {

/// Every message that the first-run tutorial shows in its balloon, by the order the lessons show them.
enum class TutorialMessageType : std::int32_t {
    SelectPomlet,
    AfterSelectPomlet1,
    AfterSelectPomlet2,
    Regist1,
    Regist2,
    Delivery,
    Hom1,
    Hom2,
    Connect,
    Biorecord,
    Hungry1,
    Hungry2,
    Smell,
    Food1,
    Food2,
    Food3,
    Shower,
    Potty,
    Verera1,
    Verera2,
    Verera3,
    CompleteCare,
    Tree1,
    Tree2,
    Tree3,
    Tree4,
    Veriduz,
    PickFood1,
    PickFood2,
    Color,
    Visit,
    VisitTree,
    AfterVisitTree,
    AfterVisit,
    Harvest1,
    Harvest2,
    Harvest3,
    Harvest4,
    Recipe,
    Shop1,
    Shop2,
    Gacha1,
    Gacha2,
    Gacha3,
    AfterShop,
    ShopMenuGuide,
    CoordMenuGuide,
    PomletMenuGuide,
    MoveMenuGuide,
    BbsMenuGuide,
    HelpGuide,
};

/// How far a stage of the progress screen has come.
enum class ProgressTrackerStatus : std::int32_t { Waiting, Doing, Finished };
/// Where a stage stands on the progress screen's line.
enum class ProgressTrackerPlace : std::int32_t { Start, Middle, End };

/// Where and how the species screen shows the creature under consideration.
struct PomletPlacement {
    Vec3 position{};
    AvatarDef::Direction direction = AvatarDef::Direction::RIGHT_DOWN;
    /// The first creature shown plays the first of these; each later one a random one.
    std::vector<PomletAnimationType> animations;
};

/// One species that the server offers as the starter.
class SelectablePomletInfo {
public:
    SelectablePomletInfo(std::string pomletId, std::string imageUrl)
        : id(std::move(pomletId)), image(std::move(imageUrl))
    {}
    const std::string& pomletId() const { return id; }
    const std::string& imageUrl() const { return image; }

private:
    std::string id;
    std::string image;
};

/// One cell of the species list; `selected` marks the species shown now.
struct TutorialSelectPomletLayoutData {
    SelectablePomletInfo pomletInfo;
    bool selected = false;
};

/// The tutorial's fixed values: the source of its texts, its colours and canvas orders, where it puts the avatar and
/// the creature, and its messages.
struct Define {
    /// The source under which every tutorial message is looked up for translation.
    static constexpr std::string_view FileName = "TutorialDefines";
    /// The only food that the feeding lesson offers.
    static constexpr std::string_view TutorialFoodId = "8000-1-001-FO";

    static constexpr Engine::Color NormalMenuColor = Engine::Color::FromBytes(200, 166, 94);
    static constexpr Engine::Color SelectedMenuColor = Engine::Color::FromBytes(255, 151, 59);
    static constexpr Engine::Color DisableMenuColor = Engine::Color::FromBytes(213, 213, 213);
    static constexpr Engine::Color GrayBgColor = Engine::Color::FromBytes(126, 126, 126);
    static constexpr Engine::Color GrayButtonColor = Engine::Color::FromBytes(107, 107, 107);
    static constexpr Engine::Color PorgressFinishColor = Engine::Color::FromBytes(193, 156, 84);
    static constexpr Engine::Color PorgressWaitingColor = Engine::Color::FromBytes(239, 226, 199);

    /// A gauge or menu canvas of the bio record, and the same one while a lesson highlights it.
    static constexpr int NORMAL_CANVAS_ORDER = 20;
    static constexpr int HIGHLIGHT_CANVAS_ORDER = NORMAL_CANVAS_ORDER + 1;

    /// The camera's size when it looks at the avatar or the creature, and at the tree.
    static constexpr float CreatureCameraSize = 19.0f;
    static constexpr float TreeCameraSize = 13.8f;
    /// How far above the food list the lesson's arrow stands.
    static constexpr Vec2 ArrowOffsetY{0, 48};

    /// Where the preview avatar stands, and the preview creature beside it.
    static constexpr Vec3 RegistHomPosition{-4, -4, 0};
    static constexpr Vec3 RegistPomletPosition{1, 1, -1};
    /// The island cells of the avatar and the creature once the lessons begin.
    static constexpr Vec2Int GuideHomPosition{35, 45};
    static constexpr Vec2Int GuidePomletPosition{33, 29};

    /// Where the species screen shows its creature.
    static const PomletPlacement& PomletPlacementInfo();
    /// The Japanese source text of a message; the balloon translates it when it shows it.
    static const std::string& Message(TutorialMessageType type);
    /// The texts of several messages, in the order given.
    static std::vector<std::string> Messages(std::initializer_list<TutorialMessageType> types);
    /// A message in the player's language, for a balloon that another feature opens with texts it has translated.
    static std::string Translated(TutorialMessageType type);
};

} // namespace Verant::Pomlet::Tutorial
