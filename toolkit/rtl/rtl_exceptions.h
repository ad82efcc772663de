// rtl_exceptions: the exception classes of the runtime and the toolkit. The
// text of each is the message the user or the log sees, exactly.
#pragma once

#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& Msg) : std::runtime_error(WithVisibleNul(Msg)) {}
    std::string Message() const { return what(); }

private:
    // what() is a C string, so a NUL (in a name read from a damaged unit)
    // would cut the message there: it is shown as Pascal writes it, #0.
    static std::string WithVisibleNul(std::string S)
    {
        for (auto At = S.find('\0'); At != std::string::npos; At = S.find('\0', At + 2)) S.replace(At, 1, "#0");
        return S;
    }
};

class EConvertError : public Exception { using Exception::Exception; };
class EListError : public Exception { using Exception::Exception; };
class EInOutError : public Exception { using Exception::Exception; };
class EStreamError : public Exception { using Exception::Exception; };
class EFCreateError : public EStreamError { using EStreamError::EStreamError; };
class EFOpenError : public EStreamError { using EStreamError::EStreamError; };
class EReadError : public EStreamError { using EStreamError::EStreamError; };
class EWriteError : public EStreamError { using EStreamError::EStreamError; };
class EComponentError : public Exception { using Exception::Exception; };
class EOSError : public Exception { using Exception::Exception; };

class EZorvelException : public Exception { using Exception::Exception; };
class EZorvelUserFeedbackException : public EZorvelException { using EZorvelException::EZorvelException; };

// Silent: the main loop ignores it.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
    using Exception::Exception;
};
