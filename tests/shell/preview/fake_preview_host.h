/*
 * Stands in for a real pane: no widget is made, and the calls only change public fields. A test
 * sets createSucceeds, builtIn and lastError beforehand and reads the rest afterwards.
 */
#pragma once

// A preview pane that records what it is asked to show.

#include <filesystem>
#include <string>
#include <vector>

#include "shell/preview/preview_host.h"

namespace preview_test {

class FakePreviewHost final : public shell::PreviewHost {
public:
    bool Create(QWidget*, const QRect&) override {
        // Counted before the outcome is known, so a refused attempt counts too and a test can tell
        // one failed try from two.
        ++createCalls;
        created = createSucceeds;
        return created;
    }
    bool IsCreated() const override { return created; }
    QString LastError() const override { return lastError; }
    bool PreviewBuiltIn() const override { return builtIn; }
    void Move(const QRect&) override {}
    void ShowBlank() override {
        ++blanks;
        shownPage.clear();
        allowedFolder.clear();
    }
    void ShowFile(const std::filesystem::path& page,
                  const std::filesystem::path& workFolder) override {
        shownPage = page;
        allowedFolder = workFolder;
    }
    // Only the created state is reset; the counts and the last shown paths stay readable.
    void Destroy() override { created = false; }

    bool createSucceeds = true;
    bool builtIn = true;
    QString lastError;
    bool created = false;
    int createCalls = 0;
    int blanks = 0;
    std::filesystem::path shownPage;
    std::filesystem::path allowedFolder;
};

}  // namespace preview_test
