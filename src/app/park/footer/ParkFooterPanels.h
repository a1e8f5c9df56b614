#pragma once

#include "app/park/footer/ParkFooterSidePanel.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Engine {
class Graphic;
class Image;
} // namespace Engine
namespace master {
class MstZodovodiSpell;
}
namespace system_ {
class MessageTemplate;
}

namespace Verant::Pomlet {
class IntKeySpriteHolder;
}

namespace Verant::Pomlet::Park {

using SpellPtr = Ref<const ::master::MstZodovodiSpell>;

// The trick panel

/// A spell of the trick panel, by its id, labelled with its command.
class ParkFooterZodOvodiPanelItemData final : public ParkFooterSidePanelItemData {
public:
    explicit ParkFooterZodOvodiPanelItemData(SpellPtr spell) : OriginalData(std::move(spell)) {}
    ParkFooterSidePanelKey Key() const override;
    std::string Text() const override;

    const SpellPtr OriginalData;
};

/// A spell's button, which lights up while its trick is being cast.
class ParkFooterZodOvodiPanelItem final : public ParkFooterSidePanelItem {
public:
    void Describe(Fields& fields) override;
    void Setup(ParkFooterSidePanelItemDataPtr data, TapCallback onTap) override;
    void SetHighlightEnabled(bool enabled);
    bool IsHighlighted() const;

private:
    Ref<Graphic> highlightImage;
};

/// The spells that a footer shows: those given, in their order, but for the commands that its room leaves out.
/// Each is a copy, so that a later change of the master data does not reach the footer.
class FooterSpellModel {
public:
    void Update(std::vector<SpellPtr> given) { spells = std::move(given); }
    void SetNotDisplaySpellText(std::set<std::string> texts) { notDisplaySpellTexts = std::move(texts); }
    const std::set<std::string>& NotDisplaySpellTexts() const { return notDisplaySpellTexts; }
    const std::vector<SpellPtr>& CreateSpells();

private:
    std::set<std::string> notDisplaySpellTexts;
    std::vector<SpellPtr> spells;
    std::vector<SpellPtr> displaySpells;
};

/// The street footer's trick panel.
class ParkFooterZodOvodiPanel final : public ParkFooterSidePanel {
public:
    /// Spells from this view order on stand in a second group, after a separator.
    static constexpr int SecondGroupViewOrder = 1000;

    /// The list position of the first spell of the second group; none when there is no such spell.
    static std::optional<int> SeparatorPosition(const std::vector<SpellPtr>& spells);
};

/// The club footer's trick panel, which a flick to the right opens.
class ParkFooterVoxZodOvodiPanel final : public ParkFooterVoxSidePanel {
protected:
    bool IsOpenFlick(Vec2 flickVector) const override { return flickVector.x > 0; }
};

/// The mass field's trick panel.
class ParkFooterMassFieldZodOvodiPanel final : public ParkFooterMassFieldSubPanel {};

// The phrase panel

/// A ready-made phrase of the chat master.
class ParkFooterTemplateMessagePanelItemData final : public ParkFooterSidePanelItemData {
public:
    explicit ParkFooterTemplateMessagePanelItemData(Ref<const ::system_::MessageTemplate> phrase)
        : OriginalData(std::move(phrase))
    {}
    ParkFooterSidePanelKey Key() const override;
    std::string Text() const override;

    const Ref<const ::system_::MessageTemplate> OriginalData;
};

/// What a footer asks of its phrase panel, whichever way the panel opens: the phrases, and the chat button.
class IParkFooterTemplateMessagePanel {
public:
    virtual ~IParkFooterTemplateMessagePanel() = default;
    /// With `hideKey` the chat button is off and shows its "disable" mark; phrases can still be sent.
    virtual void Setup(Trellis::SafeAreaSize safeArea, ParkFooterSidePanelItem::TapCallback onTap,
                       Callback<> onChatButtonTap, bool hideKey) = 0;
    virtual ParkFooterSidePanelBase& Panel() = 0;
    const ParkFooterSidePanelBase& Panel() const { return const_cast<IParkFooterTemplateMessagePanel*>(this)->Panel(); }
};

/// A phrase panel over one of the panel variants. The mass field's has no chat button: its main bar carries one.
template<typename Variant>
class ParkFooterPhrasePanel : public Variant, public IParkFooterTemplateMessagePanel {
public:
    void Describe(Fields& fields) override;
    void Setup(Trellis::SafeAreaSize safeArea, ParkFooterSidePanelItem::TapCallback onTap, Callback<> onChatButtonTap,
               bool hideKey) override;
    ParkFooterSidePanelBase& Panel() override { return *this; }

private:
    using Variant::Setup;

    Ref<Q7Button> chatButton;
};

/// The street footer's phrase panel.
class ParkFooterTemplateMessagePanel final : public ParkFooterPhrasePanel<ParkFooterSidePanel> {};

/// The club footer's phrase panel, which a flick to the left opens.
class ParkFooterVoxTemplateMessagePanel final : public ParkFooterPhrasePanel<ParkFooterVoxSidePanel> {
protected:
    bool IsOpenFlick(Vec2 flickVector) const override { return flickVector.x < 0; }
};

/// The mass field's phrase panel.
class ParkFooterMassFieldTemplateMessagePanel final : public ParkFooterPhrasePanel<ParkFooterMassFieldSubPanel> {};

// The verera panel

/// An amount of verera to drop, labelled "5dd".
class ParkFooterVerEraPanelItemData final : public ParkFooterSidePanelItemData {
public:
    explicit ParkFooterVerEraPanelItemData(std::int32_t amount) : Amount(amount) {}
    ParkFooterSidePanelKey Key() const override { return Amount; }
    std::string Text() const override;

    const std::int32_t Amount;
};

/// An amount's button, with the picture of a pile of that size.
class ParkFooterVerEraPanelItem final : public ParkFooterSidePanelItem {
public:
    void Describe(Fields& fields) override;
    void Setup(ParkFooterSidePanelItemDataPtr data, TapCallback onTap) override;

private:
    Ref<IntKeySpriteHolder> ddSpriteHolder;
    Ref<Image> ddImage;
};

/// The row of verera amounts that the verera trick asks from, each usable only when the player holds that much. It
/// slides up over the trick panel and is inactive while closed.
class ParkFooterVerEraPanel final : public ParkFooterSidePanelBase {
public:
    /// The amounts offered, in their order.
    static const std::vector<std::int32_t>& SelectionAmounts();

    void Describe(Fields& fields) override;
    void Setup(Trellis::SafeAreaSize safeArea, ParkFooterSidePanelItem::TapCallback onTap) override;
    void Setup(Trellis::SafeAreaSize safeArea, ParkFooterSidePanelItem::TapCallback onTap, Callback<> onCancel);
    /// Makes each amount usable exactly when `maxDd` reaches it.
    void SetBalance(std::int64_t maxDd);
    void SetColor(const std::string& colorCode);

protected:
    void OnCreate() override;
    void OpenInternal(Handlers handlers, bool instant) override;
    void OnOpenAnimationStart() override;
    void CloseInternal(Handlers handlers, bool instant) override;
    void OnCloseAnimationComplete() override;

private:
    void Flicked(Vec2 screenVector);

    Ref<Button> closeButton;
    Ref<FlickGesture> flickGesture;
    Ref<Graphic> backgroundImage;
    Callback<> onCancel;
};

} // namespace Verant::Pomlet::Park
