// probe project show FILE: the records of a .prj or .abs written by `probe project load`,
// one a line in document order:
//   file INDEX RELPATH WHOLEPATH / obj INDEX KIND ID NAME PARENTKIND PARENTID /
//   uses NODEID PATH SONS / complete VALUE                          (a project file)
//   fundef / call / var / varuse / space / decl / ptr INDEX ...    (a project abstract)
// A document whose root holds File elements is an abstract. An absent attribute prints
// empty. Exit 0 when the file loads, 1 when it does not, 2 on bad usage.
#include "tools/probe/cmd_project_show.h"

#include <cstdio>
#include <initializer_list>
#include <string>

#include "model/xml/xml_doc.h"

namespace project_show_command {

namespace {

// Turns a loaded project or abstract document into tab-separated text lines. Lister walks the
// document's element index and collects the lines in one buffer; the List functions choose which
// elements and attributes become columns, and RunShow picks the project or the abstract walk and
// writes the buffer once at the end. Element id 0 means "no element" in each sibling loop, while
// slot 0 of the index holds the link to the root. Lister keeps references only, so the document
// must be loaded before a Lister is built and must outlive it.
class Lister {
public:
    explicit Lister(const CXmlDoc& document) : document(document), index(document.GetIndex()) {}

    XmlElemId Root() const { return index[0].firstChild; }
    XmlElemId FirstChild(XmlElemId element) const { return index[element].firstChild; }
    XmlElemId Next(XmlElemId element) const { return index[element].nextSibling; }
    std::string Name(XmlElemId element) const { return document.GetElementName(element); }
    std::string Attribute(XmlElemId element, const char* name) const {
        return probe::ShownText(document.GetAttributeValue(element, name));
    }
    // Takes the first direct child with this name; deeper elements are not searched. A missing
    // child gives an empty string, so the column stays in place.
    std::string ChildText(XmlElemId element, const char* name) const {
        for (XmlElemId child = FirstChild(element); child != 0; child = Next(child)) {
            if (Name(child) == name) return probe::ShownText(document.GetElementText(child));
        }
        return {};
    }
    // One line: the tag, then the attributes named, each after a tab.
    void Line(const char* tag, const std::string& first, XmlElemId element,
              std::initializer_list<const char*> attributes) {
        out += tag;
        out += '\t' + first;
        for (const char* name : attributes) out += '\t' + Attribute(element, name);
        out += '\n';
    }
    void Add(const std::string& line) { out += line + '\n'; }
    const std::string& Text() const { return out; }

private:
    const CXmlDoc& document;
    const XmlElemIndex& index;
    std::string out;
};

// A null result tells ListObjects to skip the element together with everything below it.
const char* KindOf(const std::string& element) {
    if (element == "Namespace") return "namespace";
    if (element == "Class") return "class";
    if (element == "Fun") return "fun";
    return nullptr;
}

// Walks depth first, so a parent's line comes before those of its children. With file index 1, a
// Namespace with Id 2 holding a Class with Id 3 gives "obj 1 namespace 2 NAME file 0", then "obj 1
// class 3 NAME namespace 2".
void ListObjects(Lister& lister, const std::string& fileIndex, XmlElemId parent, const char* parentKind,
                 const std::string& parentId) {
    for (XmlElemId element = lister.FirstChild(parent); element != 0; element = lister.Next(element)) {
        const char* kind = KindOf(lister.Name(element));
        if (kind == nullptr) continue;
        const std::string id = lister.Attribute(element, "Id");
        lister.Add("obj\t" + fileIndex + '\t' + kind + '\t' + id + '\t' + lister.Attribute(element, "Name") + '\t' +
                   parentKind + '\t' + parentId);
        ListObjects(lister, fileIndex, element, kind, id);
    }
}

// File elements sit one level below the root here, and the name of the part around them decides
// which record they give. A part with another name adds no lines.
void ListProjectFile(Lister& lister) {
    const XmlElemId root = lister.Root();
    for (XmlElemId part = lister.FirstChild(root); part != 0; part = lister.Next(part)) {
        const std::string name = lister.Name(part);
        for (XmlElemId file = lister.FirstChild(part); file != 0; file = lister.Next(file)) {
            if (lister.Name(file) != "File") continue;
            const std::string index = lister.Attribute(file, "Index");
            if (name == "FileInfo") {
                lister.Line("file", index, file, {"RelPath", "WholePath"});
                for (XmlElemId tree = lister.FirstChild(file); tree != 0; tree = lister.Next(tree)) {
                    // Top-level objects have no enclosing object, so they get the parent kind
                    // "file" and the parent id 0.
                    if (lister.Name(tree) == "ObjDef") ListObjects(lister, index, tree, "file", "0");
                }
            } else if (name == "FileUseTree") {
                lister.Add("uses\t" + index + '\t' + lister.Attribute(file, "Path") + '\t' +
                           lister.ChildText(file, "SonFileList"));
            }
        }
    }
    lister.Add("complete\t" + lister.Attribute(root, "IfComplete"));
}

// The record kind follows from the name of the enclosing group, not from the item's own element
// name. Items of a group not named here print nothing.
void ListGroup(Lister& lister, const std::string& index, const std::string& group, XmlElemId element) {
    if (group == "FunDef") {
        lister.Line("fundef", index, element, {"Id", "Name", "IfStatic", "ClassName", "WholeNamespaceName",
                                               "WholeParamType"});
    } else if (group == "FunUse") {
        lister.Line("call", index, element, {"Id", "ClientFunSeq", "ClientFunName", "ServerFunSeq", "ServerFunName"});
    } else if (group == "GloVarDef") {
        // Built by hand because the last column is the text of a child element, while Line can
        // append attributes only.
        lister.Add("var\t" + index + '\t' + lister.Attribute(element, "Id") + '\t' + lister.Attribute(element, "Name") +
                   '\t' + lister.Attribute(element, "Type") + '\t' + lister.Attribute(element, "IfStatic") + '\t' +
                   lister.Attribute(element, "IfExtern") + '\t' + lister.Attribute(element, "WholeNamespaceName") +
                   '\t' + lister.ChildText(element, "ClientFunSeqList"));
    } else if (group == "GloVarUse") {
        lister.Line("varuse", index, element, {"Id", "Name", "UseType", "FunSeq"});
    } else if (group == "Namespace") {
        lister.Line("space", index, element, {"Id", "WholeName"});
    } else if (group == "FunDecl") {
        lister.Line("decl", index, element, {"Id", "Name", "IfStatic", "WholeSpaceName", "ClassName", "ParamTypeList"});
    } else if (group == "PointerToFunVarUse") {
        lister.Line("ptr", index, element, {"Id", "PtToFunSeq"});
    }
}

void ListAbstract(Lister& lister) {
    for (XmlElemId file = lister.FirstChild(lister.Root()); file != 0; file = lister.Next(file)) {
        if (lister.Name(file) != "File") continue;
        const std::string index = lister.Attribute(file, "Index");
        for (XmlElemId group = lister.FirstChild(file); group != 0; group = lister.Next(group)) {
            const std::string groupName = lister.Name(group);
            for (XmlElemId item = lister.FirstChild(group); item != 0; item = lister.Next(item)) {
                ListGroup(lister, index, groupName, item);
            }
        }
    }
}

// Looks at direct children of the root only, since a project file has its File elements one level
// deeper. An abstract without a File element is therefore listed as a project file and yields just
// the "complete" line.
bool IsAbstract(Lister& lister) {
    for (XmlElemId part = lister.FirstChild(lister.Root()); part != 0; part = lister.Next(part)) {
        if (lister.Name(part) == "File") return true;
    }
    return false;
}

}  // namespace

int RunShow(const probe::Args& args) {
    // Only args[1], the path, is read; args[0] just counts towards the size.
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: probe project show FILE\n");
        return 2;
    }
    CXmlDoc document;
    // The order matters: the capacity is tested before slot 0 is read. A root id of 0 is refused
    // because the walks would otherwise start at slot 0 as if it were an element.
    if (!document.LoadFromFile(args[1]) || !document.IsWellFormed() || document.GetIndex().Capacity() == 0 ||
        document.GetIndex()[0].firstChild == 0) {
        std::fprintf(stderr, "probe project show: cannot load %s\n", args[1].c_str());
        return 1;
    }
    Lister lister(document);
    if (IsAbstract(lister)) {
        ListAbstract(lister);
    } else {
        ListProjectFile(lister);
    }
    // Written with its explicit length, and only after the whole walk has finished.
    std::fwrite(lister.Text().data(), 1, lister.Text().size(), stdout);
    return 0;
}

}  // namespace project_show_command
