/*
 * Turns sweep parameters, quantity keys and their values into the texts shown on the chart and in
 * its choice boxes. Parameter words are looked up by the enum's index, while quantity words are
 * searched for by key, and an unlisted key is shown as it stands. Value texts start with the
 * parameter's symbol, and the text for fixed values joins several of them.
 */
#include "ui/sweep_texts.h"

#include <QStringList>

#include "ui/texts.h"

namespace {

struct ParameterWords {
  const char* symbol;
  const char* axisTitle;
};

// In the order of SweepParameter. Min and Max are the uniform service's rate bounds.
constexpr ParameterWords kParameterWords[kSweepParameterCount] = {
    {"r", "到着のアーラン次数 r"},
    {"λ", "到着率 λ（人/t）"},
    {"k", "サービスのアーラン次数 k"},
    {"μ", "サービス率 μ（人/t）"},
    {"Min", "サービス率の下限 Min（人/t）"},
    {"Max", "サービス率の上限 Max（人/t）"},
    {"s", "窓口数 s"},
    {"N", "最大系内数 N（人）"},
};

struct QuantityWords {
  const char* key;
  const char* name;
  const char* axisTitle;
};

// Probabilities are summarized as shares 0…1, not in percent as the results grid shows them.
constexpr QuantityWords kQuantityWords[] = {
    {"Wq", "Wq", "平均待ち時間 Wq（t）"},
    {"W", "W", "平均滞在時間 W（t）"},
    {"Lq", "Lq", "平均待ち行列長 Lq（人）"},
    {"L", "L", "平均系内客数 L（人）"},
    {"P0", "P0", "系内人数0の確率 P0（割合）"},
    {"loss", "loss", "呼損率 loss（割合）"},
    {"allBusy", "all busy", "全窓口の閉塞率 all busy（割合）"},
    {"P_wait", "P_wait", "待つ確率 P_wait（割合）"},
    {"Wq_p50", "Wq 50%", "待ち時間の50パーセンタイル（t）"},
    {"Wq_p90", "Wq 90%", "待ち時間の90パーセンタイル（t）"},
    {"Wq_p95", "Wq 95%", "待ち時間の95パーセンタイル（t）"},
    {"Wq_p99", "Wq 99%", "待ち時間の99パーセンタイル（t）"},
    {"SL", "SL", "平均サービス時間内に始まる割合 SL（割合）"},
};

// Compares the characters of the key, case included. The result points into the constant table, so
// it never dangles; it is null for an unlisted key, which callers must check.
const QuantityWords* wordsOf(const std::string& key) {
  for (const QuantityWords& words : kQuantityWords) {
    if (key == words.key) {
      return &words;
    }
  }
  return nullptr;
}

// These parameters are whole numbers held as doubles; parameterValueText() writes them without
// decimals.
bool isCount(SweepParameter parameter) {
  return parameter == SweepParameter::ArrivalOrder || parameter == SweepParameter::ServiceOrder ||
         parameter == SweepParameter::WindowCount || parameter == SweepParameter::Capacity;
}

}  // namespace

// Symbols such as λ and μ lie outside ASCII, so they are decoded as UTF-8.
QString parameterSymbol(SweepParameter parameter) {
  return QString::fromUtf8(kParameterWords[indexOf(parameter)].symbol);
}

QString quantityName(const std::string& key) {
  const QuantityWords* words = wordsOf(key);
  return QString::fromUtf8(words != nullptr ? words->name : key.c_str());
}

QString parameterAxisTitle(SweepParameter parameter) {
  return tx(kParameterWords[indexOf(parameter)].axisTitle);
}

QString quantityAxisTitle(const std::string& key) {
  const QuantityWords* words = wordsOf(key);
  return words != nullptr ? tx(words->axisTitle) : QString::fromUtf8(key.c_str());
}

// A rate entered as 0.1 arrives as about 0.10000000149 and is written as 0.1; a window count of
// 3.0 gives "s = 3".
QString parameterValueText(SweepParameter parameter, double value) {
  // A swept rate is a single-precision value widened to double: six digits show it as entered.
  const QString number = isCount(parameter) ? QString::number(static_cast<long long>(value))
                                            : QString::number(value, 'g', 6);
  return parameterSymbol(parameter) + " = " + number;
}

// Keeps the order of the values, as in "λ = 0.5, N = 10"; an empty set gives an empty text.
QString fixedValuesText(const FixedValues& values) {
  QStringList texts;
  for (const ParameterValue& v : values) {
    texts << parameterValueText(v.parameter, v.value);
  }
  return texts.join(", ");
}
