#pragma once
// The error kinds of the program's runtime. Each carries the message that the
// exception report shows; the report itself lives in application.h.
#include <stdexcept>
#include <string>

namespace platform {

// Base of the program's own errors; Message() is what the report shows.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// A text that is not a number where one is required ("'abc' is not a valid floating point value").
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A file that cannot be opened or read.
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};

// A file that cannot be written.
class EWriteError : public Exception {
public:
    using Exception::Exception;
};

// A broken internal contract (the wait box hidden without having been shown, ...).
class EAssertionFailed : public Exception {
public:
    using Exception::Exception;
};

}  // namespace platform
