// SPDX-License-Identifier: GPL-3.0-or-later
#include "RatioSummary.h"

#include <cstdio>

namespace selvanor::bench {

namespace {

// "seal/ours/64KiB" gives seal, ours and 64KiB. The cuts are at the first two slashes, so a
// further one would stay in the size.
std::tuple<std::string, std::string, std::string> SplitName(const std::string& name)
{
    const auto first = name.find('/');
    const auto second = name.find('/', first + 1);
    return {name.substr(0, first), name.substr(first + 1, second - first - 1),
            name.substr(second + 1)};
}

} // namespace

void TRatioSummary::ReportRuns(const std::vector<Run>& runs)
{
    // The usual console output comes first; what follows only collects figures.
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // The library adds this counter for benchmarks that call SetBytesProcessed.
        const auto rate = run.counters.find("bytes_per_second");
        if (run.error_occurred || rate == run.counters.end())
            continue;
        // Other aggregates are left out: a standard deviation, for one, carries the same counter
        // but is no speed.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.run_type == Run::RT_Aggregate && !median)
            continue;
        // function_name comes without the "/real_time" that UseRealTime adds to the full name, so
        // the third part matches the sizes given to Print.
        const auto key = SplitName(run.run_name.function_name);
        // A key not seen before is inserted as false. Among single runs the last one stays, until
        // a median replaces it.
        if (m_fromMedian[key] && !median)
            continue;
        m_rates[key] = rate->second.value;
        m_fromMedian[key] = median;
    }
}

void TRatioSummary::Print(const std::vector<std::string>& sizes, const std::string& paths) const
{
    // A benchmark that did not run, for example because of a filter, shows as 0.
    auto rate = [&](const char* operation, const char* implementation, const std::string& size) {
        const auto it = m_rates.find({operation, implementation, size});
        return it == m_rates.end() ? 0.0 : it->second / 1e6;
    };
    std::printf("\nMB/s of text (1 MB = 10^6 bytes); ours on %s\n", paths.c_str());
    std::printf("%-7s | %9s %9s %6s %9s | %9s %9s %6s %9s\n", "size", "seal ours", "OpenSSL",
                "ratio", "reference", "open ours", "OpenSSL", "ratio", "reference");
    for (const std::string& size : sizes) {
        const double sealOurs = rate("seal", "ours", size),
                     sealPeer = rate("seal", "openssl", size);
        const double openOurs = rate("open", "ours", size),
                     openPeer = rate("open", "openssl", size);
        // Above 1 ours is the faster: 3000 against 2000 MB/s prints 1.50x. Without a figure for
        // OpenSSL the ratio is 0, not a division by zero.
        std::printf("%-7s | %9.0f %9.0f %5.2fx %9.1f | %9.0f %9.0f %5.2fx %9.1f\n", size.c_str(),
                    sealOurs, sealPeer, sealPeer > 0 ? sealOurs / sealPeer : 0.0,
                    rate("seal", "reference", size), openOurs, openPeer,
                    openPeer > 0 ? openOurs / openPeer : 0.0, rate("open", "reference", size));
    }
}

} // namespace selvanor::bench
