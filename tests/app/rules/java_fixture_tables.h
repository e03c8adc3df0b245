#pragma once
// The tables of the Java fixture tests/fixtures/java_rules (a file Shapes.java): a class
// Shape with a constructor, an unused parameter, a variable declared wider than its uses,
// a static attribute, equals without hashCode and calls of an undefined toString; a class
// Square below it with a long method and a method of the same name as Shape's; a class
// Loader of kind code 2 whose constructor calls outside the file; type records with a
// hidden method; a file of 3100 lines. FixtureFileTables() is what the writer writes for it.
#include <string>

#include "java_tables.h"
#include "parser/writer/file_tables.h"

namespace java_rules_testing {

inline constexpr const char* kFixtureFolder = KELVO_FIXTURES_DIR "/java_rules";
inline constexpr const char* kFixtureStem = "Shapes";
// The files the writer writes for the fixture and the loader reads back.
inline constexpr const char* kFixtureSuffixes[] = {".qk", ".vio", ".fnm", ".fun", ".ret", ".fui", ".fde", ".var",
                                                   ".vus", ".bla", ".ano"};

inline void AddShape(JavaTables& t) {
    ClassInfo& shape = t.Class(1, "Shape", 2, 60);
    shape.relatedIds = {{3, 3}};
    shape.classNum18 = 1;
    t.Attribute(1, 1, "width", app::rules::kPrivateAccess, 3);
    t.Attribute(1, 2, "count", app::rules::kPrivateAccess, 4, "static int").isStatic = true;
    t.Attribute(1, 3, "NAME", app::rules::kPublicAccess, 5, "String").defaultVal = "\"shape\"";
    FunctionInfo& ctor = t.Method(1, 1, "Shape", app::rules::kPublicAccess, 10);
    ctor.endLine = 20;
    t.Use(1, 2, 0, 12, 11);
    FunctionInfo& area = t.Method(1, 2, "area", app::rules::kPublicAccess, 22, {"double"});
    area.endLine = 30;
    t.Local(2, 4, "scale", app::rules::kParameterKind, 22, 22);
    t.Local(2, 5, "total", app::rules::kLocalKind, 23, 23);
    t.Use(2, 5, 0, 25, 24);
    t.Use(2, 5, 1, 27, 26);
    t.Use(2, 1, 1, 25, 24);
    t.Use(2, 3, 1, 28, 26);
    t.Method(1, 3, "equals", app::rules::kPublicAccess, 32, {"Object"}).endLine = 38;
    t.Method(1, 4, "describe", app::rules::kPublicAccess, 40).endLine = 46;
    t.Call(4, -1, "toString", 41);
    t.Call(4, -1, "toString", 43);
}

inline void AddSquareAndLoader(JavaTables& t) {
    ClassInfo& square = t.Class(2, "Square", 62, 420);
    square.baseClasses = {{"Shape", 5}};
    square.relatedIds = {{1, 1}};
    t.Method(2, 5, "area", app::rules::kPublicAccess, 70).endLine = 76;
    t.Method(2, 6, "longRun", app::rules::kProtectedAccess, 80).endLine = 400;
    t.Call(6, 5, "area", 81);
    ClassInfo& loader = t.Class(-2, "Loader", 430, 470);
    loader.classNum17 = 2;
    loader.classNum18 = 1;
    loader.relatedIds = {{-2, -2}};
    t.Method(-2, 7, "Loader", app::rules::kPublicAccess, 432).endLine = 440;
    t.Call(7, -7, "open", 433);
}

// Type records: Square's names Shape as related, and both declare area.
inline void AddTypeRecords(JavaTables& t) {
    for (const auto& [id, name, line] : {std::tuple{1, "Shape", 22}, {2, "Square", 70}}) {
        JavaMethodData type;
        type.id = id;
        type.name = name;
        if (id == 2) type.nameCodes = {{"Shape", 1}, {"Object", 1}};
        FunDeclData area;
        area.id = id;
        area.intCol6 = line;
        area.classId = id;
        area.name = "area";
        t.inputs.fdeMap.emplace(area.name, area);
        type.methodDecls.emplace(area.name, area);
        t.inputs.kind293Map.emplace(type.name, type);
    }
    t.inputs.kind73Map = {{5, "area"}};
}

inline JavaTables FixtureTables() {
    JavaTables t;
    // Long enough for the file-length rules, which count the lines of the file as written.
    t.inputs.fileBase.formattedLineCount = 3100;
    t.inputs.fileBase.srcLineCount = 3100;
    AddShape(t);
    AddSquareAndLoader(t);
    AddTypeRecords(t);
    return t;
}

// What the writer is given for the fixture: the same tables, the class records without the
// members that the loader's link passes file under them.
inline FileTables FixtureFileTables() {
    const RuleEngineInputs& in = FixtureTables().inputs;
    FileTables tables;
    tables.fileKind = CFlowDataLoader::kFileKindJava;
    tables.formattedLineCount = in.fileBase.formattedLineCount;
    tables.sourceLineCount = in.fileBase.srcLineCount;
    tables.classTable = in.classMap;
    tables.javaMethodTable = in.kind293Map;
    for (auto& [name, type] : tables.javaMethodTable) type.methodDecls.clear();
    tables.javaTextMap = in.kind73Map;
    tables.funNameTable = in.fnmList;
    tables.functionTable = in.functionMap;
    tables.funUseTable = in.fuiMap;
    tables.funDeclTable = in.fdeMap;
    tables.varTable = in.variantMap;
    tables.varUseTable = in.varUseMap;
    return tables;
}

}  // namespace java_rules_testing
