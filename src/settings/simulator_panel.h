// The simulator panel (CSimulatorPanel, template 1039), a child dialog of the debug page's frame:
// run to main, always load the debug information, the initialisation script ("sfSIM"), and the
// list of simulated memory areas ("SfMem"). Every change is written into the working copy of
// "VEXA_Debug" at once and reported to the page.
#pragma once

#include <functional>
#include <string>

#include "debug/debug_options.h"
#include "settings/dialog_logic.h"
#include "settings/rows_display.h"
#include "settings/settings_context.h"
#include "settings/storage_list.h"

class CSimulatorPanel : public DialogLogic {
public:
    static constexpr int kTemplate = 1039;
    static constexpr int kRunToMain = 1135;
    static constexpr int kAlwaysLoad = 1136;
    static constexpr int kScript = 1137;
    static constexpr int kBrowse = 1138;
    static constexpr int kEdit = 1016;
    static constexpr int kStorageList = 1050;
    // The context menu of the storage list and its commands.
    static constexpr int kStorageMenu = 1003;
    static constexpr int kDeleteCommand = 32771;
    static constexpr int kAddCommand = 32772;

    // modified tells the debug page of every change.
    CSimulatorPanel(SettingsContext& context, ProjectElement* debugSection,
                    std::function<void()> modified);

    // Loads "sfSIM" and the memory list.
    bool OnInitDialog() override;
    void OnCommand(int id, ControlEvent event) override;
    void DoDataExchange(DataExchange& exchange) override;

    // A typed initialisation script path that no path may be (one with ">"): its message, the
    // focus back on the field, and false; "sfSIM"/"hwSIM" keep the path stored before. Only a
    // path typed since it was last checked is looked at. The debug page asks on Apply and OK.
    bool CheckScript();
    static constexpr const char* kScriptField = "初始化脚本文件";

    // "sfSIM" into the members and the controls; what it does not give keeps its value.
    void LoadOptions();
    // "sfSIM" back to its default; the memory list stays.
    void RestoreDefaults();

    // The memory list, for the window that shows it.
    const CStorageListCtrl& Storage() const { return storage_; }
    void SetStorageDisplay(RowsDisplay* display) { storageDisplay_ = display; }
    // The user's actions on the list.
    void SelectStorageCell(int row, int column);
    void AddStorage();
    void DeleteStorage();
    // A double-click on a cell: the editor the window is to show over it. The load file is
    // chosen in a file dialog here, and committed at once.
    CStorageListCtrl::Editor EditStorageCell(int row, int column);
    // The in-place editor's text, when it lost the focus. False when a start or size was refused
    // with its message: the area keeps its value, and the editor is to show the text again,
    // selected, for the user to correct.
    bool CommitStorageCell(const std::string& text);

    SimulatorOptions options;

private:
    void WriteOptions();
    // The script text of the edit, without the rest of the controls.
    std::string TypedScript();
    bool scriptTyped_ = false;
    void Browse();
    void StorageChanged();

    SettingsContext& context_;
    ProjectElement* section_;
    std::function<void()> modified_;
    CStorageListCtrl storage_;
    RowsDisplay* storageDisplay_ = nullptr;
};
