/*
 * Checks two things a report carries about the machine: the operating system description and the
 * computer id. Descriptions are built from small os-release style files in a temporary folder,
 * with the build and architecture passed in, so those results do not depend on the host. The id
 * tests pass the system's id as an optional value and use in-memory stores, which lets them drive
 * both the preferred source and the stored fallback. The last test reads the real machine id and
 * skips where there is none.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/report/computer_id.h"
#include "app/report/os_description.h"
#include "tests/test_support.h"

namespace {

TEST(ReportOsDescription, NameBuildAndTheRealArchitecture) {
    test_support::TempFolder folder;
    test_support::WriteFile(folder / "os-release",
                            "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 "
                            "(bookworm)\"\nID=debian\n");
    // Single quotes delimit this value, so the double quotes inside must survive, and the carriage
    // return must not reach the description.
    test_support::WriteFile(folder / "quoted", "PRETTY_NAME='Single \"quoted\"'\r\n");
    test_support::WriteFile(folder / "escaped", "PRETTY_NAME=\"A \\\"B\\\" \\\\ C\"\n");
    test_support::WriteFile(folder / "bare", "ID=x\nPRETTY_NAME=Bare\tName\n");
    struct Case {
        const char* first;
        const char* second;
        std::string description;
    };
    // The first path wins and the second is the fallback. With both missing, the name and the
    // build drop out together, although a build is passed in, and only " (x86_64)" remains with
    // its leading space.
    for (const Case& c : std::vector<Case>{
             {"os-release", "missing",
              "Debian GNU/Linux 12 (bookworm) build 6.1.0-18-amd64 "
              "(x86_64)"},
             {"missing", "os-release",
              "Debian GNU/Linux 12 (bookworm) build 6.1.0-18-amd64 "
              "(x86_64)"},
             {"quoted", "missing", "Single \"quoted\" build 6.1.0-18-amd64 (x86_64)"},
             {"escaped", "missing", "A \"B\" \\ C build 6.1.0-18-amd64 (x86_64)"},
             {"bare", "missing", "Bare Name build 6.1.0-18-amd64 (x86_64)"},
             {"missing", "missing", " (x86_64)"},
         }) {
        EXPECT_EQ(app::DescribeOs(folder / c.first, folder / c.second, "6.1.0-18-amd64", "x86_64"),
                  c.description)
            << c.first;
    }
    // This machine's own description names its architecture.
    EXPECT_TRUE(app::GetOsDescription().ends_with(")")) << app::GetOsDescription();
}

TEST(ReportComputerId, TheSystemsIdFirstElseOneRandomIdKeptInTheSettings) {
    platform::MemorySettingsStore store;
    const std::string system = "0123abcd-0000-4000-8000-00000000beef";
    EXPECT_EQ(app::GetComputerId(store, system), system);
    // A system id is returned without being copied into the settings.
    EXPECT_EQ(store.saveCount, 0);

    const std::string made = app::GetComputerId(store, std::nullopt);
    EXPECT_TRUE(std::regex_match(made, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-"
                                                  "[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << made;
    ASSERT_TRUE(store.saved().count("hid"));
    EXPECT_EQ(store.saved().at("hid"),
              platform::SettingValue::String(std::u16string(made.begin(), made.end())));
    // The second call has to read the stored id back, since a freshly made random one would
    // differ.
    EXPECT_EQ(app::GetComputerId(store, std::nullopt), made);

    // A stored value that is no id is replaced.
    platform::MemorySettingsStore damaged;
    damaged.Store("hid", platform::SettingValue::String(u"not an id; DROP"));
    const std::string replaced = app::GetComputerId(damaged, std::nullopt);
    EXPECT_TRUE(app::IsValidComputerId(replaced)) << replaced;
    EXPECT_NE(replaced, "not an id; DROP");

    // Without a usable store the report still gets an id.
    platform::MemorySettingsStore broken;
    broken.failOpen = true;
    EXPECT_TRUE(app::IsValidComputerId(app::GetComputerId(broken, std::nullopt)));
}

TEST(ReportComputerId, TheSystemsIdIsHashedNotSentRaw) {
    const std::optional<std::string> id = app::ReadMachineAppId();
    if (!id) GTEST_SKIP() << "no machine id on this machine";
    EXPECT_TRUE(app::IsValidComputerId(*id)) << *id;
    EXPECT_EQ(app::ReadMachineAppId(), id);
    const std::string raw = test_support::ReadFile("/etc/machine-id");
    std::string plain = *id;
    std::erase(plain, '-');
    // The machine id file holds plain hex digits without hyphens. They are stripped here first,
    // because a hyphenated id would never be found in the file and the check would pass even for
    // the raw id.
    EXPECT_EQ(raw.find(plain), std::string::npos);
}

}  // namespace
