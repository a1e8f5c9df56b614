/*
 * Turns an amount into a heap of coin-like pieces, throws them out in groups and tells the caller
 * when they have landed. Verera::Setup splits the amount into indices into `ddCurrency`, shuffles
 * them and hands them to SpawnGroups, which makes one VereraAnim per group with a pause between
 * groups. Each VereraAnim draws its pieces and adds their sparkles after a delay. The groups and
 * their animators are kept in `ddObjs` and `animators`, which landing and hit tests read.
 * SetupSingleDd is the other way in, for one still piece without a throw.
 */
#include "app/care/Verera.h"

#include "app/field/Cell.h"
#include "app/sound/ISoundHandler.h"
#include "app/ui/items/SpriteHolder.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

#include "enum/item_type.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

REGISTER_COMPONENT(VereraAnim);
REGISTER_COMPONENT(Verera);

namespace {

constexpr const char* SmallSound = "se_dd_release_s";
constexpr const char* LargeSound = "se_dd_release_l";
constexpr std::string_view EffectState = "Play";
constexpr float GroupTurnDegrees = 30;
constexpr float FadeSeconds = 0.2f;
constexpr float RiseSeconds = 0.5f;
constexpr float RiseUnits = 3;

} // namespace

// One group

void VereraAnim::Describe(Fields& fields)
{
    FIELDS(vereraImgs, verera);
    OPTIONAL_FIELDS(effectPrefabs);
}

void VereraAnim::Setup(const std::vector<int>& currencyList, const std::string& layerName, int orderInLayer)
{
    // Counts the pieces that have a sparkle. Four of them get the start times 0, 0.25, 0.5 and
    // 0.75, which are then shuffled so that the order does not follow the piece's place in the
    // group.
    const auto withEffect = static_cast<std::size_t>(
        std::ranges::count_if(currencyList, [&](int index) { return index < static_cast<int>(effectPrefabs.size()); }));
    // The sparkles start spread over their loop, so that they do not blink together.
    std::vector<float> startTimes;
    startTimes.reserve(withEffect);
    for (std::size_t index = 0; index < withEffect; ++index)
        startTimes.push_back(static_cast<float>(index) / static_cast<float>(withEffect));
    Random::Shared().Shuffle(startTimes);

    for (std::size_t k = 0; k < verera.size(); ++k) {
        SpriteRenderer& renderer = *verera[k];
        // Slots beyond the list are switched off, so an empty list hides the whole group.
        // SetupSingleDd relies on this.
        if (k >= currencyList.size()) {
            renderer.SetEnabled(false);
            continue;
        }
        const int piece = currencyList[k];
        renderer.SetEnabled(true);
        // An index without a picture keeps the sprite the template gave the renderer.
        if (piece < static_cast<int>(vereraImgs.size()))
            renderer.SetSprite(vereraImgs[piece]);
        renderer.SetSortingLayer(layerName);
        // Each piece lies one step below the one before it, and all lie below the sparkles, which
        // use `orderInLayer` itself. With 100, the pieces get 99, 98, 97 and so on.
        renderer.SetSortingOrder(orderInLayer - 1 - static_cast<int>(k));
        if (piece >= static_cast<int>(effectPrefabs.size()))
            continue;
        float start = Random::Shared().Value();
        if (!startTimes.empty()) {
            start = startTimes.front();
            startTimes.erase(startTimes.begin());
        }
        ShowEffectLater(piece, Ref<Node>(&renderer.GetNode()), layerName, orderInLayer, start).Forget();
    }
}

// The layer name is taken by value because the caller's string may be gone after the wait. The
// parent is held weakly for the same reason: if the piece has been destroyed meanwhile, no sparkle
// is made.
Task<> VereraAnim::ShowEffectLater(int effectIndex, Weak<Node> parent, std::string layerName, int orderInLayer,
                                   float startTime)
{
    co_await Delay(EffectDelaySeconds, Lifetime());
    if (const Ref<Node> target = parent.Lock())
        ShowEffect(effectIndex, target, layerName, orderInLayer, startTime);
}

void VereraAnim::ShowEffect(int effectIndex, const Ref<Node>& parent, const std::string& layerName, int orderInLayer,
                            float animationStartNormalizedTime)
{
    if (effectIndex < 0 || effectIndex >= static_cast<int>(effectPrefabs.size()) || !parent)
        return;
    const Ref<Node> effect = Instantiate(effectPrefabs[effectIndex], parent);
    effect->SetLocalPosition({0, 0, 0});
    Cell::SetOrderInLayerInChildren(*effect, layerName, orderInLayer);
    if (const Ref<Animator> animator = effect->GetInChildren<Animator>())
        animator->Play(EffectState, animationStartNormalizedTime);
}

// The heap

void Verera::Describe(Fields& fields)
{
    PotObject::Describe(fields);
    FIELDS(vereraAnim, singleDdSpriteRenderer, ddSpriteHolder);
}

// Takes as many of each denomination as fit, going through `ddCurrency` from its front, so the
// list must run from large to small. With denominations of 100, 10 and 1, an amount of 230 would
// give the indices 0, 0, 1, 1, 1. A negative amount counts as 0. Once MostPieces is reached the
// rest is dropped, so the pieces can show less than the amount.
std::vector<int> Verera::SplitPieces(int amount, bool trouble)
{
    std::vector<int> pieces;
    int left = std::max(0, amount);
    for (int index = 0; index < static_cast<int>(ddCurrency.size()) && pieces.size() < MostPieces; ++index) {
        const auto count =
            std::min<std::size_t>(static_cast<std::size_t>(left / ddCurrency[index]), MostPieces - pieces.size());
        pieces.insert(pieces.end(), count, index);
        left %= ddCurrency[index];
    }
    if (!trouble)
        return pieces;
    // Toilet trouble: the largest piece breaks into the next smaller ones until there are enough.
    const int smallest = static_cast<int>(ddCurrency.size()) - 1;
    // Sorted indices keep the largest value in front. With 100, 10 and 1 and a target of 15, one
    // 100 becomes ten 10s, then one of those becomes ten 1s, which makes 19 pieces: the last break
    // may overshoot. Stopping at the smallest index also keeps `largest + 1` inside the list.
    while (!pieces.empty() && pieces.size() < TroublePieceCount && pieces.front() != smallest) {
        const int largest = pieces.front();
        pieces.erase(pieces.begin());
        pieces.insert(pieces.end(), static_cast<std::size_t>(ddCurrency[largest] / ddCurrency[largest + 1]),
                      largest + 1);
        std::ranges::stable_sort(pieces);
    }
    return pieces;
}

Task<> Verera::Setup(int vereraNum, const Ref<Node>& buttPos, const std::string& layerName, int orderInLayer,
                     bool trouble, ISoundHandler& soundHandler, Callback<> onFinished,
                     Ref<VereraAnim> mysteryVereraAnim)
{
    PotObject::Setup(::item_type_enum::VERERA, {}, layerName, orderInLayer);
    std::vector<int> pieces = SplitPieces(vereraNum, trouble);
    ddObjs.clear();
    animators.clear();
    onAnimationFinished = std::move(onFinished);
    if (buttPos)
        GetNode().SetWorldPosition(buttPos->WorldPosition());
    // An amount equal to LargeAmount still gets the small sound.
    soundHandler.PlayCharacterSe(vereraNum <= LargeAmount ? SmallSound : LargeSound);
    // Mixes the denominations, which SplitPieces returns in order, across the groups.
    Random::Shared().Shuffle(pieces);
    return SpawnGroups(std::move(pieces), layerName, orderInLayer, mysteryVereraAnim ? mysteryVereraAnim : vereraAnim);
}

// The pieces, the name and the source are parameters by value, since the coroutine goes on using
// them after its pauses.
Task<> Verera::SpawnGroups(std::vector<int> pieces, std::string layerName, int orderInLayer, Ref<VereraAnim> source)
{
    int order = orderInLayer;
    // The last group takes what is left: 25 pieces at 10 to a group would make 10, 10 and 5. No
    // pieces means no groups, and the landing is then told without a throw.
    for (std::size_t start = 0; start < pieces.size(); start += PiecesPerGroup) {
        if (start > 0)
            co_await DelayMilliseconds(GroupIntervalMilliseconds, Lifetime());
        const std::size_t end = std::min(pieces.size(), start + PiecesPerGroup);
        const Ref<VereraAnim> group = Instantiate(source, Ref<Node>(&GetNode()));
        group->GetNode().SetLocalPosition({0, 0, 0});
        group->GetNode().SetLocalRotation(
            RotationFromEuler({0, 0, Random::Shared().Range(-GroupTurnDegrees, GroupTurnDegrees)}));
        group->GetNode().SetLocalScale({1, 1, 1});
        group->Setup(std::vector<int>(pieces.begin() + static_cast<std::ptrdiff_t>(start),
                                      pieces.begin() + static_cast<std::ptrdiff_t>(end)),
                     layerName, order);
        if (const Ref<Animator> animator = group->GetNode().Get<Animator>()) {
            animator->Play(VereraAnim::OutState, 0);
            animators.push_back(animator);
        }
        ddObjs.push_back(group);
        // Later groups are drawn behind earlier ones.
        order -= GroupOrderStep;
    }
    // The task ends here; the landing is told when every group's throw has played out.
    LandThenTell().Forget();
}

// A normalized time of 1 means the state has played through once. A null animator counts as
// landed, so it cannot hold up the callback, and so does an empty list.
bool Verera::Landed() const
{
    return std::ranges::all_of(
        animators, [](const Ref<Animator>& animator) { return !animator || animator->NormalizedTime() >= 1; });
}

Task<> Verera::LandThenTell()
{
    co_await WaitUntil({this, [this] { return Landed(); }}, Lifetime());
    // The callback is emptied before it is called, so it cannot be told twice for one Setup.
    std::exchange(onAnimationFinished, {})();
}

void Verera::SetupSingleDd(int dd, const std::string& layerName, int orderInLayer)
{
    PotObject::Setup(::item_type_enum::VERERA, {}, layerName, orderInLayer);
    // A value without a sprite leaves the single renderer as it was.
    const Ref<Sprite> sprite = ddSpriteHolder->Get(dd);
    if (!sprite)
        return;
    singleDdSpriteRenderer->SetEnabled(true);
    singleDdSpriteRenderer->SetSprite(sprite);
    singleDdSpriteRenderer->SetSortingLayer(layerName);
    singleDdSpriteRenderer->SetSortingOrder(orderInLayer);
    const auto denomination = std::ranges::find(ddCurrency, dd);
    if (denomination == ddCurrency.end())
        return;
    // This group draws no pieces of its own; it is made only to lend its effect prefabs. The
    // sparkle hangs on the single sprite, one order above it, and starts at once from the
    // beginning.
    const Ref<VereraAnim> holder = Instantiate(vereraAnim, Ref<Node>(&GetNode()));
    holder->Setup({}, layerName, orderInLayer);
    holder->ShowEffect(static_cast<int>(denomination - ddCurrency.begin()),
                       Ref<Node>(&singleDdSpriteRenderer->GetNode()), layerName, orderInLayer + 1, 0);
}

// Besides the base's own test, a point inside the drawn bounds of a visible piece counts, so
// scattered pieces can be tapped too.
bool Verera::IsHit(const Engine::Camera& camera, Vec2 screenPoint) const
{
    if (PotObject::IsHit(camera, screenPoint))
        return true;
    return std::ranges::any_of(GetVereraSpriteList(), [&](const Ref<SpriteRenderer>& piece) {
        const std::optional<Rect> drawn = piece->WorldBounds();
        if (!drawn)
            return false;
        const float z = piece->GetNode().WorldPosition().z;
        const Vec3 first = camera.WorldToScreen({drawn->x, drawn->y, z});
        const Vec3 second = camera.WorldToScreen({drawn->x + drawn->width, drawn->y + drawn->height, z});
        // The projected corners are sorted because the camera may swap which one is lower or
        // further left.
        return Rect::FromCorners(glm::min(Vec2(first), Vec2(second)), glm::max(Vec2(first), Vec2(second)))
            .Contains(screenPoint);
    });
}

std::vector<Ref<SpriteRenderer>> Verera::GetVereraSpriteList() const
{
    std::vector<Ref<SpriteRenderer>> sprites;
    for (const Ref<VereraAnim>& group : ddObjs) {
        if (!group)
            continue;
        for (const Ref<SpriteRenderer>& renderer : group->Renderers())
            if (renderer && renderer->IsEnabled())
                sprites.push_back(renderer);
    }
    if (singleDdSpriteRenderer->IsEnabled())
        sprites.push_back(singleDdSpriteRenderer);
    return sprites;
}

// Earlier tweens on the node are killed first so that they do not compete with the rise. The
// sprites are invisible after 0.2 seconds, but `onComplete` waits for the 0.5 second rise: from a
// local y of 1, the heap ends at 4.
void Verera::FadeOut(Callback<> onComplete)
{
    Tweens::Kill(Ref<Node>(&GetNode()));
    for (const Ref<SpriteRenderer>& renderer : GetNode().GetAllInChildren<SpriteRenderer>())
        Tweens::Fade(renderer, 0.0f, FadeSeconds);
    Tweens::MoveLocalY(Ref<Node>(&GetNode()), GetNode().LocalPosition().y + RiseUnits, RiseSeconds, Ease::OutSine)
        .OnComplete(this, [complete = std::move(onComplete)] { complete(); });
}

} // namespace Verant::Pomlet
