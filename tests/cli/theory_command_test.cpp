// taluvo-cli theory and run --json: the theory of a run's model as lines and as JSON.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/cli_runner.h"

namespace {

TEST(TaluvoCliTheory, PrintsOneLinePerQuantityWithItsMethod) {
  // The start-up model M/E2/4: the independent Wq = 2.270608.
  const CliOutcome startup = cli({"theory"});
  ASSERT_EQ(startup.status, 0) << startup.err;
  const std::vector<std::string> expectedKeys = {"P0",     "loss",   "allBusy", "L",
                                                 "Lq",     "W",      "Wq",      "P_wait",
                                                 "Wq_p50", "Wq_p90", "Wq_p95",  "Wq_p99"};
  const auto found = outputLines(startup.out);
  ASSERT_EQ(found.size(), expectedKeys.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].substr(0, found[i].find('\t')), expectedKeys[i]);
    EXPECT_EQ(found[i].substr(found[i].rfind('\t') + 1), "exact") << found[i];
  }
  EXPECT_EQ(found[1], "loss\t0\texact");
  EXPECT_EQ(found[6].substr(0, 13), "Wq\t2.27060842");

  // M/M/1, λ = 0.8, μ = 1: the closed form to ten digits, probabilities as fractions; the wait
  // is 0 with 0.2, else exponential at 0.2: the p-th percentile is 5·ln(0.8/(1 − p)), and
  // P(wait ≤ 1) = 1 − 0.8·e^−0.2.
  EXPECT_EQ(
      cli({"theory", "--k", "1", "--s", "1", "--lambda", "0.8", "--mu", "1", "--tau", "1"}).out,
      "P0\t0.2\tclosed\nloss\t0\tclosed\nallBusy\t0.8\tclosed\nL\t4\tclosed\n"
      "Lq\t3.2\tclosed\nW\t5\tclosed\nWq\t4\tclosed\nP_wait\t0.8\tclosed\n"
      "Wq_p50\t2.350018146\tclosed\nWq_p90\t10.39720771\tclosed\n"
      "Wq_p95\t13.86294361\tclosed\nWq_p99\t21.91013317\tclosed\nSL\t0.3450153975\tclosed\n");
  EXPECT_EQ(cli({"theory", "--tau", "-1"}).status, 2);
  EXPECT_EQ(cli({"theory", "--tau", "1", "--from-empty"}).status, 2);

  // Uniform service at four windows has no exact solution here: named as an approximation.
  const auto uniform = outputLines(cli({"theory", "--service", "uniform"}).out);
  EXPECT_EQ(uniform[4].substr(uniform[4].rfind('\t') + 1), "approximation:MD-MM-interpolation");
  EXPECT_EQ(uniform[8].substr(uniform[8].rfind('\t') + 1), "approximation:exponential-wait");
}

TEST(TaluvoCliTheory, FromEmptyGivesTheExpectedValuesOfARunOfLengthT) {
  // M/M/1 at ρ = 0.9: a run of T = 1000 from empty averages about 8.11 in the system, not 9.
  const auto found = outputLines(cli({"theory", "--from-empty", "--k", "1", "--s", "1", "--lambda",
                                      "0.9", "--mu", "1", "--T", "1000"})
                                     .out);
  ASSERT_EQ(found.size(), 7u);
  EXPECT_EQ(found[3], "L\t8.108030471\ttransient:exact");
  EXPECT_EQ(found[6].substr(found[6].rfind('\t') + 1),
            "transient:approximation:ratio-of-expected-totals");
  // An overloaded line has no steady state but a run of length T has its expected values.
  const auto overloaded = outputLines(
      cli({"theory", "--from-empty", "--lambda", "1.2", "--allow-overload", "--T", "100"}).out);
  EXPECT_EQ(overloaded.size(), 7u);
  EXPECT_EQ(cli({"theory", "--from-empty", "--service", "uniform"}).out.rfind("none\t", 0), 0u);
}

TEST(TaluvoCliTheory, ChecksLikeRunAndSaysWhenThereIsNoSteadyState) {
  const std::vector<std::string> refused = {"--s", "0"};
  const CliOutcome run = cli({"run", "--s", "0"});
  const CliOutcome theory = cli({"theory", "--s", "0"});
  EXPECT_EQ(theory.status, run.status);
  EXPECT_EQ(theory.err, run.err);
  EXPECT_EQ(cli({"theory", "--lambda", "2"}).status, 2);  // ρ > 1 needs --allow-overload

  const CliOutcome overloaded = cli({"theory", "--lambda", "2", "--allow-overload"});
  EXPECT_EQ(overloaded.status, 0);
  EXPECT_EQ(overloaded.out.rfind("none\t", 0), 0u) << overloaded.out;
  EXPECT_EQ(outputLines(overloaded.out).size(), 1u);
  // With a capacity the same load has a steady state.
  EXPECT_EQ(
      outputLines(cli({"theory", "--lambda", "2", "--allow-overload", "--N", "20"}).out).size(),
      12u);
}

// Rates far apart: a value is a number inside its range, or the model answers none with why.
TEST(TaluvoCliTheory, NeverPrintsNotANumberOrAProbabilityOutsideItsRange) {
  const std::vector<std::vector<std::string>> models = {
      {"--s", "4", "--lambda", "1e20", "--mu", "0.25", "--N", "10", "--allow-overload"},
      {"--r", "3", "--s", "200", "--lambda", "0.999999", "--mu", "0.005"},
      {"--s", "1", "--lambda", "1e-300", "--mu", "1e300", "--N", "5"},
  };
  for (const auto& options : models) {
    std::vector<std::string> args = {"theory"};
    args.insert(args.end(), options.begin(), options.end());
    const CliOutcome outcome = cli(args);
    SCOPED_TRACE(outcome.out);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out.find("nan"), std::string::npos);
    EXPECT_EQ(outcome.out.find("inf"), std::string::npos);
    if (outcome.out.rfind("none\t", 0) == 0) {
      continue;
    }
    for (const std::string& line : outputLines(outcome.out)) {
      const std::string key = line.substr(0, line.find('\t'));
      const double value = std::stod(line.substr(key.size() + 1));
      EXPECT_GE(value, 0.0) << line;
      if (key == "P0" || key == "loss" || key == "allBusy" || key == "P_wait") {
        EXPECT_LE(value, 1.0) << line;
      }
    }
  }
  EXPECT_EQ(outputLines(cli({"theory", "--s", "4", "--lambda", "1e20", "--mu", "0.25", "--N", "10",
                             "--allow-overload"})
                            .out)
                .size(),
            1u);
}

TEST(TaluvoCliRunJson, OneDocumentWithBothTheoriesAndThePlainOutputUnchanged) {
  const CliOutcome plain = cli({"run", "--seed", "7", "--T", "200"});
  const CliOutcome json = cli({"run", "--seed", "7", "--T", "200", "--json"});
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(cli({"run", "--seed", "7", "--T", "200"}).out, plain.out);
  const nlohmann::json doc = nlohmann::json::parse(json.out);
  EXPECT_EQ(doc["seed"], 7);
  EXPECT_EQ(doc["parameters"]["windows"], 4);
  EXPECT_TRUE(doc["parameters"]["capacity"].is_null());
  EXPECT_TRUE(doc["tableTheory"]["meanWait"].is_null());  // M/E2/4: no classic closed form
  EXPECT_EQ(doc["theory"]["Wq"]["method"], "exact");
  EXPECT_NEAR(doc["theory"]["Wq"]["value"].get<double>(), 2.270608, 5e-7);
  // The measured values are the table's, at full precision.
  const std::string arrivals = outputLines(plain.out)[2];
  EXPECT_EQ(
      std::to_string(doc["measured"]["arrivals"].get<int>()),
      arrivals.substr(arrivals.find('\t') + 1, arrivals.rfind('\t') - arrivals.find('\t') - 1));
}

TEST(TaluvoCliRunJson, CarriesTheWaitsHistogramWithItsPercentilesBesideTheTheory) {
  const nlohmann::json doc = nlohmann::json::parse(
      cli({"run", "--seed", "7", "--T", "20000", "--json", "--tau", "2"}).out);
  const nlohmann::json& waits = doc["waits"];
  EXPECT_EQ(waits["measured"]["tau"], 2.0);
  EXPECT_EQ(waits["theory"]["method"], "exact");
  std::int64_t counted = waits["waitHistogram"]["zero"].get<std::int64_t>();
  double below = 0.0;
  for (const auto& bucket : waits["waitHistogram"]["buckets"]) {
    counted += bucket[2].get<std::int64_t>();
    if (bucket[1].get<double>() <= waits["measured"]["Wq_p90"].get<double>()) {
      below += bucket[2].get<double>();
    }
  }
  EXPECT_EQ(counted, waits["waitHistogram"]["count"].get<std::int64_t>());
  const double zero = waits["waitHistogram"]["zero"].get<double>();
  const auto all = static_cast<double>(counted);
  EXPECT_NEAR((below + zero) / all, 0.9, 0.01);
  EXPECT_NEAR(1.0 - zero / all, waits["measured"]["P_wait"].get<double>(), 1e-12);
  // Twenty thousand time units of the start-up model: within a few percent of the steady state.
  for (const char* key : {"P_wait", "SL", "Wq_p50", "Wq_p90"}) {
    EXPECT_NEAR(waits["measured"][key].get<double>() / waits["theory"][key].get<double>(), 1.0,
                0.15)
        << key;
  }
}

TEST(TaluvoCliRunJson, CarriesTheBatchMeansIntervalsOfALongEnoughRun) {
  const CliOutcome longRun = cli({"run", "--seed", "3", "--s", "1", "--k", "1", "--lambda", "0.5",
                                  "--mu", "1", "--T", "200000", "--json"});
  ASSERT_EQ(longRun.status, 0) << longRun.err;
  const nlohmann::json doc = nlohmann::json::parse(longRun.out);
  const std::pair<const char*, const char*> measuredKeys[] = {
      {"L", "meanInSystem"}, {"Lq", "meanQueueLength"}, {"W", "meanSojourn"}, {"Wq", "meanWait"}};
  for (const auto& [key, measured] : measuredKeys) {
    const nlohmann::json& interval = doc["intervals"][key];
    EXPECT_EQ(interval["measured"], doc["measured"][measured]) << key;
    EXPECT_EQ(interval["batches"], 20) << key;
    EXPECT_GT(interval["halfWidth"].get<double>(), 0.0) << key;
  }
  EXPECT_EQ(doc["intervals"].size(), 4u);

  // 200 time units of the start-up model admit some 160 customers, a few in each batch.
  const nlohmann::json shortRun =
      nlohmann::json::parse(cli({"run", "--seed", "7", "--T", "200", "--json"}).out);
  EXPECT_EQ(shortRun["intervals"]["Wq"]["none"].get<std::string>().rfind("a batch admitted", 0), 0u)
      << shortRun["intervals"];
}

// The warm-up is the intervals' alone: the measured values and the table stay the whole run's.
TEST(TaluvoCliRunJson, AWarmupLeavesTheStartOutOfTheIntervalsOnly) {
  const std::vector<std::string> model = {"run", "--seed", "3",        "--s",   "1",
                                          "--k", "1",      "--lambda", "0.9",   "--mu",
                                          "1",   "--T",    "100000",   "--json"};
  const auto with = [&model](std::vector<std::string> extra) {
    std::vector<std::string> args = model;
    args.insert(args.end(), extra.begin(), extra.end());
    return cli(args);
  };
  const CliOutcome whole = with({});
  const CliOutcome given = with({"--warmup", "20000"});
  const CliOutcome automatic = with({"--warmup", "auto"});
  ASSERT_EQ(given.status, 0) << given.err;
  ASSERT_EQ(automatic.status, 0) << automatic.err;
  const nlohmann::json w = nlohmann::json::parse(whole.out);
  const nlohmann::json g = nlohmann::json::parse(given.out);
  const nlohmann::json a = nlohmann::json::parse(automatic.out);
  EXPECT_FALSE(w.contains("warmup"));
  EXPECT_EQ(g["warmup"], (nlohmann::json{{"method", "given"}, {"time", 20000.0}}));
  EXPECT_EQ(a["warmup"]["method"], "mser-5");
  EXPECT_LE(a["warmup"]["time"].get<double>(), 50000.0);
  EXPECT_EQ(g["measured"], w["measured"]);
  EXPECT_NE(g["intervals"]["L"]["measured"], w["intervals"]["L"]["measured"]);

  const struct {
    std::vector<std::string> args;
    const char* error;
  } refused[] = {
      {{"--warmup", "soon"}, "'soon' is not a time ≥ 0 or auto"},
      {{"--warmup", "-5"}, "'-5' is not a time ≥ 0 or auto"},
  };
  for (const auto& r : refused) {
    const CliOutcome o = with(r.args);
    EXPECT_EQ(o.status, 2) << r.args[1];
    EXPECT_NE(o.err.find(r.error), std::string::npos) << o.err;
    EXPECT_EQ(o.out, "");
  }
  // Without --json there are no intervals to leave the start out of.
  EXPECT_EQ(cli({"run", "--seed", "3", "--warmup", "10"}).status, 2);
  // A warm-up that leaves too little for the batches says so in place of each interval.
  const nlohmann::json tooLong = nlohmann::json::parse(with({"--warmup", "99999"}).out);
  EXPECT_EQ(tooLong["warmup"]["time"], "none");
  EXPECT_EQ(tooLong["intervals"]["L"]["none"],
            "the warm-up leaves too little of the run for 20 batches");
}

}  // namespace
