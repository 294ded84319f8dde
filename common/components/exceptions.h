#pragma once

#include <stdexcept>
#include <string>

// The root of the errors the platform raises. It remembers where it was raised so that a failed
// start-up can say which module and address the error came from.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message);

  virtual const char* ClassName() const { return "Exception"; }
  const void* RaiseAddress() const { return raiseAddress_; }

 private:
  const void* raiseAddress_;
};

// Raised when the system refuses what it was asked for, such as another timer.
class EOutOfResources : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const override { return "EOutOfResources"; }
};

// The message of the error raised when the system will not arm another timer.
inline constexpr char kNotEnoughTimers[] = "Not enough timers available";
