/*
 * Gives the objects of a park scene their variety and their localized texts. The picture loader,
 * the animation shifter and the flipper each draw from the shared random source when they are
 * enabled, so enabling an object again draws anew. Pictures come through one asset handler held
 * for the whole program, which SetLoader has to supply before a loader is enabled. The board's
 * warning instead waits for Setup, then asks the player in a popup before it opens the thread.
 */
#include "app/park/virtual/ParkSceneDecorations.h"

#include "app/assets/AssetHandler.h"
#include "app/assets/SpriteWaiter.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/park/ParkBbs.h"
#include "app/park/ParkInterfaces.h"
#include "app/ui/popup/PopupLayer.h"
#include "engine/animation/Animator.h"
#include "engine/core/Format.h"
#include "engine/core/Global.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <numbers>

namespace Verant::Pomlet::Park {
namespace {

/// The one image loader that every picture of the park's scenes shares.
struct SharedImageLoader {
    // Weak, so that the pictures do not keep the assets alive. Once the handler is gone the lock
    // fails and LoadImage ends quietly.
    Weak<AssetHandler> assets;
};

} // namespace

REGISTER_COMPONENT(RandomImageLoader);
REGISTER_COMPONENT(AnimationShifter);
REGISTER_COMPONENT(RandomDirectionFlipper);
REGISTER_COMPONENT(ParkBbsAttention);

std::string ParkObjectTextLocalizer::Get(std::string_view key)
{
    // The tables hold the scenes' texts by their Japanese; one without a row shows as written, no fault of theirs.
    return LocalizeManager::Instance().FindEntry(key).value_or(std::string(key));
}

void RandomImageLoader::SetLoader(Weak<AssetHandler> assets)
{
    Global<SharedImageLoader>().assets = std::move(assets);
}

void RandomImageLoader::Describe(Fields& fields)
{
    FIELDS(targetRenderer);
    OPTIONAL_FIELDS(assetIds, assetDirectory, isAutoLoad);
}

void RandomImageLoader::OnEnable()
{
    if (isAutoLoad)
        LoadRandomImage().Forget();
}

Task<> RandomImageLoader::LoadRandomImage()
{
    // An empty list has nothing to pick from: nothing loads, and nothing is reported.
    if (assetIds.empty())
        co_return;
    // The upper end is the count itself and is not meant to be drawn: three ids give 0, 1 or 2.
    co_await LoadImage(Random::Shared().Range(0, AssetLength()));
}

Task<> RandomImageLoader::LoadImage(int picked)
{
    // Noted before any check, so Index() tells the last number asked for, even where no picture
    // came of it.
    index = picked;
    const Ref<AssetHandler> assets = Global<SharedImageLoader>().assets.Lock();
    if (!assets)
        co_return;
    if (picked < 0 || picked >= AssetLength()) {
        Log::Warning("park: no picture {0} among the {1} of {2}", picked, AssetLength(), GetNode().Name());
        co_return;
    }
    // The path is lower-cased while the asset's name keeps its case: in the default directory, an
    // id "Cat01" is sought at "system/common/cat01" under the name "Cat01".
    const std::string& id = assetIds[static_cast<std::size_t>(picked)];
    const Ref<Sprite> sprite =
        co_await assets->Sprite().LoadAsync(Format("{0}/{1}", assetDirectory, ToLower(id)), id).FirstAsync(Lifetime());
    if (!sprite) {
        Log::Warning("park: the picture {0} of {1} could not be had", id, GetNode().Name());
        co_return;
    }
    if (targetRenderer)
        targetRenderer->SetSprite(sprite);
}

float AnimationShifter::TargetAnimationInfo::GetShiftRate()
{
    // The inner max keeps the upper bound from falling below the lower one, for which std::clamp
    // is undefined. The trimmed range is written back to the field.
    shiftTimeRange = std::clamp(shiftTimeRange, 0.0f, std::max(duration, 0.0f));
    // An animation without length always starts from its beginning.
    if (duration <= 0)
        return 0;
    // With a duration of 2 and a range of 0.5 the share lies between 0 and 0.25; a range of 3 was
    // cut to 2 above and gives 0 to 1.
    return Random::Shared().Range(0.0f, shiftTimeRange / duration);
}

void AnimationShifter::TargetAnimationInfo::Describe(Fields& fields)
{
    FIELDS(target);
    OPTIONAL_FIELDS(duration, shiftTimeRange);
}

void AnimationShifter::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(targetInfos, isAutoPlay);
}

void AnimationShifter::OnEnable()
{
    if (isAutoPlay)
        PlayWithShift();
}

void AnimationShifter::PlayWithShift()
{
    for (TargetAnimationInfo& info : targetInfos) {
        if (!info.target)
            continue;
        // Plays the state the animator is already in, from another point, so the data need not
        // name an animation.
        const int state = info.target->CurrentState().nameHash;
        info.target->Play(state, info.GetShiftRate());
    }
}

void RandomDirectionFlipper::OnEnable()
{
    // Draws 0 or 1, so about half the copies are turned.
    const bool turned = Random::Shared().Range(0, DirectionRange) != 0;
    // Sets the whole rotation rather than adding to it, so repeated enabling does not build up
    // turns; any tilt about x or z is reset too.
    GetNode().SetLocalEuler({0, turned ? 180.0f : 0.0f, 0});
}

void ParkBbsAttention::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(bbsName);
}

void ParkBbsAttention::Setup(IGetParkHandlers& roomHandlers, ParkBbs& bbs)
{
    // The handlers are kept as a plain pointer and must outlive this component's use of them; the
    // board is held weakly. Until Setup has run, opening the popup does nothing.
    handlers = &roomHandlers;
    parkBbs = Weak<ParkBbs>(bbs);
}

std::string ParkBbsAttention::AttentionText(const std::string& boardName)
{
    // The name is filled in after the lookup, so one translated row serves every board.
    return Format(
        LocalizeManager::Instance().Get("{0}に関する\nネタバレOKの掲示板です。\n情報交換などにぜひご利用ください。\n"
                                        "※イベント終了後に掲示板は撤去されます",
                                        "TreasureHuntData"),
        boardName);
}

void ParkBbsAttention::OpenAttentionPopup()
{
    OpenAttentionPopupAsync().Forget();
}

Task<> ParkBbsAttention::OpenAttentionPopupAsync()
{
    if (!handlers)
        co_return;
    const Ref<PopupLayer> popup = co_await handlers->GetLayerHandler().AddPopupLayer(LayerType::System);
    const LocalizeManager& texts = LocalizeManager::Instance();
    popup->SetupNotify(texts.Get("ネタバレあり掲示板", "ParkScene"), AttentionText(BbsName()),
                       texts.Get("掲示板をのぞく", "ParkScene"),
                       {this, [this](bool look) {
                            // The board may have gone while the popup stood open, so it is locked
                            // when the answer comes. The thread opens on a true answer with the
                            // board still there.
                            if (const Ref<ParkBbs> bbs = parkBbs.Lock(); look && bbs)
                                bbs->OpenThread();
                        }});
}

} // namespace Verant::Pomlet::Park
