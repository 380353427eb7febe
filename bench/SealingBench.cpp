// SPDX-License-Identifier: GPL-3.0-or-later
// Sealing and opening speed, ours against the same work done with OpenSSL, in one run.
//
// "ours" runs on the paths chosen at start-up (SELVANOR_FORCE_PATH pins them, for example
// "aesni,scalar"); "reference" forces the reference cipher and the portable armour.
#include "OpenSslPipeline.h"
#include "RatioSummary.h"
#include "cipher/AESPath.h"
#include "sealing/ArmourPath.h"
#include "sealing/TextSealing.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace selvanor::bench {

namespace {

const std::string kKeyText = "una clave de prueba";

struct TSize
{
    const char* name;
    std::size_t bytes;
};

constexpr TSize kSizes[] = {
    {"1KiB", 1 << 10}, {"64KiB", 64 << 10}, {"1MiB", 1 << 20}, {"16MiB", 16 << 20}};

// Text of the given length: lines of printable ASCII, like a long letter or a log.
std::string SampleText(std::size_t bytes)
{
    std::minstd_rand random(static_cast<unsigned>(bytes));
    std::string text(bytes, ' ');
    for (std::size_t i = 0; i < bytes; ++i)
        text[i] = i % 72 == 71 ? '\n' : static_cast<char>(0x20 + random() % 0x5F);
    return text;
}

// Forces the reference cipher and portable armour for as long as it lives.
class TReferencePaths
{
public:
    explicit TReferencePaths(bool active) : m_active(active)
    {
        if (m_active) {
            ForceAESPath(TAESPath::Reference);
            ForceArmourPath(TArmourPath::Scalar);
        }
    }
    ~TReferencePaths()
    {
        if (m_active) {
            ResetAESPath();
            ResetArmourPath();
        }
    }

private:
    bool m_active;
};

void Seal(benchmark::State& state, const std::string& implementation, std::size_t bytes)
{
    const std::string text = SampleText(bytes);
    const TReferencePaths paths(implementation == "reference");
    for (auto _ : state) {
        std::string armoured = implementation == "openssl" ? OpenSslSeal(text, kKeyText)
                                                           : EncriptarTexto(text, kKeyText);
        benchmark::DoNotOptimize(armoured.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void Open(benchmark::State& state, const std::string& implementation, std::size_t bytes)
{
    const std::string armoured = EncriptarTexto(SampleText(bytes), kKeyText);
    const TReferencePaths paths(implementation == "reference");
    for (auto _ : state) {
        std::string text = implementation == "openssl" ? OpenSslOpen(armoured, kKeyText)
                                                       : DesencriptarTexto(armoured, kKeyText);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// Both implementations must write exactly the same bytes, or the comparison means nothing.
bool SameResults()
{
    for (const TSize& size : kSizes) {
        const std::string text = SampleText(size.bytes);
        const std::string armoured = EncriptarTexto(text, kKeyText);
        if (OpenSslSeal(text, kKeyText) != armoured || OpenSslOpen(armoured, kKeyText) != text ||
            DesencriptarTexto(armoured, kKeyText) != text) {
            std::fprintf(stderr, "OpenSSL and Selvanor disagree at %s\n", size.name);
            return false;
        }
    }
    return true;
}

} // namespace

} // namespace selvanor::bench

int main(int argc, char** argv)
{
    using namespace selvanor;
    using namespace selvanor::bench;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv) || !SameResults())
        return 1;
    for (const TSize& size : kSizes) {
        for (const char* operation : {"seal", "open"}) {
            for (const char* implementation : {"ours", "openssl", "reference"}) {
                const std::string name =
                    std::string(operation) + "/" + implementation + "/" + size.name;
                auto run = std::string(operation) == "seal" ? Seal : Open;
                benchmark::RegisterBenchmark(name.c_str(), run, std::string(implementation),
                                             size.bytes)
                    ->Unit(benchmark::kMicrosecond)
                    ->UseRealTime();
            }
        }
    }
    TRatioSummary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    std::vector<std::string> sizes;
    for (const TSize& size : kSizes)
        sizes.push_back(size.name);
    summary.Print(sizes, std::string(AESPathName(ActiveAESPath())) + " + " +
                             std::string(ArmourPathName(ActiveArmourPath())) + " armour");
    benchmark::Shutdown();
    return 0;
}
