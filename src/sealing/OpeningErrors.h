// SPDX-License-Identifier: GPL-3.0-or-later
// Why a message does not open, or a text does not seal, one type per cause. The format has no
// check value, but sealing zero-fills the last block, so the bytes between the text's end and its
// block's end tell a wrong key text, and a message that is not a header and exactly the blocks its
// length needs can only be damaged. The front ends word each cause for the user
// (frontend/SealingMessages.h); what() is for developers.
#pragma once

#include "platform/Errors.h"

namespace selvanor {

enum class TSealingFault
{
    Damaged,     // not a length header followed by exactly the blocks that hold that length
    KeyMismatch, // the bytes after the text in its last block are not zeros: another key text
    TooLarge,    // a text too long for the sealed message's 32-bit length
};

class ESealingError : public EError
{
public:
    TSealingFault Fault() const { return m_fault; }

protected:
    explicit ESealingError(TSealingFault fault);

private:
    TSealingFault m_fault;
};

class EDamagedMessage : public ESealingError
{
public:
    EDamagedMessage() : ESealingError(TSealingFault::Damaged) {}
};

class EKeyMismatch : public ESealingError
{
public:
    EKeyMismatch() : ESealingError(TSealingFault::KeyMismatch) {}
};

class EMessageTooLarge : public ESealingError
{
public:
    EMessageTooLarge() : ESealingError(TSealingFault::TooLarge) {}
};

} // namespace selvanor
