// The XML document on a project-sized abstract: parsing, appending at the end (the
// loading run's pattern) and replacing a file element in the middle.
#include <benchmark/benchmark.h>

#include <string>

#include "model/xml/xml_doc.h"

namespace {

// A document like a project abstract: files, each with groups of call records.
std::string AbstractText(int files) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Abstract MaxFileIndex=\"0\">\r\n";
    for (int f = 0; f < files; ++f) {
        const std::string index = std::to_string(f);
        text.append("<File Index=\"").append(index).append("\" WholePath=\"/src/f").append(index).append(".c\">\r\n");
        text += "<FunUse>\r\n";
        // Forty records per file make 80,000 for 2000 files, and the &amp; gives the parser an
        // entity in each of them.
        for (int c = 0; c < 40; ++c) {
            text.append("<FunUseItem Caller=\"").append(std::to_string(c)).append("\" Callee=\"fun_x&amp;y\"/>\r\n");
        }
        text += "</FunUse>\r\n</File>\r\n";
    }
    return text + "</Abstract>\r\n";
}

void BM_Parse(benchmark::State& state) {
    const std::string text = AbstractText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The document is built and destroyed inside the loop, so both count in the parse time;
        // the text is made once, outside it.
        CXmlDoc doc;
        benchmark::DoNotOptimize(doc.ParseText(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Parse)->Arg(100)->Arg(2000);

void BM_AppendFile(benchmark::State& state) {
    // One document serves the whole run, so it gains a File per iteration, and later iterations
    // walk past more children than the 2000 at the start.
    CXmlDoc doc(AbstractText(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        doc.SetCursor(0, 0, 0);
        doc.SeekElement();
        while (doc.SeekChildElement()) {
        }
        doc.AppendChildElement("File");
        doc.Descend();
        doc.PutAttribute("Index", "9999");
        for (int c = 0; c < 40; ++c) {
            doc.AppendChildElement("FunUseItem");
            doc.PutChildAttributeInt("Caller", c);
        }
    }
}
BENCHMARK(BM_AppendFile)->Arg(2000);

void BM_ReplaceMiddleFile(benchmark::State& state) {
    const int files = static_cast<int>(state.range(0));
    CXmlDoc doc(AbstractText(files));
    for (auto _ : state) {
        doc.SetCursor(0, 0, 0);
        doc.SeekElement();
        // With 2000 files f runs from 0 to 1000, so on the first iteration 1001 seeks reach the
        // File with index 1000. A failed seek ends the loop early.
        for (int f = 0; f <= files / 2 && doc.SeekChildElement(); ++f) {
        }
        // One File is removed and one added, so the number of children stays level, unlike in
        // BM_AppendFile; the new element gets no attributes or records.
        doc.RemoveChildElement();
        doc.AppendChildElement("File");
    }
}
BENCHMARK(BM_ReplaceMiddleFile)->Arg(2000);

}  // namespace

BENCHMARK_MAIN();
