#include "ui/method_words.h"

QString methodKindText(const TheoryMethod& method) {
  switch (method.kind) {
    case TheoryMethod::Kind::Closed:
      return "閉形式";
    case TheoryMethod::Kind::Exact:
      return "数値解";
    case TheoryMethod::Kind::Approximation:
      break;
  }
  return "近似";
}
