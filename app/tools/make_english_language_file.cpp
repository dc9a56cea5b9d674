// Writes the built-in English texts as a language file (the build runs it to make "en.lan"
// beside the program), so that English stays in the language list beside any translation.
// Usage: make_english_language_file OUTPUT

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/texts/english_language_file.h"
#include "platform/files.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n",
                     argc > 0 ? argv[0] : "make_english_language_file");
        return 2;
    }
    std::vector<std::string> unwritable;
    const std::optional<std::string> text =
        app::texts::LanguageFileText(app::texts::BuiltInEnglishTexts(), unwritable);
    if (!text) {
        for (const std::string& key : unwritable) {
            std::fprintf(stderr, "%s: the English text of %s does not fit a language file\n",
                         argv[0], key.c_str());
        }
        return 1;
    }
    if (!platform::WriteWholeFile(argv[1], *text)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
