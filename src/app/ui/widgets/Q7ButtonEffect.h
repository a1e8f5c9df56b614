#pragma once

#include "app/Prelude.h"
#include "app/model/notices/NoticeType.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

class Q7Button;

/// Pairs a button on its node with the badge of one kind of notice. `Q7ButtonEffect<T>` adds the kind of menu entry.
class Q7ButtonEffectCore : public Component {
public:
    /// The button on the same node.
    Q7Button& Button() const;
    NoticeType BadgeKey() const { return badgeKey; }
    /// Nothing when there is no badge.
    void SetBadgeActive(bool active);
    bool IsActive() const;

    void Describe(Fields& fields) override;

private:
    NoticeType badgeKey = NoticeType::Unknown;
    Ref<Node> badgeObject;
    mutable Ref<Q7Button> button;
};

/// A menu's entry of kind `T`, registered once for each kind:
/// `REGISTER_COMPONENT_AS(Q7ButtonEffect<Pot::MainMenuType>, "MainMenuButtonEffect");`.
template<typename T>
class Q7ButtonEffect : public Q7ButtonEffectCore {
public:
    T Type() const { return type; }

    void Describe(Fields& fields) override
    {
        Q7ButtonEffectCore::Describe(fields);
        OPTIONAL_FIELDS(type);
    }

private:
    T type{};
};

} // namespace Verant::Pomlet
