#include "app/audio/audio_output.h"

#include <SDL.h>

namespace {
constexpr int kSampleRate = 44100;
// About 12 ms: short enough that a button's click is heard with the press.
constexpr int kBufferFrames = 512;
}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::Open(std::string& failure) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failure = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<AudioOutput> output(new AudioOutput());
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = kBufferFrames;
  wanted.callback = &AudioOutput::Fill;
  wanted.userdata = output.get();
  SDL_AudioSpec got{};
  // No changes allowed: SDL converts to whatever the card wants, and the mixer keeps to
  // one simple format.
  output->mixer_ = std::make_shared<VoiceMixer>(kSampleRate);
  output->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
  if (output->device_ == 0) {
    failure = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(output->device_, 0);
  return output;
}

AudioOutput::~AudioOutput() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::SetPaused(bool paused) {
  if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioOutput::Fill(void* self, unsigned char* stream, int bytes) {
  auto* output = static_cast<AudioOutput*>(self);
  output->mixer_->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}
