// Reading the message and writing the result, as whole byte strings.
#pragma once

#include <optional>
#include <string>

namespace selvanor::cli {

// The whole of a file, or of standard input when no path is given.
std::string ReadAllInput(const std::optional<std::string>& path);

// Writes data to standard output, or replaces the file at path atomically: the data goes to a
// temporary file beside it that is renamed over the old one only once it is complete, so a
// failure leaves an existing file untouched and no partial file behind.
void WriteAllOutput(const std::optional<std::string>& path, const std::string& data);

// The first line of a file, without its line break.
std::string ReadFirstLine(const std::string& path);

} // namespace selvanor::cli
