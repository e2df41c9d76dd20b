// The command lines of a project of 5,000 sources: the compiler's or the assembler's options of
// every file as the compile step asks for them (each file with its own section, below two levels of
// groups with sections of their own), then the linker's options and the Makefile's three flag
// lines. One iteration is the whole project; the "files" rate is sources per second.
#include <benchmark/benchmark.h>

#include <string>

#include "config/build_config.h"
#include "config/settings_keys.h"
#include "config/settings_table.h"
#include "toolchain/assembler_options.h"
#include "toolchain/compiler_options.h"
#include "toolchain/linker_options.h"

namespace {

// The project and the "files" rate are both computed from these two constants, so changing either
// one keeps the rate right.
constexpr int kGroups = 50;
constexpr int kFilesPerGroup = 100;

// Returns the new child, not the parent, so nested calls go down one level each, as the Project
// constructor does to reach the configuration.
ProjectElement* AddChild(ProjectElement* parent, const char* name) {
    ProjectElement* child = ProjectElement::Create(name);
    parent->AppendChild(child);
    return child;
}

void WriteDefaults(ProjectElement* section, const char* name) {
    for (const KeyDefault& entry : SectionDefaults(name)) {
        // A default without a value leaves its attribute absent, which is not the same as setting
        // it to empty text.
        if (entry.value != nullptr) {
            section->SetAttribute(entry.key, entry.value);
        }
    }
}

// A project as a user keeps one: settings at every level, listing on.
class Project {
public:
    Project() : root(ProjectElement::Create(element::kProjectRoot)) {
        ProjectElement* configuration =
            AddChild(AddChild(root, element::kConfigurations), element::kConfiguration);
        configuration->SetAttribute(key::kName, "Debug");
        configuration->SetAttribute(key::kCoreName, "Z5");
        configuration->SetAttribute(key::kClockDefine, "1");
        configuration->SetAttribute(key::kClock, "48.000000");
        configuration->SetAttribute(key::kExternalRam, "1,0x0,0x8000,0#0,0,0,0#0,0,0,0");
        // The defaults go in first so that the explicit values set afterwards win. This loop also
        // creates the sections that the FindChild calls below dereference without a null check.
        for (const char* name :
             {element::kOutput, element::kC, element::kAssembler, element::kLinker}) {
            WriteDefaults(AddChild(configuration, name), name);
        }
        ProjectElement* c = configuration->FindChild(element::kC);
        c->SetAttribute(key::kDefines, "DEBUG BOARD=3 USE_DMA");
        c->SetAttribute(key::kIncludes, ".\\inc|.\\drivers\\inc|C:\\sdk\\include");
        c->SetAttribute(key::kList, "1");
        configuration->FindChild(element::kOutput)->SetAttribute(key::kOutName, "0,.\\Debug\\fw");
        configuration->FindChild(element::kOutput)->SetAttribute(key::kOutList, "0,.\\Debug");
        ProjectElement* linker = configuration->FindChild(element::kLinker);
        linker->SetAttribute(key::kLibraries, "libdrv.a|libnet.a");
        linker->SetAttribute(key::kStandardLibraries, "1,1,0,0,0,0");
        // The local variable hides the member of the same name up to here. Without this assignment
        // the member that ProjectLevel reads would stay uninitialised.
        this->configuration = configuration;

        ProjectElement* files = AddChild(root, element::kFiles);
        for (int g = 0; g < kGroups; ++g) {
            ProjectElement* outer = AddChild(files, element::kGroup);
            SetFileSection(AddChild(outer, element::kC), "OUTER");
            SetFileSection(AddChild(outer, element::kAssembler), "OUTER");
            ProjectElement* inner = AddChild(outer, element::kGroup);
            SetFileSection(AddChild(inner, element::kC), "INNER");
            SetFileSection(AddChild(inner, element::kAssembler), "INNER");
            for (int f = 0; f < kFilesPerGroup; ++f) {
                // Files 0, 10, ... 90 of each group are assembler sources: 10 of 100, so 500 in
                // the whole project against 4,500 C sources.
                bool assembler = f % 10 == 0;
                std::string name = "m" + std::to_string(g) + "_" + std::to_string(f);
                ProjectElement* file = AddChild(inner, element::kFile);
                file->SetAttribute(key::kRelativePath,
                                   (".\\src\\" + name + (assembler ? ".S" : ".c")).c_str());
                file->SetAttribute(key::kFileType, assembler ? "2" : "1");
                file->SetAttribute(key::kObject, (name + ".o").c_str());
                // The section has to match the file type set above, because CompileAll picks the
                // section to look up from that type.
                SetFileSection(AddChild(file, assembler ? element::kAssembler : element::kC),
                               "OWN");
                config.files.push_back(file);
            }
        }
        config.configurations.push_back(configuration);
        // This is the same text as the name given to the configuration above; the two must be
        // changed together.
        config.activeConfiguration = "Debug";
        config.projectName = "fw";
        config.toolchainFolder = "C:\\Vexa\\bin";
        config.compilerPath = "C:\\Vexa\\bin\\mcore-elf-gcc.exe";
    }
    // The one release of the tree. The element pointers held in config dangle from here on, so
    // nothing may follow them afterwards.
    ~Project() { ProjectElement::Delete(root); }
    // A copy would hold the same root, and both destructors would delete it.
    Project(const Project&) = delete;
    Project& operator=(const Project&) = delete;

    // Every source's options, as the compile step asks for them; their total length.
    std::size_t CompileAll() const {
        std::size_t length = 0;
        for (const ProjectElement* file : config.files) {
            // Stays 0 if no number can be read, and any type but 2 takes the compiler branch.
            int type = 0;
            file->GetAttributeInt(key::kFileType, &type);
            const char* output = file->GetAttribute(key::kObject);
            if (type == 2) {
                const ProjectElement* own = file->FindChild(element::kAssembler);
                // The lengths are added up so that every text built contributes to the result,
                // which the benchmark then keeps alive.
                length += BuildAssemblerOptions(config, own, own, file, output).size();
            } else {
                const ProjectElement* own = file->FindChild(element::kC);
                length += BuildCompilerOptions(config, own, own, file, output).size();
            }
        }
        return length;
    }

    // The link step's and the Makefile's option texts.
    std::size_t ProjectLevel() const {
        const ProjectElement* output = configuration->FindChild(element::kOutput);
        const ProjectElement* linker = configuration->FindChild(element::kLinker);
        std::size_t length = BuildLinkerOptions(config, configuration, linker, output).size();
        length += BuildCompilerOptions(config, configuration->FindChild(element::kC), configuration,
                                       output, "")
                      .size();
        length += BuildAssemblerOptions(config, configuration->FindChild(element::kAssembler),
                                        configuration, output, "")
                      .size();
        length +=
            BuildLinkerOptions(config, configuration, linker, output, LinkerOptionsForm::Makefile)
                .size();
        return length;
    }

private:
    // Gives the sections of groups and files the same attributes, so every level has something to
    // contribute. Only the symbol tells the levels apart: a C file at the bottom has OWN, INNER
    // and OUTER above one another, besides the configuration's own defines.
    static void SetFileSection(ProjectElement* section, const char* symbol) {
        section->SetAttribute(key::kOptimize, "5");
        // The value's form depends on the section: a single number for C, a list of four for the
        // assembler.
        section->SetAttribute(key::kCode, section->name.Equals(element::kC) ? "5" : "2,2,2,3");
        section->SetAttribute(key::kDefines, symbol);
        section->SetAttribute(key::kIncludes, "");
        section->SetAttribute(key::kMisc, "");
        section->SetAttribute(key::kLanguage, "2,2,2,2,2,2");
    }

    // Owns the whole tree; configuration and the pointers in config refer to elements inside it.
    ProjectElement* root;
    ProjectElement* configuration;

public:
    BuildConfig config;
};

// The project is built before the timed loop, so creating its elements is not measured.
void BM_ProjectCommandLines(benchmark::State& state) {
    Project project;
    for (auto _ : state) {
        benchmark::DoNotOptimize(project.CompileAll());
        benchmark::DoNotOptimize(project.ProjectLevel());
    }
    // kIsRate divides the total by the elapsed time: 10 iterations make 50,000 sources, which over
    // 2 seconds gives 25,000 per second.
    state.counters["files"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kGroups * kFilesPerGroup,
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ProjectCommandLines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
