// SPDX-License-Identifier: GPL-3.0-or-later
// Exceptions that carry the text the user is shown.
#pragma once

#include <stdexcept>
#include <string>

namespace selvanor {

// Every error the program reports derives from this; what() is UTF-8 text meant for the user.
class EError : public std::runtime_error
{
public:
    explicit EError(const std::string& message) : std::runtime_error(message) {}
};

// A read-all operation that got fewer bytes than it asked for.
class EReadError : public EError
{
public:
    EReadError() : EError("Stream read error") {}
};

// A write-all operation whose stream took fewer bytes than it was given.
class EWriteError : public EError
{
public:
    EWriteError() : EError("Stream write error") {}
};

// A text that does not convert to the value asked for, such as a date text that does not
// read back as a date.
class EConvertError : public EError
{
public:
    using EError::EError;
};

// The text of an error box: the message, with a full stop appended when its last byte
// sorts after '.' (letters and digits do; ')' and '!' do not).
std::string ErrorBoxText(const std::string& message);

} // namespace selvanor
