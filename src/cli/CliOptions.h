// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of selvanor-cli.
#pragma once

#include "frontend/AgeMessages.h"
#include "frontend/ExpiryKeyText.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace selvanor::cli {

enum class TCommand
{
    Help,
    Version,
    Seal,
    Open
};

struct TCliOptions
{
    TCommand command = TCommand::Help;
    std::optional<std::string> inPath;
    std::optional<std::string> outPath;
    std::optional<std::string> passwordFile;
    bool passwordFromStandardInput = false; // --password-file -
    TExpiry expiry = TExpiry::None;
    std::optional<std::string> dateText;        // as typed (UTF-8)
    TSealFormat format = TSealFormat::Selvanor; // seal's; open tells the format by itself
};

// A command line that cannot be understood; exit status 2.
class EUsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

TCliOptions ParseCommandLine(const std::vector<std::string>& args);

extern const char* const kUsageText;

} // namespace selvanor::cli
