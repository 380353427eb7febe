// SPDX-License-Identifier: GPL-3.0-or-later
// The functions selvanor.html calls in the WebAssembly module. The page copies its UTF-8 texts
// (or a file's bytes) into buffers it takes with selvanor_buffer, calls one function, and reads
// the outcome: 0 with the result, 1 with the error text to show. Every buffer is wiped when the
// page gives it back, and so is the last result when the next call replaces it.
#include "web/WebPage.h"

#include "frontend/FrontEndTexts.h"
#include "frontend/MessageArea.h"

#include "platform/Errors.h"
#include "platform/system/SecureWipe.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

namespace {

std::string g_result;

void SetResult(std::string value)
{
    selvanor::SecureWipe(g_result.data(), g_result.capacity());
    g_result = std::move(value);
}

template <typename TWork> int Run(TWork work)
{
    try {
        SetResult(work());
        return 0;
    } catch (const std::bad_alloc&) {
        SetResult(selvanor::web::ErrorText("Out of memory"));
    } catch (const std::exception& error) {
        SetResult(selvanor::web::ErrorText(error.what()));
    }
    return 1;
}

std::string_view View(const char* data, std::size_t size)
{
    return {data, size};
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* selvanor_buffer(std::size_t size)
{
    return static_cast<char*>(std::malloc(size == 0 ? 1 : size));
}

EMSCRIPTEN_KEEPALIVE void selvanor_release(char* buffer, std::size_t size)
{
    selvanor::SecureWipe(buffer, size);
    std::free(buffer);
}

EMSCRIPTEN_KEEPALIVE const char* selvanor_result_data()
{
    return g_result.data();
}

EMSCRIPTEN_KEEPALIVE std::size_t selvanor_result_size()
{
    return g_result.size();
}

EMSCRIPTEN_KEEPALIVE void selvanor_clear_result()
{
    SetResult(std::string());
}

// format: 0 the old format, 1 age's (see FormatOfChoice).
EMSCRIPTEN_KEEPALIVE int selvanor_seal(const char* text, std::size_t textSize, const char* password,
                                       std::size_t passwordSize, const char* date,
                                       std::size_t dateSize, int mode, int format)
{
    return Run([&] {
        return selvanor::web::SealAreaText(View(text, textSize), View(password, passwordSize),
                                           selvanor::web::ExpiryOfMode(mode), View(date, dateSize),
                                           selvanor::web::FormatOfChoice(format));
    });
}

EMSCRIPTEN_KEEPALIVE int selvanor_open(const char* text, std::size_t textSize, const char* password,
                                       std::size_t passwordSize, const char* date,
                                       std::size_t dateSize, int mode)
{
    return Run([&] {
        return selvanor::web::OpenAreaText(View(text, textSize), View(password, passwordSize),
                                           selvanor::web::ExpiryOfMode(mode), View(date, dateSize));
    });
}

// The plain message for a command without a password, in the window's words.
EMSCRIPTEN_KEEPALIVE const char* selvanor_password_required()
{
    return selvanor::kPasswordRequired;
}

// The most the message area holds, counted as its text is saved; text typed or pasted into it
// is held to it as a loaded file is.
EMSCRIPTEN_KEEPALIVE std::size_t selvanor_area_capacity()
{
    return selvanor::kAreaCapacityBytes;
}

// The error for a text larger than the area holds, in the window's words.
EMSCRIPTEN_KEEPALIVE int selvanor_capacity_exceeded()
{
    return Run([]() -> std::string { throw selvanor::EError(selvanor::kAreaCapacityExceeded); });
}

// The bytes Guardar writes for the area's text.
EMSCRIPTEN_KEEPALIVE int selvanor_area_bytes(const char* text, std::size_t textSize)
{
    return Run([&] { return selvanor::AreaTextToWin1252(View(text, textSize)); });
}

// The area's text for a loaded file's bytes.
EMSCRIPTEN_KEEPALIVE int selvanor_file_text(const char* bytes, std::size_t size)
{
    return Run([&] { return selvanor::web::FileBytesToAreaText(View(bytes, size)); });
}

// The three date texts, each followed by a NUL, then the start-up error text (may be empty).
EMSCRIPTEN_KEEPALIVE int selvanor_date_texts(const char* qtFormat, std::size_t size, int year,
                                             int month, int day)
{
    return Run([&] {
        const auto texts = selvanor::web::DateTexts(View(qtFormat, size), year, month, day);
        return texts.dayText + '\0' + texts.monthText + '\0' + texts.yearText + '\0' + texts.error;
    });
}

// The same from the short date Windows gives a new user of the locale named by the browser's
// tag; an empty result when Windows' table does not have the locale, for the page to fall back
// on the browser's own short date.
EMSCRIPTEN_KEEPALIVE int selvanor_windows_date_texts(const char* localeTag, std::size_t size,
                                                     int year, int month, int day)
{
    return Run([&] {
        const auto texts = selvanor::web::WindowsDateTexts(View(localeTag, size), year, month, day);
        if (!texts)
            return std::string();
        return texts->dayText + '\0' + texts->monthText + '\0' + texts->yearText + '\0' +
               texts->error;
    });
}

} // extern "C"
