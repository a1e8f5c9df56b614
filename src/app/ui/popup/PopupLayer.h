#pragma once

#include "app/core/layer/ScalePopupLayer.h"

#include <string>

namespace Engine {
class Graphic;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;

/// The game's one generic dialog: a title, a text and one, two or three buttons over a dimmed screen. Open it with
/// `co_await LayerHandler().AddPopupLayer()` and call one setup on it; it reports the button that was pressed, once,
/// and closes itself. Texts are given already in the player's language; an empty caption keeps the template's.
///
///     const auto popup = co_await LayerHandler().AddPopupLayer();
///     popup->SetupSelect(Localize("削除"), Localize("本当に削除しますか？"), {this, [this](bool yes) { ... }});
class PopupLayer : public ScalePopupLayer {
public:
    enum class Type { Notify, NotifyOnly, NotifyClose, Select, Choose };
    enum class ButtonType { Yes, No, Close };
    enum class SelectButtonType { RedGreen, GreenWhite };

    using OnSelectCallback = Callback<void(bool)>;
    using OnChooseCallback = Callback<void(ButtonType)>;

    /// OK reports true, the close button, the back key and the curtain false.
    void SetupNotify(const std::string& title, const std::string& body, const std::string& confirmText,
                     OnSelectCallback onSelect);
    void SetupNotify(const std::string& title, const std::string& body, OnSelectCallback onSelect);
    void SetupNotify(const std::string& body, OnSelectCallback onSelect);

    /// One OK button; every way out runs `onConfirm`.
    void SetupNotifyOnly(const std::string& title, const std::string& body, const std::string& confirmText,
                         Callback<> onConfirm, bool isRichText = true);
    void SetupNotifyOnly(const std::string& title, const std::string& body, Callback<> onConfirm,
                         bool isRichText = true);
    void SetupNotifyOnly(const std::string& body, Callback<> onConfirm, bool isRichText = true);

    /// Only the close button, and no footer.
    void SetupClose(const std::string& title, const std::string& body, const std::string& confirmText,
                    Callback<> onClose, bool isRichText = true);
    void SetupClose(const std::string& title, const std::string& body, Callback<> onClose, bool isRichText = true);
    void SetupClose(const std::string& body, Callback<> onClose, bool isRichText = true);

    /// Yes reports true; no, the back key and the curtain false.
    void SetupSelect(const std::string& title, const std::string& body, const std::string& yesText,
                     const std::string& noText, OnSelectCallback onSelect, bool isRichText = true);
    void SetupSelect(const std::string& title, const std::string& body, OnSelectCallback onSelect,
                     bool isRichText = true);
    void SetupSelect(const std::string& body, OnSelectCallback onSelect, bool isRichText = true);

    /// Yes, no and close report themselves; the back key and the curtain close it without a report.
    void SetupAllButtons(const std::string& title, const std::string& body, const std::string& yesText,
                         const std::string& noText, OnChooseCallback onChoose, bool isRichText = true);
    void SetupAllButtons(const std::string& body, OnChooseCallback onChoose, bool isRichText = true);

    /// HTML colours such as "#684B09"; one that does not read is opaque white.
    void ChangeButtonColor(std::string_view buttonColor, std::string_view bodyColor, std::string_view titleColor);
    void ChangeButtonColor(std::string_view buttonColor, std::string_view textColor);
    void ChangeButtonColor(std::string_view buttonColor);
    /// Only for a `Select` popup.
    void SetSelectButtonColor(SelectButtonType type);
    void SetActiveLine();

    Type GetType() const { return type; }

    void Describe(Fields& fields) override;

protected:
    void OnBack(BackReason reason) override;

    /// Runs `onConfirm`, then `onSelect`, and closes; only the first report of a popup counts.
    void OnSelect(bool result);
    void OnChoose(ButtonType button);

private:
    void SetTexts(const std::string& titleText, const std::string& bodyText);
    void SetRichText(bool isRichText);
    void SetCaption(const Ref<Text>& label, const std::string& caption);
    void SetConfirmText(const std::string& confirmText);
    void UpdateButton();
    void Wire(Q7Button& button, bool result);
    bool BeginReport();

    Ref<Text> title;
    Ref<Text> body;
    Ref<Node> headerObject;
    Ref<Node> line;
    Ref<Node> notifyContent;
    Ref<Q7Button> okButton;
    Ref<Q7Button> closeButton;
    Ref<Node> footer;
    Ref<Node> selectContent;
    Ref<Q7Button> yesButton;
    Ref<Q7Button> noButton;
    Ref<Text> yesLabel;
    Ref<Text> noLabel;
    Color buttonBackRed;
    Color buttonBackGreen;
    Color buttonBackWhite;

    Type type = Type::Notify;
    Callback<> onConfirm;
    OnSelectCallback onSelect;
    OnChooseCallback onChoose;
    bool reported = false;
};

} // namespace Verant::Pomlet
