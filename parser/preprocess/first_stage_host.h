#pragma once
// The services that the shared line, expansion and condition code asks of the first stage:
// its rules, its line counting and its output. Private to the first stage's sources.
#include "parser/preprocess/block_comment.h"
#include "parser/preprocess/first_stage_parser.h"
#include "parser/preprocess/line_text.h"

// The services that the shared line, expansion and condition code asks of the first stage.
class CFirstStageParser::Host : public preprocess::ExpansionHost,
                                public preprocess::IfRuleHook,
                                public preprocess::LogicalLineEvents,
                                public preprocess::BlockCommentEvents {
public:
    explicit Host(CFirstStageParser& parser) : p(parser) {}

    // ExpansionHost and IfRuleHook
    void ReportRule(rules::RuleId rule, const std::string& text) override { p.ReportViolation(rule, text); }
    bool GetBuiltinValue(const std::string& name, std::string* value) override;
    void TakeOverLine(const std::string& firstLine, preprocess::LineSource& source) override {
        p.CountPhysicalLine(firstLine);
        int extra = 0;
        p.ReadLogicalLine(firstLine, source, &extra);
    }
    void WriteEmptyLine() override { p.WriteLine(std::string()); }
    int GetFileKind() const override { return p.fileKind; }

    // LogicalLineEvents: the rules and counting of one logical line.
    void OnFirstLine(const std::string& line) override { p.CheckCodeAfterSemicolon(line, 0); }
    void OnContinuationPiece(const std::string& piece, const std::string& joined, std::size_t start) override {
        if (preprocess::CountChar(piece, '"') % 2 != 0) p.ReportViolation(rules::kStringContinuedOverLines, piece);
        p.CheckCodeAfterSemicolon(joined, static_cast<int>(start));
    }
    void OnJoinedLine(const std::string& line) override { p.CountPhysicalLine(line); }
    void OnTrigraphs(int count) override {
        for (int i = 0; i < count; ++i) p.ReportViolation(rules::kTrigraph, "??");
    }

    // BlockCommentEvents: a comment that begins a line, with its rules (a nested opener, a
    // semicolon).
    void WriteCommentLine(const std::string& text) override { p.WriteLine(text); }
    void OnCommentLineRead(const std::string& line) override { p.CountPhysicalLine(line); }
    void OnNestedOpen() override { p.ReportViolation(rules::kNestedCommentOpener, ""); }
    void OnSemicolon() override { p.ReportViolation(rules::kSemicolonInComment, ""); }
    // The loops complete a line with code after its comment themselves.
    bool LeavesUnkeptCodeLineToCaller() const override { return true; }

private:
    CFirstStageParser& p;
};

