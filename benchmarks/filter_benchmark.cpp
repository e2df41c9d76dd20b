// Filters a compiler's output and make logs of growing size with the diagnostic filter, and the
// same rewrite and count done with RE2 and with std::regex, and prints the throughput of each
// beside memchr's over the same text (the ceiling: a pass that only finds the line ends), their
// ratios, and how the filter's time per byte changes with the size of the log.
#include <benchmark/benchmark.h>
#include <re2/re2.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "regexp/diagnostic_filter.h"

namespace {

constexpr const char* kLinePattern = "^[^\n]*\n";
constexpr const char* kLocationPattern = "^([^\n]*[^0-9]):([0-9]+)(:[^\n]*\n)";
constexpr const char* kReplacement = "\\1(\\2)\\3";
constexpr const char* kBase = "z:\\work\\demo";

struct Outcome {
    std::string text;
    int errors = 0;
    int warnings = 0;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

Outcome WithEngine(const std::string& log) {
    DiagnosticFilter filter(log.data(), static_cast<int>(log.size()), kBase);
    filter.Run(kLinePattern, kLocationPattern, kReplacement, "error:", "warning:");
    return {filter.Result(), filter.Errors(), filter.Warnings()};
}

// One rewritten line into out: counted and its path fixed as the filter does.
void AddLine(Outcome& out, std::string& text) {
    static const LineClassifier keywords("error:", "warning:");
    switch (keywords.Classify(text)) {
        case LineKind::kError:
            ++out.errors;
            break;
        case LineKind::kWarning:
            ++out.warnings;
            break;
        case LineKind::kPlain:
            break;
    }
    FixRelativePath(text, kBase);
    out.text += text;
}

// The same work with std::regex: lines cut and locations rewritten by the same expressions, each
// line counted and its path fixed as the filter does.
Outcome WithStdRegex(const std::string& log) {
    static const std::regex line("[^\n]*\n");
    static const std::regex location("([^\n]*[^0-9]):([0-9]+)(:[^\n]*\n)");
    Outcome out;
    std::string text;
    auto at = log.cbegin();
    while (at != log.cend()) {
        std::smatch found;
        auto end = log.cend();
        if (std::regex_search(at, log.cend(), found, line,
                              std::regex_constants::match_continuous) &&
            found.length(0) > 0) {
            end = at + found.length(0);
        }
        std::smatch where;
        if (std::regex_search(at, end, where, location, std::regex_constants::match_continuous)) {
            text = where.format("$1($2)$3");
        } else {
            text.assign(at, end);
        }
        AddLine(out, text);
        at = end;
    }
    return out;
}

// The same work with RE2: lines cut and locations rewritten by the same expressions (RE2 does
// not backtrack), each line counted and its path fixed as the filter does. RE2 is used at its
// best: without submatches, which its DFA answers, wherever the groups are not needed.
Outcome WithRe2(const std::string& log) {
    static const RE2 line("[^\n]*\n");
    static const RE2 location("([^\n]*[^0-9]):([0-9]+)(:[^\n]*\n)");
    Outcome out;
    std::string text;
    re2::StringPiece rest(log);
    while (!rest.empty()) {
        const char* const start = rest.data();
        re2::StringPiece current;
        if (RE2::Consume(&rest, line)) {
            current = re2::StringPiece(start, static_cast<std::size_t>(rest.data() - start));
        } else {
            current = rest;  // the text after the last line feed
            rest = re2::StringPiece();
        }
        re2::StringPiece name, number, message;
        if (RE2::FullMatch(current, location) &&
            RE2::FullMatch(current, location, &name, &number, &message)) {
            text.assign(name.data(), name.size());
            text += '(';
            text.append(number.data(), number.size());
            text += ')';
            text.append(message.data(), message.size());
        } else {
            text.assign(current.data(), current.size());
        }
        AddLine(out, text);
    }
    return out;
}

// The ceiling: one pass over the text that finds every line end with memchr and does nothing
// else. Its "errors" count the lines.
Outcome WithMemchr(const std::string& log) {
    Outcome out;
    const char* at = log.data();
    const char* const end = at + log.size();
    while (const void* found = std::memchr(at, '\n', static_cast<std::size_t>(end - at))) {
        ++out.errors;
        at = static_cast<const char*>(found) + 1;
    }
    return out;
}

// What GCC prints for a file with a few mistakes, repeated to the size of the build's buffer.
std::string CompilerOutput(std::size_t size) {
    std::string out;
    for (int n = 0; out.size() < size; ++n) {
        const std::string file = ".\\src\\module" + std::to_string(n % 37) + ".c";
        const std::string line = std::to_string(10 + n % 900);
        out += "In file included from " + file + ":3:\n";
        out += ".\\inc\\board.h:" + line + ":9: warning: \"LED_PORT\" redefined\n";
        out += file + ": In function 'task_" + std::to_string(n) + "':\n";
        out += file + ":" + line + ": error: 'counter' undeclared (first use in this function)\n";
        out += file + ":" + line + ": error: (Each undeclared identifier is reported only once\n";
        out += file + ":" + line + ": error: for each function it appears in.)\n";
        out += file + ":" + line + ":5: warning: implicit declaration of function 'delay_ms'\n";
        out += "..\\lib\\drivers\\uart.h:41: note: previous definition was here\n";
    }
    out.resize(size);
    return out;
}

// What a make run of a large project prints: mostly command lines, a few diagnostics.
std::string MakeLog(std::size_t size) {
    std::string out;
    for (int n = 0; out.size() < size; ++n) {
        const std::string name = "unit" + std::to_string(n);
        out +=
            "mcore-elf-gcc -c -mcpu=z3 -O2 -g -Wall -I.\\inc -I..\\common\\inc -DBOARD=3 "
            "-MD -MF dep/" +
            name + ".d .\\src\\" + name + ".c -o .\\Debug\\" + name + ".o\n";
        if (n % 16 == 0) {
            out += ".\\src\\" + name + ".c:" + std::to_string(100 + n % 700) +
                   ": warning: unused variable 'scratch'\n";
        }
        if (n % 250 == 0) {
            out += "make[1]: Entering directory 'z:/work/demo/Debug'\n";
        }
    }
    out += "mcore-elf-ld -T.\\link.ld -Map=demo.map -o demo.elf $(OBJ)\n";
    out += "make: *** [demo.elf] Error 1";  // the last line has no line feed
    out.resize(size);
    return out;
}

// The first line of a's text that b's text does not have in its place, with its line feed.
std::string FirstLineThatDiffers(const Outcome& a, const Outcome& b) {
    std::size_t at = 0;
    while (at < a.text.size()) {
        const std::size_t end = std::min(a.text.find('\n', at), a.text.size() - 1) + 1;
        if (b.text.compare(at, end - at, a.text, at, end - at) != 0) {
            return a.text.substr(at, end - at);
        }
        at = end;
    }
    return "(none)\n";
}

struct Input {
    const char* name;
    std::string log;
};

std::vector<Input>& Inputs() {
    static std::vector<Input> inputs = {
        {"compiler-80KB", CompilerOutput(80 * 1024)},
        {"make-100KB", MakeLog(100 << 10)},
        {"make-1MB", MakeLog(1 << 20)},
        {"make-10MB", MakeLog(10 << 20)},
    };
    return inputs;
}

// Remembers the shortest time per iteration of each benchmark over its repetitions (the machine
// may be busy with other work), and prints the console report.
class Recorder : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (!run.error_occurred && run.iterations > 0 && run.aggregate_name == "min") {
                seconds[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (const Input& input : Inputs()) {
        const Outcome engine = WithEngine(input.log);
        const Outcome regex = WithStdRegex(input.log);
        const Outcome re2 = WithRe2(input.log);
        if (!(engine == regex) || !(engine == re2)) {
            std::fprintf(stderr, "%s: the filter, RE2 and std::regex disagree\n", input.name);
            for (const auto& [way, outcome] :
                 {std::pair{"filter", &engine}, {"RE2", &re2}, {"std::regex", &regex}}) {
                std::fprintf(
                    stderr, "  %s: %d errors, %d warnings, first line that differs: %s", way,
                    outcome->errors, outcome->warnings,
                    FirstLineThatDiffers(*outcome, engine == *outcome ? re2 : engine).c_str());
            }
            return 1;
        }
        using Filter = Outcome (*)(const std::string&);
        const std::pair<const char*, Filter> ways[] = {{"engine", &WithEngine},
                                                       {"re2", &WithRe2},
                                                       {"std_regex", &WithStdRegex},
                                                       {"memchr", &WithMemchr}};
        for (const auto& way : ways) {
            const Filter run = way.second;
            benchmark::RegisterBenchmark(
                (std::string(way.first) + "/" + input.name).c_str(),
                [&input, run](benchmark::State& state) {
                    for (auto _ : state) {
                        benchmark::DoNotOptimize(run(input.log));
                    }
                    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                                            static_cast<int64_t>(input.log.size()));
                })
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(5)
                ->ComputeStatistics("min",
                                    [](const std::vector<double>& times) {
                                        return *std::min_element(times.begin(), times.end());
                                    })
                ->DisplayAggregatesOnly(true);
        }
    }
    Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    benchmark::Shutdown();

    std::printf("\n%-16s %12s %10s %16s %12s %13s %17s\n", "input", "engine MB/s", "RE2 MB/s",
                "std::regex MB/s", "memchr MB/s", "engine / RE2", "engine / std::regex");
    // The aims: at least ten times std::regex's speed and twice RE2's on every input, and
    // within ten times memchr's pass over the 10 MB log. Inputs whose benchmarks did not all run
    // (a --benchmark_filter) decide nothing; with none, no aim is said to be met.
    int compared = 0;
    bool tenTimesStdRegex = true;
    bool twiceRe2 = true;
    double overMemchr = 0;
    for (const Input& input : Inputs()) {
        auto seconds = [&](const char* way) {
            const auto found = recorder.seconds.find(std::string(way) + "/" + input.name);
            return found != recorder.seconds.end() ? found->second : 0.0;
        };
        const double e = seconds("engine");
        const double r2 = seconds("re2");
        const double r = seconds("std_regex");
        const double m = seconds("memchr");
        if (e == 0 || r2 == 0 || r == 0 || m == 0) {
            continue;
        }
        ++compared;
        const double megabytes = static_cast<double>(input.log.size()) / 1e6;
        tenTimesStdRegex = tenTimesStdRegex && r / e >= 10;
        twiceRe2 = twiceRe2 && r2 / e >= 2;
        if (std::string_view(input.name) == "make-10MB") {
            overMemchr = e / m;
        }
        std::printf("%-16s %12.1f %10.1f %16.1f %12.1f %12.2fx %16.1fx\n", input.name,
                    megabytes / e, megabytes / r2, megabytes / r, megabytes / m, r2 / e, r / e);
    }
    // Linear growth: the same kind of log costs the same time per byte at every size.
    std::printf("\nengine time per byte of make logs, relative to the 100 KB log:");
    double first = 0;
    for (const Input& input : Inputs()) {
        const auto e = recorder.seconds.find(std::string("engine/") + input.name);
        if (std::string_view(input.name).starts_with("make-") && e != recorder.seconds.end()) {
            const double perByte = e->second / static_cast<double>(input.log.size());
            first = first == 0 ? perByte : first;
            std::printf(" %s %.2f", input.name + 5, perByte / first);
        }
    }
    std::printf(" (1.00 is linear)\n");
    auto verdict = [&](bool met) { return compared == 0 ? "not measured" : met ? "yes" : "NO"; };
    std::printf("engine at least ten times faster than std::regex on every input: %s\n",
                verdict(tenTimesStdRegex));
    std::printf("engine at least twice as fast as RE2 on every input: %s\n", verdict(twiceRe2));
    if (overMemchr > 0) {
        std::printf("engine within ten times memchr on the 10 MB log: %s (%.1fx)\n",
                    overMemchr <= 10 ? "yes" : "NO", overMemchr);
    } else {
        std::printf("engine within ten times memchr on the 10 MB log: not measured\n");
    }
    return 0;
}
