#include "cli/CliCommands.h"

#include "cli/FileIO.h"
#include "cli/PasswordSource.h"
#include "platform/Errors.h"
#include "platform/SecureWipe.h"
#include "platform/Win1252.h"
#include "sealing/TextSealing.h"

namespace selvanor::cli {

std::string FormKeyText(const TCliOptions& options, const std::string& passwordUtf8)
{
    std::string keyText = Utf8ToWin1252(passwordUtf8);
    if (keyText.empty())
        throw EError("Se requiere de un password para continuar");
    if (options.expiry != TExpiry::None) {
        if (!options.dateText)
            throw EError("Con --expiry day, month o year se requiere --date-text");
        keyText += Utf8ToWin1252(*options.dateText);
    }
    return keyText;
}

void RunCommand(const TCliOptions& options)
{
    std::string input = ReadAllInput(options.inPath);
    TWipeStringOnExit wipeInput(input);
    std::string password = ObtainPassword(options.passwordFile);
    TWipeStringOnExit wipePassword(password);
    std::string keyText = FormKeyText(options, password);
    TWipeStringOnExit wipeKeyText(keyText);

    std::string result = options.command == TCommand::Seal ? EncriptarTexto(input, keyText)
                                                           : DesencriptarTexto(input, keyText);
    TWipeStringOnExit wipeResult(result);
    WriteAllOutput(options.outPath, result);
}

} // namespace selvanor::cli
