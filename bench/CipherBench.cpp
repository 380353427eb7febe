// SPDX-License-Identifier: GPL-3.0-or-later
// The block cipher alone, 1 MiB in memory, on every path the processor has, and the key setup,
// beside OpenSSL's AES-256-ECB. Run with OPENSSL_ia32cap=~0x200000200000000 to mask AES-NI from
// OpenSSL, whose software AES (its vector-permute code) is then the peer of the paths without AES
// instructions (vector and ssse3: the vector path; bitsliced; reference):
//   OPENSSL_ia32cap=~0x200000200000000 build/release/bench/selvanor_cipher_bench
#include "cipher/AES.h"
#include "cipher/AESBulk.h"
#include "cipher/AESPath.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace selvanor;

constexpr std::size_t kBytes = 1 << 20;

TAESKey SampleKey()
{
    TAESKey key;
    for (std::size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<std::uint8_t>(i * 29 + 7);
    return key;
}

void Ours(benchmark::State& state, TAESPath path, bool decrypt)
{
    if (!ForceAESPath(path)) {
        state.SkipWithError("the processor lacks this path");
        return;
    }
    TAESExpandedKey schedule;
    ExpandAESKey(schedule, SampleKey());
    std::vector<std::uint8_t> data(kBytes, 0x5A);
    for (auto _ : state) {
        if (decrypt)
            DecryptAESBytes(data.data(), data.size(), data.data(), schedule);
        else
            EncryptAESBytes(data.data(), data.size(), data.data(), schedule);
        benchmark::DoNotOptimize(data.data());
    }
    ResetAESPath();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}

// Key setup alone: the reference path's table expansion, the bitsliced S-box expansion that
// every other path uses, and OpenSSL's key setup for encryption as the peer.
void KeySetup(benchmark::State& state, TAESPath path)
{
    if (!ForceAESPath(path)) {
        state.SkipWithError("the processor lacks this path");
        return;
    }
    TAESKey key = SampleKey();
    TAESExpandedKey schedule;
    for (auto _ : state) {
        ExpandAESKeyOnActivePath(schedule, key);
        benchmark::DoNotOptimize(schedule.data());
        key[0] = static_cast<std::uint8_t>(schedule[59]);
    }
    ResetAESPath();
}

void OpenSslKeySetup(benchmark::State& state)
{
    const TAESKey key = SampleKey();
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            EVP_CIPHER_CTX_free);
    EVP_CipherInit_ex(context.get(), EVP_aes_256_ecb(), nullptr, nullptr, nullptr, 1);
    for (auto _ : state) {
        EVP_CipherInit_ex(context.get(), nullptr, nullptr, key.data(), nullptr, 1);
        benchmark::DoNotOptimize(context.get());
    }
}

void OpenSsl(benchmark::State& state, bool decrypt)
{
    const TAESKey key = SampleKey();
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            EVP_CIPHER_CTX_free);
    EVP_CipherInit_ex(context.get(), EVP_aes_256_ecb(), nullptr, key.data(), nullptr,
                      decrypt ? 0 : 1);
    EVP_CIPHER_CTX_set_padding(context.get(), 0);
    std::vector<std::uint8_t> data(kBytes, 0x5A);
    for (auto _ : state) {
        int written = 0;
        EVP_CipherUpdate(context.get(), data.data(), &written, data.data(),
                         static_cast<int>(data.size()));
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBytes));
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    for (const bool decrypt : {false, true}) {
        const std::string direction = decrypt ? "decrypt/" : "encrypt/";
        for (const TAESPath path : kAESPaths) {
            benchmark::RegisterBenchmark((direction + std::string(AESPathName(path))).c_str(), Ours,
                                         path, decrypt)
                ->Unit(benchmark::kMicrosecond);
        }
        benchmark::RegisterBenchmark((direction + "openssl").c_str(), OpenSsl, decrypt)
            ->Unit(benchmark::kMicrosecond);
    }
    for (const TAESPath path : {TAESPath::Reference, TAESPath::Bitsliced})
        benchmark::RegisterBenchmark(("keysetup/" + std::string(AESPathName(path))).c_str(),
                                     KeySetup, path);
    benchmark::RegisterBenchmark("keysetup/openssl", OpenSslKeySetup);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
