// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping secrets out of core files.
#pragma once

namespace selvanor {

// Makes the process non-dumpable and sets its core-file limit to zero, as ssh-agent and
// gpg-agent do: a crash or SIGQUIT then writes no core file with the password, the key text or
// the key schedule in it, and other processes of the same user cannot attach to read them. Call
// first thing in main. Does nothing on Windows, where no core files are written.
void KeepSecretsOutOfCoreFiles();

} // namespace selvanor
