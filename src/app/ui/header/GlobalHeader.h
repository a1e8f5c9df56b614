#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/ui/header/HeaderTabType.h"
#include "app/ui/header/TrailEffector.h"
#include "engine/core/Subscription.h"
#include "engine/reactive/Subject.h"

#include <vector>

namespace master {
class HpSetting;
}

namespace Verant::Pomlet {

class ExpHeaderTab;
class IUserAccountModel;
class IUserNoticeModel;
class IUserWalletModel;
class ISoundHandler;
class StaminaHeaderTab;
class VereraHeaderTab;
class ZevozuzHeaderTab;

/// The status header at the top: level, Diz Power, GP and dd. A screen shows it, or leaves it hidden; hidden, it peeps
/// out for a few seconds whenever a value changes, lets the tab count, and slides away again.
///
/// A scene takes it from the layer handler, which sets it up the first time:
///     const Ref<GlobalHeader> header = co_await LayerHandler().GetGlobalHeaderAsync();
///     header->ShowHeader(true, true);                       // or leave it hidden, to peep
///     header->ShowTab(GlobalHeader::SHOWTYPE::All);
///     header->SetTrailTarget(MakeTrailTarget(this));        // the scene is an ITrailTargetHolder
///     header->UpdateVerEraButtonAction({this, [this](HeaderTabType) { OpenExchange(); }});
/// While an island action runs, `Pause` holds the changes back and `Resume` lets them fly in.
class GlobalHeader : public AbstractSubLayer {
public:
    /// Which tabs show, as a mask.
    enum class SHOWTYPE {
        Exp = 1,
        Stamina = 2,
        Veriduz = 4,
        Verera = 16,
        StaminaAndZevozuz = 6,
        ZevozuzAndVerera = 20,
        All = 23,
    };

    /// What a screen that borrows the header keeps, to put it back when it closes.
    struct GlobalHeaderState {
        SHOWTYPE ShowType = SHOWTYPE::All;
        bool IsShow = false;
        bool EnableTrail = true;
        bool UseEffector = false;
        bool EnableBuyZevozuz = true;
        bool EnableConvertVerEra = true;
        bool EnableRecoveryStamina = true;
    };

    static constexpr float HeaderPeepingDuration = 0.3f;

    /// Called once by the layer handler when it makes the header. The models must outlive it.
    void Setup(const IUserAccountModel& account, const IUserWalletModel& wallet, const IUserNoticeModel& notices,
               ISoundHandler* sound, const ::master::HpSetting& hpSetting);

    /// Slides the header in and keeps it, or lets it go. It is the header's one state of being shown: showing it also
    /// brings back a header that was put away whole, as under the profile card.
    void ShowHeader(bool show, bool animated);
    /// As a screen, it is shown and hidden as the header, by sliding: it has no transition of its own.
    void Show(bool active) override { ShowHeader(active, true); }
    void Show(bool active, LayerTransitionType) override { ShowHeader(active, true); }
    /// Slides a hidden header in for at least `seconds`, and runs `onOpen` at once in any case.
    void PeepHeader(float seconds, Callback<> onOpen = {});
    bool IsShowHeader() const { return isShow; }
    bool IsPeepHeader() const { return isShow || isPeep; }
    /// Whether it stands in one of its places, shown, hidden or raised, rather than on its way between them.
    bool IsAtRest() const;
    float PeepEndTime() const { return peepEndTime; }
    SHOWTYPE GetShowType() const { return showType; }
    void ShowTab(SHOWTYPE mask);
    void ShowTab(int mask) { ShowTab(static_cast<SHOWTYPE>(mask)); }
    /// Shows the GP and verera tabs as figures only, without the buttons that lead to buying or converting.
    void ShowCurrenciesOnly();

    GlobalHeaderState GetState() const;
    void RecoveryState(const GlobalHeaderState& state);

    /// Holds back value changes: the tabs keep what they show and remember the newest value.
    void Pause();
    void Pause(HeaderTabType type);
    void PauseExcept(HeaderTabType type);
    void Resume();
    void Resume(HeaderTabType type);
    /// Whether that tab holds its changes back now.
    bool IsPaused(HeaderTabType type) const;
    /// Releases a held dd change so that it flies in from these dropped sprites.
    void GetVerera(const std::vector<Ref<SpriteRenderer>>& sprites);

    void SetUseEffector(bool use);
    void EnableTrail(bool enable);
    /// Where flights start; the Diz Power tab keeps its own.
    void SetTrailTarget(const TrailTarget& holder);
    void SetTutorialMode(bool on);

    /// The screen that owns the header decides what a tap on each tab does.
    void UpdateExpButtonAction(Callback<void(HeaderTabType)> action);
    void UpdateStaminaButtonAction(Callback<void(HeaderTabType)> action);
    void UpdateZevozuzButtonAction(Callback<void(HeaderTabType)> action);
    void UpdateVerEraButtonAction(Callback<void(HeaderTabType)> action);

    void UpdateZevozuzSale(bool show);
    void UpdateStepupSale(bool show);
    void UpdateHomName(const std::string& name);
    void UpdateSeconds();

    void MoveHeaderToInSide();
    /// Slides away and closes the header when it is out.
    void MoveHeaderToOutSide();
    /// Raises the header a little above its shown place, as the shops want it.
    void SetCurrencyTabPositionUp();
    /// Forgets that it is shown without moving, so that later changes peep again.
    void DisableShowFlag() { isShow = false; }
    void ShowInvisibleTab();

    ExpHeaderTab& ExpTab() const { return *expTab; }
    StaminaHeaderTab& StaminaTab() const { return *staminaTab; }
    ZevozuzHeaderTab& ZevozuzTab() const { return *zevozuzTab; }
    VereraHeaderTab& VereraTab() const { return *vereraTab; }
    const Observable<bool>& OnPlayPeeping() const { return headerPeepingSubject; }

    Callback<> OnOpenAnimationStart;
    Callback<> OnCloseAnimationStart;

    void Describe(Fields& fields) override;

protected:
    bool IgnoreBack() const override { return true; }
    void OnDestroy() override;

private:
    void Update() override;
    void PlayPeepAnimation(bool open);
    void SetButtonsInteractable(bool interactable);
    void JumpTo(Vec2 position);
    /// A header that comes into sight tells the same sums as every other: whatever another holds back, waiting for
    /// a pick-up or a flight to end, it shows now.
    void ReleaseOtherHeaders();

    Ref<ZevozuzHeaderTab> zevozuzTab;
    Ref<VereraHeaderTab> vereraTab;
    Ref<StaminaHeaderTab> staminaTab;
    Ref<ExpHeaderTab> expTab;
    Ref<Node> invisibleTab;
    Ref<RectTransform> parent;
    Ref<Text> homName;
    const IUserNoticeModel* userNotice = nullptr;
    bool isShow = false;
    bool isPeep = false;
    float peepEndTime = 0;
    SHOWTYPE showType = SHOWTYPE::All;
    bool enableTrail = true;
    bool useEffector = false;
    Vec2 positionOff{0, 300};
    Vec2 positionOn{0, 0};
    Vec2 positionOffset{0, 300};
    /// Where a header of the currencies alone stands: where the whole header does, since the currencies' row is already
    /// its top row; a lift would push the pills off the screen.
    Vec2 positionUp{0, 0};
    SubscriptionGroup disposables;
    Subject<bool> headerPeepingSubject;
};

} // namespace Verant::Pomlet
