#pragma once

#include "app/field/PotObject.h"

#include <array>
#include <string>
#include <vector>

namespace Engine {
class Animator;
class SpriteRenderer;
class Sprite;
} // namespace Engine

namespace Verant::Pomlet {

class IntKeySpriteHolder;
class ISoundHandler;

/// One group of up to six pieces of a heap of droppings, with the sparkle of the larger pieces.
class VereraAnim : public Component {
public:
    /// The group's animator state that throws the pieces out.
    static constexpr std::string_view OutState = "verera_out_start";
    /// How long after the throw the sparkle of a piece starts.
    static constexpr float EffectDelaySeconds = 1.25f;

    /// Shows one piece a renderer, each the denomination of its index, drawn below `orderInLayer`.
    void Setup(const std::vector<int>& currencyList, const std::string& layerName, int orderInLayer);
    /// The sparkle of a denomination on a piece; nothing for one without.
    void ShowEffect(int effectIndex, const Ref<Node>& parent, const std::string& layerName, int orderInLayer,
                    float animationStartNormalizedTime);

    const std::vector<Ref<SpriteRenderer>>& Renderers() const { return verera; }

    void Describe(Fields& fields) override;

private:
    Task<> ShowEffectLater(int effectIndex, Weak<Node> parent, std::string layerName, int orderInLayer,
                           float startTime);

    std::vector<Ref<Sprite>> vereraImgs;
    std::vector<Ref<Node>> effectPrefabs;
    std::vector<Ref<SpriteRenderer>> verera;
};

/// A creature's droppings on an island, the dd that the potty paid. It splits the amount into pieces of fixed
/// denominations, throws them out in small groups, tells when they have landed, gives its pieces to the header when
/// the player picks it up, and can fade away. It can also show one piece of a given value.
///
///     verera->Setup(120, buttPosition, "Pot", order - 1, false, sound, {this, [this] { OnLanded(); }}, nullptr);
class Verera : public PotObject {
public:
    /// The denominations, largest first; a piece is the index of its denomination.
    static constexpr std::array<int, 7> ddCurrency = {1000, 500, 100, 50, 10, 5, 1};
    /// A creature with toilet trouble leaves at least this many pieces, where the amount allows.
    static constexpr std::size_t TroublePieceCount = 100;
    /// A heap never throws more pieces than this, the largest first: another player's client names the amount of its
    /// creature's droppings, and a heap of millions would stop every game in the room.
    static constexpr std::size_t MostPieces = 200;
    static constexpr std::size_t PiecesPerGroup = 6;
    static constexpr int GroupOrderStep = 7;
    static constexpr int GroupIntervalMilliseconds = 100;
    /// Above this much the droppings sound large.
    static constexpr int LargeAmount = 500;

    /// The pieces of an amount, largest first: greedy, and with trouble split down towards 100 pieces; at most
    /// `MostPieces`.
    static std::vector<int> SplitPieces(int amount, bool trouble);

    using PotObject::Setup;

    /// Throws the amount out. Ends once the last group is out; `onAnimationFinished` follows when all have landed.
    Task<> Setup(int vereraNum, const Ref<Node>& buttPos, const std::string& layerName, int orderInLayer, bool trouble,
                 ISoundHandler& soundHandler, Callback<> onAnimationFinished, Ref<VereraAnim> mysteryVereraAnim);
    /// One piece of that value, as a park trick shows it.
    void SetupSingleDd(int dd, const std::string& layerName, int orderInLayer);
    /// The pieces that show, group by group, then the single one.
    std::vector<Ref<SpriteRenderer>> GetVereraSpriteList() const;
    /// Fades and floats away; the object stays.
    void FadeOut(Callback<> onComplete);
    /// Within its touch area, or on any piece that shows: the pieces land around it, some beyond that area.
    bool IsHit(const Engine::Camera& camera, Vec2 screenPoint) const override;

    void Describe(Fields& fields) override;

private:
    bool Landed() const;
    Task<> LandThenTell();
    Task<> SpawnGroups(std::vector<int> pieces, std::string layerName, int orderInLayer, Ref<VereraAnim> source);

    Ref<VereraAnim> vereraAnim;
    Ref<SpriteRenderer> singleDdSpriteRenderer;
    Ref<IntKeySpriteHolder> ddSpriteHolder;
    std::vector<Ref<VereraAnim>> ddObjs;
    std::vector<Ref<Animator>> animators;
    Callback<> onAnimationFinished;
};

} // namespace Verant::Pomlet
