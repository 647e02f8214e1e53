// One editor per project: the lock a start takes, the question a second
// editor asks (read-only or quit), saving refused while read-only, and a
// crashed editor's lock taken over without a question.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "document/project_lock.h"
#include "support/scenario.h"

namespace bf {
namespace {

std::string host() {
    char name[256] = {};
    gethostname(name, sizeof name - 1);
    return name;
}

// A process number that was in use a moment ago and is gone now.
long finishedProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

std::string& lockText() {
    static std::string text;
    return text;
}

void writeLock(const std::filesystem::path& dir) { std::ofstream(dir / kProjectLockPath) << lockText(); }

std::string lockOf(const Scenario& s) {
    const std::vector<std::uint8_t> bytes = s.readFile(kProjectLockPath);
    return std::string(bytes.begin(), bytes.end());
}

std::string ourLock() { return host() + " " + std::to_string(getpid()) + "\n"; }

TEST(ProjectLock, AStartTakesTheLock) {
    Scenario s{"project"};
    EXPECT_EQ(lockOf(s), ourLock());
    EXPECT_TRUE(s.messages().empty());
}

TEST(ProjectLock, ASecondEditorMayOpenReadOnlyAndThenCannotSave) {
    // The test's parent process is alive: another editor on this host.
    lockText() = host() + " " + std::to_string(getppid()) + "\n";
    Scenario s{"project", writeLock, StartAnswers{{true}}};
    ASSERT_TRUE(s.running());
    ASSERT_EQ(s.messages().size(), 1u);
    EXPECT_EQ(s.messages()[0].title, kLockTitle);
    EXPECT_NE(s.messages()[0].text.find(kLockHost + host()), std::string::npos) << s.messages()[0].text;
    EXPECT_NE(s.messages()[0].text.find(kLockProcess + std::to_string(getppid())), std::string::npos);
    EXPECT_TRUE(projectLock().readOnly);

    s.clearMessages();
    s.answerSaveDialog("cells/copy.cel");
    s.click(16, 80);  // Save
    EXPECT_TRUE(s.fileDialogs().empty());
    ASSERT_EQ(s.messages().size(), 1u);
    EXPECT_EQ(s.messages()[0].text, kReadOnlyNoSave);
    EXPECT_FALSE(s.fileExists("cells/copy.cel"));
    EXPECT_EQ(lockOf(s), lockText());  // still the other editor's
}

TEST(ProjectLock, ASecondEditorMayQuit) {
    lockText() = "another-host 12345\n";  // another host: whether it lives cannot be told
    Scenario s{"project", writeLock, StartAnswers{{false}, false}};
    EXPECT_FALSE(s.running());
    ASSERT_EQ(s.messages().size(), 1u);
    EXPECT_NE(s.messages()[0].text.find("another-host"), std::string::npos);
    EXPECT_EQ(lockOf(s), lockText());
}

TEST(ProjectLock, ACrashedEditorsLockIsTakenOverSilently) {
    lockText() = host() + " " + std::to_string(finishedProcess()) + "\n";
    Scenario s{"project", writeLock};
    EXPECT_TRUE(s.messages().empty());
    EXPECT_FALSE(projectLock().readOnly);
    EXPECT_EQ(lockOf(s), ourLock());
}

}  // namespace
}  // namespace bf
