/*
 * Turns a theory method's kind into a translated word, with approximation as the fallback after
 * the switch.
 */
#include "ui/method_words.h"

#include "ui/texts.h"

QString methodKindText(const TheoryMethod& method) {
  switch (method.kind) {
    case TheoryMethod::Kind::Closed:
      return tx("閉形式");
    case TheoryMethod::Kind::Exact:
      return tx("数値解");
    case TheoryMethod::Kind::Approximation:
      break;
  }
  return tx("近似");
}
