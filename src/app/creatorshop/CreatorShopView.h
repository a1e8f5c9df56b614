#pragma once

#include "app/Prelude.h"
#include "app/creatorshop/CreatorShopVipInfo.h"
#include "engine/core/Math.h"
#include "engine/ui/UiComponent.h"
#include "enum/streetstore_enum.pb.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Graphic;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class CreatorShopColorSettings;
class CreatorShopDetail;
class CreatorShopHandler;
class CreatorShopObjectLayouter;
class CreatorShopViewRenderController;
class Q7Button;
class Q7RawImage;

/// What the creator's balloon says: one text for each situation of the shop, as the creator wrote them.
class CreatorShopViewBalloonModel {
public:
    /// The first text of a situation named twice wins.
    explicit CreatorShopViewBalloonModel(const CreatorShopDetail& detail);

    const std::string& Name() const { return name; }
    ::streetstore_enum::BalloonDisplaySituation Situation() const { return situation; }
    void SetSituation(::streetstore_enum::BalloonDisplaySituation value) { situation = value; }
    /// The situation's own text, else the default one, else nothing.
    std::string TextFor(::streetstore_enum::BalloonDisplaySituation wanted) const;
    std::string Text() const { return TextFor(situation); }

private:
    std::string name;
    ::streetstore_enum::BalloonDisplaySituation situation = ::streetstore_enum::DEFAULT;
    std::map<int, std::string> texts;
};

/// A balloon of the creator's words in the creator's colours: the words, the creator's name where the balloon shows
/// one, and its backgrounds, each keeping its own opacity. The words and the name are the creator's own, shown as
/// written.
class CreatorShopViewBalloonView : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void SetName(const std::string& name);
    void SetText(const std::string& words);
    const std::string& Text() const;
    virtual void SetColor(const CreatorShopColorSettings& colors);

protected:
    Engine::Text& TextView() const { return *text; }

private:
    Ref<Engine::Text> creatorName;
    Ref<Engine::Text> text;
    std::vector<Ref<Engine::Graphic>> bgImages;
};

/// Pops a balloon up: it fades in from nothing and grows from a point.
class CreatorShopViewBalloonAnimationController final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    /// Starts over from nothing; `onComplete` is called once the balloon stands whole.
    void StartAnimation(Callback<> onComplete = {});

private:
    float duration = 0.3f;
};

/// Where the creator's balloon stands: beside the enjoy pack's banner it stands lower, by `lowerOffset`; for a player
/// with the status, whom no banner is offered, at its own place.
class CreatorShopViewBalloonPositionController final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void UpdatePosition(bool isVip);

private:
    std::optional<Vec3> defaultPosition;
    Vec3 lowerOffset{0, -60, 0};
};

/// The creator's balloon over the stage: the text for the shop's situation, popping up whenever it changes.
class CreatorShopViewBalloonController final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Init(const CreatorShopDetail& detail);
    void UpdateSituation(::streetstore_enum::BalloonDisplaySituation situation);
    ::streetstore_enum::BalloonDisplaySituation Situation() const { return model ? model->Situation() : Default; }
    std::string TextFor(::streetstore_enum::BalloonDisplaySituation situation) const;

private:
    static constexpr auto Default = ::streetstore_enum::DEFAULT;

    Ref<CreatorShopViewBalloonView> view;
    Ref<CreatorShopViewBalloonAnimationController> animationController;
    std::optional<CreatorShopViewBalloonModel> model;
};

/// The enjoy pack's banner for a player without the status: a tap opens the gacha shop on its packs, which comes back
/// to the creator's shop when it closes. It goes once the status is gained.
class CreatorShopViewPackRecommendController final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Init(Weak<CreatorShopHandler> handler, bool isVip, const std::string& bannerUrl);
    void UpdateVisible(bool isVip);

private:
    void OnClickRecommend();

    Ref<Node> objectRoot;
    Ref<Q7Button> recommendButton;
    Ref<Q7RawImage> banner;
    Weak<CreatorShopHandler> handler;
};

/// The top of a creator's shop: the creator on the stage, drawn by the stage's object camera, the balloon and the
/// pack's banner, which follow the status as it is gained.
class CreatorShopViewController final : public UiComponent, public ICreatorShopVipStatusUpdateHandler {
public:
    void Describe(Fields& fields) override;
    void Init(CreatorShopHandler& handler, Ref<CreatorShopObjectLayouter> layouter);
    void UpdateSituation(::streetstore_enum::BalloonDisplaySituation situation);
    void OnUpdateVipStatus(const CreatorShopVipInfo& info) override;

    const CreatorShopViewBalloonController& Balloon() const { return *balloonController; }
    const Ref<CreatorShopViewRenderController>& RenderController() const { return renderController; }

private:
    Ref<CreatorShopViewBalloonController> balloonController;
    Ref<CreatorShopViewRenderController> renderController;
    Ref<CreatorShopViewPackRecommendController> packRecommendController;
    Ref<CreatorShopViewBalloonPositionController> balloonPositionController;
};

} // namespace Verant::Pomlet
