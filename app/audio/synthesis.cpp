/*
 * Makes a clip's samples from its name, its length and a sample rate. EnsureSamples fills clips
 * that carry none by calling Synthesise, which picks a maker by words in the name and hands it a
 * generator seeded from the name's hash. The maker fills the whole buffer, then Synthesise fades
 * the ends and clamps. Makers draw from the generator in a fixed order, so adding or moving a draw
 * changes how existing names sound.
 */
#include "app/audio/synthesis.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>

namespace synthesis {

namespace {

constexpr double kTau = 6.283185307179586;
// Long enough to wrap a whole tune, short enough that a broken length cannot eat memory.
constexpr float kLongestClip = 120.0f;

// Folds in one byte at a time by xor and multiply, letting the product wrap at 64 bits. Changing
// either constant changes the notes of existing names.
uint64_t Hash(std::string_view text) {
  uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

// A small generator of our own, so a name sounds the same on every machine.
class Chance {
 public:
  // A state of zero would stay zero through every shift and xor, so a zero seed is replaced.
  explicit Chance(uint64_t seed) : state_(seed ? seed : 0x9e3779b97f4a7c15ull) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<uint32_t>(state_ >> 32);
  }
  // The largest draws round up when made a float, so 1.0 itself can come out.
  float Unit() { return static_cast<float>(Next()) / 4294967296.0f; }  // 0..1
  float Signed() { return Unit() * 2.0f - 1.0f; }

 private:
  uint64_t state_;
};

bool Mentions(const std::string& lower, std::initializer_list<const char*> words) {
  return std::any_of(words.begin(), words.end(), [&](const char* word) { return lower.find(word) != std::string::npos; });
}

// A major pentatonic from a given root: whatever the hash picks sounds friendly.
double Note(double root, int step) {
  static constexpr std::array<int, 5> kScale{0, 2, 4, 7, 9};
  // Rounds down for negative steps too, so the degree stays in 0..4: step -1 gives octave -1 and
  // degree 4, three semitones below the root.
  const int octave = step >= 0 ? step / 5 : (step - 4) / 5;
  const int degree = step - octave * 5;
  return root * std::pow(2.0, octave + kScale[static_cast<size_t>(degree)] / 12.0);
}

// Of a phase in 0..1.
double Triangle(double t) { return t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t; }

// Eight plucked melody notes go round over four bass notes, each bass note lasting four beats.
// Steps are stored as cycles per sample, hence the division by the rate.
void MakeMusic(std::vector<float>& out, int rate, Chance& chance) {
  const double root = Note(220.0, static_cast<int>(chance.Next() % 5));
  const double beat = 0.25 + 0.05 * (chance.Next() % 3);  // seconds per note
  // A tune is half a minute of samples, made when it first plays: everything per sample is
  // a multiply or two, with the notes' steps worked out once.
  std::array<double, 8> melody{};
  for (double& step : melody) step = Note(root * 2.0, static_cast<int>(chance.Next() % 8)) / rate;
  std::array<double, 4> bass{};
  // Steps -5 to -1 put the bass in the octave below the root.
  for (double& step : bass) step = Note(root, static_cast<int>(chance.Next() % 5) - 5) / rate;
  const auto samplesPerBeat = std::max<size_t>(1, static_cast<size_t>(beat * rate));
  // The pluck's loss per sample: after a beat of 0.25 s it is down to exp(-1.5), about 0.22.
  const double decay = std::exp(-6.0 / rate);
  double melodyPhase = 0.0;
  double bassCos = 1.0, bassSin = 0.0;  // the bass as a turning pointer: no sine per sample
  double turnCos = 1.0, turnSin = 0.0;
  double pluck = 1.0;
  size_t beatIndex = 0, inBeat = 0;
  double melodyStep = melody[0];
  for (size_t i = 0; i < out.size(); ++i, ++inBeat) {
    if (inBeat == samplesPerBeat) {
      inBeat = 0;
      ++beatIndex;
    }
    if (inBeat == 0) {
      pluck = 1.0;
      melodyStep = melody[beatIndex % melody.size()];
      // The angle the bass pointer turns per sample. Only the angle changes between notes, not the
      // pointer, so the wave runs on without a jump.
      const double turn = kTau * bass[(beatIndex / 4) % bass.size()];
      turnCos = std::cos(turn);
      turnSin = std::sin(turn);
      const double length = std::hypot(bassCos, bassSin);  // keep the pointer from drifting
      bassCos /= length;
      bassSin /= length;
    }
    melodyPhase += melodyStep;
    if (melodyPhase >= 1.0) melodyPhase -= 1.0;
    // Held apart because the next line still needs the old cosine.
    const double nextCos = bassCos * turnCos - bassSin * turnSin;
    bassSin = bassSin * turnCos + bassCos * turnSin;
    bassCos = nextCos;
    out[i] = static_cast<float>(0.22 * pluck * Triangle(melodyPhase) + 0.12 * bassSin);
    pluck *= decay;
  }
}

void MakeHiss(std::vector<float>& out, int rate, Chance& chance) {
  // Low-passed noise; how dark it is depends on the name.
  const float smooth = 0.15f + 0.5f * chance.Unit();
  const double wobble = 2.0 + 6.0 * chance.Unit();
  float low = 0.0f;
  for (size_t i = 0; i < out.size(); ++i) {
    // Moves part of the way towards each new noise value; a larger share follows the noise more
    // closely and sounds brighter.
    low += smooth * (chance.Signed() - low);
    const double t = static_cast<double>(i) / rate;
    out[i] = static_cast<float>(0.35 * low * (0.8 + 0.2 * std::sin(kTau * wobble * t)));
  }
}

// A burst of noise and tone every so many seconds, restarted by the remainder of the time. With a
// decay of 60 a burst falls to about 5% in 50 ms, with 200 in 15 ms.
void MakeSnips(std::vector<float>& out, int rate, Chance& chance, double every, double decay) {
  const double tone = 1800.0 + 1500.0 * chance.Unit();
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double since = std::fmod(t, every);
    const double envelope = std::exp(-since * decay);
    out[i] = static_cast<float>(envelope * (0.3 * chance.Signed() + 0.25 * std::sin(kTau * tone * since)));
  }
}

void MakeWarble(std::vector<float>& out, int rate, Chance& chance) {
  // A rising then falling glide through a soft buzz: a cat's remark, not a word.
  const double base = 330.0 + 220.0 * chance.Unit();
  const double vibrato = 5.0 + 3.0 * chance.Unit();
  const double length = static_cast<double>(out.size()) / rate;
  double phase = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double along = length > 0.0 ? t / length : 0.0;
    // Starts at 1.0, stands at 1.35 halfway and ends at 0.7, so a base of 400 Hz goes from 400
    // through 540 to 280.
    const double glide = 1.0 + 0.5 * std::sin(kTau * 0.5 * along) - 0.3 * along;
    // The phase is summed sample by sample because the frequency keeps changing; working it out
    // from the time alone would bend the pitch wrongly.
    phase += base * glide * (1.0 + 0.02 * std::sin(kTau * vibrato * t)) / rate;
    const double buzz = std::sin(kTau * phase) + 0.35 * std::sin(kTau * 2.0 * phase) + 0.15 * std::sin(kTau * 3.0 * phase);
    out[i] = static_cast<float>(0.22 * buzz * std::sin(kTau * 0.5 * along));
  }
}

void MakeChime(std::vector<float>& out, int rate, Chance& chance, bool rising) {
  // One note, or a short rising run for rewards; each note rings and fades.
  const double root = Note(523.25, static_cast<int>(chance.Next() % 5));
  const int notes = rising ? 3 : 1;
  const double length = static_cast<double>(out.size()) / rate;
  const double step = length / notes;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    // The cap keeps rounding near the end of the clip from starting a fourth note.
    const int index = std::min(notes - 1, static_cast<int>(t / step));
    const double since = t - index * step;
    // The run climbs by scale steps 0, 2 and 4, which are 0, 4 and 9 semitones above the root.
    const double frequency = Note(root, rising ? index * 2 : 0);
    // Each note fades by exp(-6) over its share of the clip; the floor of 0.05 s limits how steep
    // that gets in very short clips.
    const double ring = std::exp(-since * (6.0 / std::max(step, 0.05)));
    out[i] = static_cast<float>(0.3 * ring * (std::sin(kTau * frequency * since) + 0.3 * std::sin(kTau * 2.0 * frequency * since)));
  }
}

}  // namespace

// Words match anywhere in the name and the first group that hits wins, so the order of the tests
// matters: "clean_voice" is a hiss, not a warble.
Voice VoiceFor(std::string_view clipName) {
  std::string lower(clipName);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (Mentions(lower, {"bgm", "bg", "music", "theme"})) return Voice::Music;
  if (Mentions(lower, {"tick", "clock"})) return Voice::Tick;
  if (Mentions(lower, {"cut", "snip", "pluck", "nail"})) return Voice::Snip;
  if (Mentions(lower, {"spray", "dry", "clean", "comb", "brush", "bubble", "wash", "paint", "cloth"})) return Voice::Hiss;
  if (Mentions(lower, {"voice", "line", "comment", "meow"})) return Voice::Warble;
  return Voice::Chime;
}

std::vector<float> Synthesise(std::string_view clipName, float seconds, int sampleRate) {
  if (!std::isfinite(seconds) || seconds <= 0.0f || sampleRate <= 0) return {};
  const float length = std::min(seconds, kLongestClip);
  // At least one sample, however short the clip, so the makers never divide by an empty length.
  std::vector<float> out(static_cast<size_t>(std::max(1L, std::lround(static_cast<double>(length) * sampleRate))), 0.0f);
  // Seeded from the name as written, while the kind ignores case: "Coin" and "coin" are both
  // rising chimes but may differ in notes.
  Chance chance(Hash(clipName));
  std::string lower(clipName);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  switch (VoiceFor(clipName)) {
    case Voice::Music: MakeMusic(out, sampleRate, chance); break;
    case Voice::Hiss: MakeHiss(out, sampleRate, chance); break;
    case Voice::Snip: MakeSnips(out, sampleRate, chance, 0.12 + 0.08 * chance.Unit(), 60.0); break;
    case Voice::Tick: MakeSnips(out, sampleRate, chance, 0.5, 200.0); break;
    case Voice::Warble: MakeWarble(out, sampleRate, chance); break;
    case Voice::Chime:
      MakeChime(out, sampleRate, chance, Mentions(lower, {"coin", "unlock", "bonus", "done", "level", "multiplier"}));
      break;
  }
  // Short fades at both ends: a clip cut off mid-wave would click.
  const size_t fade = std::min(out.size() / 2, static_cast<size_t>(sampleRate / 200));
  for (size_t i = 0; i < fade; ++i) {
    const float gain = static_cast<float>(i) / static_cast<float>(fade);
    out[i] *= gain;
    out[out.size() - 1 - i] *= gain;
  }
  for (float& sample : out) sample = std::clamp(sample, -1.0f, 1.0f);
  return out;
}

// A clip that has samples is left untouched, so one the mixer is already reading is not rewritten
// under it.
void EnsureSamples(engine::AudioClip& clip, int sampleRate) {
  if (!clip.samples.empty() && clip.sampleRate > 0) return;
  clip.samples = Synthesise(clip.name, clip.length, sampleRate);
  clip.sampleRate = clip.samples.empty() ? 0 : sampleRate;
}

}  // namespace synthesis
