// The dependency files that the machine's GCC and Clang write, run by the test, for sources and
// headers whose names hold "$", "#", blanks and tabs, with and without -MP: the reader gives back
// every name exactly as the file system has it. Linux only, where the compilers run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "builder/dependency_file.h"
#include "builder/make_rules.h"
#include "platform/platform.h"
#include "support/test_files.h"

namespace {

using Names = std::vector<std::string>;

// Headers that both compilers spell for make; GCC also escapes a tab and doubles the backslashes
// before an escaped blank, which Clang writes as they are (a tab) or as "/" (a backslash).
const Names kHeaders = {"h$d.h",   "ha#sh.h", "sp ace.h",   "two  blanks.h", " lead.h",
                        "$$two.h", "#lead.h", "colon:in.h", "zzz.h"};
const Names kGccHeaders = {"ta\tb.h", "bs\\ x.h", "end\\#.h", "tab\t\t.h"};
const Names kSources = {"dollar$.c", "hash#.c", "sp ace.c"};

struct Compiler {
    const char* program;
    bool gccEscapes;
};

class RealDependencyFile : public testing::TestWithParam<Compiler> {
protected:
    void SetUp() override {
        folder_ = MakeTempFolder("vexa-depfile");
        headers_ = kHeaders;
        if (GetParam().gccEscapes) {
            headers_.insert(headers_.end(), kGccHeaders.begin(), kGccHeaders.end());
        }
        std::string includes;
        for (std::size_t i = 0; i < headers_.size(); ++i) {
            Write(headers_[i], "#define H" + std::to_string(i) + " 1\n");
            includes += "#include \"" + headers_[i] + "\"\n";
        }
        for (const std::string& source : kSources) {
            Write(source, includes + "int value = H0;\n");
        }
    }
    void TearDown() override { RemoveTree(folder_); }

    // Files by their names in the file system, which may hold a backslash.
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream file(platform::NativePath(folder_) + "/" + name, std::ios::binary);
        file << text;
        ASSERT_TRUE(file.good()) << name;
    }
    std::string Read(const std::string& name) const {
        std::ifstream file(platform::NativePath(folder_) + "/" + name, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Compiles as the build does (-c -MD, the object named), and gives the dependency file.
    std::string Compile(const std::string& source, const std::string& options) const {
        const std::string object = source.substr(0, source.rfind('.')) + ".o";
        const std::string command = std::string(GetParam().program) + " -nostdinc -c -MD " +
                                    options + " " + platform::QuotedText(source) + " -o " +
                                    platform::QuotedText(object);
        const platform::ProcessResult run = platform::RunCaptured(command, folder_, 1 << 20);
        EXPECT_TRUE(run.started && run.exitCode == 0) << command << "\n" << run.output;
        return Read(object.substr(0, object.size() - 1) + "d");
    }

    std::string folder_;
    Names headers_;
};

TEST_P(RealDependencyFile, EveryNameReadsBackAsTheFileSystemHasIt) {
    for (const std::string& source : kSources) {
        for (const bool phony : {false, true}) {
            const std::string text = Compile(source, phony ? "-MP" : "");
            const std::string object = source.substr(0, source.rfind('.')) + ".o";
            const std::vector<MakeRule> rules = ReadMakeRules(text);
            ASSERT_EQ(rules.size(), phony ? 1 + headers_.size() : 1) << text;
            EXPECT_EQ(rules[0].targets, Names{object}) << text;
            Names listed;
            for (const MakeName& name : rules[0].prerequisites) {
                listed.push_back(name.text);
            }
            Names expected{source};
            expected.insert(expected.end(), headers_.begin(), headers_.end());
            EXPECT_EQ(listed, expected) << text;
            for (std::size_t i = 1; i < rules.size(); ++i) {
                // A header's own rule: "colon:in.h:" is read as the target "colon" with the
                // prerequisite "in.h:", as make reads it; it is no rule of the object.
                if (headers_[i - 1] != "colon:in.h") {
                    EXPECT_EQ(rules[i].targets, Names{headers_[i - 1]}) << text;
                    EXPECT_TRUE(rules[i].prerequisites.empty()) << text;
                }
            }

            // The source's prerequisites are the headers, with none of the -MP rules.
            const auto prerequisites = ParseDependencyText(
                text, source, [](const std::string&) { return true; },
                [](const std::string& name) { return name; });
            ASSERT_TRUE(prerequisites.has_value()) << text;
            EXPECT_EQ(*prerequisites, headers_) << text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Compilers, RealDependencyFile,
                         testing::Values(Compiler{"gcc", true}, Compiler{"clang", false}),
                         [](const testing::TestParamInfo<Compiler>& info) {
                             return std::string(info.param.program);
                         });

}  // namespace
