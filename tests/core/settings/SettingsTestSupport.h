#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/settings/UserSettings.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistDocument.h"
#include "tests/support/TestSupport.h"

namespace settingstest {

// Runs a scenario in a child process whose writable directory is `directory`: there the store
// meets its first use, as in a freshly started app, and the test process never uses it.
inline void inFreshProcess(const std::string& directory, const std::function<void()>& scenario) {
    ASSERT_EQ(UserSettings::obj, nullptr) << "the settings store was used in the test process itself";
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        engine::FileUtils::shared().setWritablePath(directory);
        scenario();
        std::fflush(nullptr);
        std::_Exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the scenario failed or crashed in its process (status " << status << ")";
}

using Entries = std::vector<std::pair<std::string, std::string>>;

// The file's root entries as key and text, in file order; nothing when it is not a dictionary of
// scalars.
inline std::optional<Entries> settingsFileEntries(const std::string& path) {
    const auto document = engine::PlistDocument::readFile(path);
    if (!document || !document->root().isDictionary()) return std::nullopt;
    const engine::PlistNode root = document->root();
    Entries entries;
    for (size_t i = 0; i < root.size(); ++i) {
        if (!root.at(i).isText()) return std::nullopt;
        entries.emplace_back(root.keyAt(i), root.at(i).text());
    }
    return entries;
}

// Every entry under the directory by its path there: a file's bytes, "-> " and a link's target,
// "/" for a directory.
inline std::map<std::string, std::string> directoryContents(const std::string& directory) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
        std::string& content = contents[std::filesystem::relative(entry.path(), directory).string()];
        if (entry.is_symlink()) {
            content = "-> " + std::filesystem::read_symlink(entry.path()).string();
        } else if (entry.is_directory()) {
            content = "/";
        } else {
            content = testsupport::readFile(entry.path().string());
        }
    }
    return contents;
}

}  // namespace settingstest
