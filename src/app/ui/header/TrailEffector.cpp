/*
 * Sends icons flying across the screen into a header tab and tells the caller when to show the
 * gain. An emission either finishes on the spot, when the gain is below one or trails are off, or
 * arms a countdown that Update works off, copying the emitter once per delay. Each copy then flies
 * on its own along a curve, runs the callback it was given on landing and destroys itself after
 * its burst. The caller's callback rides on one chosen icon, so its moment depends on the way of
 * emitting: the first landing for a plain gain, the last for a treasure hunt, and straight after
 * launch for dropped sprites.
 */
#include "app/ui/header/TrailEffector.h"

#include "app/sound/ISoundHandler.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Verant::Pomlet {

REGISTER_COMPONENT(TrailElement);
REGISTER_COMPONENT(TrailEffector);
REGISTER_COMPONENT(ExpTrailEffector);
REGISTER_COMPONENT(RandomSpriteTrailEffector);

namespace {

/// The most icons that one gain sends flying.
constexpr int MaxElements = 10;
/// How long a landed icon stays for its burst.
constexpr double LandedSeconds = 2.0 / 3.0;
/// Dropped things fly in at three quarters of their size.
constexpr float DroppedIconScale = 0.75f;

// Turns the vector by the 2D rotation matrix, so (1, 0) turned by 90 degrees gives (0, 1).
Vec2 Rotate(Vec2 v, float degrees)
{
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vec2 ScreenCenterOf(RectTransform& rectangle)
{
    const Rect bounds = rectangle.ScreenBounds();
    return bounds.Center();
}

} // namespace

// The flying icon.

void TrailElement::Describe(Fields& fields)
{
    FIELDS(emitTime);
    OPTIONAL_FIELDS(icon);
}

// Sets the picture before the flight starts, so that the sizing in the first Update already
// measures this sprite and not the one of the template.
void TrailElement::StartEmit(Vec2 startScreen, ISoundHandler* sound, Ref<Sprite> sprite, HeaderTabType type,
                             Callback<> callback)
{
    if (!icon)
        icon = GetNode().FindDescendant("icon") ? GetNode().FindDescendant("icon")->Get<Q7Image>() : nullptr;
    if (icon)
        icon->SetSprite(std::move(sprite));
    StartEmit(startScreen, sound, type, std::move(callback));
}

void TrailElement::StartEmit(Vec2 startScreen, ISoundHandler* sound, HeaderTabType type, Callback<> callback)
{
    startPos = startScreen;
    // The goal is the centre of the parent's rectangle, and the icon is made as a child of the
    // effector, so it flies home to the effector itself.
    endPos = ParentScreenPosition();
    const bool treasure = type == HeaderTabType::TreasureHunt;
    float angle = Random::Shared().Range(treasure ? 0.0f : 60.0f, 120.0f);
    // Roughly half of the icons bend to the other side, which spreads a group into two arcs.
    if (Random::Shared().Range(0, 100) >= 51)
        angle = -angle;
    const Vec2 way = endPos - startPos;
    const float dist = std::hypot(way.x, way.y);
    // With start and end at the same point the direction stays zero, which avoids a division by
    // zero; the control point then falls on the start.
    const Vec2 dir = dist > 0.00001f ? way / dist : Vec2(0);
    // The control point lies 40% of the distance away from the start, turned off the straight way.
    // For a flight of 100 units to the right and an angle of 90 degrees it is 40 units straight to
    // the side of the start.
    cvPos = startPos + Rotate(dir * dist * 0.4f, angle);
    active = true;
    w = 0;
    Rectangle().SetScreenPosition(startPos);
    SetActive(true);
    onComplete = std::move(callback);
    soundHandler = sound;
    headerType = type;
}

Vec2 TrailElement::ParentScreenPosition() const
{
    RectTransform* parent = Rectangle().Parent();
    return parent ? ScreenCenterOf(*parent) : Vec2(0);
}

void TrailElement::Update()
{
    // Runs once, before the check for a running flight. The icon is looked up here as well because
    // the StartEmit without a sprite doesn't search for it.
    if (!sized) {
        sized = true;
        if (!icon) {
            if (const Ref<Node> found = GetNode().FindDescendant("icon"))
                icon = found->Get<Q7Image>();
        }
        // An icon that the template sizes keeps that size; one without takes its picture's.
        if (icon && icon->GetSprite() && !icon->Rectangle().FixedSize(AxisX))
            icon->Rectangle().SetSize(icon->GetSprite()->Size());
    }
    if (!active)
        return;
    // Read again every frame, so the icon still lands on the tab when the header moves during the
    // flight.
    endPos = ParentScreenPosition();
    w = std::clamp(w + Time::Delta() / emitTime, 0.0f, 1.0f);
    // Squaring the progress makes the icon start slowly and speed up towards the tab. At half of
    // emitTime w is 0.5 and t is 0.25, so the quadratic curve weighs the start 0.5625, the control
    // point 0.375 and the end 0.0625.
    const float t = w * w;
    Rectangle().SetScreenPosition(endPos * t * t + cvPos * (2 * t * (1 - t)) + startPos * ((1 - t) * (1 - t)));
    // The sine takes w / pi, at most about 0.32, so the icon grows steadily from 1 to about 1.16
    // and doesn't shrink again.
    const float scale = 1 + 0.5f * std::sin(w / std::numbers::pi_v<float>);
    GetNode().SetLocalScale({scale, scale, 1});
    // Fades in over the first fifth of the flight up to an alpha of 0.7, then vanishes in the
    // frame of landing, leaving the burst to be seen.
    if (icon)
        icon->SetColor(Color::White().WithAlpha(w < 1 ? 0.7f * std::min(5 * w, 1.0f) : 0));
    if (w >= 1)
        Arrive();
}

void TrailElement::Arrive()
{
    active = false;
    // The callback is moved out before it runs, so it can run just once for a flight. The node
    // outlives it by LandedSeconds.
    std::exchange(onComplete, {})();
    if (const Ref<Animator> animator = Get<Animator>()) {
        animator->SetTrigger("burst");
        const std::string sound = TrailEffector::SoundOf(headerType);
        if (soundHandler && !sound.empty())
            soundHandler->PlaySystemSe(sound);
    }
    After(LandedSeconds, this, [this] { GetNode().Destroy(); });
}

// The effector.

void TrailEffector::Describe(Fields& fields)
{
    FIELDS(emitter, elementRate);
    OPTIONAL_FIELDS(emitterImage, numberIndicator, numberLabel, burstAction, trailTag, useEffector, enableTrail,
                    generateDelay);
}

// Types without a sound give an empty key, which both callers take as silence. This is how the
// followers of a group, sent with the type None, land without repeating the first icon's sound.
std::string TrailEffector::SoundOf(HeaderTabType type)
{
    switch (type) {
    case HeaderTabType::Exp:
        return ToName(SeType::EXPGet);
    case HeaderTabType::Verera:
        return ToName(SeType::DDGet);
    case HeaderTabType::Veriduz:
        return ToName(SeType::GPGet);
    default:
        return {};
    }
}

// Used where nothing flies: with no icon to play the sound on landing, the effector plays it
// itself.
void TrailEffector::PlayStartSound(ISoundHandler* sound, HeaderTabType type) const
{
    const std::string key = SoundOf(type);
    if (enabledSound && sound && !key.empty())
        sound->PlaySystemSe(key);
}

void TrailEffector::Burst()
{
    if (burstAction)
        burstAction->SetTrigger("burst");
}

// Only arms the emission; the icons leave from Update. A gain below one and a missing trail both
// run the callback before this returns, so callers must be ready for it to come at once.
void TrailEffector::Emit(int gain, ISoundHandler* sound, HeaderTabType type, Callback<> callback)
{
    if (gain < 1) {
        callback();
        return;
    }
    soundHandler = sound;
    headerType = type;
    if (!enableTrail || !targetHolder) {
        PlayStartSound(sound, type);
        Burst();
        Flush(gain, callback);
        return;
    }
    const Ref<Canvas> canvas = Rectangle().GetCanvas();
    startPos = canvas ? targetHolder(*canvas, trailTag, Vec3(0)) : Vec2(0);
    amount = gain;
    onComplete = std::move(callback);
    // The count follows the gain but stays within 1 and MaxElements. With an elementRate of 0.1, a
    // gain of 30 sends 3 icons, a gain of 2 rounds to 0 and still sends 1, and a gain of 500 is
    // held at 10.
    elementCount = std::clamp(RoundToInt(elementRate * static_cast<double>(gain)), 1, MaxElements);
    active = true;
    flushed = false;
    generateTime = 0;
}

// Launches one icon per dropped sprite at once, without the countdown in Update. The callbacks of
// the icons are empty: the number and the caller's callback come from the Flush at the end, while
// the icons are still in the air, and also when every sprite was skipped.
void TrailEffector::Emit(int gain, const std::vector<Ref<SpriteRenderer>>& sprites, ISoundHandler* sound,
                         HeaderTabType type, Callback<> callback)
{
    if (gain < 1) {
        callback();
        return;
    }
    if (!enableTrail || !targetHolder) {
        PlayStartSound(sound, type);
        Burst();
        Flush(gain, callback);
        return;
    }
    const Ref<Canvas> canvas = Rectangle().GetCanvas();
    for (const Ref<SpriteRenderer>& dropped : sprites) {
        if (!dropped || !canvas)
            continue;
        const Vec2 start = targetHolder(*canvas, TrailTag::Verera, dropped->GetNode().WorldPosition());
        const Ref<TrailElement> element = MakeElement();
        if (const Ref<Node> iconNode = element->GetNode().FindDescendant("icon"))
            iconNode->SetLocalScale({DroppedIconScale, DroppedIconScale, 1});
        element->StartEmit(start, sound, dropped->GetSprite(), type, {});
    }
    onComplete = callback;
    Flush(gain, callback);
}

// Here the gain is itself the number of icons, without the limit of MaxElements, and neither
// enableTrail nor targetHolder is consulted because the caller gives the start point.
void TrailEffector::EmitTreasureHunt(int gain, Vec2 startScreen, ISoundHandler* sound, Callback<> onFinish)
{
    if (gain < 1) {
        onFinish();
        return;
    }
    soundHandler = sound;
    onComplete = std::move(onFinish);
    headerType = HeaderTabType::TreasureHunt;
    startPos = startScreen;
    elementCount = gain;
    active = true;
    flushed = false;
    generateTime = 0;
}

Ref<TrailElement> TrailEffector::MakeElement()
{
    const Ref<Node> copy = Instantiate(emitter, Ref<Node>(&GetNode()));
    copy->SetActive(true);
    return copy->GetOrAdd<TrailElement>();
}

void TrailEffector::Update()
{
    if (!active)
        return;
    generateTime += Time::Delta();
    // A long frame catches up on several icons and the rest of the time carries over: with a delay
    // of 0.1 and a frame of 0.25, two icons leave and 0.05 remains. With a delay of 0 all of them
    // leave in one frame, and the loop ends because EmitNext clears active.
    while (active && generateTime > generateDelay)
        EmitNext();
}

void TrailEffector::EmitNext()
{
    const Ref<TrailElement> element = MakeElement();
    const int before = elementCount;
    if (headerType == HeaderTabType::TreasureHunt) {
        const Ref<Node> burst = burstAction ? Ref<Node>(&burstAction->GetNode()) : nullptr;
        Callback<> landed;
        // The last icon switches the burst off and reports the end, while those before it make
        // sure that it is on. With a gain of 3 the landings switch on, keep on, then switch off
        // and finish; a single icon takes this branch directly.
        if (before <= 1) {
            landed = {this, [burst, finish = onComplete] {
                          if (burst)
                              burst->SetActive(false);
                          finish();
                      }};
        } else if (!flushed) {
            flushed = true;
            landed = {this, [burst] {
                          if (burst)
                              burst->SetActive(true);
                      }};
        } else {
            landed = {this, [burst] {
                          if (burst && !burst->IsActiveSelf())
                              burst->SetActive(true);
                      }};
        }
        StartEmitElement(*element, startPos, soundHandler, HeaderTabType::TreasureHunt, std::move(landed));
    } else if (!flushed) {
        flushed = true;
        // The first icon carries the whole gain, so the number appears on the first landing and
        // not once per icon. Gain and callback are captured by value, so a later Emit can't change
        // what an icon in flight will report.
        StartEmitElement(*element, startPos, soundHandler, headerType,
                         {this, [this, gain = amount, callback = onComplete] {
                              Burst();
                              Flush(gain, callback);
                          }});
    } else {
        StartEmitElement(*element, startPos, soundHandler, HeaderTabType::None, {});
    }
    generateTime -= generateDelay;
    elementCount -= 1;
    // The count from before this launch decides, so a count of 3 launches at 3, 2 and 1 and then
    // stops.
    if (before < 2)
        active = false;
}

void TrailEffector::StartEmitElement(TrailElement& element, Vec2 startScreen, ISoundHandler* sound, HeaderTabType type,
                                     Callback<> callback)
{
    element.StartEmit(startScreen, sound, type, std::move(callback));
}

// Shows the gain for half a second and fades it over 0.3 more, but runs the callback at once
// without waiting for the fade. useEffector holds back only this number, never the callback.
void TrailEffector::Flush(int gain, const Callback<>& callback)
{
    if (useEffector && gain > 0 && numberIndicator) {
        // A fade left from an earlier gain would otherwise go on dimming the label and hide it in
        // the middle of the new one.
        Tweens::Kill(numberIndicator);
        numberIndicator->SetActive(true);
        numberIndicator->SetAlpha(1);
        if (numberLabel)
            numberLabel->SetText("+" + std::to_string(gain));
        Tweens::Fade(numberIndicator, 0, 0.3f).Delayed(0.5f).OnComplete(this, [this] {
            numberIndicator->SetActive(false);
        });
    }
    callback();
}

void TrailEffector::OnDestroy()
{
    if (numberIndicator)
        Tweens::Kill(numberIndicator);
}

void TrailEffector::SetEmitterImage(const std::string& itemId, IconSize size, bool nativeSize)
{
    if (emitterImage)
        emitterImage->SetItemNoBgThumbnailAsync(itemId, size, nativeSize);
}

// The variants.

void ExpTrailEffector::Describe(Fields& fields)
{
    TrailEffector::Describe(fields);
    FIELDS(sprites);
}

void ExpTrailEffector::Emit(int gain, ISoundHandler* sound, HeaderTabType type, Callback<> callback)
{
    // Each emission hands out its pictures from the first again, so that every icon has one.
    startEmitCount = 0;
    TrailEffector::Emit(gain, sound, type, std::move(callback));
    // Replaces the count derived from the gain by one icon per picture, so 4 sprites send 4 icons
    // for a gain of 10 as for 1000. An emission that finished without a flight leaves nothing to
    // count.
    if (active)
        elementCount = std::max(1, static_cast<int>(sprites.size()));
}

void ExpTrailEffector::StartEmitElement(TrailElement& element, Vec2 startScreen, ISoundHandler* sound,
                                        HeaderTabType type, Callback<> callback)
{
    // Once the pictures are used up, or when the list is empty, the icon keeps the picture of the
    // emitter.
    if (startEmitCount >= static_cast<int>(sprites.size())) {
        TrailEffector::StartEmitElement(element, startScreen, sound, type, std::move(callback));
        return;
    }
    element.StartEmit(startScreen, sound, sprites[startEmitCount++], type, std::move(callback));
}

void RandomSpriteTrailEffector::Describe(Fields& fields)
{
    TrailEffector::Describe(fields);
    FIELDS(sprites);
}

void RandomSpriteTrailEffector::StartEmitElement(TrailElement& element, Vec2 startScreen, ISoundHandler* sound,
                                                 HeaderTabType type, Callback<> callback)
{
    // An empty list has nothing to pick from, so the emitter's own picture flies. Otherwise each
    // icon draws independently, and the same picture may come up more than once in a group.
    if (sprites.empty()) {
        TrailEffector::StartEmitElement(element, startScreen, sound, type, std::move(callback));
        return;
    }
    element.StartEmit(startScreen, sound, Random::Shared().Pick(sprites), type, std::move(callback));
}

} // namespace Verant::Pomlet
