#pragma once

// Everything a scene builder needs to put UI on a canvas.
#include "engine/ui_button.h"
#include "engine/ui_canvas.h"
#include "engine/ui_group.h"
#include "engine/ui_image.h"
#include "engine/ui_rect.h"
#include "engine/ui_scroll_view.h"
#include "engine/ui_slider.h"
#include "engine/ui_text.h"
#include "engine/ui_toggle.h"
