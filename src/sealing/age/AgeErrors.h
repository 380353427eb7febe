// SPDX-License-Identifier: GPL-3.0-or-later
// Why an age file does not open, one cause per value, as age's own tools tell them apart. The
// front ends word each cause for the user (frontend/AgeMessages.h); what() is for developers.
#pragma once

#include "platform/Errors.h"

namespace selvanor::age {

enum class TAgeFault
{
    ArmourMalformed,   // the armour breaks one of its rules
    HeaderMalformed,   // the header, or the nonce after it, breaks one of its rules
    WorkFactorTooHigh, // the scrypt stanza asks for more work than we do
    NotForPassphrase,  // no scrypt stanza: the file is for age public keys
    WrongPassphrase,   // the scrypt stanza does not open under this passphrase
    HeaderAltered,     // the header's MAC does not match: changed after sealing
    PayloadDamaged,    // a chunk does not verify, or the chunks are cut, reordered or extended
    MessageTooLarge,   // more than this program seals or opens at once
};

class EAgeError : public EError
{
public:
    explicit EAgeError(TAgeFault fault);
    TAgeFault Fault() const { return m_fault; }

private:
    TAgeFault m_fault;
};

} // namespace selvanor::age
