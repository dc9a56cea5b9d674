#include "shell/intake/message_file.h"

#include <gtest/gtest.h>

#include "shell/intake/file_dialog_filter.h"

namespace {

TEST(IntakeMessageFile, OnlyTheEmlExtensionInAnyCaseIsListed) {
    struct Case {
        const char* path;
        bool listed;
    };
    for (const Case& c :
         {Case{"/m/a.eml", true}, Case{"/m/B.EML", true}, Case{"/m/c.Eml", true},
          Case{"/m/.eml", true}, Case{"/m/with blank.eml", true}, Case{"/m/d.msg", false},
          Case{"/m/e.emlx", false}, Case{"/m/f.eml.txt", false}, Case{"/m/g", false},
          Case{"/m/eml", false}, Case{"/m/dir.eml/", false}}) {
        EXPECT_EQ(shell::IsMessageFile(c.path), c.listed) << c.path;
    }
}

TEST(IntakeMessageFile, TheSelectionKeepsItsOrderAndItsRepeats) {
    EXPECT_EQ(shell::MessageFilesOf({"/a.eml", "/b.msg", "/C.EML", "/a.eml", "/d.txt"}),
              (std::vector<std::filesystem::path>{"/a.eml", "/C.EML", "/a.eml"}));
}

TEST(IntakeFileDialogFilter, TheFilterTextBecomesQtsFiltersWithBothCases) {
    EXPECT_EQ(shell::FileDialogNameFilters("Email Messages (*.eml)|*.eml|All Files (*.*)|*.*|"),
              (std::vector<std::string>{"Email Messages (*.eml *.EML)", "All Files (*)"}));
    EXPECT_EQ(shell::FileDialogNameFilters("Mail|*.eml; *.EML;*.mht|"),
              (std::vector<std::string>{"Mail (*.eml *.EML *.mht *.MHT)"}));
    // A description without patterns, or a last pair cut short, is left out.
    EXPECT_EQ(shell::FileDialogNameFilters("Nothing||Mail|*.eml|Half"),
              (std::vector<std::string>{"Mail (*.eml *.EML)"}));
    EXPECT_TRUE(shell::FileDialogNameFilters("").empty());
}

}  // namespace
