// Scenario files: what is saved is read back as it was, a value edited by hand is taken, and
// every kind of bad file is refused with its file and field named, leaving nothing half read.

#include "batch/scenario.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "support/files.h"

namespace {

// Fills in settings, two sweeps and the batch options, so that a round trip has to carry values of
// each kind: numbers as text, choices, flags and a file name outside ASCII.
Scenario edited() {
  Scenario s;
  SettingsEntries& e = s.entries.settings;
  e.arrivalOrder = "3";
  e.windowCount = "7";
  e.unbounded = false;
  e.capacity = "12";
  // With mean times the texts below are times, not rates, so the smaller one belongs in
  // minService.
  e.inputMode = InputMode::MeanTimes;
  e.service = ServiceChoice::Uniform;
  e.arrivalRate = "1.25";
  e.minService = "0.5";
  e.maxService = "1.5";
  e.allowOverload = true;
  e.endTime = "5000";
  e.seedFromClock = false;
  e.seed = "4242";
  s.entries.sweep(SweepParameter::ArrivalRate) = {true, "0.1", "0.9", "0.2"};
  s.entries.sweep(SweepParameter::WindowCount) = {true, "1", "3", "1"};
  s.entries.service = ServiceChoice::Constant;
  s.entries.trials = "25";
  s.entries.fileName = "out/結果.txt";
  s.batchMode = true;
  s.independentStreams = true;
  return s;
}

// Two scenarios count as the same when their saved texts are equal. The round-trip test therefore
// also reads a few fields directly.
void expectSame(const Scenario& a, const Scenario& b) {
  EXPECT_EQ(scenarioText(a), scenarioText(b));
}

TEST(Scenario, SavedIsReadBackAsItWasAndAHandEditIsTaken) {
  ScratchDirectory dir;
  const std::string path = dir.file("model.taluvo.json");
  const Scenario original = edited();
  // saveScenario returns something that tests true when there was a problem, so false here means
  // the file was written.
  ASSERT_FALSE(saveScenario(original, path));
  const Expected<Scenario> read = loadScenario(path);
  ASSERT_TRUE(read) << read.problem().message;
  expectSame(*read, original);
  EXPECT_EQ(read->entries.settings.arrivalRate, "1.25");
  EXPECT_EQ(read->entries.settings.seed, "4242");
  EXPECT_FALSE(read->entries.settings.seedFromClock);
  EXPECT_TRUE(read->entries.sweep(SweepParameter::WindowCount).swept);

  // One value changed by hand, written as a number: read as its text; the rest as saved.
  std::string text = fileBytes(path);
  // The file calls this field lambda, while the member is arrivalRate. The assertion comes first
  // because replace throws when given npos as its position.
  const std::string from = "\"lambda\": \"1.25\"";
  ASSERT_NE(text.find(from), std::string::npos);
  text.replace(text.find(from), from.size(), "\"lambda\": 0.7");
  const Expected<Scenario> handEdited = readScenarioText(text, path);
  ASSERT_TRUE(handEdited) << handEdited.problem().message;
  EXPECT_EQ(handEdited->entries.settings.arrivalRate, "0.7");
  // Only the edited field differs from the original, so the comparison also shows that the edit
  // disturbed nothing else.
  Scenario expected = original;
  expected.entries.settings.arrivalRate = "0.7";
  expectSame(*handEdited, expected);

  // Keys left out keep their start-up values; a clock seed is a word.
  const Expected<Scenario> shortest = readScenarioText(
      R"({"format": "taluvo-scenario", "version": 1, "settings": {"s": 2, "seed": "clock"}})", "a");
  ASSERT_TRUE(shortest) << shortest.problem().message;
  // The text asks for a clock seed and expected sets none, so the two agree only because a default
  // Scenario takes its seed from the clock as well.
  Scenario startUp;
  startUp.entries.settings.windowCount = "2";
  expectSame(*shortest, startUp);
}

TEST(Scenario, EveryKindOfBadFileIsRefusedNamingFileAndField) {
  // Left open after the comma: each case adds one object and the closing brace, so the format and
  // version are good and only the added part can be refused.
  const std::string head = R"({"format": "taluvo-scenario", "version": 1, )";
  struct Case {
    std::string text;
    std::string field;  ///< what the message must name beside the file
  };
  // A misspelt key is refused, not skipped. 1e400 is too large for a double and is reported as a
  // JSON error. For a min above its max the message may name either field, so the last case looks
  // only for their common start, settings.m.
  const Case cases[] = {
      {"{\"format\": ", "JSON"},
      {"[1, 2]", "format"},
      {R"({"format": "other", "version": 1})", "format"},
      {R"({"format": "taluvo-scenario", "version": 2})", "version"},
      {head + R"("settings": {"lamda": "0.5"}})", "settings.lamda"},
      {head + R"("settings": {"r": "0"}})", "settings.r"},
      {head + R"("settings": {"lambda": "-1"}})", "settings.lambda"},
      {head + R"("settings": {"T": "abc"}})", "settings.T"},
      {head + R"("settings": {"unit": "hours"}})", "settings.unit"},
      {head + R"("settings": {"seed": "tomorrow"}})", "settings.seed"},
      {head + R"("settings": {"unbounded": "yes"}})", "settings.unbounded"},
      {head + R"("settings": [1]})", "settings"},
      {head + R"("experiment": {"trials": "0"}})", "experiment.trials"},
      {head + R"("experiment": {"streams": "many"}})", "experiment.streams"},
      {head + R"("experiment": {"sweeps": {"mu": {"from": "x"}}}})", "experiment.sweeps.mu.from"},
      {head + R"("settings": {"lambda": 1e400}})", "JSON"},
      {head + R"("settings": {"service": "uniform", "min": "0.5", "max": "0.2"}})", "settings.m"},
  };
  for (const Case& c : cases) {
    // The name passed beside the text is used only for messages; no file called bad.json is
    // needed.
    const Expected<Scenario> read = readScenarioText(c.text, "bad.json");
    ASSERT_FALSE(read) << c.text;
    EXPECT_EQ(read.problem().kind, Problem::Kind::Unreadable);
    EXPECT_NE(read.problem().message.find("bad.json"), std::string::npos) << c.text;
    EXPECT_NE(read.problem().message.find(c.field), std::string::npos)
        << c.text << " → " << read.problem().message;
  }

  ScratchDirectory dir;
  const Expected<Scenario> missing = loadScenario(dir.file("none.json"));
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.problem().message.find("none.json"), std::string::npos);
  // Here a true result is the expected problem: the folder does not exist.
  EXPECT_TRUE(saveScenario(edited(), dir.file("no/such/dir/s.json")));
  // The window's own remembered state is read as typed: a text its field would refuse stays.
  const Expected<Scenario> asTyped =
      readScenarioText(head + R"("settings": {"lambda": "abc"}})", "m", ScenarioReading::AsTyped);
  ASSERT_TRUE(asTyped);
  EXPECT_EQ(asTyped->entries.settings.arrivalRate, "abc");
}

TEST(Scenario, ASaveThatCannotBeWrittenLeavesTheFileThatWasThere) {
  ScratchDirectory dir;
  const std::string path = dir.file("kept.json");
  ASSERT_FALSE(saveScenario(Scenario{}, path));
  const std::string before = fileBytes(path);
  Scenario longer = edited();
  // The long name alone takes the saved text well past the 512-byte limit, so the write is bound
  // to fail.
  longer.entries.fileName = std::string(4096, 'x');
  // In a child whose files may not grow past 512 bytes, the write fails part way.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default SIGXFSZ would kill the child at the limit. Ignored, it lets the write return an
    // error that saveScenario can report.
    std::signal(SIGXFSZ, SIG_IGN);
    // The limit is set after the fork and so holds for the child alone; the parent goes on writing
    // freely.
    const rlimit limit{512, 512};
    setrlimit(RLIMIT_FSIZE, &limit);
    // Status 0 means that the save reported its failure. _exit ends the child without running the
    // exit handlers inherited from the test program.
    _exit(saveScenario(longer, path) ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save said it was written";
  // The short scenario saved first must still be there in full, with no part of the longer one.
  EXPECT_EQ(fileBytes(path), before);
}

}  // namespace
