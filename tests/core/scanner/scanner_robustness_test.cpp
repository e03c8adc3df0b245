// Every operation ends on any input: random fragments of C text, truncated anywhere,
// are scanned and looked ahead from every token (the sanitizers watch the reads).
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/scanner/token_scanner.h"
#include "core/token_test_support.h"

namespace KELVO_TEST_UNIT {

namespace {

// Feeds the scanner random C fragments and checks that scanning and look-ahead come to an end. The
// fragments are joined with no separator, so neighbours can fuse into new tokens or leave comments
// and literals open. One test scans whole texts in three modes, the other scans up to a cut
// position, and both run the look-ahead calls from each token they get. The results of those calls
// are ignored, since returning at all is what is tested.
std::string RandomText(std::mt19937& random, int fragments) {
    static const char* const kFragments[] = {
        "(", ")", "{", "}", "[", "]", "<", ">", ">>", "<<", ";", ",", "=", "*", "&", ":", "::", " ",
        "\n", "\\", "\\\n", "#", "#define X ", "#include <a.h>", "/*", "*/", "//", "\"", "'", "L'",
        "int", "x", "struct", "operator", "throw", "const", "unsigned", "BEGIN_MESSAGE_MAP",
        "END_MESSAGE_MAP", "IMPLEMENT_SERIAL", "1.5e+3", "\xC4\xE3", "\r", "\t", "...", ".*", "-> ",
    };
    // Both bounds of the distribution are inclusive, so the upper one is the last index, not the
    // size.
    std::uniform_int_distribution<size_t> pick(0, std::size(kFragments) - 1);
    std::string text;
    for (int i = 0; i < fragments; ++i) text += kFragments[pick(random)];
    return text;
}

// Runs every look-ahead operation from the token; they must return.
void LookAheadFrom(CTokenScanner& scanner, TokenRange t, BrenStream::iterator end) {
    scanner.IsDeclarationStart(t, end);
    scanner.ClassifyDeclaration(t, end);
    scanner.IsFunctionPointerDecl(t, end);
    scanner.ScanQualifiedName(t, end);
    scanner.ScanDeclKind(t, end);
    scanner.FindMatchingParen(t, end, false);
    scanner.FindMatchingBrace(t, end, true);
    scanner.FindMatchingBracket(t, end, false);
    scanner.FindMatchingAngle(t, end, false);
    scanner.SkipParenGroup(t, end);
    scanner.SkipBraceGroup(t, end);
    scanner.TokenSequencesEqual(t, end, t, end);
    CTokenScanner::RangeText(t);
    // The kinds are tried on whatever token is at hand, so the skip also starts from tokens that
    // are no macro name. It can write to the scanner's stream, which is why the callers do not
    // compare the output.
    for (int kind : {1, 2, 3, 4, 10, 16, 99}) scanner.SkipMfcMacro(t, end, kind);
}

TEST(ScannerRobustness, RandomTextsEndEverywhere) {
    // A fixed seed gives the same texts on each run with the same standard library, so a failure
    // can be repeated.
    std::mt19937 random(20240611);
    for (int round = 0; round < 150; ++round) {
        std::string text = RandomText(random, 60);
        BrenStream stream(text);
        for (int mode : {31, 37, 41}) {
            std::ostringstream out;
            CTokenScanner scanner;
            scanner.SetMode(mode);
            scanner.SetOutStream(&out);
            scanner.SetIgnoreComments(round % 2 == 0);
            scanner.SetLine(2);
            size_t count = 0;
            for (TokenRange t = scanner.GetToken(stream.begin(), stream.end(), true); !(t.first == stream.end());
                 t = scanner.GetToken(t.second, stream.end(), true)) {
                scanner.EmitToken(t);
                // Each token must use up at least one character, so there can be no more tokens
                // than characters. A scanner that stopped advancing would fail here instead of
                // looping forever.
                ASSERT_LE(++count, text.size()) << text;
                LookAheadFrom(scanner, t, stream.end());
            }
        }
    }
}

TEST(ScannerRobustness, SpansCutInsideConstructsEndAtTheCut) {
    std::mt19937 random(7);
    for (int round = 0; round < 60; ++round) {
        std::string text = RandomText(random, 40);
        BrenStream stream(text);
        // A step of three lets cuts fall inside words, comments and literals. Cut 0 gives an empty
        // span, where the first GetToken must already return the end, as one token would break the
        // limit of 0.
        for (size_t cut = 0; cut <= text.size(); cut += 3) {
            BrenStream::iterator end = token_test::At(stream, static_cast<long>(cut));
            CTokenScanner scanner;
            scanner.SetMode(37);
            size_t count = 0;
            // The loop compares with the cut, not with the end of the stream. A scan that ran past
            // the cut would miss this test and go on until the count fails.
            for (TokenRange t = scanner.GetToken(stream.begin(), end, true); !(t.first == end);
                 t = scanner.GetToken(t.second, end, true)) {
                ASSERT_LE(++count, cut) << text;
                LookAheadFrom(scanner, t, end);
            }
        }
    }
}

}  // namespace

}  // namespace KELVO_TEST_UNIT
