#include "ui/settings_dialog/options_dialog.h"

namespace ui {

COptionsDlg::COptionsDlg(QWidget* parent, SettingsDialogContext context)
    : CUiSettingsDlg(parent, std::move(context)) {}

}  // namespace ui
