#include "cli/CliCommands.h"

#include "cli/ExpiryDateText.h"
#include "cli/FileIO.h"
#include "cli/PasswordSource.h"
#include "platform/Errors.h"
#include "platform/SecureWipe.h"
#include "platform/Win1252.h"
#include "sealing/TextSealing.h"

namespace selvanor::cli {

namespace {

// Says neither which character nor where: standard error may end up in a log.
const char* const kPasswordOutsideCodePage =
    "El password tiene un carácter que no es UTF-8 válido o que no existe en la página de "
    "códigos Windows-1252";

} // namespace

std::string FormKeyText(const std::string& passwordUtf8, const std::string& dateTextUtf8)
{
    if (passwordUtf8.empty())
        throw EError("Se requiere de un password para continuar");
    // The date text is no secret (it is typed on the command line), so its error may name the
    // character; it is converted first, before any password byte is held.
    const std::string dateBytes = Utf8ToWin1252(dateTextUtf8);
    std::string keyText;
    // Room for both parts up front: appending the date text never moves the password's bytes
    // and leaves a copy of them behind.
    keyText.reserve(passwordUtf8.size() + dateBytes.size());
    if (!TryUtf8ToWin1252(passwordUtf8, keyText))
        throw EError(kPasswordOutsideCodePage);
    keyText += dateBytes;
    return keyText;
}

void RunCommand(const TCliOptions& options)
{
    // First, so that a day text that does not read back is reported before any prompt.
    const std::string dateText = ExpiryDateText(options);
    std::string input = ReadAllInput(options.inPath);
    TWipeStringOnExit wipeInput(input);
    std::string password = ObtainPassword(options.passwordFile);
    TWipeStringOnExit wipePassword(password);
    std::string keyText = FormKeyText(password, dateText);
    TWipeStringOnExit wipeKeyText(keyText);

    std::string result = options.command == TCommand::Seal ? EncriptarTexto(input, keyText)
                                                           : DesencriptarTexto(input, keyText);
    TWipeStringOnExit wipeResult(result);
    WriteAllOutput(options.outPath, result);
}

} // namespace selvanor::cli
