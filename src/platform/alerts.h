// The alerts are window-free (they live with the core services so the card
// games can raise them); this header is their home for the window layers.
#pragma once

#include "platform/core/alerts.h"
