// SPDX-License-Identifier: GPL-3.0-or-later
// Sealing and opening step by step through the streams and the reference cipher routines, as the
// sealed message format describes them: the oracle for the fast routines.
#pragma once

#include <string>
#include <string_view>

namespace selvanor::test {

std::string SealStepByStep(const std::string& text, std::string_view keytext);
std::string OpenStepByStep(const std::string& armoured, std::string_view keytext);

} // namespace selvanor::test
