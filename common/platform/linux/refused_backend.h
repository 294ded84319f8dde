#pragma once

#include <memory>
#include <string>

#include "components/backend.h"

// A backend that cannot run: the one the user forced could not connect, or the user named none
// that exists. Initializing the application says why, naming the program, and Run returns 1.
std::unique_ptr<Backend> MakeRefusedBackend(const std::string& reason);
