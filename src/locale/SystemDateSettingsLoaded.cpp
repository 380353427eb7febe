// SPDX-License-Identifier: GPL-3.0-or-later
// The date settings through the locale module, loaded on the first call from its place beside
// the program: SELVANOR_LOCALE_MODULE is its path relative to the program's own folder, the same
// in the build tree and in an installation.
#include "locale/LocaleModule.h"
#include "locale/SystemDateSettings.h"
#include "platform/Errors.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>

namespace selvanor {

namespace {

const char* const kCannotReadLocale = "No se puede leer la configuración regional";

// The folder of the running program, links resolved, with its final slash.
std::string ProgramFolder()
{
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path)
        throw EError(std::string(kCannotReadLocale) + ": no se sabe dónde está el programa");
    const std::string program(path, static_cast<std::size_t>(length));
    return program.substr(0, program.rfind('/') + 1);
}

// Loads the module once; it stays loaded, as Qt expects of a library it has started.
TSystemQtLocaleDatesEntry ModuleEntry()
{
    static const TSystemQtLocaleDatesEntry entry = [] {
        const std::string path = ProgramFolder() + SELVANOR_LOCALE_MODULE;
        void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr)
            throw EError(std::string(kCannotReadLocale) + ": " + ::dlerror());
        void* symbol = ::dlsym(module, SELVANOR_LOCALE_MODULE_ENTRY);
        if (symbol == nullptr)
            throw EError(std::string(kCannotReadLocale) + ": " + ::dlerror());
        return reinterpret_cast<TSystemQtLocaleDatesEntry>(symbol);
    }();
    return entry;
}

} // namespace

TDateSettings SystemDateSettings()
{
    TQtLocaleDates dates;
    if (!ModuleEntry()(&dates))
        throw EError(kCannotReadLocale);
    return DateSettingsOf(dates);
}

} // namespace selvanor
