/*
 * Plays the activity's own audio source, if it has one, while the stored "Sound" is 0.
 */
#include "game/core/OwnAudio.h"

#include "engine/audio.h"
#include "engine/settings_store.h"
#include "engine/world.h"

void PlayOwnAudio(engine::Component& activity) {
  auto* own = activity.GetComponent<engine::AudioSource>();
  if (own && activity.GetWorld().Settings().GetInt("Sound") == 0) own->Play();
}
