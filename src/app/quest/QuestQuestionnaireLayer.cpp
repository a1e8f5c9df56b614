/*
 * Runs the quiz popups: a question with one button per answer, a picture popup with a description,
 * and a closing comment. The question layer copies a template button for each survey element and
 * gives each copy a callback that knows whether it is correct. A wrong answer shakes its button
 * and leaves the question open; a correct one closes the layer and passes the element's code to
 * the caller. Closing by the close button passes on nothing.
 */
#include "app/quest/QuestQuestionnaireLayer.h"

#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

#include "master/quest_master.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(QuestQuestionnaireButton);
REGISTER_COMPONENT(QuestQuestionnaireLayer);
REGISTER_COMPONENT(QuestCorrectPopupLayer);
REGISTER_COMPONENT(QuestQuestionnaireCompleteLayer);

namespace {

/// How long the wrong-answer shake lasts; taps during it are ignored.
constexpr double ShakeSeconds = 0.5;

/// Shows a picture from the server whole in its frame, whatever its size, keeping its shape; the frame's own picture
/// stays until it has come, and also when it never does.
void ShowPicture(Q7RawImage& image, Node& placeholder, const std::string& url)
{
    // The picture may arrive after the placeholder has gone, so the callback holds it weakly and
    // does nothing if it can't be locked.
    const Weak<Node> drawn(&placeholder);
    image.SetTextureAsync(url, 0, false, {&image, [drawn] {
                                              if (const Ref<Node> shown = drawn.Lock())
                                                  shown->SetActive(false);
                                          }});
}

} // namespace

void QuestQuestionnaireButton::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(button, label, animator);
}

void QuestQuestionnaireButton::Setup(const std::string& text, Callback<> onTapped)
{
    label->SetText(text);
    button->SetOnClick(this, [onTapped] {
        if (onTapped)
            onTapped();
    });
}

void QuestQuestionnaireButton::PlayIncorrectAnimation()
{
    // A negative shakenAt means no shake has played yet. After a shake at 10.0 a tap at 10.3 is
    // ignored, while one at 10.5 starts a new shake, since 0.5 is not below the limit.
    if (shakenAt >= 0 && Engine::Time::Now() - shakenAt < ShakeSeconds)
        return;
    shakenAt = Engine::Time::Now();
    // Switching the node off first makes the second call a real activation, even when it is still
    // on from the last shake.
    animator->SetActive(false);
    animator->SetActive(true);
}

void QuestQuestionnaireLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(titleText, descriptionText, image, placeholder, buttonParent, buttonTemplate, closeButton);
}

void QuestQuestionnaireLayer::Setup(const QuestData& quest, Callback<void(const std::string&)> selected)
{
    onSelected = std::move(selected);
    const auto& survey = quest.master->survey();
    titleText->SetText(survey.title());
    descriptionText->SetText(survey.question_text());
    if (!survey.image_url().empty())
        ShowPicture(*image, *placeholder, survey.image_url());
    // The template itself stays hidden and serves only for copying, so each copy has to be
    // switched on.
    const Ref<Node> prototype(&buttonTemplate->GetNode());
    prototype->SetActive(false);
    for (const auto& element : survey.element_list()) {
        const Ref<Node> copy = Instantiate(prototype, buttonParent);
        copy->SetActive(true);
        const Ref<QuestQuestionnaireButton> answer = copy->Get<QuestQuestionnaireButton>();
        // The button stores the callback that captures this reference; a strong one would make the
        // button keep itself alive.
        const Weak<QuestQuestionnaireButton> shown = answer;
        const bool correct = element.correct();
        // The lambda captures this by value, so it owns a copy of the string and doesn't depend on
        // the quest's master once Setup has returned.
        const std::string& code = element.element_code();
        answer->Setup(element.caption(), {this, [this, shown, correct, code] {
                                              if (!correct) {
                                                  if (const Ref<QuestQuestionnaireButton> wrong = shown.Lock())
                                                      wrong->PlayIncorrectAnimation();
                                                  return;
                                              }
                                              // Buttons may still be tapped while the layer
                                              // closes; without this check a second correct tap
                                              // would call Close again.
                                              if (HasBegunClosing())
                                                  return;
                                              // Closing begins before the caller hears the answer,
                                              // so its callback already finds this layer on its
                                              // way out. Emptying onSelected first limits it to
                                              // one call.
                                              Close();
                                              if (onSelected)
                                                  std::exchange(onSelected, {})(code);
                                          }});
    }
}

Task<> QuestQuestionnaireLayer::OnOpen()
{
    closeButton->SetOnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

void QuestCorrectPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(correctImage, placeholder, descriptionText, okButton);
}

void QuestCorrectPopupLayer::Setup(const std::string& imageUrl, const std::string& description)
{
    descriptionText->SetText(description);
    ShowPicture(*correctImage, *placeholder, imageUrl);
    // Wired here and not on opening, so Setup has to run before OK can close the popup.
    okButton->SetOnClick(this, [this] { Close(); });
}

void QuestQuestionnaireCompleteLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(comment, okButton);
}

void QuestQuestionnaireCompleteLayer::Setup(const std::string& text)
{
    comment->SetText(text);
}

Task<> QuestQuestionnaireCompleteLayer::OnOpen()
{
    okButton->SetOnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

} // namespace Verant::Pomlet
