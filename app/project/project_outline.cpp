/*
 * Turns a project document into a ProjectOutline that stands on its own once the document is gone.
 * Both entry points, one for a path and one for a text, load a local CXmlDoc and pass it to
 * ReadLoaded, which checks that there is a root before an OutlineReader walks the element index.
 * The reader follows first-child and next-sibling ids, in which 0 means no element, and builds
 * files and their nested objects by value. Lookups afterwards use only the outline.
 */
#include "app/project/project_outline.h"

#include "app/project/database_lookups.h"
#include "model/xml/xml_doc.h"

namespace project {

namespace {

// Walks a loaded document through its element index.
class OutlineReader {
public:
    // Keeps references to the document and its index, so the document must outlive the reader.
    explicit OutlineReader(const CXmlDoc& document) : document(document), index(document.GetIndex()) {}

    ProjectOutline Read() {
        ProjectOutline outline;
        const XmlElemId root = index[0].firstChild;
        outline.complete = LeadingNumber(document.GetAttributeValue(root, "IfComplete")) == 1;
        const XmlElemId fileInfo = FirstChildNamed(root, "FileInfo");
        // The test against 0 matters for a root without children: both ids would be 0 and compare
        // equal.
        outline.fileInfoFirst = fileInfo != 0 && fileInfo == index[root].firstChild;
        // Every child counts as a file whatever its name; the name is kept in tag for the caller
        // to judge.
        for (XmlElemId file = FirstChild(fileInfo); file != 0; file = Next(file)) {
            AddFile(outline, file);
        }
        const XmlElemId uses = FirstChildNamed(root, "FileUseTree");
        for (XmlElemId file = FirstChild(uses); file != 0; file = Next(file)) {
            FileUseEntry entry;
            entry.index = LeadingNumber(document.GetAttributeValue(file, "Index"));
            entry.path = document.GetAttributeValue(file, "Path");
            // The first child element is taken as the list of used files without a look at its
            // name; a file without one gets an empty set.
            const XmlElemId list = FirstChild(file);
            entry.sons = ParseIndexList(list == 0 ? std::string() : document.GetElementText(list));
            outline.fileUses.emplace(entry.index, std::move(entry));
        }
        return outline;
    }

private:
    // The guard lets a missing section read as empty. Without it, element 0 would yield the root,
    // and the loops would take the root for a child of the section that is not there.
    XmlElemId FirstChild(XmlElemId element) const { return element == 0 ? 0 : index[element].firstChild; }
    XmlElemId Next(XmlElemId element) const { return index[element].nextSibling; }
    std::string Name(XmlElemId element) const { return document.GetElementName(element); }
    XmlElemId FirstChildNamed(XmlElemId element, const char* name) const {
        for (XmlElemId child = FirstChild(element); child != 0; child = Next(child)) {
            if (Name(child) == name) return child;
        }
        return 0;
    }

    void AddFile(ProjectOutline& outline, XmlElemId element) {
        OutlineFile file;
        file.tag = Name(element);
        file.index = LeadingNumber(document.GetAttributeValue(element, "Index"));
        file.wholePath = document.GetAttributeValue(element, "WholePath");
        const XmlElemId objects = FirstChildNamed(element, "ObjDef");
        for (XmlElemId child = FirstChild(objects); child != 0; child = Next(child)) {
            const std::string name = Name(child);
            if (name == "Namespace") {
                file.objects.push_back(Namespace(child));
            } else if (name == "Class") {
                file.objects.push_back(Class(child));
            } else {
                // Whatever else ObjDef holds is taken as a function.
                file.objects.push_back(Function(child));
            }
        }
        // Must come before the push: files.size() is still the place this file is about to take,
        // and wholePath has not been moved away yet. emplace keeps the earlier place when a path
        // repeats.
        outline.fileByPath.emplace(file.wholePath, outline.files.size());
        outline.files.push_back(std::move(file));
    }

    OutlineObject Object(XmlElemId element, OutlineObject::Kind kind) const {
        OutlineObject object;
        object.kind = kind;
        object.id = LeadingNumber(document.GetAttributeValue(element, "Id"));
        object.name = document.GetAttributeValue(element, "Name");
        return object;
    }

    // Calls itself for nested namespaces, so the objects nest as deep as the elements do. Unlike
    // directly under ObjDef, a child of another name is passed over here.
    OutlineObject Namespace(XmlElemId element) const {
        OutlineObject space = Object(element, OutlineObject::Kind::Namespace);
        for (XmlElemId child = FirstChild(element); child != 0; child = Next(child)) {
            const std::string name = Name(child);
            if (name == "Namespace") {
                space.children.push_back(Namespace(child));
            } else if (name == "Class") {
                space.children.push_back(Class(child));
            } else if (name == "Fun") {
                space.children.push_back(Function(child));
            }
        }
        return space;
    }

    OutlineObject Class(XmlElemId element) const {
        OutlineObject type = Object(element, OutlineObject::Kind::Class);
        for (XmlElemId child = FirstChild(element); child != 0; child = Next(child)) {
            // Only functions are taken; a class nested in a class does not appear in the outline.
            if (Name(child) == "Fun") type.children.push_back(Function(child));
        }
        return type;
    }

    OutlineObject Function(XmlElemId element) const {
        OutlineObject function = Object(element, OutlineObject::Kind::Function);
        for (XmlElemId child = FirstChild(element); child != 0; child = Next(child)) {
            // An empty ProbInfo does not count, so a function that merely has the element is not
            // marked.
            if (Name(child) == "ProbInfo" && FirstChild(child) != 0) function.hasProblems = true;
        }
        return function;
    }

    const CXmlDoc& document;
    const XmlElemIndex& index;
};

std::optional<ProjectOutline> ReadLoaded(const CXmlDoc& document) {
    // The capacity is tested first because index[0] may only be read when the index has entries.
    // Read relies on this check and takes the root without testing it.
    if (document.GetIndex().Capacity() == 0 || document.GetIndex()[0].firstChild == 0) return std::nullopt;
    return OutlineReader(document).Read();
}

}  // namespace

const OutlineFile* ProjectOutline::FindFile(const std::string& path) const {
    const auto found = fileByPath.find(path);
    // The pointer leads into files, so it holds only as long as the outline lives and files is not
    // changed.
    return found == fileByPath.end() ? nullptr : &files[found->second];
}

std::map<int, std::string> ProjectOutline::FileNames() const {
    std::map<int, std::string> names;
    if (!fileInfoFirst) return names;
    for (const OutlineFile& file : files) {
        if (!file.wholePath.empty()) names.emplace(file.index, file.wholePath);
    }
    return names;
}

std::optional<ProjectOutline> ReadProjectOutline(const std::string& prjPath) {
    CXmlDoc document;
    if (!document.LoadFromFile(prjPath)) return std::nullopt;
    return ReadLoaded(document);
}

std::optional<ProjectOutline> ParseProjectOutline(std::string_view text) {
    CXmlDoc document;
    if (!document.ParseText(text)) return std::nullopt;
    return ReadLoaded(document);
}

std::set<int> ParseIndexList(std::string_view text) {
    std::set<int> values;
    if (text.empty()) return values;
    const auto valueOf = [](std::string_view part) { return LeadingNumber(std::string(part)); };
    std::size_t start = 0;
    std::size_t comma = text.find(',');
    // A comma at the very start ends the loop at once: the whole text is read as one value.
    while (comma != std::string_view::npos && comma > 0) {
        // For "5,12,7" the loop inserts 5 and 12, each ended by a comma, and leaves start at the
        // 7.
        values.insert(valueOf(text.substr(start, comma - start)));
        start = comma + 1;
        comma = text.find(',', start);
    }
    // The last item has no comma behind it and is read here. After "4," start equals the length,
    // which substr allows, and the empty rest is read as an item too.
    values.insert(valueOf(text.substr(start)));
    return values;
}

}  // namespace project
