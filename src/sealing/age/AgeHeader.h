// SPDX-License-Identifier: GPL-3.0-or-later
// The header of an age file: the version line, the recipient stanzas, the MAC line. Read by
// age's grammar whatever the stanzas' types, so that a file for other recipients is still read
// far enough to say so; written with the one scrypt stanza we seal with.
#pragma once

#include "sealing/age/AgePrimitives.h"

#include <string>
#include <string_view>
#include <vector>

namespace selvanor::age {

struct TAgeStanza
{
    std::vector<std::string> arguments; // the first is the stanza's type
    std::string body;                   // the decoded body
};

struct TAgeHeader
{
    std::vector<TAgeStanza> stanzas;
    std::string_view macedText; // the header from its start through "---": what the MAC covers
    TKey32 mac{};
};

struct TAgeFile
{
    TAgeHeader header;
    std::string_view nonce;   // the payload's 16-byte nonce
    std::string_view payload; // the sealed chunks after it
};

// Splits a binary age file into its header, nonce and payload, all views into file. Raises
// EAgeError(HeaderMalformed) for anything age's grammar refuses, a missing or short nonce too.
TAgeFile ReadAgeFile(std::string_view file);

// The header text through "---" for these stanzas: what the MAC is computed over.
std::string HeaderTextToMac(const std::vector<TAgeStanza>& stanzas);

// What follows the text HeaderTextToMac gave: the MAC and the line's end.
std::string MacLineEnd(const TKey32& mac);

} // namespace selvanor::age
