#pragma once

class SoundManager;

namespace art {

// Gives every clip field of the sound service a clip with its name and length; the
// window's audio synthesises their sound from these.
void FillClipCatalogue(SoundManager& sound);

}  // namespace art
