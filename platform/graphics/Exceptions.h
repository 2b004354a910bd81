#pragma once
// The platform's exception classes. Each carries the exact message the user sees.
#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
  public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// A named resource is missing: "Resource %s not found".
class EResNotFound : public Exception {
  public:
    using Exception::Exception;
};

// Bitmap data that cannot be decoded; the message says what is wrong and at which byte.
class EInvalidGraphic : public Exception {
  public:
    using Exception::Exception;
};

// An operation not allowed in the current state, such as focusing a hidden control.
class EInvalidOperation : public Exception {
  public:
    using Exception::Exception;
};

// A window larger than the platform can make; the message names the window, the size asked
// for and the limit.
class EOutOfResources : public Exception {
  public:
    using Exception::Exception;
};

// A malformed form description; the message names the resource, the line and the fault.
class EReadError : public Exception {
  public:
    using Exception::Exception;
};

// A file that cannot be opened: "Cannot open file "%s". %s", with the system's reason.
class EFOpenError : public Exception {
  public:
    using Exception::Exception;
};
