// probe xml FILE: the elements of an XML file, depth first, and the load's result log (exit 1
// when the file cannot be read).
// probe xml --roundtrip FILE OUT: loads FILE and saves it unchanged to OUT.
#include <cstdio>
#include <string>

#include "model/xml/xml_doc.h"
#include "model/xml/xml_scanner.h"
#include "tools/probe/probe.h"

namespace {

// Two spaces of indent per depth, then the name, the attributes and, if the element has text, " =
// " and that text. An element at depth 2 starts after four spaces.
void PrintElement(const CXmlDoc& doc, XmlElemId element, int depth) {
    std::string line(static_cast<std::size_t>(depth) * 2, ' ');
    line += doc.GetElementName(element);
    const XmlElemNode& node = doc.GetIndex()[element];
    const std::string& text = doc.GetText();
    // The scan covers the start tag only, from one past its first character. The spans hold
    // offsets into the whole document text, so names and values are cut from text and not from the
    // tag.
    XmlScanner::ForEachAttribute(text, node.start + 1, std::size_t{node.start} + node.startTagLength,
                                 [&](const XmlAttributeSpan& span) {
                                     const std::string_view value =
                                         std::string_view(text).substr(span.valueOffset, span.valueLength);
                                     line += ' ' + text.substr(span.nameOffset, span.nameLength) + "=\"" +
                                             CXmlDoc::UnescapeText(value) + '"';
                                 });
    const std::string content = doc.GetElementText(element);
    if (!content.empty()) line += " = " + content;
    std::printf("%s\n", line.c_str());
}

// Walks the tree with the document's own cursor, depth first.
void PrintTree(CXmlDoc& doc) {
    // The cursor goes back to the start, so the walk doesn't depend on where an earlier search
    // left it.
    doc.SetCursor(0, 0, 0);
    if (!doc.SeekElement()) return;
    int depth = 0;
    while (true) {
        PrintElement(doc, doc.GetCursor().current, depth);
        // Going down comes before going sideways, which prints a parent ahead of its children. The
        // child has to be found first, because Descend makes the found child current.
        if (doc.SeekChildElement()) {
            doc.Descend();
            ++depth;
            continue;
        }
        // Without a child, the walk climbs until some level has a next sibling. In
        // <a><b><c/></b><d/></a>, c has none, one Ascend returns to b, and the next seek finds d
        // at depth 1. When Ascend fails, the tree is finished.
        while (!doc.SeekElement()) {
            if (!doc.Ascend()) return;
            --depth;
        }
    }
}

int RunXml(const probe::Args& args) {
    if (args.size() == 3 && args[0] == "--roundtrip") {
        CXmlDoc doc;
        doc.LoadFromFile(args[1]);
        // A read failure is recognised by its entry in the result log, since the return value of
        // the load is not looked at. Other log entries don't stop the save.
        if (doc.GetResultLog().find("<file_error") != std::string::npos) {
            std::fprintf(stderr, "%s\n", doc.GetResultLog().c_str());
            return 1;
        }
        const bool saved = doc.SaveToFile(args[2]);
        if (!saved) probe::SayCannotWrite("xml", args[2]);
        return saved ? 0 : 1;
    }
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: probe xml FILE | probe xml --roundtrip FILE OUT\n");
        return 2;
    }
    CXmlDoc doc;
    doc.LoadFromFile(args[0]);
    if (doc.GetResultLog().find("<file_error") != std::string::npos) {
        std::fprintf(stderr, "probe xml: cannot read %s: %s\n", args[0].c_str(), doc.GetResultLog().c_str());
        return 1;
    }
    PrintTree(doc);
    std::printf("%s\n", doc.GetResultLog().c_str());
    return 0;
}

}  // namespace

KELVO_PROBE_COMMAND("xml", "FILE | --roundtrip FILE OUT", RunXml);
