/*
 * Checks the reading of version numbers and the judgement whether a published version is newer
 * than the running one. ParseVersion is tested alone for what it accepts; JudgePublishedVersion is
 * then tested with pairs of texts for its outcome and its major flag.
 */
#include "app/version/version_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/version/version_check.h"

namespace {

using app::ParseVersion;
using app::UpdateCheckResult;
using Outcome = UpdateCheckResult::Outcome;

TEST(VersionNumber, ParsesOnlyDottedNumbers) {
    struct Case {
        const char* text;
        bool valid;
    };
    // One to four groups of digits are accepted, with white space allowed around the whole but not
    // inside. A group may have five digits, as in 00001.7, but not the six of 123456.1. Forms that
    // a floating-point parser would take, such as 1e9, inf and 0x10, are refused.
    const Case cases[] = {
        {"1.7", true},       {"1.10", true},      {"2", true},          {" 1.8\n", true},
        {"1.2.3.4", true},   {"00001.7", true},   {"1.2.3.4.5", false}, {"123456.1", false},
        {"", false},         {"   ", false},      {"1.", false},        {".7", false},
        {"1..7", false},     {"-1.7", false},     {"+1.7", false},      {"1.7b", false},
        {"inf", false},      {"nan", false},      {"1e9", false},       {"0x10", false},
        {"1.7 beta", false}, {"<!DOCTYP", false}, {"1,7", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseVersion(c.text).has_value(), c.valid) << '"' << c.text << '"';
    }
}

TEST(VersionNumber, ComparesNumberByNumber) {
    struct Case {
        const char* published;
        const char* running;
        Outcome outcome;
        bool major;
    };
    // Groups compare as whole numbers, so 1.10 is newer than 1.7 because 10 is greater than 7, and
    // 1.07 equals 1.7. A missing group counts as zero: 1.7.0 equals 1.7, while 1.7.1 is newer. The
    // major flag is set when the first number grows. An empty text means no answer, which is kept
    // apart from an answer without a version.
    const Case cases[] = {
        {"1.10", "1.7", Outcome::NewVersion, false},
        {"1.8", "1.7", Outcome::NewVersion, false},
        {"1.7.1", "1.7", Outcome::NewVersion, false},
        {"2.0", "1.7", Outcome::NewVersion, true},
        {"10", "9.99", Outcome::NewVersion, true},
        {"1.7", "1.7", Outcome::UpToDate, false},
        {"1.7.0", "1.7", Outcome::UpToDate, false},
        {"1.07", "1.7", Outcome::UpToDate, false},
        {"1.6.99", "1.7", Outcome::UpToDate, false},
        {"1.1", "1.7", Outcome::UpToDate, false},
        {"inf", "1.7", Outcome::NoVersion, false},
        {"1e9", "1.7", Outcome::NoVersion, false},
        {"0x10", "1.7", Outcome::NoVersion, false},
        {"<!DOCTYP", "1.7", Outcome::NoVersion, false},
        {"", "1.7", Outcome::NoAnswer, false},
    };
    for (const Case& c : cases) {
        const UpdateCheckResult result = app::JudgePublishedVersion(c.published, c.running);
        EXPECT_EQ(result.outcome, c.outcome) << c.published << " against " << c.running;
        EXPECT_EQ(result.major, c.major) << c.published << " against " << c.running;
        // An update is offered for NewVersion and for no other outcome.
        EXPECT_EQ(result.offersUpdate(), c.outcome == Outcome::NewVersion) << c.published;
    }
}

}  // namespace
