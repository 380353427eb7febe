// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ExpiryDateText.h"

#include "locale/SystemDateSettings.h"
#include "platform/text/ShownText.h"
#include "platform/text/Win1252.h"

namespace selvanor::cli {

namespace {

// How an error names today's date text: as the locale writes it, quoted and escaped.
std::string TodayWrittenAs(const std::string& dayText)
{
    return "La configuración regional escribe la fecha de hoy como " + QuotedForMessage(dayText);
}

// A sentence's start ("El carácter...") to follow a colon.
std::string AfterColon(std::string reason)
{
    if (!reason.empty() && reason[0] >= 'A' && reason[0] <= 'Z')
        reason[0] = static_cast<char>(reason[0] - 'A' + 'a');
    return reason;
}

} // namespace

std::string ExpiryDateText(const TCliOptions& options)
{
    if (options.expiry == TExpiry::None)
        return {};
    if (options.dateText)
        return *options.dateText;
    const TDateSettings settings = [] {
        try {
            return SystemDateSettings();
        } catch (const EError& error) {
            // The locale could not be read at all: a date text given by hand needs none.
            throw EError(std::string(error.what()) + ". Indique el texto de fecha con --date-text");
        }
    }();
    try {
        return TodaysDateText(options.expiry, settings);
    } catch (const EConvertError&) {
        // The month and year texts are made from the day text read back as a date.
        throw EDateTextNeeded(TodayWrittenAs(TodaysDateText(TExpiry::Day, settings)) +
                              ", que no se puede leer de vuelta como fecha: de ella no sale el "
                              "texto de fecha de --expiry " +
                              (options.expiry == TExpiry::Month ? "month" : "year"));
    }
}

std::string DateTextInWin1252(const std::string& dateText, bool given)
{
    try {
        return Utf8ToWin1252(dateText);
    } catch (const EError& error) {
        const std::string reason = AfterColon(error.what());
        if (given)
            throw EError("El texto de fecha " + QuotedForMessage(dateText) +
                         " no se puede usar: " + reason);
        throw EDateTextNeeded(TodayWrittenAs(dateText) + ", que no se puede usar: " + reason);
    }
}

} // namespace selvanor::cli
