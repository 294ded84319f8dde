#include "components/exceptions.h"

// Kept out of line: the return address of the constructor is then the code that raised the error.
Exception::Exception(const std::string& message)
    : std::runtime_error(message), raiseAddress_(__builtin_return_address(0)) {}
