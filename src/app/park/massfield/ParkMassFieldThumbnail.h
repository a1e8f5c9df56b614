#pragma once

#include "app/Prelude.h"
#include "app/field/PotObject.h"
#include "app/park/massfield/ParkMassFieldHomImage.h"
#include "engine/animation/Tween.h"
#include "engine/async/Cancellation.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>

namespace Engine {
class Sprite;
class Template;
} // namespace Engine

namespace Verant::Pomlet {
class ISoundHandler;
class RawImageLoader;
class RectHolder;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

class ParkMassFieldHomDoll;
class ParkMessageBalloon;
class ParkMessageWritingBalloon;

/// What a slot of the mass field is for. `None` asks for whichever kind the slot index names.
enum class MassFieldThumbnailTypeEnum { User = 0, Npc = 1, Self = 2, None = 3 };

/// The selectable object of a slot: the tricks take a pick of it for a pick of the Diz it shows.
class MassFieldSelectingObject final : public PotObject {
public:
    /// A pick of it is a tap on the slot's hit area, which is the slot's and not below it.
    void SetHitArea(const Ref<RectHolder>& slotArea);
};

/// One slot of the mass field's panels: the picture of a user's Diz with its balloons and its hit area. It pops the
/// picture in and out as users come and go, and gives the tricks their place on it.
class ParkMassFieldThumbnail final : public Component {
public:
    static constexpr std::string_view SortLayerName = "PotUI";
    static constexpr Vec2 JumpInScale1{0.2f, 2.0f};
    static constexpr Vec2 JumpInScale2{1.0f, 1.3f};
    static constexpr Vec2 JumpInScale3{1.0f, 1.0f};
    static constexpr float JumpInDuration2 = 0.26666668f;
    static constexpr float JumpInDuration3 = 0.4f;
    static constexpr Vec3 JumpOutScale1{1.0f, 1.3f, 1.0f};
    static constexpr Vec3 JumpOutScale2{0.9f, 2.0f, 1.0f};
    static constexpr Vec3 JumpOutScale3{0.0f, 2.0f, 1.0f};
    static constexpr float JumpOutDuration1 = 0.16666667f;
    static constexpr float JumpOutDuration2 = 0.43333334f;
    static constexpr float JumpOutDuration3 = 0.1f;
    static constexpr float BlinkInDurationSec = 0.25f;
    static constexpr float BlinkDurationSec = 0;
    static constexpr float BlinkOutDurationSec = 0.25f;

    /// Where a trick's effect sorts on the slot; empty without a sorting group.
    struct SortInfo {
        std::string SortingLayerName;
        int OrderInLayer = 0;
    };

    void Describe(Fields& fields) override;

    void Setup(ISoundHandler* soundHandler, Ref<Template> skillEffPrefab, Weak<RawImageLoader> images);
    /// Records the user first, then downloads the picture; none when the slot has no picture or the download failed.
    Task<Ref<Sprite>> SetHom(std::string url, std::string myCode, bool show,
                             ParkMassFieldHomImage::Kept kept = ParkMassFieldHomImage::Kept::Trusted);
    void SetHomSpriteDirectly(Ref<Sprite> sprite);
    void FlipHomSprite(bool flip);
    void Show(bool show);
    /// Pops the picture in after `delayFrame` frames; a newer jump or a jump-out meanwhile drops it silently.
    void JumpIn(Callback<> playSe, Callback<> onFinish, int delayFrame);
    /// Pops the picture out and frees the slot, when the slot still shows `mycode`; nothing otherwise.
    void JumpOut(Callback<> onFinish, bool isInstant, const std::string& mycode);
    /// Ends the jump that runs, with its completion, and drops a pending one.
    void CompleteCurrentJumping();

    bool Ready() const { return ExistsHomSprite(); }
    bool ExistsHomSprite() const;
    /// A picture, or a doll standing in for the user.
    bool ReadyForProfile() const;
    bool IsStone() const;

    void PlayHomSkillEff();
    void HideZodOvodiObjects();
    Node* ZodOvodiParent() const;
    SortInfo GetZodOvodiSortInfo() const;
    /// Where an arrow aims: the slot as it is shown, also while a sliding slot is out of view.
    Vec3 GetCupidArrowTargetPos() const;
    void StartOverlapColorFade(Color color, float fadeIn, float duration, float fadeOut, Callback<> onFinish);
    /// The Diz flashes white twice within a second.
    void BlinkHom(Callback<> onFinish);
    void StartStoneEffect(float fadeInDuration);
    Task<> EndStoneEffect(float fadeOutDuration);
    Ref<ParkMassFieldHomDoll> TryGetHomDoll(int dollId) const;
    void SetupDoll(const std::string& mycode) { myCode = mycode; }

    const std::string& MyCode() const { return myCode; }
    void SetMyCode(std::string value) { myCode = std::move(value); }
    MassFieldThumbnailTypeEnum ThumbnailType() const { return thumbnailType; }
    const Ref<RectHolder>& GetRectHolder() const { return rectHolder; }
    const Ref<MassFieldSelectingObject>& GetPotObject() const { return potObject; }
    const Ref<ParkMassFieldHomImage>& HomImage() const { return homImage; }
    float DisplayPosLocalX() const { return displayPosLocalX; }
    void SetDisplayPosLocalX(float value) { displayPosLocalX = value; }
    const Ref<ParkMessageBalloon>& MessageBalloon() const { return messageBalloon; }
    const Ref<ParkMessageWritingBalloon>& WritingBalloon() const { return writingBalloon; }

private:
    Task<> RunJumpIn(Callback<> playSe, Callback<> onFinish, int delayFrame, CancellationToken token);
    Node& Picture() const;

    Ref<ParkMassFieldHomImage> homImage;
    Ref<ParkMessageBalloon> messageBalloon;
    Ref<ParkMessageWritingBalloon> writingBalloon;
    Ref<RectHolder> rectHolder;
    Ref<MassFieldSelectingObject> potObject;
    MassFieldThumbnailTypeEnum thumbnailType = MassFieldThumbnailTypeEnum::User;

    std::optional<Tween> tween;
    std::optional<CancellationSource> cancellationTokenSource;
    Ref<Template> skillEffPrefab;
    std::string myCode;
    /// How many pictures were put in the slot: a jump out frees it only of the one it had when it began.
    int pictures = 0;
    float displayPosLocalX = 0;
};

} // namespace Verant::Pomlet::Park
