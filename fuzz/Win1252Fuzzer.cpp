// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows-1252 layer on any bytes:
//   - read as Windows-1252, the bytes become UTF-8 and come back unchanged;
//   - read as UTF-8, they convert to Windows-1252 and back to the very same UTF-8, or raise
//     EError with one of its two messages; TryUtf8ToWin1252 converts and refuses alike.
#include "FuzzCheck.h"
#include "platform/Errors.h"
#include "platform/Win1252.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace selvanor;
    using namespace selvanor::fuzz;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::string utf8 = Win1252ToUtf8(bytes);
    FuzzCheck(Utf8ToWin1252(utf8) == bytes, "Windows-1252 to UTF-8 and back is the identity");

    // The secret form agrees with the plain one and leaves nothing in out when it fails.
    TSecretBytes secret;
    Append(secret, "lo que había antes");
    const bool secretConverts = TryUtf8ToWin1252(bytes, secret);
    try {
        const std::string converted = Utf8ToWin1252(bytes);
        FuzzCheck(Win1252ToUtf8(converted) == bytes, "converted UTF-8 comes back unchanged");
        FuzzCheck(secretConverts && AsView(secret) == converted, "the secret form converts alike");
    } catch (const EError& e) {
        const std::string_view message = e.what();
        FuzzCheck(message.rfind("El texto no es UTF-8 válido en la posición ", 0) == 0 ||
                      message.rfind("El carácter «", 0) == 0,
                  "only the malformed and the unmappable errors");
        FuzzCheck(!secretConverts && secret.empty(), "the secret form refuses alike");
    }
    return 0;
}
