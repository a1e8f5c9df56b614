#pragma once

#include "synthesiser/Instrument.h"
#include "synthesiser/Score.h"

namespace Synthesiser {
/// The score as mono samples at SampleRate. A looped score ends where its loop ends, and what still rings there is
/// laid over the loop's start, so the seam cannot be heard.
Samples Render(const Score& score);

/// Replaces the file by the samples as 16-bit FLAC. Throws an Error on failure.
void WriteFlac(const Engine::Files::Path& file, const Samples& samples);
} // namespace Synthesiser
