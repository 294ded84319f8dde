#pragma once

#include <memory>

#include "components/backend.h"

// The backend on FLTK and X11. It opens the display only when the application initializes.
std::unique_ptr<Backend> MakeFltkX11Backend();
