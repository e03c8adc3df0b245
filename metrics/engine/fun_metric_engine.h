#pragma once
// CFunMetricEngine: the computations behind CAnlySta. It holds copies of the tables of one
// loaded source file (MetricTables) and answers per-function, class and namespace metric
// questions from them alone; the path metrics go through its flow object.
//
// The definitions are split by concern: fun_metric_engine.cpp (object, tables, settings),
// line_records.cpp (line and comment record), data_flow_counts.cpp (global-variable uses,
// fan-in, fan-out), loop_metrics.cpp, class_metrics.cpp, namespace_metrics.cpp,
// path_metrics.cpp (the graph walks and path figures), complexity.cpp (cyclomatic and
// essential complexity, knots) and fun_met_file.cpp (the metric file and the record).
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/paths/file_kind.h"
#include "metrics/engine/condition_ops_index.h"
#include "metrics/engine/fun_line_record.h"
#include "metrics/engine/fun_met_figures.h"
#include "metrics/engine/fun_path_info.h"
#include "metrics/engine/loop_line_index.h"
#include "metrics/engine/loop_map.h"
#include "metrics/engine/metric_tables.h"
#include "metrics/engine/path_walk_tables.h"
#include "metrics/flow_seam/flow_queries.h"

class AnalysisProgress;

// What writing the metric file came to.
struct FunMetFileResult {
    bool fileWritten = false;  // the whole file is on disk (else no file is left)
    int functionsWritten = 0;
};

class CFunMetricEngine {
public:
    static constexpr int kDefaultPathLimit = 3000;
    static constexpr int kLanguageC = FILE_KIND_C;
    static constexpr int kClassMetricCount = 7;
    static constexpr int kNamespaceMetricCount = 5;

    CFunMetricEngine();
    ~CFunMetricEngine();
    // A copy gets its own flow object in the same state.
    CFunMetricEngine(const CFunMetricEngine& other);
    CFunMetricEngine& operator=(const CFunMetricEngine& other);

    // ---- Tables and settings (fun_metric_engine.cpp) --------------------------------------
    // Replaces every table; the call table too.
    void SetTables(MetricTables tables);
    const MetricTables& Tables() const { return tables; }
    void SetCallMap(const std::multimap<int, FunUseData>& calls);
    void SetMaxPathCount(int limit) { pathLimit = limit; }
    int MaxPathCount() const { return pathLimit; }
    void SetLanguageCode(int code) { languageCode = code; }
    int LanguageCode() const { return languageCode; }
    // The query's paths, which the path computation and the metric file writer use.
    void SetQueryPaths(const std::string& source, const std::string& output, const std::string& root);
    // The record whose id equals `id`; else the last record of the table; for an empty
    // table a default record.
    FunctionInfo GetFunInfoBySeq(int id) const;

    FlowQueries& Flow() { return *flow; }
    const FlowQueries& Flow() const { return *flow; }
    void SetFlow(std::unique_ptr<FlowQueries> replacement);

    // ---- Line and comment record (line_records.cpp) ---------------------------------------
    // Defined for ids of the function table; another id gives a record of zeros.
    FunLineRecord GetFunLineRecord(int functionId) const;
    // The comment block separated from the function's declaration by blank lines only and
    // starting after the previous function's end; a record with last line -1 when none.
    AnotateData GetFunHeadComment(int functionId) const;
    // Sums over the comment blocks whose first line f satisfies low < f < high.
    CommentRangeSums GetAnotateInfoInRange(int low, int high) const;
    // Blank lines l with low < l < high.
    int GetBlankLineCount(int low, int high) const;
    int IfBlankLine(int line) const;

    // ---- Data-flow counts (data_flow_counts.cpp) ------------------------------------------
    // The function's variable uses that use a global variable (use kind 1).
    int CountGlobalVarUse(int functionId) const;
    // Functions whose callee list names the id (a recursive function counts itself).
    int GetFanIn(int functionId) const;
    // The fan-in of every callee id of the table, counted in one pass: a function that
    // names a callee twice counts once.
    static std::unordered_map<int, int> CountCallers(const std::map<int, FunctionInfo>& functions);
    // Distinct called-function ids among the function's call records.
    int GetFanOut(int functionId) const;

    // ---- Loops (loop_metrics.cpp) ----------------------------------------------------------
    // The for, while and do loops that begin strictly inside the function's lines (every
    // loop of the file for an id below 1); one entry a line, the first loop read wins.
    LoopMap GetLoopMap(int functionId) const;

    // ---- Class and namespace metrics (class_metrics.cpp, namespace_metrics.cpp) ---------
    // Writes kClassMetricCount ints: attributes, methods, parents, children, deepest
    // inheritance level, attributes and methods with the inherited ones. Always true.
    bool GetClassMetrics(int classId, int n, int* out);
    // Writes kNamespaceMetricCount ints: direct sub-namespaces, deepest descendant level,
    // classes, variables and functions of the namespace. Always true.
    bool GetNamespaceMetrics(int namespaceId, int n, int* out) const;
    // `depth`, or more when namespaces lie below `namespaceId`.
    int GetNamespaceDepth(int depth, int namespaceId) const;

    // ---- Path figures (path_metrics.cpp) -----------------------------------------------------
    // Has the flow object build the function's graph and enumerate its paths, reads the
    // per-path node counts back from fun_node.dat and walks the graph from its origin,
    // node by node through the flow object; fills the walk tables (WalkTables).
    FunPathInfo GetPathInfo(int functionId);
    // Expands every node reachable from the line, each once, in the order of a depth-first
    // walk that takes successors in ascending line order; records each edge it meets in
    // the edge, block and jump tables. Always 1.
    int WalkFlowGraph(int nodeLine);
    const PathWalkTables& WalkTables() const { return walkTables; }

    // ---- Complexity (complexity.cpp) ----------------------------------------------------------
    // Occurrences of "&&" plus occurrences of "||", neither overlapping itself.
    static int CountLogicalOps(const std::string& text);
    // The logical operators of the conditions of the if, while, do and for statements that
    // begin strictly between the two lines.
    int CountConditionOps(int low, int high) const;
    // Edges met by the last walk - graph nodes it reached + condition operators + 1.
    int CyclomaticComplexity(int conditionOps) const;
    // Pairs of jumps that cross: exactly one end of one lies strictly inside the other.
    static int CountKnots(std::multimap<int, int> jumps);
    // Walks the flow object's second node map (the essential graph): edges met - the node
    // count that building it returns + 1. Empties the visited and edge tables first and
    // fills the essential jump table.
    int GetEssentialComplexity(int functionId);
    // The walk of WalkFlowGraph over the second node map; link code 3 marks an essential jump.
    int WalkEssentialGraph(int nodeLine);

    // ---- Metric file and single-function record (fun_met_file.cpp) ------------------------
    // Every figure of the function, computed in the designed order; progress (8, -1) and
    // (8, -2) go out between the steps when a progress sink is given.
    FunMetFigures ComputeFunMetFigures(const FunctionInfo& function, const AnalysisProgress* progress);
    // Writes the source's _fun.met (aux base path + "_fun.met"): 33 lines per function of
    // id below 70000, ascending ids; progress (8, 1) before function 1, (8, -1), (8, -2)
    // and (8, id) per function. A file that cannot be written is removed.
    FunMetFileResult WriteFunMetFile();
    // Empties the record table, then enters the function's record; false for an id that
    // the function table lacks.
    bool BuildFunMetRecord(int functionId);
    const std::map<int, FunMetEngineRecord>& Records() const { return records; }

private:
    // One successor of a node as the successor file gives it: line -> link code.
    using Successors = std::map<int, int>;
    // Called for every successor met while expanding a node: the node, the successor, its
    // link code and whether the edge is new to the edge table.
    using EdgeVisitor = void (CFunMetricEngine::*)(int node, int successor, int linkCode, bool isNew);
    // The walk shared by the two graphs: `which` selects the flow object's node map.
    void WalkGraph(int origin, int which, EdgeVisitor onEdge);
    // Enters the node into the visited table and asks the flow object for its successors.
    Successors ExpandNode(int node, int which);
    void RecordFlowEdge(int node, int successor, int linkCode, bool isNew);
    void RecordEssentialEdge(int node, int successor, int linkCode, bool isNew);
    // Path count, spans and density from the per-path node counts (path number -> nodes).
    void ReadPathFigures(const std::map<int, int>& pathNodes, FunPathInfo& info);
    void ReadBlockFigures(FunPathInfo& info) const;
    std::string AuxBasePath() const;

    // The inheritance walks: a class name's parent list, and the walks' results. The names
    // on the current chain of a walk end a branch that meets them again, so same-named
    // classes of different namespaces or damaged data cannot make a walk run forever.
    using ParentList = std::map<std::string, int>;  // base class name -> access code
    using NameChain = std::vector<std::string>;
    struct InheritWalkState {
        int deepestLevel = 0;
        int inheritedAttributes = 0;
        int inheritedMethods = 0;
        int steps = 0;  // classes visited by the current walk
    };
    // What every class query reads of the class, declaration and function tables, made
    // once per tables: a pass over them per query made a file's class metrics take time
    // growing with the square of its classes.
    struct ClassLookup {
        std::map<std::string, ParentList> parentMap;      // the first class of a name's bases
        std::map<std::string, std::vector<int>> idsByName;  // class ids of a name, ascending
        std::map<std::string, int> childCounts;            // base name -> classes that name it
        std::map<int, int> methodCounts;                   // class id -> its methods
    };
    ClassLookup MakeClassLookup() const;
    const std::vector<int>& ClassIdsNamed(const std::string& name) const;

    void WalkInheritDepth(const std::string& name, int level, NameChain& chain);
    void WalkInheritAttributes(const std::string& name, int accessFilter, NameChain& chain);
    void WalkInheritMethods(const std::string& name, int accessFilter, NameChain& chain);
    int CountDeclaredMethods(int classId) const;
    std::map<int, int> CountMethodsByClass() const;
    // The namespace ids on the depth walk's current chain, and the steps it took.
    struct NamespaceWalk {
        std::vector<int> chain;
        int steps = 0;
    };
    int NamespaceDepthBelow(int depth, int namespaceId, NamespaceWalk& walk) const;

    InheritWalkState walk;
    ClassLookup classLookup;
    PathWalkTables walkTables;
    std::map<int, FunMetEngineRecord> records;
    std::string successorFile;  // the flow object's successor file of the current walk
    std::unique_ptr<FlowQueries> flow;
    int pathLimit = kDefaultPathLimit;
    MetricTables tables;
    ConditionOpsIndex conditionOpsIndex;
    LoopLineIndex loopIndex;
    // Function id -> how many functions' callee lists name it, counted once per table.
    std::unordered_map<int, int> callerCounts;
    std::string sourcePath;
    std::string outputFolder;
    std::string rootFolder;
    int languageCode = kLanguageC;
};
