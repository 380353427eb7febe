#include "cli/CliCommands.h"

#include "cli/ExpiryDateText.h"
#include "cli/FileIO.h"
#include "cli/PasswordSource.h"
#include "platform/Errors.h"
#include "platform/SecureWipe.h"
#include "platform/Win1252.h"
#include "sealing/TextSealing.h"

namespace selvanor::cli {

std::string FormKeyText(const std::string& passwordUtf8, const std::string& dateTextUtf8)
{
    std::string keyText = Utf8ToWin1252(passwordUtf8);
    if (keyText.empty())
        throw EError("Se requiere de un password para continuar");
    keyText += Utf8ToWin1252(dateTextUtf8);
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
