/*
 * Pins down how the command line is split into options and their values, and how the result is
 * queried. A table feeds argument lists to Parse and compares the whole option map; two further
 * tests cover the argv form, reuse of one parser, and the lookups with and without a fallback.
 */
#include "app/command_line/command_line_options.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using app::CommandLineOptions;
using Options = std::map<std::string, std::vector<std::string>, std::less<>>;

TEST(CommandLineOptions, ParseTable) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        Options options;
    };
    // Each row gives the arguments and the complete map expected from them, so an option that
    // should not be there fails the row as well as a missing one.
    const std::vector<Case> cases = {
        {"paths with blanks stay whole, also as the last argument",
         {"-in", "/home/a b/x.jpg", "-out", "/out dir/"},
         {{"-in", {"/home/a b/x.jpg"}}, {"-out", {"/out dir/"}}}},
        {"quotes are part of the argument as given",
         {"-in", "\"x.jpg\""},
         {{"-in", {"\"x.jpg\""}}}},
        {"several values, then an option without one",
         {"-w", "800", "600", "-aspect"},
         {{"-w", {"800", "600"}}, {"-aspect", {}}}},
        {"a negative number is a value",
         {"-w", "-5", "-h", "-0"},
         {{"-w", {"-5"}}, {"-h", {"-0"}}}},
        {"a lone option", {"-help"}, {{"-help", {}}}},
        {"a lone dash and an empty argument are values",
         {"-suffix", "-", ""},
         {{"-suffix", {"-", ""}}}},
        {"tokens before the first option are dropped",
         {"/home/a/file.eml", "other", "-in", "x"},
         {{"-in", {"x"}}}},
        {"a lone file is no option", {"/home/a/file.eml"}, {}},
        {"a repeated option keeps its first value first",
         {"-w", "1", "-w", "2", "3"},
         {{"-w", {"1", "3"}}}},
        {"names are case-sensitive", {"-W", "1", "-w", "2"}, {{"-W", {"1"}}, {"-w", {"2"}}}},
        {"the usage options", {"-?", "--help"}, {{"-?", {}}, {"--help", {}}}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommandLineOptions parser;
        // Parse returns the number of distinct option names, not of occurrences: "-w 1 -w 2 3"
        // gives 1.
        EXPECT_EQ(parser.Parse(c.arguments), static_cast<int>(c.options.size()));
        EXPECT_EQ(parser.options, c.options);
        // Dropped tokens count too: "/home/a/file.eml other -in x" gives 4 tokens but one option.
        EXPECT_EQ(parser.tokenCount, static_cast<int>(c.arguments.size()));
    }
}

TEST(CommandLineOptions, ArgvSkipsTheProgramAndAParseStartsAfresh) {
    const char* argv[] = {"/usr/bin/postrel", "-in", "a.png", "-w", "-20"};
    CommandLineOptions parser;
    // The 5 includes the program name, so 4 tokens remain; -20 is a value, which leaves the two
    // options -in and -w.
    EXPECT_EQ(parser.Parse(5, argv), 2);
    EXPECT_EQ(parser.tokenCount, 4);
    EXPECT_EQ(parser.GetValue("-w", 0), "-20");

    const char* empty[] = {"/usr/bin/postrel"};
    // The same parser is used again on purpose: -in from the first parse must be gone afterwards.
    EXPECT_EQ(parser.Parse(1, empty), 0);
    EXPECT_EQ(parser.tokenCount, 0);
    EXPECT_FALSE(parser.HasOption("-in"));
}

TEST(CommandLineOptions, Queries) {
    CommandLineOptions parser;
    parser.Parse(std::vector<std::string>{"-in", "a.png", "-aspect", "-w", "800", "600"});
    EXPECT_TRUE(parser.HasOption("-aspect"));
    EXPECT_FALSE(parser.HasOption("-out"));
    EXPECT_FALSE(parser.HasOption("in"));
    EXPECT_EQ(parser.GetValueCount("-w"), 2);
    EXPECT_EQ(parser.GetValueCount("-aspect"), 0);
    // -1 tells an absent option from one given without values, which yields 0.
    EXPECT_EQ(parser.GetValueCount("-out"), -1);
    EXPECT_EQ(parser.GetValue("-w", 1), "600");
    // An index past the last value and an absent option throw the same exception type.
    EXPECT_THROW(parser.GetValue("-w", 2), std::out_of_range);
    EXPECT_THROW(parser.GetValue("-out", 0), std::out_of_range);
    EXPECT_EQ(parser.GetValueOr("-w", 0, "0"), "800");
    // The fallback also serves an option that is present but has no value at that index.
    EXPECT_EQ(parser.GetValueOr("-aspect", 0, "none"), "none");
    EXPECT_EQ(parser.GetValueOr("-interpolation", 0, "5"), "5");
}

}  // namespace
