/*
 * Checks the rate fields one after another and returns the first refusal, with the field it
 * concerns, or nothing when all pass.
 */
#include "engine/entry_checks.h"

#include "engine/text_conversion.h"

std::optional<Refusal> CheckRateFields(const SingleRunEntries& e) {
  if (TextToReal(e.lambda) <= 0) {
    return Refusal{"0<λにしてください！", {EntryField::Edit2}};
  }
  // Under the uniform model μ is not even converted, so unreadable text there cannot throw.
  if (e.service != ServiceChoice::Uniform && TextToReal(e.mu) <= 0) {
    return Refusal{"0<μにしてください！", {EntryField::Edit3}};
  }
  if (e.service == ServiceChoice::Uniform) {
    const double min = TextToReal(e.min);
    if (min <= 0) {
      return Refusal{"0<(Min.)<(Max.) にしてください！", {EntryField::Edit4}};
    }
    const double max = TextToReal(e.max);
    if (max <= 0) {
      return Refusal{"0<(Min.)<(Max.) にしてください！", {EntryField::Edit7}};
    }
    if (max < min) {  // as when Min. is left first
      return Refusal{"0<(Min.)<(Max.) にしてください！", {EntryField::Edit4}};
    }
  }
  return std::nullopt;
}
