// The data files of the program folder that the first stage reads: specinfo.txt (fixed
// columns, one record a line), met_val.xml (thresholds by id) and the line limit of the
// settings file kelvo.ini. Their contents are described in data/README.md.
#include <climits>
#include <utility>

#include "model/xml/xml_doc.h"
#include "parser/preprocess/first_stage_parser.h"
#include "parser/preprocess/line_text.h"
#include "parser/preprocess/max_file_len.h"
#include "platform/files.h"

namespace pp = preprocess;

namespace {

// atoi without undefined behaviour: leading white space, a sign, digits; saturates.
int ToInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && pp::IsSpaceByte(text[i])) ++i;
    bool negative = false;
    // At most one sign is consumed: "+-5" stops at the '-' and gives 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Clamping inside the loop keeps a long run of digits from overflowing value. The limit is
        // one above INT_MAX so that "-2147483648" comes out exact: 2147483648 passes unclamped and
        // is negated to INT_MIN, while without the sign it becomes INT_MAX below.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

std::string FullTrim(const std::string& text) {
    std::string t = pp::TrimLeading(text);
    while (!t.empty() && pp::IsSpaceByte(t.back())) t.pop_back();
    return t;
}

std::string Columns(const std::string& line, std::size_t from, std::size_t count = std::string::npos) {
    // A line that ends before the column gives an empty field; substr alone would throw
    // std::out_of_range once `from` exceeds the length.
    return from < line.size() ? line.substr(from, count) : std::string();
}

// A numeric record changes its limit only when its text starts with a digit.
void ReadNumber(const std::string& line, int* member) {
    std::string value = pp::TrimLeading(Columns(line, 12, 30));
    if (!value.empty() && value[0] >= '0' && value[0] <= '9') *member = ToInt(value);
}

void ReadLetters(const std::string& line, std::map<char, char>* set) {
    std::string letters = pp::TrimLeading(Columns(line, 12, 30));
    // All or nothing: the field is 30 columns wide, so five leading blanks leave at most 25
    // characters and the whole record is ignored. Characters after the 26th are dropped.
    if (letters.size() < 26) return;
    for (std::size_t i = 0; i < 26; ++i) set->emplace(letters[i], letters[i]);
}

}  // namespace

// fileKind must be set before this call. The __cplusplus entry is made before the file is read, so
// a missing or empty file still leaves a C++ run with that macro, while the limits keep the values
// they had.
void CFirstStageParser::ReadSpecInfo(const std::string& path) {
    if (fileKind == FILE_KIND_CPP) {
        // A C++ source is read as C++17 is: every header takes its C++ branch (extern "C"
        // guards, "#ifdef __cplusplus" definitions). A C source has no such macro.
        MacroData language;
        language.seq = static_cast<int>(macroTable.size()) + 1;
        language.name = "__cplusplus";
        language.text = "201703L";
        language.line = -1;
        macroTable.emplace(language.name, language);
    }
    auto bytes = platform::ReadFile(path);
    if (!bytes || bytes->empty()) return;
    // The limits, each read from field 1.
    const std::pair<const char*, int*> numbers[] = {
        {"005", &limits.nameLength},      {"007", &limits.logicOps},
        {"008", &limits.varNameLength},   {"009", &limits.specInfoNumber9},
        {"010", &limits.macroContinuations}, {"017", &limits.lineLength},
        {"018", &limits.nesting},         {"019", &limits.declarations},
        {"020", &limits.blankLines},      {"021", &limits.paramCount}};
    for (const std::string& line : platform::SplitLines(*bytes)) {
        // A record is nine blanks, a three-character code and fields from column 12, counted from
        // 0; lines of another shape are skipped. Nine blanks followed by "017 120" set
        // limits.lineLength to 120. The length test also guarantees that substr below yields three
        // characters.
        if (line.size() < 12 || line.compare(0, 9, "         ") != 0) continue;
        std::string code = line.substr(9, 3);
        std::string field1 = Columns(line, 12, 30);
        bool numeric = false;
        for (const auto& [numberCode, member] : numbers) {
            if (code == numberCode) {
                ReadNumber(line, member);
                numeric = true;
            }
        }
        if (numeric) continue;
        // Exactly 42 characters are enough: the macro then has an empty text. Trailing blanks of a
        // longer text are kept, unlike those of the name.
        if (code == "000" && line.size() >= 42) {
            MacroData macro;
            macro.seq = static_cast<int>(macroTable.size()) + 1;
            macro.name = FullTrim(field1);
            macro.text = pp::TrimLeading(Columns(line, 42));
            macro.line = -1;
            macroTable.emplace(macro.name, macro);
        } else if (code == "001" && line.size() >= 13) {
            std::string name = FullTrim(Columns(line, 13));
            libCalls.emplace(name, name);
        } else if (code == "002" && line.size() >= 43) {
            operatorTable.emplace(FullTrim(field1), ToInt(pp::TrimLeading(Columns(line, 43))));
        } else if ((code == "003" || code == "033") && line.size() >= 42) {
            FunNameData record;
            record.ordinal = static_cast<int>(specialNames.size()) + 1;
            // The name comes from the second field, at column 42, and the first field goes into
            // text2. Code 033 is stored like 003 and also enters assignCheckSet.
            record.name = FullTrim(Columns(line, 42, 30));
            record.text2 = FullTrim(field1);
            specialNames.emplace(record.name, record);
            if (code == "033") assignCheckSet.emplace(record.name, 1);
        } else if (code == "006") {
            std::string name = FullTrim(field1);
            forbiddenHeaders.emplace(name, name);
        } else if (code == "011") {
            // ReadNumber writes through an int pointer, so the flag passes through an int; text
            // without a leading digit leaves checkerFlag as it was.
            int flag = checkerFlag ? 1 : 0;
            ReadNumber(line, &flag);
            checkerFlag = flag != 0;
        } else if (code == "012") {
            // Names are fully trimmed: the blanks that pad the column belong to no name.
            std::string name = FullTrim(field1);
            cppKeywords.emplace(name, name);
        } else if (code == "013") {
            std::string name = FullTrim(field1);
            reservedNames.emplace(name, name);
        } else if (code == "014") {
            ReadLetters(line, &nameCharSets[0]);
        } else if (code == "015") {
            ReadLetters(line, &nameCharSets[1]);
        } else if (code == "016" && line.size() >= 13) {
            // Unlike 014 and 015, this record takes any number of characters from column 13 on,
            // blanks included.
            for (char c : line.substr(13)) nameCharSets[2].emplace(c, c);
        }
    }
}

void CFirstStageParser::ReadMetricThresholds(const std::string& path) {
    CXmlDoc doc;
    doc.ParseText();
    doc.LoadFromFile(path);
    if (!doc.SeekElement() || !doc.SeekChildElement() || !doc.Descend()) return;
    while (doc.SeekChildElement()) {
        int id = ToInt(doc.GetChildAttribute("id"));
        int value = ToInt(doc.GetChildAttribute("default"));
        if (doc.Descend()) {
            if (doc.SeekChildElement()) {
                // The child's text overrides the default attribute when it is above 0: default
                // "80" with text "120" gives 120, but with "0" or "abc" it stays 80.
                int own = ToInt(doc.GetChildText());
                if (own > 0) value = own;
            }
            doc.Ascend();
        }
        // These ids are a numbering apart from the codes of ReadSpecInfo: lineLength is 6 here and
        // 017 there. A listed id stores its value even when that is 0, where ReadNumber would
        // leave the limit alone for text that is no number.
        switch (id) {
            case 1: limits.nameLength = value; break;
            case 2: limits.varNameLength = value; break;
            case 3: limits.logicOps = value; break;
            case 4: limits.macroContinuations = value; break;
            case 5: limits.blankLines = value; break;
            case 6: limits.lineLength = value; break;
            case 7: limits.declarations = value; break;
            case 24: limits.reservedThreshold = value; break;
            case 26: limits.paramCount = value; break;
            default: break;
        }
    }
}

int CFirstStageParser::ReadMaxFileLen(const std::string& settingsPath) {
    // The leading :: is needed: this member hides the free function of the same name, so an
    // unqualified call would not compile.
    return ::ReadMaxFileLen(settingsPath, &limits.maxFileLength);
}
