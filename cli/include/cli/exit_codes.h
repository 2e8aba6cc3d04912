#pragma once
// Exit statuses of taluvo-cli.

constexpr int kExitOk = 0;
constexpr int kExitBrokenRun = 1;      ///< a broken run or memory that could not be had
constexpr int kExitRefused = 2;        ///< a refused entry or a text that does not convert
constexpr int kExitNoCustomers = 3;    ///< the run admitted nobody
constexpr int kExitInterrupted = 130;  ///< stopped by SIGINT (Ctrl-C); what was done is kept
constexpr int kExitTerminated = 143;   ///< stopped by SIGTERM; what was done is kept
