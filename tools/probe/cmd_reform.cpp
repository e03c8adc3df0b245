// probe reform [--prog DIR] [--root DIR] SOURCE: runs the first stage on SOURCE as the
// pipeline does (see probe preprocess; missing-include policy 1), then the reformatter
// with write flag 1. Prints the path of .ref, then one line per function definition
//   SEQ<TAB>NAME<TAB>FILESEQ<TAB>HEADLINE<TAB>ENDLINE<TAB>PARAMCOUNT
// where the two lines are lines of the file the body is written in (found through the
// reformatter's own line maps), then one line per block the reformatter added around a
// single controlled statement whose keyword its source line shows
//   brace<TAB>KIND<TAB>NUMBER<TAB>OUTLINE
// (OUTLINE the .ref line of the statement's keyword), then result<TAB>N. Exit status 0
// when the result is 1,
// 1 otherwise (also when preprocessing fails, with a message on stderr).
#include <cstdio>
#include <string>

#include "core/paths/aux_path.h"
#include "parser/preprocess/first_stage_parser.h"
#include "parser/reform/src_reformer.h"
#include "tools/probe/first_stage_setup.h"
#include "tools/probe/probe.h"

namespace {

int ReformUsage() {
    std::fprintf(stderr, "usage: probe reform [--prog DIR] [--root DIR] SOURCE\n");
    return 2;
}

int RunReform(const probe::Args& args) {
    std::string program = probe::ProbeFolder();
    std::string root;
    std::string source;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--prog" || a == "--root") {
            if (i + 1 >= args.size()) return ReformUsage();
            (a == "--prog" ? program : root) = args[++i];
        } else if (source.empty()) {
            source = a;
        } else {
            return ReformUsage();
        }
    }
    if (source.empty()) return ReformUsage();
    source = probe::AbsolutePath(source);
    root = probe::AbsolutePath(root);
    if (!probe::IsReadableFile("reform", source)) return 1;

    int result = 0;
    CSrcReformer reformer;
    {
        CFirstStageParser parser;
        if (probe::RunFirstStage(parser, source, root, program, 1) == 0) {
            std::fprintf(stderr, "probe reform: preprocessing failed\n");
            return 1;
        }
        reformer.SetRootFolder(root);
        reformer.SetIncludeFileMap(parser.GetIncludeStateTable());
        result = reformer.ReformFile(source.c_str(), program.c_str(), 1);
    }

    std::string out = GetAuxFilePath(root, source, program) + ".ref\n";
    for (const FunNameData& f : reformer.GetFunNameList()) {
        LineOrigin head = reformer.GetLineOrigin(f.spareInt1);
        LineOrigin end = reformer.GetLineOrigin(f.spareInt2);
        out += std::to_string(f.ordinal) + "\t" + f.name + "\t" + std::to_string(f.intCol18) + "\t" +
               std::to_string(head.sourceLine) + "\t" + std::to_string(end.sourceLine) + "\t" +
               std::to_string(f.intCol6) + "\n";
    }
    for (const AddedBraceData& b : reformer.GetLineTripleList()) {
        out += "brace\t" + std::to_string(b[0]) + "\t" + std::to_string(b[1]) + "\t" + std::to_string(b[2]) + "\n";
    }
    out += "result\t" + std::to_string(result) + "\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return result == 1 ? 0 : 1;
}

}  // namespace

KELVO_PROBE_COMMAND("reform", "[--prog DIR] [--root DIR] SOURCE", RunReform);
