#pragma once

// The SVG library draws filters on a pool of worker threads, one a core, that spin while
// they wait; the game draws one small picture at a time, so a single worker draws it as
// fast and leaves the other cores alone. Called first thing, before any picture is
// drawn; a thread count already in the environment is kept.
void KeepPictureDrawingOnOneThread();
