#pragma once

// The options dialog of the main window's "Options" command: the settings dialog with the
// general section alone, titled "Options".

#include "ui/settings_dialog/settings_dialog.h"

namespace ui {

class COptionsDlg : public CUiSettingsDlg {
    Q_OBJECT

public:
    explicit COptionsDlg(QWidget* parent,
                         SettingsDialogContext context = ProgramSettingsDialogContext());

protected:
    std::string GetTitleKey() const override { return "IDC_OPTIONS"; }
};

}  // namespace ui
