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

class EOutOfResources : public Exception {
 public:
  using Exception::Exception;
  const char* ClassName() const override { return "EOutOfResources"; }
};
