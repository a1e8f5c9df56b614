#pragma once

#include "engine/animation/Curve.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Engine {

class Fields;
class Sprite;

/// What becomes of a particle system's node once the system has stopped and its last particle is gone.
enum class WhenStopped { Stay, Hide, Destroy };

/// How a particle system emits and how its particles live. Lengths are in the units of its node, angles in degrees
/// anticlockwise from the right. A pair marked as a range is "least most", or one number.
struct ParticleSettings {
    ParticleSettings();
    ~ParticleSettings();

    void Describe(Fields& fields);

    bool autoPlay = true;
    bool loop = true;
    /// Starts as if it had been running for a particle's lifetime.
    bool prewarm = false;
    float delay = 0;
    /// The seconds for which it emits, and between the bursts of a loop.
    float duration = 1;
    WhenStopped whenStopped = WhenStopped::Stay;

    /// Particles at the start of each pass, each second, and for each unit that the node moves.
    int burst = 0;
    float rate = 0;
    float ratePerDistance = 0;
    int maxParticles = 200;

    /// Particles are born within a circle plus a box around the node.
    float radius = 0;
    Vec2 area{};
    /// Particles stay where they were born when the node moves on.
    bool trail = false;

    /// Ranges.
    Vec2 lifetime{1};
    Vec2 startSpeed{};
    Vec2 startSize{1};
    Vec2 startAngle{};
    Vec2 spin{};

    float direction = 90;
    /// The width of the fan around `direction`.
    float spread = 360;
    Vec2 gravity{};
    /// The rate at which speed dies away, per second.
    float drag = 0;
    /// A sideways swing: how far, and how many times a second.
    Vec2 sway{};

    /// Each particle takes one of each at random.
    std::vector<Ref<Sprite>> sprites;
    std::vector<Color> colors;
    /// Factors over a particle's life, from time 0 to 1.
    Curve sizeOverLife{Vec4(1)};
    Curve colorOverLife{Vec4(1)};
    Curve alphaOverLife{Vec4(1)};
};

} // namespace Engine
