// SPDX-License-Identifier: GPL-3.0-or-later
// Marks what the program puts on the clipboard as confidential, the way password managers do,
// so that clipboard history, cloud clipboards and clipboard managers leave it out.
#pragma once

class QMimeData;

// Adds the formats by which the system's clipboard history and clipboard managers recognise
// data they must not keep. The text formats of data are left as they are.
void MarkAsSecret(QMimeData& data);
