// probe metrics [--prog DIR] [--root DIR] [--paths N] [--messages] SOURCE: asks
// libmetrikon.so's CAnlySta about a source that probe parse (or a loading run) has parsed
// under the program folder DIR (default the probe's own). First, as the loading run does,
// it empties the file's .flo, removes its _fun.met and has GetAllFunMetric write it with
// path limit N (default 3000). Then the same object, handed the probe's own loaded tables
// as the analysis run hands its data set, answers everything, as the analysis run asks:
// the file figures, then the class metrics of each class id and the namespace metrics of
// each namespace id of the file's tables (ascending). Prints, one record a line:
//   aux AUXBASE
//   file V0 .. V13
//   fun ID NAME DECLLINE BODYLINE ENDLINE SRCLINE     (every function, ascending id)
//   met ID CODE VALUE                                  (the lines of _fun.met, in file order)
//   class ID NAME V0 .. V6
//   namespace ID NAME V0 .. V4
//   msg MSG WPARAM LPARAM                              (--messages: what "ANLYINFOWINDOW" got)
//   result N                                           (GetAllFunMetric's result)
// Exit status 0 when the file's .qk exists and _fun.met was written, else 1; 2 on bad usage.
#include <charconv>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/paths/aux_path.h"
#include "metrics/anly_sta.h"
#include "model/loader/flow_data_loader.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/window_registry.h"
#include "tools/probe/first_stage_setup.h"
#include "tools/probe/probe.h"

namespace {

int MetricsUsage() {
    std::fprintf(stderr, "usage: probe metrics [--prog DIR] [--root DIR] [--paths N] [--messages] SOURCE\n");
    return 2;
}

struct MetricsOptions {
    std::string program = probe::ProbeFolder();
    std::string root;
    bool messages = false;
    int pathLimit = CAnlySta::kDefaultPathLimit;
    std::string source;
};

bool ReadInt(const std::string& text, int* value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
    return error == std::errc{} && end == text.data() + text.size();
}

bool ReadMetricsOptions(const probe::Args& args, MetricsOptions* options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--prog" || a == "--root") {
            if (i + 1 >= args.size()) return false;
            (a == "--prog" ? options->program : options->root) = args[++i];
        } else if (a == "--paths") {
            if (i + 1 >= args.size() || !ReadInt(args[++i], &options->pathLimit)) return false;
        } else if (a == "--messages") {
            options->messages = true;
        } else if (options->source.empty() && !a.empty()) {
            options->source = a;
        } else {
            return false;
        }
    }
    return !options->source.empty();
}

std::string MetricsRow(const std::string& head, const std::vector<std::string>& fields) {
    std::string line = head;
    for (const std::string& field : fields) line += "\t" + field;
    return line + "\n";
}

void AppendFigures(std::vector<std::string>& fields, const int* values, int count) {
    for (int i = 0; i < count; ++i) fields.push_back(std::to_string(values[i]));
}

// The functions of the loaded file with their formatted lines and the source line of the
// declaration.
std::string FunctionRows(const CFlowDataLoader& loader) {
    std::string out;
    for (const auto& [id, function] : loader.GetFunctionMap()) {
        std::string path;
        const int sourceLine = loader.GetSourceLocation(function.declStartLine, path);
        out += MetricsRow("fun", {std::to_string(id), function.name, std::to_string(function.declStartLine),
                           std::to_string(function.bodyStartLine), std::to_string(function.endLine),
                           std::to_string(sourceLine)});
    }
    return out;
}

// The lines of the written _fun.met: function id, metric code and the value text as
// written (columns 6-11, 18-23 and 25 on).
std::string MetRows(const std::string& metFile) {
    std::string out;
    for (const std::string& line : platform::ReadLines(metFile)) {
        auto column = [&line](std::size_t from, std::size_t width) {
            std::string text = line.size() > from ? line.substr(from, width) : "";
            text.erase(0, text.find_first_not_of(' '));
            return text;
        };
        out += MetricsRow("met", {column(6, 6), column(18, 6), line.size() > 25 ? line.substr(25) : ""});
    }
    return out;
}

// The loading run's metric step: an empty .flo for pathwork to append to, no old
// _fun.met, then GetAllFunMetric; its result.
int WriteFunMet(CAnlySta& metrics, const MetricsOptions& options, const std::string& root, const std::string& source,
                const std::string& auxBase) {
    CFlowDataLoader flo;
    flo.ClearFloFile(auxBase);
    platform::RemoveFile(auxBase + "_fun.met");
    metrics.SetMaxPathCount(options.pathLimit);
    return metrics.GetAllFunMetric(root.c_str(), source.c_str(), options.program.c_str());
}

// Namespace ids of the file, each with the qualified name of its first body.
std::map<int, std::string> NamespaceNames(const CFlowDataLoader& loader) {
    std::map<int, std::string> names;
    for (const auto& [key, record] : loader.GetNamespaceMap()) names.emplace(record.namespaceId, record.wholeName);
    return names;
}

int RunMetrics(const probe::Args& args) {
    MetricsOptions options;
    if (!ReadMetricsOptions(args, &options)) return MetricsUsage();
    const std::string root = probe::AbsolutePath(options.root);
    const std::string source = probe::AbsolutePath(options.source);
    const std::string& prog = options.program;
    const std::string auxBase = GetAuxFilePath(root, source, prog);
    // A source never parsed still gets the library's answer (all zero) printed; it is named
    // on standard error and the exit status is 1 below.
    probe::SourceWasParsed("metrics", root, source, prog);

    std::vector<probe::WindowMessage> messages;
    platform::WindowHandle window = 0;
    if (options.messages) {
        window = platform::RegisterWindow(platform::kAnlyInfoWindow,
                                          [&messages](unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
                                              messages.push_back({msg, wParam, lParam});
                                              return 0L;
                                          });
    }

    CFlowDataLoader loader;
    loader.SetAppFolder(prog);
    loader.SetSourcePath(source);
    loader.LoadAll(auxBase);
    loader.LoadLinFile(auxBase);

    CAnlySta metrics;
    const int metResult = WriteFunMet(metrics, options, root, source, auxBase);
    // The questions below read the tables loaded above, handed over as the analysis run
    // hands its data set: the object would otherwise read the whole file set again.
    metrics.UseDataSet(loader, root.c_str(), source.c_str(), prog.c_str());
    const std::string metFile = auxBase + "_fun.met";
    std::string out = MetricsRow("aux", {auxBase});
    int fileFigures[CAnlySta::kFileMetricCount] = {};
    metrics.GetFileBaseMet(root.c_str(), source.c_str(), prog.c_str(), CAnlySta::kFileMetricCount, fileFigures);
    std::vector<std::string> fields;
    AppendFigures(fields, fileFigures, CAnlySta::kFileMetricCount);
    out += MetricsRow("file", fields);
    out += FunctionRows(loader);
    out += MetRows(metFile);

    for (const auto& [id, record] : loader.GetClassMap()) {
        int values[CAnlySta::kClassMetricCount] = {};
        metrics.GetClassBaseMet(root.c_str(), source.c_str(), prog.c_str(), id, CAnlySta::kClassMetricCount,
                                values);
        fields = {std::to_string(id), record.className};
        AppendFigures(fields, values, CAnlySta::kClassMetricCount);
        out += MetricsRow("class", fields);
    }
    for (const auto& [id, name] : NamespaceNames(loader)) {
        int values[CAnlySta::kNamespaceMetricCount] = {};
        metrics.GetNamespaceBaseMet(root.c_str(), source.c_str(), prog.c_str(), id,
                                    CAnlySta::kNamespaceMetricCount, values);
        fields = {std::to_string(id), name};
        AppendFigures(fields, values, CAnlySta::kNamespaceMetricCount);
        out += MetricsRow("namespace", fields);
    }
    if (window != 0) platform::UnregisterWindow(window);
    for (const probe::WindowMessage& m : messages) {
        out += MetricsRow("msg", {std::to_string(m.msg), std::to_string(m.wParam), std::to_string(m.lParam)});
    }
    out += MetricsRow("result", {std::to_string(metResult)});
    std::fwrite(out.data(), 1, out.size(), stdout);
    const bool written = metResult == 1 && platform::IsRegularFile(metFile);
    return platform::IsRegularFile(auxBase + ".qk") && written ? 0 : 1;
}

}  // namespace

KELVO_PROBE_COMMAND("metrics", "[--prog DIR] [--root DIR] [--paths N] [--messages] SOURCE", RunMetrics);
