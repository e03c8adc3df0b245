// probe expr [--c|--cpp] TEXT: the tree, the printed text and the value of one expression.
#include <charconv>
#include <cstdio>
#include <string>

#include "core/expr/exp_parser.h"
#include "core/expr/exp_tree_dump.h"
#include "core/paths/file_kind.h"
#include "core/scanner/token_scanner.h"
#include "core/stream/bren_stream.h"
#include "tools/probe/probe.h"

namespace {

// The shortest decimal text that reads back as the same double, so 0.1 gives "0.1" and 3.0 gives
// "3".
std::string FormatValue(double value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the end of the text comes from result.ptr.
    return std::string(buffer, result.ptr);
}

int RunExpr(const probe::Args& args) {
    int fileKind = FILE_KIND_C;
    size_t i = 0;
    if (i < args.size() && (args[i] == "--c" || args[i] == "--cpp")) {
        fileKind = args[i++] == "--cpp" ? FILE_KIND_CPP : FILE_KIND_C;
    }
    // Exactly one argument must be left after the switch: "--cpp a+b" has i = 1 of 2 and passes,
    // while "--cpp" alone or an unquoted "a + b" ends in the usage text.
    if (i + 1 != args.size()) {
        std::fprintf(stderr, "usage: probe expr [--c|--cpp] TEXT\n");
        return 2;
    }
    const std::string& text = args[i];

    BrenStream stream(text);
    CTokenScanner scanner;
    // The parser is constructed with its first token already read, so the scan comes before it.
    TokenRange first = scanner.GetToken(stream.begin(), stream.end(), true);
    CExpBinTreeParser parser(first, stream.end(), 1);
    parser.fileKind = fileKind;
    parser.Parse();
    nodNew* root = parser.GetRoot();
    std::printf("tree: %s\n", root ? ExpTreeToPrefix(root).c_str() : "none");
    std::printf("text: %s\n", parser.ExpTreeToString(root, root).c_str());

    // A second parser evaluates the text from the start; fileKind is set on the first one only, so
    // the switch does not reach this one directly.
    CExpBinTreeParser evaluator;
    double value = evaluator.EvalExpString(text);
    // The root, not the number, decides whether there is a value to print; "none" still exits with
    // 0.
    std::printf("value: %s\n", evaluator.GetRoot() ? FormatValue(value).c_str() : "none");
    return 0;
}

}  // namespace

KELVO_PROBE_COMMAND("expr", "[--c|--cpp] TEXT", RunExpr);
