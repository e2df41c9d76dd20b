// The hardware debugging panel (CHardwarePanel, template 1020), a child dialog of the debug
// page's frame: run to main, always load the debug information, download the code and the
// initialisation script ("hwSIM"); the driver ("Drv"), chosen from the drivers registered on the
// machine, which the panel also adds and removes; and the driver's configure and program
// operations through the debug configurator, which give the server options ("SrvOpt"). Every
// change is written into the working copy of "VEXA_Debug" at once and reported to the page.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "debug/debug_options.h"
#include "debug/target_driver_registry.h"
#include "settings/dialog_logic.h"
#include "settings/rows_display.h"
#include "settings/settings_context.h"

class CHardwarePanel : public DialogLogic {
public:
    static constexpr int kTemplate = 1020;
    static constexpr int kRunToMain = 1139;
    static constexpr int kAlwaysLoad = 1140;
    static constexpr int kDownload = 1012;
    static constexpr int kScript = 1016;
    static constexpr int kBrowse = 1141;
    static constexpr int kEdit = 1019;
    static constexpr int kDriverPath = 1017;
    static constexpr int kDriverList = 1142;
    static constexpr int kAdd = 1020;
    static constexpr int kDelete = 1021;
    static constexpr int kConfigure = 1022;
    static constexpr int kProgram = 1023;

    // What the driver path shows for a chosen driver that does not load, and when none is chosen.
    static constexpr const char* kInvalidDriver = "无效驱动";
    // What it puts before a stored driver that is not (or no longer) registered under its index.
    static constexpr const char* kNotRegistered = "未注册: ";

    // The columns of the driver list, with their share of its width in eighths.
    struct ColumnHeading {
        const char* title;
        int eighths;
    };
    static constexpr ColumnHeading kColumns[] = {{"类型", 1}, {"路径", 6}, {"版本", 1}};

    // modified tells the debug page of every change.
    CHardwarePanel(SettingsContext& context, ProjectElement* debugSection,
                   std::function<void()> modified);

    // The output section (for its "Debug") and the configuration (for its "Big_endian").
    void SetSections(ProjectElement* outputSection, ProjectElement* configuration) {
        output_ = outputSection;
        configuration_ = configuration;
    }

    // LoadSettings, then FillDriverList.
    bool OnInitDialog() override;
    void OnCommand(int id, ControlEvent event) override;
    void DoDataExchange(DataExchange& exchange) override;

    // A typed initialisation script path that no path may be (one with ">"): its message, the
    // focus back on the field, and false; "sfSIM"/"hwSIM" keep the path stored before. Only a
    // path typed since it was last checked is looked at. The debug page asks on Apply and OK.
    bool CheckScript();
    static constexpr const char* kScriptField = "初始化脚本文件";

    // "hwSIM" and "Drv" into the members and the controls.
    void LoadSettings();
    // The registered drivers into the list, with the chosen one marked.
    void FillDriverList();
    // "hwSIM", "Drv" and "SrvOpt" back to their defaults.
    void RestoreDefaults();

    // The driver list, for the window that shows it: its rows and the marked row (-1 for none).
    const std::vector<DriverEntry>& DriverRows() const { return rows_; }
    int MarkedRow() const { return marked_; }
    void SetDriverDisplay(RowsDisplay* display) { driverDisplay_ = display; }
    // The user's actions on the list; rows outside it do nothing.
    void OnDriverClicked(int row);
    void OnDriverDoubleClicked(int row);

    HardwareOptions options;
    // The driver path that the panel shows.
    std::string driverPath;
    // The chosen driver's kind code and index, -1 until "Drv" names one or a row is chosen.
    int chosenKind = -1;
    int chosenIndex = -1;

private:
    void WriteOptions();
    // The script text of the edit, without the rest of the controls.
    std::string TypedScript();
    bool scriptTyped_ = false;
    void Browse();
    void AddDriver();
    void DeleteDriver();
    void RunOperation(int mode);
    void ShowDriverPath();
    void RowsChanged();
    bool OutputHasNoDebugInformation() const;

    SettingsContext& context_;
    ProjectElement* section_;
    ProjectElement* output_ = nullptr;
    ProjectElement* configuration_ = nullptr;
    std::function<void()> modified_;
    // The driver that "Drv" names, as stored.
    std::string storedPath_;
    std::vector<DriverEntry> rows_;
    int marked_ = -1;
    RowsDisplay* driverDisplay_ = nullptr;
};
