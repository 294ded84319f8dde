#pragma once

#include <memory>
#include <string>

#include "components/backend.h"

// The backend on the session's Wayland compositor, connected already; nullptr, and why in failure,
// when no compositor answers or one lacks what windows need.
std::unique_ptr<Backend> MakeWaylandBackend(std::string& failure);
