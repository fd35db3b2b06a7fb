// The page's sound: the browser's Web Audio pulls mixed sound from the game's mixer, a
// buffer at a time, on the page's own thread (the page runs the game on one thread, so the
// mixer's lock is never contended).
#include <emscripten/emscripten.h>

#include <algorithm>
#include <vector>

#include "app/audio/audio_output.h"

namespace {

// About 21 ms at the page's usual 48 kHz: the shortest buffer the script node is sure to
// keep fed while the game draws a frame.
constexpr int kBufferFrames = 1024;

// The page plays through one output at a time; the audio callback finds it here.
AudioOutput* playing = nullptr;
std::vector<float> buffer(kBufferFrames);

}  // namespace

// Opens the page's audio context with a script node that asks the game for each buffer; 0
// when the browser has no Web Audio. A page may start sound only from a user's gesture, so
// until the player first presses, taps or types, the context waits suspended and the game
// plays silently; every press resumes it, should the browser have suspended it again.
EM_JS(int, catsalon_audio_open, (float* samples, int frames), {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return 0;
  let context;
  try {
    context = new Context();
  } catch (error) {
    return 0;
  }
  const node = context.createScriptProcessor(frames, 0, 1);
  node.onaudioprocess = (event) => {
    const out = event.outputBuffer.getChannelData(0);
    _catsalon_audio_fill(samples, out.length);
    out.set(HEAPF32.subarray(samples >> 2, (samples >> 2) + out.length));
  };
  node.connect(context.destination);
  // Until the page may play, the mixer is still run at the speakers' pace into nothing, so
  // that the sounds of the first seconds end on time instead of all starting at the first
  // press.
  let last = performance.now();
  const silentClock = setInterval(() => {
    const now = performance.now();
    let owed = Math.min(Math.round((now - last) / 1000 * context.sampleRate), context.sampleRate);
    last = now;
    if (context.state === "running" || Module.catsalonAudio.paused) return;
    for (; owed > 0; owed -= frames) _catsalon_audio_fill(samples, Math.min(owed, frames));
  }, 100);
  const resume = () => {
    if (context.state === "suspended" && !Module.catsalonAudio.paused) context.resume();
  };
  const gestures = ["pointerdown", "touchend", "keydown"];
  gestures.forEach((type) => document.addEventListener(type, resume, true));
  Module.catsalonAudio = {context, node, resume, gestures, silentClock, paused: false};
  return context.sampleRate;
});

EM_JS(void, catsalon_audio_pause, (int paused), {
  const audio = Module.catsalonAudio;
  if (!audio) return;
  audio.paused = paused !== 0;
  if (audio.paused) audio.context.suspend();
  else audio.context.resume();
});

EM_JS(void, catsalon_audio_close, (), {
  const audio = Module.catsalonAudio;
  if (!audio) return;
  clearInterval(audio.silentClock);
  audio.gestures.forEach((type) => document.removeEventListener(type, audio.resume, true));
  audio.node.onaudioprocess = null;
  audio.node.disconnect();
  audio.context.close();
  delete Module.catsalonAudio;
});

extern "C" EMSCRIPTEN_KEEPALIVE void catsalon_audio_fill(float* samples, int count) {
  count = std::clamp(count, 0, kBufferFrames);
  if (playing) playing->Mixer()->Mix(samples, count);
  else std::fill_n(samples, count, 0.0f);
}

std::unique_ptr<AudioOutput> AudioOutput::Open(std::string& failure) {
  if (playing) {
    failure = "the page's sound is already open";
    return nullptr;
  }
  const int rate = catsalon_audio_open(buffer.data(), kBufferFrames);
  if (rate <= 0) {
    failure = "this browser has no Web Audio";
    return nullptr;
  }
  std::unique_ptr<AudioOutput> output(new AudioOutput());
  output->mixer_ = std::make_shared<VoiceMixer>(rate);
  playing = output.get();
  return output;
}

AudioOutput::~AudioOutput() {
  if (playing != this) return;
  catsalon_audio_close();
  playing = nullptr;
}

void AudioOutput::SetPaused(bool paused) {
  if (playing == this) catsalon_audio_pause(paused ? 1 : 0);
}
