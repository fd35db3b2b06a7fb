#pragma once

// The 2D close-ups of the mouth and the paws are seen through the activity camera. On the
// way in the salon camera is switched off and waits at the view it shows once the close-up
// is over; on the way out it comes back on and the activity camera goes off.
namespace activity_camera {

void Enter();
void Leave();

}  // namespace activity_camera
