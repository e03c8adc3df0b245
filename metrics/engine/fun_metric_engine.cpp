/*
 * Sets up, copies and loads the metric engine object. SetTables is the central step: it takes over
 * a whole set of tables and derives from it the caller counts, class lookup, condition index and
 * loop index, so tables and indexes change together. The flow object has a single owner: the
 * constructor makes a default one, a copy clones it, and SetFlow swaps it.
 */
#include "metrics/engine/fun_metric_engine.h"

#include <utility>

CFunMetricEngine::CFunMetricEngine() : flow(MakeDefaultFlow()) {}

CFunMetricEngine::~CFunMetricEngine() = default;

// Written out because the unique_ptr to the flow object cannot be copied. A new member must be
// added here and in operator=, or copies silently keep its default.
CFunMetricEngine::CFunMetricEngine(const CFunMetricEngine& other)
    : walk(other.walk),
      classLookup(other.classLookup),
      walkTables(other.walkTables),
      records(other.records),
      successorFile(other.successorFile),
      flow(other.flow->Clone()),
      pathLimit(other.pathLimit),
      tables(other.tables),
      conditionOpsIndex(other.conditionOpsIndex),
      loopIndex(other.loopIndex),
      callerCounts(other.callerCounts),
      sourcePath(other.sourcePath),
      outputFolder(other.outputFolder),
      rootFolder(other.rootFolder),
      languageCode(other.languageCode) {}

CFunMetricEngine& CFunMetricEngine::operator=(const CFunMetricEngine& other) {
    if (this == &other) return *this;
    // The full copy comes first, so an exception while copying leaves this object unchanged.
    CFunMetricEngine copy(other);
    walk = std::move(copy.walk);
    classLookup = std::move(copy.classLookup);
    walkTables = std::move(copy.walkTables);
    records = std::move(copy.records);
    successorFile = std::move(copy.successorFile);
    flow = std::move(copy.flow);
    pathLimit = copy.pathLimit;
    tables = std::move(copy.tables);
    conditionOpsIndex = std::move(copy.conditionOpsIndex);
    loopIndex = std::move(copy.loopIndex);
    callerCounts = std::move(copy.callerCounts);
    sourcePath = std::move(copy.sourcePath);
    outputFolder = std::move(copy.outputFolder);
    rootFolder = std::move(copy.rootFolder);
    languageCode = copy.languageCode;
    return *this;
}

void CFunMetricEngine::SetTables(MetricTables replacement) {
    tables = std::move(replacement);
    // The indexes must be built after the move, from the member: the parameter no longer holds the
    // tables.
    callerCounts = CountCallers(tables.functions);
    classLookup = MakeClassLookup();
    conditionOpsIndex = ConditionOpsIndex(tables);
    loopIndex = LoopLineIndex(tables);
}

void CFunMetricEngine::SetCallMap(const std::multimap<int, FunUseData>& calls) {
    if (&calls != &tables.calls) tables.calls = calls;
}

void CFunMetricEngine::SetQueryPaths(const std::string& source, const std::string& output, const std::string& root) {
    sourcePath = source;
    outputFolder = output;
    rootFolder = root;
}

FunctionInfo CFunMetricEngine::GetFunInfoBySeq(int id) const {
    if (tables.functions.empty()) return FunctionInfo{};
    auto found = tables.functions.find(id);
    // With ids 1, 2 and 5, asking for 3 gives record 5, so a caller that must detect a miss has to
    // compare the id.
    return found != tables.functions.end() ? found->second : tables.functions.rbegin()->second;
}

void CFunMetricEngine::SetFlow(std::unique_ptr<FlowQueries> replacement) {
    // Null keeps the current object, since Flow() dereferences the pointer unchecked.
    if (replacement) flow = std::move(replacement);
}
