/*
 * Skips the successor file when GetDstNodes reports no successor, so an earlier node's entries are
 * not returned.
 */
#include "metrics/flow_seam/flow_queries.h"

#include "metrics/engine/scratch_files.h"

std::map<int, int> FlowQueries::GetSuccessorMap(int nodeLine, int which, const std::string& successorFile) {
    if (GetDstNodes(nodeLine, which) <= 0) return {};
    return ReadSuccessorFile(successorFile);
}
