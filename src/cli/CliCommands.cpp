// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliCommands.h"

#include "cli/ExpiryDateText.h"
#include "cli/InputFile.h"
#include "cli/OpenInputEnd.h"
#include "cli/PasswordSource.h"
#include "cli/TerminalPrompt.h"
#include "files/ConsoleText.h"
#include "files/LargeBuffer.h"
#include "files/OutputFile.h"
#include "frontend/AgeMessages.h"
#include "frontend/ArmourFault.h"
#include "frontend/ExpiryKeyText.h"
#include "frontend/FrontEndTexts.h"
#include "frontend/SealingMessages.h"
#include "platform/Errors.h"
#include "platform/FileErrors.h"
#include "sealing/ArmourSealer.h"
#include "sealing/Base64.h"
#include "sealing/InPlaceOpening.h"
#include "sealing/OpeningErrors.h"
#include "sealing/SealedFormat.h"
#include "sealing/TextSealing.h"
#include "sealing/age/AgeSealing.h"

#include <algorithm>
#include <cstdio>

namespace selvanor::cli {

namespace {

// Armour is written out this many pieces at a time: about a megabyte per write.
constexpr std::size_t kPiecesPerWrite = 16;

// The armour goes out piece by piece as it is made; it is never whole in memory. The one buffer
// is mapped before the first piece, rather than a page fault at a time.
void WriteSealed(std::string_view text, std::string_view keyText, const TCliOptions& options)
{
    TArmourSealer sealer(text, keyText);
    TOutputFile output(options.outPath, TNewFileMode::FollowUmask);
    TLargeBuffer buffer(kPiecesPerWrite * TArmourSealer::kMaxPieceChars);
    buffer.Prefault();
    char* const start = reinterpret_cast<char*>(buffer.Data());
    std::size_t used = 0;
    for (;;) {
        if (buffer.Size() - used < TArmourSealer::kMaxPieceChars) {
            output.Write(start, used);
            used = 0;
        }
        const std::size_t written = sealer.WriteNextPiece(start + used);
        if (written == 0)
            break;
        used += written;
    }
    output.Write(start, used);
    output.Commit();
}

void Seal(std::string_view text, std::string_view keyText, const TCliOptions& options)
{
    try {
        WriteSealed(text, keyText, options);
    } catch (const ESealingError& error) {
        throw EError(SealingFaultMessage(error.Fault(), options.expiry, {}));
    }
}

// Opened whole before anything is written, so that a failure writes nothing at all.
void Open(std::string_view armoured, const std::string& inputName, std::string_view keyText,
          const std::string& dateText, const TCliOptions& options)
{
    TLargeBuffer opened(OpenInPlaceBufferBytes(armoured.size()));
    std::size_t length = 0;
    try {
        length = OpenInPlace(armoured, keyText, opened.Data());
    } catch (const EReadError& error) {
        throw EError(ErrorBoxText(error.what()) + " " +
                     ArmourFault(armoured, inputName, WithArticle(inputName)));
    } catch (const ESealingError& error) {
        throw EError(SealingFaultMessage(error.Fault(), options.expiry, dateText));
    }
    TOutputFile output(options.outPath, TNewFileMode::OwnerOnly);
    output.Write(opened.Data(), length);
    output.Commit();
}

// The age format: the armour as age -a writes it, with LF line breaks.
void SealAge(std::string_view text, std::string_view passphrase, const TCliOptions& options)
{
    std::string armour;
    try {
        armour = age::SealAgeArmoured(text, passphrase, "\n");
    } catch (const age::EAgeError& error) {
        throw EError(AgeFaultMessage(error.Fault(), options.expiry, {}));
    }
    TOutputFile output(options.outPath, TNewFileMode::FollowUmask);
    output.Write(armour.data(), armour.size());
    output.Commit();
}

// Nothing of an age message is written unless the whole of it verified.
void OpenAge(std::string_view input, std::string_view passphrase, const std::string& dateText,
             const TCliOptions& options)
{
    std::string text;
    TWipeStringOnExit wipeText(text);
    try {
        text = age::OpenAgeMessage(input, passphrase);
    } catch (const age::EAgeError& error) {
        throw EError(AgeFaultMessage(error.Fault(), options.expiry, dateText));
    }
    TOutputFile output(options.outPath, TNewFileMode::OwnerOnly);
    output.Write(text.data(), text.size());
    output.Commit();
}

} // namespace

void RunCommand(const TCliOptions& options)
{
    // First, so that a date text that cannot be used is reported before any prompt, and before
    // it is shown.
    const std::string dateText = ExpiryDateText(options);
    const std::string dateTextBytes = DateTextInWin1252(dateText, options.dateText.has_value());
    // Today's date text is part of the key: whoever opens the message needs to know it.
    if (options.expiry != TExpiry::None && !options.dateText && StandardErrorIsTerminal())
        WriteText(stderr, "Texto de fecha: " + dateText + "\n");
    const bool sealing = options.command == TCommand::Seal;
    const TInputFile input(
        options.inPath, sealing ? static_cast<std::size_t>(kMaxSealedTextBytes) : kMaxArmourChars,
        sealing ? kMessageTooLarge
                : "El mensaje encriptado es demasiado grande: ninguno pasa de " +
                      std::to_string(kMaxArmourChars) + " caracteres",
        sealing ? nullptr : OpenInputEnd);
    // Sealing asks twice at a terminal: nothing in a sealed message tells a mistyped password.
    const TSecretBytes password = ObtainPassword(options, sealing);
    if (password.empty())
        throw EError(kPasswordRequired);
    if (sealing ? options.format == TSealFormat::Age : age::IsAgeMessage(input.Bytes())) {
        const TSecretBytes passphrase = AgePassphrase(AsView(password), options.expiry, dateText);
        if (sealing)
            SealAge(input.Bytes(), AsView(passphrase), options);
        else
            OpenAge(input.Bytes(), AsView(passphrase), dateText, options);
        return;
    }
    const TSecretBytes keyText = TypedKeyText(AsView(password), options.expiry, dateTextBytes,
                                              sealing ? TKeyUse::Sealing : TKeyUse::Opening);

    if (sealing)
        Seal(input.Bytes(), AsView(keyText), options);
    else
        Open(input.Bytes(), input.Name(), AsView(keyText), dateText, options);
}

} // namespace selvanor::cli
