#pragma once
// The statements the reformatter braced, as its markers number them. The reformatter raises
// one counter per kind of statement when it meets the statement, so a marker's number is the
// statement's place in text order among those of its kind, and an else counts the else-ifs
// before it as well. The checker lists a nested statement before the one around it (in the
// order the statements end), so its lists are read here in line order.
#include <map>
#include <string>
#include <vector>

#include "app/rules/rule_engine_inputs.h"

namespace app::rules {

struct MarkedStatement {
    int line = 0;           // 0: no statement of the marker's kind has that number
    std::string condition;  // an else-if's condition
};

class MarkedStatements {
public:
    MarkedStatements() = default;
    explicit MarkedStatements(const RuleEngineInputs& inputs);

    // The statement a marker of `blockType` with `number` names; line 0 when none.
    MarkedStatement Find(int blockType, int number) const;

private:
    // Per block type, the statements in text order.
    std::map<int, std::vector<MarkedStatement>> byType;
};

}  // namespace app::rules
