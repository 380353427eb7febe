// SPDX-License-Identifier: GPL-3.0-or-later
// Collects the speed of every benchmark run as the console reporter prints it, and prints a
// table of ours against OpenSSL at the end. Benchmarks are named "operation/implementation/size".
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace selvanor::bench {

class TRatioSummary : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // The table, a line per size in the order given, with the paths the "ours" figures ran on
    // in its heading.
    void Print(const std::vector<std::string>& sizes, const std::string& paths) const;

private:
    // (operation, implementation, size) to bytes per second; a median from repetitions wins
    // over single runs.
    std::map<std::tuple<std::string, std::string, std::string>, double> m_rates;
    std::map<std::tuple<std::string, std::string, std::string>, bool> m_fromMedian;
};

} // namespace selvanor::bench
