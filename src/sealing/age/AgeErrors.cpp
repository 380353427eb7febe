// SPDX-License-Identifier: GPL-3.0-or-later
#include "sealing/age/AgeErrors.h"

namespace selvanor::age {

namespace {

const char* Description(TAgeFault fault)
{
    switch (fault) {
    case TAgeFault::ArmourMalformed:
        return "age: malformed armour";
    case TAgeFault::HeaderMalformed:
        return "age: malformed header";
    case TAgeFault::WorkFactorTooHigh:
        return "age: scrypt work factor too high";
    case TAgeFault::NotForPassphrase:
        return "age: no passphrase recipient";
    case TAgeFault::WrongPassphrase:
        return "age: incorrect passphrase";
    case TAgeFault::HeaderAltered:
        return "age: header MAC mismatch";
    case TAgeFault::PayloadDamaged:
        return "age: payload does not verify";
    case TAgeFault::MessageTooLarge:
        return "age: message too large";
    }
    return "age: error";
}

} // namespace

EAgeError::EAgeError(TAgeFault fault) : EError(Description(fault)), m_fault(fault) {}

} // namespace selvanor::age
