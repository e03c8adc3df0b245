/*
 * Sets up expression evaluation for tests on hand-made data instead of parsed sources. ValueWalk
 * owns a CControlFlow and writes straight into its variable map and ultimate value table.
 * Variables have to go in before records, because a record is filed under the name its variable
 * number resolves to at that moment. Ulti then evaluates a text against those tables. ParsedTree
 * stands apart and only turns a text into a tree.
 */
#pragma once
// A CControlFlow with hand-made variables and ultimate value table records, and the
// ultimate value of an expression as (text, computed flag).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/expr/exp_parser.h"
#include "core/stream/bren_stream.h"
#include "flow/control_flow_access.h"

namespace flow_testing {

// Parses a text into an expression tree that stays with the parser.
struct ParsedTree {
    ParsedTree(CControlFlow& flow, const std::string& source) : text(source), stream(text) {
        parser = std::make_unique<CExpBinTreeParser>(
            CControlFlowAccess::get_token(flow, stream.begin(), stream.end(), false), stream.end(), 1);
        parser->SetMode(37);
        parser->Parse();
    }
    nodNew* Root() const { return parser->GetRoot(); }

    // Declaration order matters: text is initialised before stream, which reads this member and
    // not the caller's argument, and parser is destroyed before the stream it was given.
    std::string text;
    BrenStream stream;
    std::unique_ptr<CExpBinTreeParser> parser;
};

struct Variable {
    int id = 0;
    std::string name;
    std::vector<std::string> dimensions{};
    std::string pointerPrefix{};
    std::string typeText{};
};

// One record of the ultimate value table: filed under its variable's name.
struct Assigned {
    int variable = 0;
    std::string target;
    std::string value;
};

struct UltimateValue {
    std::string text;
    bool computed = false;

    // Compares the flag too, so a right text with the wrong flag still fails.
    bool operator==(const UltimateValue&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const UltimateValue& value) {
    return out << '"' << value.text << "\" computed " << value.computed;
}

class ValueWalk {
public:
    ValueWalk(const std::vector<Variable>& variables, const std::vector<Assigned>& records) {
        for (const Variable& v : variables) AddVariable(v);
        for (const Assigned& r : records) Assign(r);
    }
    void AddVariable(const Variable& v) {
        VariantData variable;
        variable.id = v.id;
        variable.name = v.name;
        variable.dimList = v.dimensions;
        variable.prefix = v.pointerPrefix;
        variable.typeText = v.typeText;
        // Adding the same id again replaces the earlier variable.
        State().variableMap[v.id] = variable;
    }
    void Assign(const Assigned& r) {
        VarUseData record;
        record.varId = r.variable;
        record.text2 = r.target;
        record.valueText = r.value;
        // Several records can stand under one name, and an element target such as x[1] is filed
        // under x as well.
        State().query.ultimateValues.emplace(CControlFlowAccess::GetVariantBySeq(flow, r.variable).name, record);
    }
    UltimateValue Ulti(const std::string& text, bool targetMode = false) {
        // Set on each call, so a true from one call does not carry over into the next.
        State().query.targetMode = targetMode;
        std::string result = CControlFlowAccess::GetUltimateExpStr(flow, text);
        return {std::move(result), State().query.valueComputed};
    }
    pathwork::FlowState& State() { return CControlFlowAccess::State(flow); }

    CControlFlow flow;
};

}  // namespace flow_testing
