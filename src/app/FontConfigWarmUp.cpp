// SPDX-License-Identifier: GPL-3.0-or-later
#include "FontConfigWarmUp.h"

#include <system_error>

#ifndef _WIN32
#include <fontconfig/fontconfig.h>
#endif

namespace {

#ifndef _WIN32
// Every font with the properties Qt's font database asks for; fontconfig is thread-safe, and the
// list is dropped: what stays is the loaded configuration and the pages read.
void LoadFontConfig()
{
    if (!FcInit())
        return;
    FcPattern* all = FcPatternCreate();
    FcObjectSet* properties =
        FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_WEIGHT, FC_SLANT, FC_SPACING, FC_FILE, FC_INDEX,
                         FC_LANG, FC_CHARSET, FC_FOUNDRY, FC_SCALABLE, FC_PIXEL_SIZE, FC_WIDTH,
                         FC_FAMILYLANG, FC_CAPABILITY, FC_FONTFORMAT, static_cast<char*>(nullptr));
    if (all != nullptr && properties != nullptr) {
        if (FcFontSet* fonts = FcFontList(nullptr, all, properties))
            FcFontSetDestroy(fonts);
    }
    if (properties != nullptr)
        FcObjectSetDestroy(properties);
    if (all != nullptr)
        FcPatternDestroy(all);
}
#endif

} // namespace

TFontConfigWarmUp::TFontConfigWarmUp()
{
#ifndef _WIN32
    try {
        m_thread = std::thread(LoadFontConfig);
    } catch (const std::system_error&) {
        // No thread: Qt loads fontconfig itself when it first needs a font.
    }
#endif
}

TFontConfigWarmUp::~TFontConfigWarmUp()
{
    Wait();
}

void TFontConfigWarmUp::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
}
