// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Errors.h"

#include <gtest/gtest.h>

namespace selvanor {
namespace {

TEST(ErrorBoxText, AppendsFullStopAfterCharactersThatSortAfterIt)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Stream read error", "Stream read error."},
        {"Cannot open file \"/tmp/x.txt\". No such file or directory",
         "Cannot open file \"/tmp/x.txt\". No such file or directory."},
        {"version 2", "version 2."},
        {"terminado.", "terminado."},
        {"(nota)", "(nota)"},
        {"¡Listo!", "¡Listo!"},
        {"dañado", "dañado."}, // a UTF-8 tail byte sorts after '.'
        {"", ""},
        {"a,", "a,"},
        {"a/", "a/."},
    };
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(ErrorBoxText(message), shown) << message;
}

} // namespace
} // namespace selvanor
