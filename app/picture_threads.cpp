/*
 * Sets the thread count through the environment, where the final 0 keeps a value already there.
 */
#include "app/picture_threads.h"

#include <cstdlib>

void KeepPictureDrawingOnOneThread() { setenv("RAYON_NUM_THREADS", "1", 0); }
