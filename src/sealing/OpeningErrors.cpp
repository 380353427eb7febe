// SPDX-License-Identifier: GPL-3.0-or-later
#include "sealing/OpeningErrors.h"

namespace selvanor {

namespace {

const char* Description(TSealingFault fault)
{
    switch (fault) {
    case TSealingFault::Damaged:
        return "sealed message damaged";
    case TSealingFault::KeyMismatch:
        return "key text mismatch";
    case TSealingFault::TooLarge:
        return "text too large to seal";
    }
    return "sealing error";
}

} // namespace

ESealingError::ESealingError(TSealingFault fault) : EError(Description(fault)), m_fault(fault) {}

} // namespace selvanor
