// Slot 10: the launch record and the interface block filled from the current configuration.
#include <cstring>
#include <functional>
#include <memory>

#include "debug/debug_parameters.h"
#include "debug/debug_state.h"
#include "debug/fixed_text.h"
#include "interface/debug_launch_record.h"
#include "platform/platform.h"
#include "support/plugin_fixture.h"

namespace {

// What the host puts into a record before the call, so that every field the call leaves alone
// shows.
constexpr unsigned char kHostByte = 0x5a;
// An int32 whose four bytes are all kHostByte reads as this value, so integer fields can be
// compared directly after the memset.
constexpr std::int32_t kHostValue = 0x5a5a5a5a;

// Gives every test an open project with the active configuration "Debug" and a launch record
// filled with kHostByte. A test changes attributes of the active configuration, runs Call and
// looks in two places: the record, which belongs to the caller, and the interface block, which
// lives in TheApp() and keeps its contents from one call to the next. Dialogs are caught in
// messages instead of being shown.
class DebugParametersTest : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        // Emptying the block also wipes its function pointers and its version, so FillInterface
        // has to follow.
        TheApp().debug.block = {};
        FillInterface();
        // Most cases are not the process's first call; the ones about the first call say so.
        TheApp().debug.parameterCalls = 1;
        // The hook records the request and returns a default answer, so a test can count the
        // warnings and a call never waits for a user.
        platform::SetDialogHook([this](const platform::DialogRequest& request) {
            messages.push_back(request);
            return platform::DialogAnswer{};
        });
        NewConfiguration("Debug");
        // The configuration must exist before the project is opened with its name as the active
        // one.
        table->OpenProject(host.root, "Debug");
        std::memset(record.get(), kHostByte, sizeof *record);
    }
    // The hook holds this. Left in place, it would write into the messages of a destroyed fixture.
    void TearDown() override { platform::SetDialogHook(nullptr); }

    ProjectElement* Section(const char* name) {
        // Looked up afresh on each use, because UseNewConfiguration switches the active
        // configuration and some tests delete sections.
        return config().GetCurrentConfiguration()->FindChild(name);
    }
    void SetDebug(const char* key, const char* value) {
        Section("VEXA_Debug")->SetAttribute(key, value);
    }
    void RemoveDebug(const char* key) { RemoveAttribute(Section("VEXA_Debug"), key); }
    static void RemoveAttribute(ProjectElement* element, const char* key) {
        // An attribute is removed by rebuilding the list without it. Names and values are copied
        // into strings first, because ClearAttributes drops the entries they are read from. The
        // others keep their order. The tests need this because an absent key and an empty one are
        // handled differently.
        std::vector<std::pair<std::string, std::string>> kept;
        for (const ElementAttribute* a = element->FirstAttribute(); !element->IsEnd(a);
             a = a->next) {
            if (std::strcmp(a->name.c_str(), key) != 0) {
                kept.emplace_back(a->name.c_str(), a->value.c_str());
            }
        }
        element->ClearAttributes();
        for (const auto& [name, value] : kept) {
            element->SetAttribute(name.c_str(), value.c_str());
        }
    }
    // A new configuration with its defaults, made the active one.
    void UseNewConfiguration(const std::string& name) {
        NewConfiguration(name.c_str());
        // From this notification on, Section and Call work on the new configuration. The cast only
        // satisfies the parameter type.
        table->ElementNotify(kNotifyActivated, const_cast<char*>(name.c_str()));
    }

    // A hardware configuration with a driver: a call that succeeds.
    void UseHardwareDriver() {
        // The least a successful call needs: a type, "hwSIM" with all four values and "Drv" with
        // kind, number and path. Tests of refusals start from here and break one of them.
        SetDebug("DbgType", "1");
        SetDebug("hwSIM", "1,1,1,<c:\\s.ini>");
        SetDebug("Drv", "(RDI 0),<c:\\d.dll>");
    }

    int Call() { return table->GetDebugParameters(record.get()); }
    const DebugInterfaceBlock& Block() const { return TheApp().debug.block; }

    static bool Untouched(const char* field, std::size_t size) {
        // Compared byte by byte, since a field filled with kHostByte has no terminator and cannot
        // be read as a string. Even a single written '\0' counts as touched.
        for (std::size_t i = 0; i < size; ++i) {
            if (static_cast<unsigned char>(field[i]) != kHostByte) {
                return false;
            }
        }
        return true;
    }

    std::unique_ptr<DebugLaunchRecord> record = std::make_unique<DebugLaunchRecord>();
    std::vector<platform::DialogRequest> messages;
};

TEST_F(DebugParametersTest, TheInterfaceTableCarriesTheBlocksEntries) {
    // Blanked again so that the entries checked below can come only from this FillInterface call.
    TheApp().debug.block = {};
    FillInterface();
    EXPECT_EQ(Block().setDriverPath, &SetDriverPath);
    EXPECT_EQ(Block().setAppPath, &SetAppPath);
    EXPECT_EQ(Block().setServerOptions, &SetServerOptions);
    EXPECT_EQ(Block().version, 2);
}

TEST_F(DebugParametersTest, HardwareDebuggingFillsEveryField) {
    UseHardwareDriver();
    SetDebug("SrvOpt", "-speed 4000");
    // The values are split between two places. Of "hwSIM", the first two numbers go to the record
    // as hwRunToMain and hwAlwaysLoad, the third number and the script to the block. Of "Drv", the
    // path goes to the record and the kind to the block. The program file is "OutName" without its
    // leading flag and with ".elf" added: "0,.\Debug\demo" gives ".\Debug\demo.elf".
    EXPECT_EQ(Call(), 1);
    EXPECT_EQ(record->simulator, 0);
    EXPECT_EQ(record->hwAlwaysLoad, 1);
    EXPECT_EQ(record->hwRunToMain, 1);
    EXPECT_STREQ(record->driverPath, "c:\\d.dll");
    EXPECT_STREQ(record->programFile, ".\\Debug\\demo.elf");
    EXPECT_EQ(record->interfaceBlock, &TheApp().debug.block);
    EXPECT_EQ(Block().download, 1);
    EXPECT_STREQ(Block().script, "c:\\s.ini");
    EXPECT_STREQ(Block().driverKind, "RDI");
    EXPECT_STREQ(Block().serverOptions, "-speed 4000");
    EXPECT_EQ(Block().version, 2);
    // The host's own fields, and the simulator's, keep what the host put there.
    EXPECT_EQ(record->reserved, kHostValue);
    EXPECT_EQ(record->simAlwaysLoad, kHostValue);
    EXPECT_EQ(record->simRunToMain, kHostValue);
    EXPECT_TRUE(Untouched(record->driverArea, sizeof record->driverArea));
    EXPECT_TRUE(messages.empty());
}

TEST_F(DebugParametersTest, EitherBracketFormIsRead) {
    struct Case {
        const char* debugType;
        const char* simulator;
        const char* hardware;
        const char* driver;
        std::int32_t isSimulator, simRunToMain, simAlwaysLoad, hwRunToMain, hwAlwaysLoad, download;
        const char* script;
        const char* kind;
        const char* path;
    };
    // With type "1" the simulator fields stay at kHostValue and the script comes from "hwSIM".
    // With type "0" the script comes from "sfSIM", but the numbers of "hwSIM" still fill the
    // hardware fields and download. An empty "sfSIM" is accepted as zeros, unlike one that breaks
    // off after "1,1", which the refusal test covers.
    const Case cases[] = {
        {"1", "1,1,<>,<>", "0,1,0,(c:\\s.ini)", "(JDI 3),(c:\\j.dll)",  //
         0, kHostValue, kHostValue, 0, 1, 0, "c:\\s.ini", "JDI", "c:\\j.dll"},
        {"1", "1,1,<>,<>", "1,0,1,<c:\\a (x86)\\s.ini>",
         "(AGDI 1),<c:\\Program Files (x86)\\a.dll>", 0, kHostValue, kHostValue, 1, 0, 1,
         "c:\\a (x86)\\s.ini", "AGDI", "c:\\Program Files (x86)\\a.dll"},
        {"0", "0,1,(c:\\sim.ini),()", "1,0,1,(c:\\s.ini)", "(RDI 0),(c:\\d.dll)",  //
         1, 0, 1, 1, 0, 1, "c:\\sim.ini", "RDI", "c:\\d.dll"},
        {"0", "1,0,<c:\\sim (1).ini>,<>", "0,0,0,<c:\\s.ini>", "(RDI 0),<c:\\d.dll>",  //
         1, 1, 0, 0, 0, 0, "c:\\sim (1).ini", "RDI", "c:\\d.dll"},
        // The simulator with an empty "sfSIM": zeros and no scrip
        {"0", "", "1,1,1,<c:\\s.ini>", "(RDI 0),<c:\\d.dll>",  //
         1, 0, 0, 1, 1, 1, "", "RDI", "c:\\d.dll"},
    };
    for (const Case& c : cases) {
        // Filled again for each case, otherwise the values of the case before could pass for those
        // of this call.
        std::memset(record.get(), kHostByte, sizeof *record);
        SetDebug("DbgType", c.debugType);
        SetDebug("sfSIM", c.simulator);
        SetDebug("hwSIM", c.hardware);
        SetDebug("Drv", c.driver);
        EXPECT_EQ(Call(), 1) << c.hardware;
        EXPECT_EQ(record->simulator, c.isSimulator) << c.hardware;
        EXPECT_EQ(record->simRunToMain, c.simRunToMain) << c.hardware;
        EXPECT_EQ(record->simAlwaysLoad, c.simAlwaysLoad) << c.hardware;
        EXPECT_EQ(record->hwRunToMain, c.hwRunToMain) << c.hardware;
        EXPECT_EQ(record->hwAlwaysLoad, c.hwAlwaysLoad) << c.hardware;
        EXPECT_EQ(Block().download, c.download) << c.hardware;
        EXPECT_STREQ(Block().script, c.script) << c.hardware;
        EXPECT_STREQ(Block().driverKind, c.kind) << c.hardware;
        EXPECT_STREQ(record->driverPath, c.path) << c.hardware;
    }
}

// What a refused call filled before it stopped.
struct Filled {
    bool mode;       // offset 0 and the block's address
    bool simulator;  // offsets 8 and 12
    bool hardware;   // offsets 16 and 20
};
// Refused before anything was written: there is no configuration, or one of its two needed
// sections is missing.
constexpr Filled kNothing{false, false, false};
// The mode and the block's address are written before the option texts are read, so a failure in
// the first of those leaves just these two.
constexpr Filled kMode{true, false, false};

TEST_F(DebugParametersTest, RefusesAtTheFirstValueItCannotUse) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        Filled filled;
    };
    // The cases follow the order in which the call works: configuration and sections, mode,
    // simulator options, hardware options, driver. A refusal keeps what the earlier steps wrote.
    // With "DbgType" 0 and an unreadable "hwSIM", the simulator fields are therefore filled and
    // the hardware ones are not. A bad "Drv" comes after the hardware options, so those are
    // already there.
    const Case cases[] = {
        {"no configuration", [this] { config().configurations.clear(); }, kNothing},
        {"no VEXA_Debug",
         [this] {
             ProjectElement* debug = Section("VEXA_Debug");
             ProjectElement::Delete(debug);
         },
         kNothing},
        {"no VEXA_Output", [this] { ProjectElement::Delete(Section("VEXA_Output")); }, kNothing},
        {"simulator without sfSIM",
         [this] {
             SetDebug("DbgType", "0");
             RemoveDebug("sfSIM");
         },
         kMode},
        {"sfSIM that does not read",
         [this] {
             SetDebug("DbgType", "0");
             SetDebug("sfSIM", "1,1");
         },
         kMode},
        {"no hwSIM", [this] { RemoveDebug("hwSIM"); }, kMode},
        {"hwSIM without its script", [this] { SetDebug("hwSIM", "1,1,1"); }, kMode},
        {"simulator, hwSIM that does not read",
         [this] {
             SetDebug("DbgType", "0");
             SetDebug("hwSIM", "junk");
         },
         Filled{true, true, false}},
        {"no Drv", [this] { RemoveDebug("Drv"); }, Filled{true, false, true}},
        {"Drv left at its default", [this] { SetDebug("Drv", "(),<>"); },
         Filled{true, false, true}},
        {"Drv without a path", [this] { SetDebug("Drv", "(RDI 0)"); }, Filled{true, false, true}},
    };
    int number = 0;
    for (const Case& c : cases) {
        // Each case gets a configuration of its own, "Case1", "Case2" and so on, because the
        // arrangements delete sections, remove keys or clear the whole list.
        UseNewConfiguration("Case" + std::to_string(++number));
        std::memset(record.get(), kHostByte, sizeof *record);
        UseHardwareDriver();
        SetDebug("sfSIM", "0,0,<c:\\sim.ini>,<>");
        // Zeros replace the ones set by UseHardwareDriver. A written 0 differs clearly from
        // kHostValue, so the checks below can tell written from untouched without knowing the
        // mode. The arrangement comes last and spoils this valid state in one place.
        SetDebug("hwSIM", "0,0,0,<c:\\s.ini>");
        c.arrange();
        EXPECT_EQ(Call(), 0) << c.what;
        // Compared for equality with the expected flag, so a field written too early fails just as
        // one that is missing.
        EXPECT_EQ(record->interfaceBlock == &TheApp().debug.block, c.filled.mode) << c.what;
        EXPECT_EQ(record->simulator != kHostValue, c.filled.mode) << c.what;
        EXPECT_EQ(record->simRunToMain != kHostValue, c.filled.simulator) << c.what;
        EXPECT_EQ(record->simAlwaysLoad != kHostValue, c.filled.simulator) << c.what;
        EXPECT_EQ(record->hwRunToMain != kHostValue, c.filled.hardware) << c.what;
        EXPECT_EQ(record->hwAlwaysLoad != kHostValue, c.filled.hardware) << c.what;

        // Both texts are written after the driver has been accepted, so no refusal leaves a path
        // in the record.
        EXPECT_TRUE(Untouched(record->driverPath, sizeof record->driverPath)) << c.what;
        EXPECT_TRUE(Untouched(record->programFile, sizeof record->programFile)) << c.what;
        EXPECT_EQ(record->reserved, kHostValue) << c.what;
        EXPECT_TRUE(messages.empty()) << c.what;
    }
    // A null record is refused with 0 as well, before anything is written through it.
    EXPECT_EQ(table->GetDebugParameters(nullptr), 0);
}

TEST_F(DebugParametersTest, TheDefaultDriverFailsAfterOffsetsZeroToTwenty) {
    // A new configuration as slot 1 wrote it: hardware debugging, no driver chosen.
    EXPECT_EQ(Call(), 0);
    // The default "hwSIM" of "1,1,1,<>" reads completely, so its numbers are in the record. The
    // call then stops at "(),<>", which yields 1 of the 3 values a driver needs.
    EXPECT_EQ(record->simulator, 0);
    EXPECT_EQ(record->hwAlwaysLoad, 1);
    EXPECT_EQ(record->hwRunToMain, 1);
    EXPECT_EQ(record->simAlwaysLoad, kHostValue);
    EXPECT_EQ(record->simRunToMain, kHostValue);
    EXPECT_EQ(record->reserved, kHostValue);
    EXPECT_EQ(record->interfaceBlock, &TheApp().debug.block);
    EXPECT_TRUE(Untouched(record->driverPath, sizeof record->driverPath));
    EXPECT_TRUE(Untouched(record->programFile, sizeof record->programFile));
}

TEST_F(DebugParametersTest, LongTextsAreCutToTheirFields) {
    UseHardwareDriver();
    // Each text is longer than the field it ends up in, and each is made of a different letter, so
    // text that landed in the wrong field would be recognised.
    const std::string script(300, 's');
    const std::string path(5000, 'p');
    const std::string kind(400, 'K');
    const std::string options(6000, 'o');
    const std::string outName(1000, 'n');
    SetDebug("hwSIM", ("1,1,1,<" + script + ">").c_str());
    SetDebug("Drv", ("(" + kind + " 0),<" + path + ">").c_str());
    SetDebug("SrvOpt", options.c_str());
    Section("VEXA_Output")->SetAttribute("OutName", ("0," + outName).c_str());
    EXPECT_EQ(Call(), 1);
    // What remains is the start of each text: 259 characters for the script and the two paths, 254
    // for the kind and 4095 for the server options. Too long a text is cut and does not make the
    // call fail.
    EXPECT_EQ(std::string(FieldText(Block().script)), script.substr(0, 259));
    EXPECT_EQ(std::string(FieldText(Block().driverKind)), kind.substr(0, 254));
    EXPECT_EQ(std::string(FieldText(Block().serverOptions)), options.substr(0, 4095));
    EXPECT_EQ(std::string(FieldText(record->driverPath)), path.substr(0, 259));
    // The ".elf" stands after the 1000 characters of the name, so the cut removes it together with
    // the rest of the name.
    EXPECT_EQ(std::string(FieldText(record->programFile)), outName.substr(0, 259));
    // These fields must hold what they held before or were given by this call. A copy running past
    // the end of its own field could show here.
    EXPECT_TRUE(Untouched(record->driverArea, sizeof record->driverArea));
    EXPECT_EQ(record->interfaceBlock, &TheApp().debug.block);
    EXPECT_EQ(Block().download, 1);
}

TEST_F(DebugParametersTest, ShorterTextsLeaveNothingOfTheLongerOnes) {
    UseHardwareDriver();
    SetDebug("SrvOpt", "-speed 4000 -reset hard");
    SetDebug("Drv", "(AGDI 1),<c:\\a\\long\\path.dll>");
    ASSERT_EQ(Call(), 1);
    // The record and the block are deliberately not refilled between the two calls, so the remains
    // of the longer texts would still be there.
    SetDebug("SrvOpt", "-x");
    SetDebug("Drv", "(RDI 1),<c:\\d.dll>");
    ASSERT_EQ(Call(), 1);
    EXPECT_EQ(FieldText(Block().serverOptions), "-x");
    // sizeof counts the terminator, so this is index 12, where the first call had the "-" of
    // "-reset". "-x" ends at index 2, so a zero here shows that the rest of the field is cleared
    // too, not just terminated.
    EXPECT_EQ(Block().serverOptions[sizeof "-speed 4000"], '\0');
    EXPECT_EQ(FieldText(Block().driverKind), "RDI");
    // Index 10 held the "p" of "path.dll". The new path has 8 characters, so this position lies
    // behind its terminator.
    EXPECT_EQ(record->driverPath[sizeof "c:\\a\\long"], '\0');
    // A configuration without "SrvOpt" hands on no options of another.
    RemoveDebug("SrvOpt");
    ASSERT_EQ(Call(), 1);
    // The block outlives the call, so an absent "SrvOpt" has to empty the field. Otherwise "-x"
    // from the call before would reach the driver.
    EXPECT_STREQ(Block().serverOptions, "");
}

TEST_F(DebugParametersTest, ProgramFileComesFromOutName) {
    struct Case {
        const char* outName;  // null: absent
        const char* programFile;
    };
    // The text is a number, a comma and a path, and the number makes no difference to the result.
    // When the path is empty, the number does not read or the key is absent, the call falls back
    // to the automatic name, here ".\Debug\demo", and still succeeds.
    const Case cases[] = {
        {"0,.\\Debug\\demo", ".\\Debug\\demo.elf"},
        {"1,.\\out dir\\my app", ".\\out dir\\my app.elf"},
        {"0,", ".\\Debug\\demo.elf"},
        {"x,.\\y", ".\\Debug\\demo.elf"},
        {"", ".\\Debug\\demo.elf"},
        {nullptr, ".\\Debug\\demo.elf"},
    };
    UseHardwareDriver();
    for (const Case& c : cases) {
        ProjectElement* output = Section("VEXA_Output");
        if (c.outName != nullptr) {
            output->SetAttribute("OutName", c.outName);
        } else {
            RemoveAttribute(output, "OutName");
        }
        EXPECT_EQ(Call(), 1);
        EXPECT_STREQ(record->programFile, c.programFile) << (c.outName ? c.outName : "(absent)");
    }
}

TEST_F(DebugParametersTest, WarnsOfMissingDebugInformationFromTheSecondCallOn) {
    struct Case {
        std::uint32_t callsBefore;
        const char* debugInfo;  // "Debug" of VEXA_Output; null: absent
        const char* hardware;
        bool warns;
    };
    // A warning needs three things at once: at least one earlier call, "Debug" equal to "0", and a
    // second number in "hwSIM" other than 0. So "0,2,0,<>" warns and "1,0,1,<>" does not. An
    // absent "Debug" counts as debug information being there.
    const Case cases[] = {
        {0, "0", "1,1,1,<>", false},  // the process's first call never warns
        {1, "0", "1,1,1,<>", true},      {7, "0", "0,2,0,<>", true},  {1, "1", "1,1,1,<>", false},
        {1, nullptr, "1,1,1,<>", false}, {1, "0", "1,0,1,<>", false},
    };
    UseHardwareDriver();
    for (const Case& c : cases) {
        messages.clear();
        // Set for each case, because every Call raises the counter.
        TheApp().debug.parameterCalls = c.callsBefore;
        ProjectElement* output = Section("VEXA_Output");
        if (c.debugInfo != nullptr) {
            output->SetAttribute("Debug", c.debugInfo);
        } else {
            RemoveAttribute(output, "Debug");
        }
        SetDebug("hwSIM", c.hardware);
        // The warning does not stop the call.
        EXPECT_EQ(Call(), 1) << c.callsBefore << " " << c.hardware;
        // An ASSERT, since messages[0] below may be read only if the warning is really there.
        ASSERT_EQ(messages.size(), c.warns ? 1u : 0u) << c.callsBefore << " " << c.hardware;
        if (c.warns) {
            EXPECT_EQ(messages[0].kind, platform::DialogRequest::Kind::MessageBox);
            EXPECT_EQ(messages[0].style, platform::kMbOk);
            // rfind with position 0 can match only at the start, so this compares the first line
            // of the message and leaves the text after the line break open.
            EXPECT_EQ(messages[0].text.rfind("工程配置输出页面未选中生成调试信息\n", 0), 0u)
                << messages[0].text;
        }
    }
    // A refused call counts as a call too.
    TheApp().debug.parameterCalls = 0;
    Section("VEXA_Output")->SetAttribute("Debug", "0");
    SetDebug("hwSIM", "1,1,1,<>");
    // The counter goes from 0 to 1 although the record is null. The valid call after it is
    // therefore no longer the first, and it warns.
    EXPECT_EQ(table->GetDebugParameters(nullptr), 0);
    messages.clear();
    EXPECT_EQ(Call(), 1);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(DebugParametersTest, WriteBackEntriesReachTheNextCall) {
    UseHardwareDriver();
    ASSERT_EQ(Call(), 1);
    // Taken from the record, the way a host reaches the entries.
    const DebugInterfaceBlock& block = *record->interfaceBlock;
    // The entries store their values in the sections of the active configuration, and the next
    // Call reads them from there. setDriverPath replaces just the path inside "Drv", so the kind
    // RDI must still be there afterwards. The round brackets in the new path also show that the
    // text is written in the angle form.
    block.setDriverPath("c:\\new (x86)\\driver.dll");
    block.setServerOptions("-speed 1000");
    block.setAppPath("c:\\app.elf");
    ASSERT_EQ(Call(), 1);
    EXPECT_STREQ(record->driverPath, "c:\\new (x86)\\driver.dll");
    EXPECT_STREQ(Block().driverKind, "RDI");
    EXPECT_STREQ(Block().serverOptions, "-speed 1000");
    // The application path is checked in the section itself, as the key "AppPath" of VEXA_Debug.
    EXPECT_STREQ(Section("VEXA_Debug")->GetAttribute("AppPath"), "c:\\app.elf");

    // An old round-bracket "Drv" keeps its driver through the write-back.
    SetDebug("Drv", "(JDI 2),(c:\\old.dll)");
    // To replace the path, the stored text has to be read first, and this one is in the older
    // form. If only angle brackets were understood, the kind JDI would be lost and the next call
    // refused.
    block.setDriverPath("c:\\j.dll");
    ASSERT_EQ(Call(), 1);
    EXPECT_STREQ(record->driverPath, "c:\\j.dll");
    EXPECT_STREQ(Block().driverKind, "JDI");
}

}  // namespace
