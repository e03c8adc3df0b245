#pragma once
// A parse of one text, with the stream kept alive as long as the parser looks at it.
#include <map>
#include <string>

#include "core/expr/exp_parser.h"
#include "core/expr/exp_tree_dump.h"
#include "core/scanner/token_scanner.h"
#include "core/stream/bren_stream.h"

namespace exp_test {

inline TokenRange FirstToken(const BrenStream& stream) {
    CTokenScanner scanner;
    return scanner.GetToken(stream.begin(), stream.end(), true);
}

struct ParseSettings {
    int fileKind = 100;
    int mode = 3;
    std::map<std::string, std::string> names;
    bool valueAtStart = false;  // the caller knows a value stands at the text's start
};

class Parsed {
public:
    explicit Parsed(const std::string& text, const ParseSettings& settings = {})
        : stream(text), parser(FirstToken(stream), stream.end(), 1) {
        parser.fileKind = settings.fileKind;
        parser.SetMode(settings.mode);
        parser.SetNameMap(settings.names);
        parser.SetValueAtStart(settings.valueAtStart);
        rest = parser.Parse();
    }
    nodNew* Root() const { return parser.GetRoot(); }
    std::string Tree() const { return Root() ? ExpTreeToPrefix(Root()) : "none"; }
    // The text from the token at which parsing stopped to the end.
    std::string Rest() const { return parser.GetTokenText({rest.first, stream.end()}); }

    BrenStream stream;
    CExpBinTreeParser parser;
    TokenRange rest;
};

}  // namespace exp_test
