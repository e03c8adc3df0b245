// The expression parser runs for every condition, assignment, dimension and initialiser
// that the rule checker and the type module look at.
#include <benchmark/benchmark.h>

#include <string>

#include "core/expr/exp_parser.h"
#include "core/scanner/token_scanner.h"
#include "core/stream/bren_stream.h"

static void BM_EvalDimension(benchmark::State& state) {
    CExpBinTreeParser parser;
    for (auto _ : state) benchmark::DoNotOptimize(parser.EvalExpString("(MAX_LEN + 1) * sizeof(int) / 2"));
}
BENCHMARK(BM_EvalDimension);

static void BM_ParseAndPrintCondition(benchmark::State& state) {
    const std::string text = "p != NULL && p->next[i].count >= (int)limit * 2 || f(a, b + 1) == 'x'";
    BrenStream stream(text);
    for (auto _ : state) {
        CTokenScanner scanner;
        CExpBinTreeParser parser(scanner.GetToken(stream.begin(), stream.end(), true), stream.end(), 1);
        parser.SetMode(37);
        parser.Parse();
        benchmark::DoNotOptimize(parser.ExpTreeToString(parser.GetRoot(), parser.GetRoot()));
    }
}
BENCHMARK(BM_ParseAndPrintCondition);

// A long generated expression: a sum of many parenthesised products.
static void BM_ParseLongExpression(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < state.range(0); ++i) text += (i ? " + (x" : "(x") + std::to_string(i) + " * 3)";
    BrenStream stream(text);
    for (auto _ : state) {
        CTokenScanner scanner;
        CExpBinTreeParser parser(scanner.GetToken(stream.begin(), stream.end(), true), stream.end(), 1);
        parser.Parse();
        benchmark::DoNotOptimize(parser.GetRoot());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseLongExpression)->Arg(100)->Arg(1000);

BENCHMARK_MAIN();
