#include "offers/update_dialog_texts.h"

#include "app/texts/locale_manager.h"
#include "app/texts/ui_format.h"

namespace offers {

UpdateDialogTexts ComposeUpdateDialogTexts(std::u16string_view version, bool major,
                                           bool onceMajorUpdate) {
    UpdateDialogTexts texts;
    texts.caption = app::GetText("UPDATE");
    texts.title = texts.caption + u" - v" + std::u16string(version);
    texts.message = app::FormatUiText("UPDATE_INFO", {version});
    if (major) {
        texts.message += u"\n\n";
        texts.message += app::FormatUiText("MAJOR_UPDATE_INFO", {version, kMajorUpdateDiscount});
    }
    texts.checkBox = app::GetText("DONT_UPDATE");
    texts.updateButton = app::GetText(major ? "ID_HELP_ORDERONLINE" : "UPDATE");
    texts.cancelButton = app::GetText("IDCANCEL");
    texts.showCheckBox = !major || onceMajorUpdate;
    return texts;
}

}  // namespace offers
