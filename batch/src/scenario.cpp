/*
 * Turns a Scenario into JSON text and back, and loads or saves that text as a file. Reading goes
 * from loadScenario to readScenarioText, which checks format and version and then lets a
 * ScenarioReader hand the keys to handlers that fill the entries. Numeric entries stay text, and
 * the first problem found ends the reading. Saving passes scenarioText through a ReplacingFile, so
 * that an existing regular file is replaced only once the new text is written. The key names used
 * for writing and for reading must agree, since an unknown key is refused.
 */
#include "batch/scenario.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "batch/replacing_file.h"
#include "input/entry_rules.h"
#include "input/settings_values.h"
#include "input/text_conversion.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kFormat = "taluvo-scenario";
constexpr const char* kClockSeed = "clock";

const char* unitWord(InputMode mode) {
  return mode == InputMode::MeanTimes ? "times" : "rates";
}

const char* serviceWord(ServiceChoice choice) {
  // The word must be one that the readers' word lists accept, or a saved scenario could not be
  // read back.
  return kServiceChoices[static_cast<std::size_t>(indexOf(choice))].name;
}

// The reading of one file: the first problem found ends it.
class ScenarioReader {
 public:
  ScenarioReader(std::string fileName, ScenarioReading reading)
      : fileName_(std::move(fileName)), reading_(reading) {}

  std::optional<Problem> problem;

  void refuse(const std::string& field, const std::string& reason) {
    // Only the first refusal is kept; later ones have no effect. For a.json and the field
    // settings.T the message starts with シナリオ「a.json」の settings.T, and an empty field drops the
    // part from の on.
    if (!problem) {
      const std::string where = field.empty() ? std::string() : "の " + field;
      problem = Problem{
          Problem::Kind::Unreadable, "シナリオ「" + fileName_ + "」" + where + "：" + reason, {}};
    }
  }

  // An entry's text: a string as it stands, a number as JSON writes it.
  std::optional<std::string> text(const Json& value, const std::string& field) {
    if (value.is_string()) {
      return value.get<std::string>();
    }
    if (value.is_number()) {
      // The number is printed from its parsed value, not copied from the file: 0.50 becomes "0.5".
      return value.dump();
    }
    refuse(field, "文字列か数にしてください");
    return std::nullopt;
  }

  std::optional<bool> flag(const Json& value, const std::string& field) {
    if (!value.is_boolean()) {
      refuse(field, "true か false にしてください");
      return std::nullopt;
    }
    return value.get<bool>();
  }

  // Gives back one of the allowed words or nothing, so a caller may map the result without a case
  // for other text. A value that is not a string gets the same refusal, which lists the words.
  std::optional<std::string> word(const Json& value, const std::string& field,
                                  std::initializer_list<const char*> words) {
    if (value.is_string()) {
      const auto w = value.get<std::string>();
      for (const char* allowed : words) {
        if (w == allowed) {
          return w;
        }
      }
    }
    std::string list;
    for (const char* allowed : words) {
      list += list.empty() ? "" : ", ";
      list += allowed;
    }
    refuse(field, list + " のどれかにしてください");
    return std::nullopt;
  }

  // Reads an object's keys each by its handler; a key without one is refused, so that a
  // misspelt key is not silently left at its start-up value.
  using Handler = std::function<void(const Json&, const std::string&)>;
  // Handlers run in the order of the keys in the file, and an absent key calls none, so its target
  // keeps the value it had. The path grows with each level: key "T" under "settings" is reported
  // as settings.T, while a key of the document itself has no prefix.
  void object(const Json& value, const std::string& field,
              const std::vector<std::pair<const char*, Handler>>& handlers) {
    if (!value.is_object()) {
      refuse(field, "オブジェクト {…} にしてください");
      return;
    }
    for (const auto& [key, item] : value.items()) {
      std::string path = field;
      if (!path.empty()) {
        path += '.';
      }
      path += key;
      bool known = false;
      for (const auto& [name, handle] : handlers) {
        if (key == name) {
          handle(item, path);
          known = true;
          break;
        }
      }
      if (!known) {
        refuse(path, "知らない項目です");
      }
      if (problem) {
        return;
      }
    }
  }

  // Text fields by the rule of their field on the settings tab: the text converts as the
  // field's does and its number passes the field's rule.
  template <typename Number>
  Handler numberField(std::string& into, Expected<Number> (*convert)(const std::string&),
                      bool (*valid)(Number), const char* rule) {
    // The handler holds references to the reader and to the target, so both must outlive it. A
    // refused value leaves the target as it was.
    return [this, &into, convert, valid, rule](const Json& value, const std::string& field) {
      const std::optional<std::string> t = text(value, field);
      if (!t) {
        return;
      }
      const Expected<Number> n = convert(*t);
      // Outside a Checked reading, a text that does not convert or breaks the rule is kept as it
      // stands. n is tested first because valid() needs a converted number.
      if (reading_ == ScenarioReading::Checked && (!n || !valid(*n))) {
        refuse(field, std::string("「") + *t + "」は " + rule + " ではありません");
        return;
      }
      into = *t;
    };
  }
  Handler integerField(std::string& into, bool (*valid)(int), const char* rule) {
    return numberField<int>(into, textToInt, valid, rule);
  }
  Handler realField(std::string& into, bool (*valid)(double), const char* rule) {
    return numberField<double>(into, textToReal, valid, rule);
  }
  Handler flagField(bool& into) {
    return [this, &into](const Json& value, const std::string& field) {
      if (const std::optional<bool> b = flag(value, field)) {
        into = *b;
      }
    };
  }

 private:
  std::string fileName_;
  ScenarioReading reading_;
};

// The scenario's field behind a rule's refusal.
const char* settingsKey(EntryField field) {
  switch (field) {
    case EntryField::ArrivalRate:
      return "settings.lambda";
    case EntryField::ServiceRate:
      return "settings.mu";
    case EntryField::MinService:
      return "settings.min";
    case EntryField::MaxService:
      return "settings.max";
    // Other fields have no key of their own here and are reported as the whole settings object.
    default:
      break;
  }
  return "settings";
}

bool anyReal(double /*x*/) {
  return true;
}
bool atLeastOneTrial(int n) {
  return n >= 1;
}

void readSettings(ScenarioReader& in, const Json& value, SettingsEntries& s) {
  in.object(value, "settings",
            {
                {"r", in.integerField(s.arrivalOrder, validOrder, "1 以上の整数")},
                {"k", in.integerField(s.serviceOrder, validOrder, "1 以上の整数")},
                {"s", in.integerField(s.windowCount, validWindowCount, "1 以上の整数")},
                {"N", in.integerField(s.capacity, validCapacity, "1 以上の整数")},
                {"unbounded", in.flagField(s.unbounded)},
                {"unit",
                 [&](const Json& v, const std::string& f) {
                   if (const auto w = in.word(v, f, {"rates", "times"})) {
                     s.inputMode = *w == "times" ? InputMode::MeanTimes : InputMode::Rates;
                   }
                 }},
                {"service",
                 [&](const Json& v, const std::string& f) {
                   if (const auto w = in.word(v, f, {"erlang", "uniform", "constant"})) {
                     // The dereference relies on serviceChoiceNamed knowing each word that word()
                     // lets through; a word added to the list must be known there too.
                     s.service = *serviceChoiceNamed(*w);
                   }
                 }},
                {"lambda", in.realField(s.arrivalRate, validRate, "0 より大きい数")},
                {"mu", in.realField(s.serviceRate, validRate, "0 より大きい数")},
                {"min", in.realField(s.minService, validRate, "0 より大きい数")},
                {"max", in.realField(s.maxService, validRate, "0 より大きい数")},
                {"allow-overload", in.flagField(s.allowOverload)},
                {"T", in.realField(s.endTime, validEndTime, "1 以上の数")},
                {"seed",
                 [&](const Json& v, const std::string& f) {
                   // The word for the clock is picked out before the number rule is applied, and
                   // the text in s.seed then stays unchanged.
                   if (v.is_string() && v.get<std::string>() == kClockSeed) {
                     s.seedFromClock = true;
                     return;
                   }
                   const std::optional<std::string> t = in.text(v, f);
                   // This rule holds in either reading mode, unlike those of the number fields. An
                   // empty t means that text() has already refused the value.
                   if (t && !textToSeed(*t)) {
                     in.refuse(f, "\"clock\" か 0～4294967295 の整数にしてください");
                     return;
                   }
                   if (t) {
                     s.seedFromClock = false;
                     s.seed = *t;
                   }
                 }},
            });
}

void readExperiment(ScenarioReader& in, const Json& value, Scenario& scenario) {
  BatchEntries& e = scenario.entries;
  in.object(value, "experiment",
            {
                {"batch", in.flagField(scenario.batchMode)},
                {"service",
                 [&](const Json& v, const std::string& f) {
                   if (const auto w = in.word(v, f, {"erlang", "uniform", "constant"})) {
                     e.service = *serviceChoiceNamed(*w);
                   }
                 }},
                {"trials", in.integerField(e.trials, atLeastOneTrial, "1 以上の整数")},
                {"out",
                 [&](const Json& v, const std::string& f) {
                   if (!v.is_string()) {
                     in.refuse(f, "文字列にしてください");
                     return;
                   }
                   e.fileName = v.get<std::string>();
                 }},
                {"streams",
                 [&](const Json& v, const std::string& f) {
                   if (const auto w = in.word(v, f, {"classic", "independent"})) {
                     scenario.independentStreams = *w == "independent";
                   }
                 }},
                {"sweeps",
                 [&](const Json& v, const std::string& f) {
                   std::vector<std::pair<const char*, ScenarioReader::Handler>> rows;
                   for (const SweepParameterInfo& p : kSweepParameters) {
                     SweepEntries& row = e.sweep(p.parameter);
                     // Capturing row by reference binds the handler to the entry inside e and not
                     // to the loop's local name, so it still holds when rows is used after the
                     // loop.
                     rows.emplace_back(
                         p.optionName, [&in, &row](const Json& rv, const std::string& rf) {
                           in.object(rv, rf,
                                     {{"swept", in.flagField(row.swept)},
                                      {"from", in.realField(row.from, anyReal, "数")},
                                      {"to", in.realField(row.to, anyReal, "数")},
                                      {"step", in.realField(row.step, anyReal, "数")}});
                         });
                   }
                   in.object(v, f, rows);
                 }},
            });
}

}  // namespace

// The ordered JSON type keeps keys in the order they are assigned, so the file's layout follows
// this code. A key added here needs a handler of the same name on the reading side.
std::string scenarioText(const Scenario& scenario) {
  const SettingsEntries& s = scenario.entries.settings;
  Json settings;
  settings["r"] = s.arrivalOrder;
  settings["k"] = s.serviceOrder;
  settings["s"] = s.windowCount;
  settings["N"] = s.capacity;
  settings["unbounded"] = s.unbounded;
  settings["unit"] = unitWord(s.inputMode);
  settings["service"] = serviceWord(s.service);
  settings["lambda"] = s.arrivalRate;
  settings["mu"] = s.serviceRate;
  settings["min"] = s.minService;
  settings["max"] = s.maxService;
  settings["allow-overload"] = s.allowOverload;
  settings["T"] = s.endTime;
  // The seed takes one of three forms: the word for the clock; a JSON number when the text
  // converts, so "42" is written as 42; or else the text itself as a string, so that the entry is
  // not lost.
  if (s.seedFromClock) {
    settings["seed"] = kClockSeed;
  } else if (const Expected<std::uint32_t> seed = textToSeed(s.seed)) {
    settings["seed"] = *seed;
  } else {
    settings["seed"] = s.seed;
  }

  const BatchEntries& e = scenario.entries;
  Json sweeps;
  for (const SweepParameterInfo& p : kSweepParameters) {
    const SweepEntries& row = e.sweep(p.parameter);
    sweeps[p.optionName] = {
        {"swept", row.swept}, {"from", row.from}, {"to", row.to}, {"step", row.step}};
  }
  Json experiment;
  experiment["batch"] = scenario.batchMode;
  experiment["service"] = serviceWord(e.service);
  experiment["trials"] = e.trials;
  experiment["out"] = e.fileName;
  experiment["streams"] = scenario.independentStreams ? "independent" : "classic";
  experiment["sweeps"] = std::move(sweeps);

  Json document;
  document["format"] = kFormat;
  document["version"] = kScenarioVersion;
  document["settings"] = std::move(settings);
  document["experiment"] = std::move(experiment);
  return document.dump(2) + "\n";
}

Expected<Scenario> readScenarioText(const std::string& text, const std::string& fileName,
                                    ScenarioReading reading) {
  ScenarioReader in(fileName, reading);
  Json document;
  try {
    document = Json::parse(text);
  } catch (const Json::parse_error& error) {
    // parse_error is caught ahead of its base class because the first matching catch wins, and it
    // is the one that carries a byte position.
    in.refuse("", "JSON として読めません（" + std::to_string(error.byte) + " バイト目）");
    return *in.problem;
  } catch (const Json::exception& error) {
    // A number beyond a double's range, and the like.
    in.refuse("", std::string("JSON として読めません（") + error.what() + "）");
    return *in.problem;
  }
  // The order of the tests matters: contains() comes before the subscript, which on a non-const
  // object would add a missing key.
  if (!document.is_object() || !document.contains("format") || document["format"] != kFormat) {
    in.refuse("format",
              std::string("シナリオのファイルではありません（\"") + kFormat + "\" がありません）");
    return *in.problem;
  }
  // The version is settled before the other keys are read, so a file of another version gets this
  // message and not one about an unknown key.
  if (!document.contains("version") || document["version"] != kScenarioVersion) {
    in.refuse("version",
              "この版は読めません（読めるのは " + std::to_string(kScenarioVersion) + "）");
    return *in.problem;
  }
  Scenario scenario;
  // format and version were checked above; they have empty handlers because object() refuses a key
  // without one.
  in.object(
      document, "",
      {{"format", [](const Json&, const std::string&) {}},
       {"version", [](const Json&, const std::string&) {}},
       {"settings",
        [&](const Json& v, const std::string&) { readSettings(in, v, scenario.entries.settings); }},
       {"experiment",
        [&](const Json& v, const std::string&) { readExperiment(in, v, scenario); }}});
  if (in.problem) {
    return *in.problem;
  }
  // The rules between fields that the window checks as they are left: λ, μ where it is read,
  // and the uniform bounds in order.
  if (reading == ScenarioReading::Checked) {
    if (const std::optional<Problem> problem =
            checkRateFields(convertEntries(scenario.entries.settings))) {
      // A problem without fields is passed as EndTime, which settingsKey turns into plain
      // "settings"; otherwise the first field names the key.
      in.refuse(
          settingsKey(problem->fields.empty() ? EntryField::EndTime : problem->fields.front()),
          problem->message);
      return *in.problem;
    }
  }
  return scenario;
}

Expected<Scenario> loadScenario(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  if (file) {
    // An empty file sets the fail bit on bytes and not on file, so it goes on to the parser and is
    // refused there as unreadable JSON.
    bytes << file.rdbuf();
  }
  if (!file || file.bad()) {
    return Problem{Problem::Kind::Unreadable, "シナリオ「" + path + "」を開けません", {}};
  }
  return readScenarioText(bytes.str(), path);
}

std::optional<Problem> saveScenario(const Scenario& scenario, const std::string& path) {
  const Problem cannot{Problem::Kind::CannotWrite, "シナリオ「" + path + "」を保存できません", {}};
  ReplacingFile file;
  if (file.open(path) != ReplacingFile::Opened::Yes) {
    return cannot;
  }
  file.write(scenarioText(scenario));
  // A write that failed leaves the file that was there.
  if (!file.finishWriting()) {
    // commit() would move the temporary file into place even after a failed write, and the
    // destructor calls it; abandon() removes the temporary file first.
    file.abandon();
    return cannot;
  }
  if (!file.commit()) {
    return cannot;
  }
  return std::nullopt;
}
