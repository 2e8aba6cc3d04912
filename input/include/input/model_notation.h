#pragma once
// How a model is named on the settings page and in the results table: words for the arrival
// and service models, and the letters of the queueing notation (M, Er, Ek, GI, D).

#include <string>

#include "engine/service_model.h"

/// "指数到着、" for r = 1, else "アーラン到着、".
std::string arrivalWords(int arrivalOrder);
/// "指数サービス", "アーランサービス", "一様サービス" or "一定サービス".
std::string serviceWords(ServiceModel model);

/// "M" for r = 1, else "Er", or with the order written out ("E3") when `numbered`.
std::string arrivalLetters(int arrivalOrder, bool numbered);
/// "M", "GI" or "D", and for Erlang "Ek", or with the order written out ("E2") when `numbered`.
std::string serviceLetters(ServiceModel model, int serviceOrder, bool numbered);

/// "行列無限大" or "有限行列".
std::string capacityWords(bool unbounded);
/// "(∞)" or "(N)".
std::string capacityLetters(bool unbounded);
