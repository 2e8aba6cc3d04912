#pragma once
// Puts the parts of a sharded batch back together: the result file and the summary exactly as
// one process making every run would have written them.

#include <optional>
#include <string>
#include <vector>

#include "batch/shard_part.h"

/// Merges the result parts `parts` (each with its record beside it, in any order) into
/// `resultFile` and, unless `summaryFile` is empty, the summary. Every shard of the batch must
/// be given exactly once, finished; nothing is written otherwise.
std::optional<Problem> mergeShards(const std::vector<std::string>& parts,
                                   const std::string& resultFile, const std::string& summaryFile);
