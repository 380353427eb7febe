// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/AgeAreaText.h"

#include "frontend/AgeMessages.h"
#include "platform/Errors.h"
#include "platform/system/SecureWipe.h"
#include "sealing/age/AgeErrors.h"
#include "sealing/age/AgeSealing.h"
#include "web/WebPage.h"

namespace selvanor::web {

std::string SealAreaTextInAge(std::string_view areaUtf8, std::string_view passwordUtf8,
                              TExpiry expiry, std::string_view dateTextUtf8)
{
    const TSecretBytes passphrase = AgePassphrase(passwordUtf8, expiry, dateTextUtf8);
    std::string text = AreaTextToUtf8(areaUtf8);
    TWipeStringOnExit wipeText(text);
    // The armour written with LF is the one written with CR LF, as every text of the area is,
    // in the area's form: the same lines without their CRs.
    try {
        return age::SealAgeArmoured(text, AsView(passphrase), "\n");
    } catch (const age::EAgeError& error) {
        throw EError(AgeFaultMessage(error.Fault(), expiry, dateTextUtf8));
    }
}

std::string OpenAgeAreaText(std::string_view areaUtf8, std::string_view passwordUtf8,
                            TExpiry expiry, std::string_view dateTextUtf8)
{
    const TSecretBytes passphrase = AgePassphrase(passwordUtf8, expiry, dateTextUtf8);
    std::string opened;
    TWipeStringOnExit wipeOpened(opened);
    try {
        opened = age::OpenAgeMessage(areaUtf8, AsView(passphrase));
    } catch (const age::EAgeError& error) {
        throw EError(AgeFaultMessage(error.Fault(), expiry, dateTextUtf8));
    }
    return Utf8ToAreaText(opened);
}

} // namespace selvanor::web
