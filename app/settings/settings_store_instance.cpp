#include "app/settings/settings_store_instance.h"

#include "app/log/app_log.h"
#include "platform/settings_store_file.h"

namespace app {
namespace {

const char* KindText(platform::SettingsStoreProblem::Kind kind) {
    switch (kind) {
        case platform::SettingsStoreProblem::Kind::SetAside:
            return "setaside";
        case platform::SettingsStoreProblem::Kind::NotARegularFile:
            return "notfile";
        case platform::SettingsStoreProblem::Kind::Unreadable:
            return "unreadable";
        case platform::SettingsStoreProblem::Kind::SaveFailed:
            return "savefail";
    }
    return "other";
}

void LogStoreProblem(const platform::SettingsStoreProblem& problem) {
    if (problem.kind == platform::SettingsStoreProblem::Kind::SetAside) {
        LogEvent("settings.setaside", "file=%s bad=%s reason=%s", problem.file.c_str(),
                 problem.setAsidePath.c_str(), problem.reason.c_str());
        return;
    }
    LogEvent("settings.fail", "kind=%s file=%s reason=%s", KindText(problem.kind),
             problem.file.c_str(), problem.reason.c_str());
}

}  // namespace

platform::SettingsStore& GetSettingsStore() {
    static platform::FileSettingsStore store(platform::FileSettingsStore::DefaultPath(),
                                             LogStoreProblem);
    return store;
}

}  // namespace app
