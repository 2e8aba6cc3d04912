#include "batch/replacing_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "support/files.h"

namespace {

std::string lines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += "line " + std::to_string(i) + "\t\r\n";
  }
  return text;
}

// Until it is done the target holds what it held; then the new lines, with its old mode.
TEST(ReplacingFile, TheTargetChangesOnlyWhenTheFileIsDone) {
  ScratchDirectory dir;
  const std::string path = dir.file("result.txt");
  writeFileBytes(path, "an earlier result");
  ::chmod(path.c_str(), 0640);
  ReplacingFile file;
  ASSERT_EQ(file.open(path), ReplacingFile::Opened::Yes);
  file.write(lines(3));
  EXPECT_EQ(fileBytes(path), "an earlier result");
  EXPECT_TRUE(file.commit());
  EXPECT_EQ(fileBytes(path), lines(3));
  struct stat placed {};
  ASSERT_EQ(::stat(path.c_str(), &placed), 0);
  EXPECT_EQ(placed.st_mode & 0777, 0640u);
}

// Two batches on one file would splice into each other: the second is turned away and the
// first goes on undisturbed.
TEST(ReplacingFile, ASecondWriterOfTheSameFileIsRefused) {
  ScratchDirectory dir;
  const std::string path = dir.file("result.txt");
  ReplacingFile first;
  ASSERT_EQ(first.open(path), ReplacingFile::Opened::Yes);
  first.write(lines(2));
  ReplacingFile second;
  EXPECT_EQ(second.open(path), ReplacingFile::Opened::InUse);
  first.write(lines(1));
  EXPECT_TRUE(first.commit());
  EXPECT_EQ(fileBytes(path), lines(2) + lines(1));
  EXPECT_EQ(second.open(path), ReplacingFile::Opened::Yes);  // free again
}

// A full disk, made here by a file-size limit: the file keeps the whole lines written before
// the failure and ends on a line's end.
TEST(ReplacingFile, AFailedWriteKeepsTheWholeLinesBeforeIt) {
  ScratchDirectory dir;
  const std::string path = dir.file("result.txt");
  const std::string before = lines(10);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{before.size() + 20, before.size() + 20};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ReplacingFile file;
    if (file.open(path) != ReplacingFile::Opened::Yes) {
      ::_exit(2);
    }
    file.write(before);
    file.write(lines(10));  // its third line crosses the limit
    ::_exit(!file.good() && !file.commit() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string kept = fileBytes(path);
  EXPECT_EQ(kept, before + lines(10).substr(0, 2 * lines(1).size()));
}

}  // namespace
