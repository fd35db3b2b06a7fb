#pragma once

#include <string_view>
#include <vector>

#include "engine/audio.h"

// The game ships no recordings: every clip is made up from its name and length. The name
// picks the kind of sound (a tune for music, a hiss for sprays and dryers, a purr-like
// warble for the cat's lines, clicks for the clock, a chime for the rest) and, through
// its hash, the notes; the same name always sounds the same.
namespace synthesis {

enum class Voice { Music, Hiss, Snip, Tick, Warble, Chime };

Voice VoiceFor(std::string_view clipName);

// Mono samples in -1..1, exactly the clip's length long, fading in and out so that no clip
// starts or stops with a click.
std::vector<float> Synthesise(std::string_view clipName, float seconds, int sampleRate);

// Gives a clip its samples at this rate if it has none yet; clips that carry samples keep
// them. A clip without a usable length gets none.
void EnsureSamples(engine::AudioClip& clip, int sampleRate);

}  // namespace synthesis
