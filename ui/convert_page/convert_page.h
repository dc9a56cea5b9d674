#pragma once

// The page of the main window on which the user chooses what a run produces: the output format,
// one file per message or one combined file and its name, images, page breaks and attachments.
// It shows two numbered steps: format tiles, then output cards and the option rows.
//
// Every change the user makes is stored in the settings record at once, and the page then calls
// its `stored` hook (the main window saves the settings there). Changes the program makes itself
// (loading the values, a language change) store nothing.

#include <QPointer>
#include <QWidget>

#include <functional>

#include "app/settings/settings_record.h"
#include "ui/convert_page/card_layout.h"
#include "ui/texts/ui_text_binder.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace ui {

class CUiLinkButton;
class CUiPushButton;
class CUiRadioCard;
class CUiSegmented;
class CUiSwitch;

class CPageConvert : public QWidget {
    Q_OBJECT

public:
    // Control numbers the main window and the tests know the controls by.
    static constexpr int kFormatList = 1033;
    static constexpr int kNameLabel = 1148;
    static constexpr int kNameEdit = 1149;
    static constexpr int kImagesSwitch = 1150;
    static constexpr int kOutputModeBox = 1152;
    static constexpr int kPageBreakSwitch = 1850;
    static constexpr int kAttachLabel = 1851;
    static constexpr int kAttachList = 1852;
    static constexpr int kFormatCards = 32304;
    static constexpr int kOutputCards = 32305;
    static constexpr int kMoreOptionsLink = 32306;
    static constexpr int kRenameButton = 32307;

    // Shows the record's values; stores nothing.
    CPageConvert(QWidget* parent, app::SettingsRecord& record, std::function<void()> stored);

    // Reads the controls into the record, then calls the hook. The main window also calls it
    // before a run.
    void ApplyMailOptions();
    // Shows the record's values again without storing anything.
    void LoadMailOptions();
    // Every text of the page again, after a language change; stores nothing.
    void RetranslatePage();
    void UpdateMailOptionStates();
    // After a format change: a default combined name follows the new format.
    void SyncMergedName();
    // The cards again from their model controls; the output captions follow the format.
    void RefreshOutputCaptions();
    // The height the page wants for a width, the same in both output modes.
    int GetPreferredHeight(int width) const;

    // Whether the extra option rows are shown: one flag for the whole run of the program.
    static bool MoreOptionsShown();

    QComboBox* FormatList() const { return formatList_; }
    QCheckBox* OutputModeBox() const { return outputModeBox_; }
    QLineEdit* NameEdit() const { return nameEdit_; }
    CUiSwitch* ImagesSwitch() const { return imagesSwitch_; }
    CUiSwitch* PageBreakSwitch() const { return pageBreakSwitch_; }
    QComboBox* AttachList() const { return attachList_; }
    CUiSegmented* FormatCards() const { return formatCards_; }
    CUiRadioCard* OutputCards() const { return outputCards_; }
    CUiLinkButton* MoreOptionsLink() const { return moreOptionsLink_; }
    CUiPushButton* RenameButton() const { return renameButton_; }

signals:
    // The rename button was clicked: the main window runs its rename dialog.
    void RenameRequested();
    // The page's preferred height may have changed: the main window lays out its panels again.
    void PreferredHeightChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void ApplyCardLook();
    void SetCardTexts();
    void LayoutCardLook();
    CardLookMeasures Measure() const;
    void ShowNameCheck();
    void PaintStepHeader(QPainter& painter, const QRect& rect, int number, const char* titleKey);

    void OnFormatChanged();
    void OnOutputModeClicked();
    void OnMoreOptionsClicked();

    app::SettingsRecord& record_;
    std::function<void()> stored_;
    UiTextBinder binder_;

    QComboBox* formatList_ = nullptr;
    QCheckBox* outputModeBox_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QLineEdit* nameEdit_ = nullptr;
    CUiSwitch* imagesSwitch_ = nullptr;
    CUiSwitch* pageBreakSwitch_ = nullptr;
    QLabel* attachLabel_ = nullptr;
    QComboBox* attachList_ = nullptr;
    CUiSegmented* formatCards_ = nullptr;
    CUiRadioCard* outputCards_ = nullptr;
    CUiLinkButton* moreOptionsLink_ = nullptr;
    CUiPushButton* renameButton_ = nullptr;

    bool cardLookOn_ = false;
    bool layoutBusy_ = false;
    bool lastIsPdf_ = true;
    QRect step1Header_;
    QRect step2Header_;
};

// The text shown when a combined name is refused; empty for a good name.
QString CombinedNameProblemText(const QString& name);

}  // namespace ui
