#pragma once

// The settings dialog: a column of white cards on a grey panel, built when the dialog is first
// shown, that always ends with the general section (the interface language and the automatic
// update check), above a bar with Reset, Cancel and Apply. The window fits its content into the
// work area and scrolls the content when it does not fit. Subclasses add rows of their own.

#include <QDialog>
#include <QPointer>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/texts/locale_manager.h"
#include "ui/settings_dialog/settings_dialog_context.h"
#include "ui/settings_dialog/settings_layout.h"

class QComboBox;
class QLabel;
class QScrollArea;

namespace ui {

class CUiPushButton;
class CUiSwitch;
class SettingsResetButton;

inline constexpr int kLanguageComboId = 1730;
inline constexpr int kUpdatesSwitchId = 1731;
inline constexpr int kResetButtonId = 1732;
inline constexpr int kApplyButtonId = 1;
inline constexpr int kCancelButtonId = 2;

class CUiSettingsDlg : public QDialog {
    Q_OBJECT

public:
    // A null parent places the dialog over the screen's work area alone.
    CUiSettingsDlg(QWidget* parent, SettingsDialogContext context);
    ~CUiSettingsDlg() override;

    // Builds the rows and sizes the window; showing the dialog does it the first time.
    void FitToContent();
    void setVisible(bool visible) override;

    // Apply, Reset and Cancel as the buttons run them.
    void Apply();
    void Reset();

    // Scrolls the content to a position, kept inside the content.
    void ScrollContentTo(int position);

    QComboBox* LanguageCombo() const { return languageCombo_; }
    CUiSwitch* UpdatesSwitch() const { return updatesControl_; }
    CUiPushButton* ApplyButton() const { return applyButton_; }
    CUiPushButton* CancelButton() const { return cancelButton_; }
    SettingsResetButton* ResetButton() const { return resetButton_; }
    int InitialLanguageIndex() const { return initialLanguageIndex_; }
    int ScrollPosition() const;
    int ViewportHeight() const { return size_.viewportHeight; }
    int ContentHeight() const { return contentHeight_; }
    bool Scrolls() const { return size_.scrolls; }
    const std::vector<QRect>& Cards() const;
    // A created control's rectangle in the dialog's client coordinates.
    QRect ClientRectOf(const QWidget* control) const;

    // The initial selection of the language list: the entry whose display name is the stored
    // language, else the current language's entry, else none (-1).
    static int InitialLanguageSelection(const std::vector<app::LanguageListEntry>& languages,
                                        std::u16string_view storedName,
                                        std::u16string_view currentLanguage);

protected:
    // The subclass's own rows, built before the general section, stored before the general
    // values, and reset by Reset.
    virtual void AddPageRows() {}
    virtual void ApplyPageRows() {}
    virtual void ResetPageRows() {}
    virtual std::string GetTitleKey() const { return "UI_SET_TITLE"; }
    // False keeps Apply from storing anything and the dialog open.
    virtual bool ValidatePageRows() { return true; }

    // Row builders for AddPageRows: a card with a header, rows inside it, its end.
    void BeginCard(std::string_view key);
    QComboBox* AddCardComboRow(int id, std::string_view labelKey);
    CUiSwitch* AddCardSwitchRow(int id, std::string_view key);
    void EndCard();

    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddGeneralSection();
    void ApplyGeneralSettings();
    void LayoutButtonBar();
    void EnsureFocusVisible(QWidget* focus);
    int WorkAreaHeight() const;

    class Content;
    class ScrollArea;

    SettingsDialogContext context_;
    bool built_ = false;
    SettingsRowLengths lengths_;
    std::unique_ptr<SettingsRowCursor> cursor_;
    ScrollArea* scrollArea_ = nullptr;
    Content* content_ = nullptr;
    std::vector<QPointer<QWidget>> createdControls_;
    std::vector<QLabel*> headerWindows_;
    QComboBox* languageCombo_ = nullptr;
    CUiSwitch* updatesControl_ = nullptr;
    std::vector<app::LanguageListEntry> languages_;
    int initialLanguageIndex_ = -1;
    int contentHeight_ = 0;
    SettingsWindowSize size_;
    int wheelRemainder_ = 0;
    SettingsResetButton* resetButton_ = nullptr;
    CUiPushButton* cancelButton_ = nullptr;
    CUiPushButton* applyButton_ = nullptr;
};

}  // namespace ui
