// SPDX-License-Identifier: GPL-3.0-or-later
// The date settings through the locale module, loaded on the first call. The module's bytes are
// part of this program (SELVANOR_LOCALE_MODULE_FILE, taken in when it is built) and reach the
// dynamic loader through a file in memory that only this process holds: the program needs no
// file beside it, and loads no code from a folder that someone else may write.
#include "locale/LocaleModule.h"
#include "locale/SystemDateSettings.h"
#include "platform/Errors.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

// The module's bytes, between two symbols of this file alone.
asm(".pushsection .rodata, \"a\"\n"
    ".balign 64\n"
    ".hidden selvanor_locale_module_image\n"
    "selvanor_locale_module_image:\n"
    ".incbin \"" SELVANOR_LOCALE_MODULE_FILE "\"\n"
    ".hidden selvanor_locale_module_image_end\n"
    "selvanor_locale_module_image_end:\n"
    ".popsection\n");
extern "C" __attribute__((visibility("hidden"))) const unsigned char selvanor_locale_module_image[];
extern "C" __attribute__((visibility("hidden")))
const unsigned char selvanor_locale_module_image_end[];

namespace selvanor {

namespace {

const char* const kCannotReadLocale = "No se puede leer la configuración regional";

[[noreturn]] void ThrowCannotRead(const std::string& cause)
{
    throw EError(std::string(kCannotReadLocale) + ": " + cause);
}

// A file in memory holding the module, closed on exec. Executable where the kernel asks to be
// told (MFD_EXEC, Linux 6.3); older kernels refuse the flag, and every memory file is so there.
int ModuleInMemory()
{
#ifdef MFD_EXEC
    int fd = ::memfd_create("selvanor-locale", MFD_CLOEXEC | MFD_EXEC);
    if (fd < 0 && errno == EINVAL)
        fd = ::memfd_create("selvanor-locale", MFD_CLOEXEC);
#else
    const int fd = ::memfd_create("selvanor-locale", MFD_CLOEXEC);
#endif
    if (fd < 0)
        ThrowCannotRead(std::string("no se puede crear el módulo en memoria: ") +
                        std::strerror(errno));
    const unsigned char* data = selvanor_locale_module_image;
    std::size_t left = static_cast<std::size_t>(selvanor_locale_module_image_end - data);
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            const int error = written < 0 ? errno : ENOSPC;
            ::close(fd);
            ThrowCannotRead(std::string("no se puede escribir el módulo en memoria: ") +
                            std::strerror(error));
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return fd;
}

// Loads the module once; it stays loaded, as Qt expects of a library it has started.
TSystemLocaleDateDataEntry ModuleEntry()
{
    static const TSystemLocaleDateDataEntry entry = [] {
        const int fd = ModuleInMemory();
        const std::string path = "/proc/self/fd/" + std::to_string(fd);
        void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        // The loader keeps its own mapping of the file.
        ::close(fd);
        if (module == nullptr)
            ThrowCannotRead(::dlerror());
        void* symbol = ::dlsym(module, SELVANOR_LOCALE_MODULE_ENTRY);
        if (symbol == nullptr)
            ThrowCannotRead(::dlerror());
        return reinterpret_cast<TSystemLocaleDateDataEntry>(symbol);
    }();
    return entry;
}

} // namespace

TDateSettings SystemDateSettings()
{
    TLocaleDateData dates;
    if (!ModuleEntry()(&dates))
        throw EError(kCannotReadLocale);
    return DateSettingsFromLocaleData(dates);
}

} // namespace selvanor
