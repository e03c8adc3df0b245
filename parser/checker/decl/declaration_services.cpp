// Services the declaration handlers share: the class a type text names, the joined type
// text of specifier words (rule kCvQualifier), and the template-argument records of a text.
#include <cctype>

#include "parser/checker/decl/declaration_checker.h"
#include "parser/checker/decl/type_name_lookup.h"

ClassInfo DeclarationChecker::ClassRecordOfType(const std::string& typeText) const {
    std::size_t angle = typeText.find('<');
    if (angle == std::string::npos || angle == 0) return TypeNames().ResolveTypeNameWithArgs(typeText, {});
    return TypeNames().ResolveTypeNameWithArgs(typeText.substr(0, angle), ReadTemplateArgs(typeText.substr(angle)));
}

std::string DeclarationChecker::JoinTypeTokens(const std::vector<std::string>& words) {
    std::string result;
    bool qualified = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "const" || word == "volatile") qualified = true;
        if (i == 0) {
            if (word != "static") result = word;
        } else if (i == 1 && words[0] == "static") {
            if (word != "static") result = word;
        } else if (word != "static") {
            result += ' ';
            result += word;
        }
    }
    if (qualified) AddViolation(currentLine, rules::kCvQualifier, ViolationKind::kOrdinary, result, -1);
    return result;
}

// Only the outer level is split: an argument ends at an outer ',' or at the closing '>';
// nested angle lists and parenthesised groups stay inside it. Each argument keeps its type
// words and its pointer marks apart.
std::vector<TypeSpec> DeclarationChecker::ReadTemplateArgs(const std::string& text) const {
    std::vector<TypeSpec> args;
    if (text.empty() || text[0] != '<') return args;
    TypeSpec current;
    std::string word;
    int angles = 1;
    int parens = 0;
    auto flushWord = [&]() {
        if (word.empty()) return;
        if (!current.typeWords.empty()) current.typeWords += ' ';
        current.typeWords += word;
        word.clear();
    };
    auto flushArg = [&]() {
        flushWord();
        if (!current.typeWords.empty() || !current.ptrMarks.empty()) args.push_back(current);
        current = TypeSpec{};
    };
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        const bool outer = angles == 1 && parens == 0;
        if (c == '<') ++angles;
        if (c == '(') ++parens;
        if (c == ')' && parens > 0) --parens;
        if (c == '>' && --angles == 0) {
            flushArg();
            return args;
        }
        if (outer && c == ',') {
            flushArg();
        } else if (outer && (c == '*' || c == '&')) {
            flushWord();
            current.ptrMarks += c;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            flushWord();
        } else {
            word += c;
        }
    }
    flushArg();  // a list that never closed keeps what it read
    return args;
}
