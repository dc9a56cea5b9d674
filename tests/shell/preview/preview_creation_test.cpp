#include "shell/preview/preview_creation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QWidget>

#include <vector>

#include "shell/preview/preview_view_permission.h"
#include "shell/preview/web_engine_preview_host.h"
#include "tests/shell/preview/fake_preview_host.h"
#include "tests/test_support.h"

namespace {

struct Warning {
    QString caption;
    QString text;
};

class PreviewCreationTest : public ::testing::Test {
protected:
    shell::PreviewCreation::WarningSink Recorder() {
        return [this](const QString& caption, const QString& text) {
            warnings_.push_back({caption, text});
        };
    }

    QWidget window_;
    std::vector<Warning> warnings_;
};

const QString kNoControlWarning = QStringLiteral(
    "WebBrowser control could not be created.\n\nThe program will run without HTML preview.");

TEST_F(PreviewCreationTest, TheFirstRequestMakesThePaneLaterOnesKeepIt) {
    preview_test::FakePreviewHost host;
    shell::PreviewCreation creation(host, Recorder());
    EXPECT_TRUE(creation.EnsurePreview(&window_, QRect(0, 0, 200, 100)));
    EXPECT_TRUE(creation.EnsurePreview(&window_, QRect(0, 0, 200, 100)));
    EXPECT_EQ(host.createCalls, 1);
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(PreviewCreationTest, AFailureIsWarnedAboutOnceWithTheHostsText) {
    preview_test::FakePreviewHost host;
    host.createSucceeds = false;
    host.lastError = QStringLiteral("Preview area is too small.");
    shell::PreviewCreation creation(host, Recorder());
    EXPECT_FALSE(creation.EnsurePreview(&window_, QRect(0, 0, 3, 100)));
    EXPECT_FALSE(creation.EnsurePreview(&window_, QRect(0, 0, 300, 100)));
    EXPECT_EQ(host.createCalls, 1);
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_EQ(warnings_[0].caption, QStringLiteral("Waring"));
    EXPECT_EQ(
        warnings_[0].text,
        QStringLiteral("Preview area is too small.\n\nThe program will run without HTML preview."));
    EXPECT_EQ(shell::PreviewFailureText(QString()), kNoControlWarning);
}

TEST_F(PreviewCreationTest, ABuildWithoutPreviewLaysOutWithoutOneAndDoesNotWarn) {
    preview_test::FakePreviewHost host;
    host.createSucceeds = false;
    host.builtIn = false;
    shell::PreviewCreation creation(host, Recorder());
    EXPECT_FALSE(creation.EnsurePreview(&window_, QRect(0, 0, 300, 100)));
    EXPECT_TRUE(warnings_.empty());
}

// The real host refuses before it makes any view: no parent, too small an area, and root without
// the sandbox turned off by the user (Chromium would end the whole process; below). The variable
// is set here so that root, too, gets as far as the size.
TEST_F(PreviewCreationTest, TheRealHostMakesNoViewWhenItMustNot) {
    test_support::ScopedEnvironment variable(shell::kDisableSandboxVariable, "1");
    shell::WebEnginePreviewHost host;
    EXPECT_FALSE(host.Create(nullptr, QRect(0, 0, 300, 200)));
    EXPECT_EQ(host.LastError(), QStringLiteral("No parent window."));
    EXPECT_FALSE(host.Create(&window_, QRect(0, 0, 3, 100)));
    EXPECT_EQ(host.LastError(), QStringLiteral("Preview area is too small."));
    EXPECT_FALSE(host.IsCreated());
    EXPECT_TRUE(window_.findChildren<QWidget*>().isEmpty());
}

// As root without QTWEBENGINE_DISABLE_SANDBOX: no view, "no preview", and the warning once per
// run however often the preview is asked for.
TEST_F(PreviewCreationTest, AsRootWithoutTheVariableTheWindowRunsWithoutPreview) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs to run as root";
    test_support::ScopedEnvironment noVariable(shell::kDisableSandboxVariable, std::nullopt);
    shell::WebEnginePreviewHost host;
    shell::PreviewCreation creation(host, Recorder());
    for (int request = 0; request < 3; ++request) {
        EXPECT_FALSE(creation.EnsurePreview(&window_, QRect(0, 0, 400, 300)));
    }
    EXPECT_FALSE(host.IsCreated());
    EXPECT_EQ(host.view(), nullptr);
    EXPECT_TRUE(window_.findChildren<QWidget*>().isEmpty());
    if (host.PreviewBuiltIn()) {
        // The reason and both remedies: a normal user, or the variable.
        ASSERT_EQ(warnings_.size(), 1u);
        EXPECT_EQ(warnings_[0].caption, QStringLiteral("Waring"));
        EXPECT_EQ(warnings_[0].text,
                  QStringLiteral("The HTML preview cannot run as the root user: its browser's "
                                 "sandbox does not work for root. Start the program as a normal "
                                 "user, or set the environment variable "
                                 "QTWEBENGINE_DISABLE_SANDBOX=1 to run the preview without its "
                                 "sandbox.\n\nThe program will run without HTML preview."));
        // Said before the size, which a later layout could mend.
        EXPECT_FALSE(host.Create(&window_, QRect(0, 0, 0, 0)));
        EXPECT_TRUE(host.LastError().startsWith(QStringLiteral("The HTML preview cannot run")));
    } else {
        EXPECT_TRUE(warnings_.empty());
    }
}

}  // namespace
