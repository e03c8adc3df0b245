#pragma once
// Reads the tables of a readability, maintainability or testability report back: each
// table's shown rows (number, name, limits, value, "#" mark) and its total, with the
// function id of the section it belongs to (0 for the file table).
#include <sstream>
#include <string>
#include <vector>

namespace reports_test {

struct ReadRow {
    int number = 0;
    std::string name;
    std::string lower;
    std::string upper;
    std::string actual;
    bool marked = false;
};

struct ReadTable {
    int functionId = 0;
    std::vector<ReadRow> rows;
    std::string total;
};

inline std::vector<std::string> ReportLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    lines.push_back(line);
    return lines;
}

inline std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The tables in report order; a table starts at its column header row and ends at "总分".
inline std::vector<ReadTable> ReadThresholdTables(const std::string& text) {
    std::vector<ReadTable> tables;
    int functionId = 0;
    bool inTable = false;
    for (const std::string& line : ReportLines(text)) {
        if (line.rfind("函数编号：", 0) == 0) functionId = std::stoi(line.substr(std::string("函数编号：").size()));
        const std::vector<std::string> words = Words(line);
        if (words.size() == 4 && words[0] == "指标名称") {
            tables.push_back({functionId, {}, {}});
            inTable = true;
        } else if (inTable && words.size() == 2 && words[0] == "总分") {
            tables.back().total = words[1];
            inTable = false;
        } else if (inTable && (words.size() == 5 || words.size() == 6) && line.rfind("  ", 0) == 0) {
            tables.back().rows.push_back({std::stoi(words[0]), words[1], words[2], words[3], words[4], words.size() == 6});
        }
    }
    return tables;
}

}  // namespace reports_test
