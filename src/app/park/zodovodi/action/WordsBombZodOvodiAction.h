#pragma once

#include "app/park/zodovodi/ZodOvodiAction.h"
#include "app/park/zodovodi/ZodOvodiActionHooks.h"
#include "engine/core/Color.h"
#include "engine/core/Subscription.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/Template.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {
class ILayerHandler;
}

namespace Verant::Pomlet::Park {

class ParkHeaderLayerBase;

/// The caster plants a secret word as a bomb on other players. A target who says the word in chat, whatever its
/// case, sets it off on themselves: a flash and a bomb on avatar and creature. A target or the caster leaving, or the
/// trick ending otherwise, defuses it with a toast.
class WordsBombZodOvodiAction : public ZodOvodiAction, public IZodOvodiWordTrigger, public IZodOvodiInputSource {
public:
    ZodOvodiActionType Type() const override { return ZodOvodiActionType::WordsBomb; }
    bool BlinkHom() const override { return true; }
    bool UniqueInSelf() const override { return true; }

    int MaxWordCount() const { return maxWordCount; }
    ZodOvodiInputSettings InputSettings() const override { return {.maxWordCount = maxWordCount}; }

    /// A chat text of `speaker`: true when it set this bomb off.
    bool CheckWord(const Ref<ParkPlayer>& speaker, const std::string& text) override;
    /// Whether two words match as the bomb hears them: the whole text, its letters of any script in either case.
    static bool IsSameWord(std::string_view keyword, std::string_view text);

    void Copy(const ZodOvodiAction& source) override;
    Task<bool> Setup(Ref<const ZodOvodiActionRoom> room) override;
    void Describe(Fields& fields) override;

protected:
    Task<> ActivateInternal(CancellationToken token) override;
    void OnCancel() override;
    void OnDispose() override;

    /// The bomb on the speaker's avatar: its flash and its effect.
    virtual void PlayHomEffect(ParkPlayer& speaker) const;

private:
    bool IsInvolved(const std::string& mycode) const;
    void PlayPomletEffect(ParkPlayer& speaker) const;
    void Flash(PotObject& figure) const;
    Ref<ParkHeaderLayerBase> FindHeader() const;

protected:
    std::string homBombEffectName;
    std::string pomletBombEffectName;
    int maxWordCount = 10;
    Color explosionColor = Color::FromRgb(0xFF8A5C);
    float explosionColorDuration = 0.15f;
    float explosionColorFadeOutDuration = 0.6f;
    bool useUniquePrefabOnMassField = false;
    Ref<Template> homBombEffectPrefab;

private:
    std::string keyword;
    std::vector<std::string> targetMycodes;
    bool finish = false;
    ILayerHandler* layerHandler = nullptr;
    Weak<ParkHeaderLayerBase> headerLayer;
    Ref<Template> pomletBombEffectPrefab;
    Observable<Unit> sceneLoadObservable;
    Observable<Unit> sceneUnloadObservable;
    Ref<const ZodOvodiActionRoom> room;
    Subscription disposable;
};

/// The words bomb of the mass field: it goes off on the speaker's slot, and on the creature as anywhere.
class WordsBombZodOvodiActionForMass final : public WordsBombZodOvodiAction {
public:
    Task<bool> Setup(Ref<const ZodOvodiActionRoom> room) override;

protected:
    void PlayHomEffect(ParkPlayer& speaker) const override;
};

} // namespace Verant::Pomlet::Park
