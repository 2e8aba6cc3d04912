/*
 * Checks the text entries of a queue's settings and answers with the first refusal met, or with
 * nullopt when they pass. A refusal pairs a message with the field it concerns. The checks share
 * no state and convert the text afresh on each call, so they can run in any order; checkRateFields
 * alone fixes an order, taking the arrival rate first and then what the chosen service needs.
 */
#include "input/field_checks.h"

#include "input/text_conversion.h"

namespace {

constexpr const char* kBoundsMessage = "0<(Min.)<(Max.) にしてください！";

std::optional<Refusal> refuse(const char* message, EntryField field) {
  return Refusal{message, {field}};
}

}  // namespace

std::optional<Refusal> checkArrivalOrder(const SettingsEntries& e) {
  if (textToInt(e.arrivalOrder) < 1) {
    return refuse("r≧1にしてください", EntryField::ArrivalOrder);
  }
  return std::nullopt;
}

std::optional<Refusal> checkServiceOrder(const SettingsEntries& e) {
  if (textToInt(e.serviceOrder) < 1) {
    return refuse("k≧1にしてください", EntryField::ServiceOrder);
  }
  return std::nullopt;
}

std::optional<Refusal> checkWindowCount(const SettingsEntries& e) {
  if (textToInt(e.windowCount) < 1) {
    return refuse("1≦sにしてください", EntryField::WindowCount);
  }
  return std::nullopt;
}

std::optional<Refusal> checkArrivalRate(const SettingsEntries& e) {
  if (textToReal(e.arrivalRate) <= 0) {
    return refuse("0<λにしてください！", EntryField::ArrivalRate);
  }
  return std::nullopt;
}

std::optional<Refusal> checkServiceRate(const SettingsEntries& e) {
  if (textToReal(e.serviceRate) <= 0) {
    return refuse("0<μにしてください！", EntryField::ServiceRate);
  }
  return std::nullopt;
}

std::optional<Refusal> checkMinService(const SettingsEntries& e) {
  const double min = textToReal(e.minService);
  // Equal bounds pass, since neither comparison holds for 2 and 2. A pair such as 3 and 2 is
  // refused here under MinService, and by checkMaxService under MaxService.
  if (min <= 0 || textToReal(e.maxService) < min) {
    return refuse(kBoundsMessage, EntryField::MinService);
  }
  return std::nullopt;
}

std::optional<Refusal> checkMaxService(const SettingsEntries& e) {
  const double max = textToReal(e.maxService);
  if (max <= 0 || textToReal(e.minService) > max) {
    return refuse(kBoundsMessage, EntryField::MaxService);
  }
  return std::nullopt;
}

std::optional<Refusal> checkRateFields(const SettingsEntries& e) {
  if (auto refusal = checkArrivalRate(e)) {
    return refusal;
  }
  // The bounds are read only for uniform service, so whatever they hold cannot block another
  // choice.
  if (e.service != ServiceChoice::Uniform) {
    return checkServiceRate(e);
  }
  // Both bounds are tested against zero before they are compared, so that the refusal names the
  // right field: Min. 2 with Max. 0 is refused here under MaxService, where checkMinService would
  // name MinService.
  const double min = textToReal(e.minService);
  if (min <= 0) {
    return refuse(kBoundsMessage, EntryField::MinService);
  }
  const double max = textToReal(e.maxService);
  if (max <= 0) {
    return refuse(kBoundsMessage, EntryField::MaxService);
  }
  if (max < min) {  // as when Min. is left first
    return refuse(kBoundsMessage, EntryField::MinService);
  }
  return std::nullopt;
}
