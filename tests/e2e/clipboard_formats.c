/* SPDX-License-Identifier: GPL-3.0-or-later */
/* Lists the formats on the Windows clipboard, one name a line, as clipboard history and
 * clipboard managers see them: the registered name, or the number of a standard format; for a
 * registered format whose data is a DWORD, "=value" after the name. Exit status 1 when the
 * clipboard cannot be opened. Built with mingw-w64 by the Wine session. */
#include <stdio.h>
#include <string.h>
#include <windows.h>

int main(void)
{
    if (!OpenClipboard(NULL))
        return 1;
    UINT format = 0;
    while ((format = EnumClipboardFormats(format)) != 0) {
        char name[256];
        if (GetClipboardFormatNameA(format, name, sizeof name) > 0) {
            HANDLE data = GetClipboardData(format);
            const void* bytes = data != NULL ? GlobalLock(data) : NULL;
            if (bytes != NULL && GlobalSize(data) == sizeof(DWORD)) {
                DWORD value;
                memcpy(&value, bytes, sizeof value);
                printf("%s=%lu\n", name, (unsigned long)value);
            } else {
                printf("%s\n", name);
            }
            if (bytes != NULL)
                GlobalUnlock(data);
        } else {
            printf("%u\n", format);
        }
    }
    CloseClipboard();
    return 0;
}
