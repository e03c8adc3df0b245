/*
 * Makes padded text line up in columns on screen and sizes dialogs by their font. A text box needs
 * its font before its text is spaced out, since the spacing is measured with that font. For the
 * same reason a dialog must have its font set before DialogUnitsToPixels is called.
 */
#include "app/ui/qt/ui_fonts.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QWidget>

#include "app/reports/report_text.h"

namespace ui {

QFont WidgetFont() {
    QFont font(kWidgetFontFamily);
    font.setPointSize(kDialogPointSize);
    return font;
}

QFont MonospaceFont() {
    QFont font(kMonospaceFontFamily);
    font.setPointSize(kDialogPointSize);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

void ShowAsMonospaceText(QPlainTextEdit& box) {
    box.setFont(MonospaceFont());
    box.setLineWrapMode(QPlainTextEdit::NoWrap);
    box.setTabStopDistance(QFontMetricsF(box.font()).horizontalAdvance(QLatin1Char(' ')) * kTabColumns);
}

namespace {

// The length in UTF-16 units of the character at `at` when it is wide (two display
// columns), else 0.
qsizetype WideCharacterAt(const QString& text, qsizetype at) {
    // No character below U+1100 is wide: most text is decided here, without a conversion.
    if (text[at].unicode() < 0x1100) return 0;
    // A character above U+FFFF takes two units. A high surrogate without its partner is measured
    // as a single unit.
    const bool pair = text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
    const char32_t character = pair ? QChar::surrogateToUcs4(text[at], text[at + 1]) : text[at].unicode();
    if (reports::DisplayWidth(QString::fromUcs4(&character, 1).toStdString()) != 2) return 0;
    return pair ? 2 : 1;
}

}  // namespace

QString MonospacedText(const std::string& text) {
    // The document counts a line break as one position; a "\r\n" kept as two would shift every
    // later position in SpaceOutWideCharacters.
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void SpaceOutWideCharacters(QPlainTextEdit& box, const QString& shown) {
    const QFontMetricsF metrics(box.font());
    // What a wide character lacks to fill two columns, measured on one CJK character. With
    // advances of 6 and 10 this is 2 * 6 - 10 = 2 pixels; at 0 or less no spacing is needed.
    const qreal extra = 2 * metrics.horizontalAdvance(QLatin1Char(' ')) - metrics.horizontalAdvance(QChar(0x4e2d));
    if (extra <= 0) return;
    QTextCharFormat wide;
    wide.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    wide.setFontLetterSpacing(extra);
    QTextCursor cursor(box.document());
    cursor.beginEditBlock();
    // The document's positions are the UTF-16 positions of the shown text.
    for (qsizetype at = 0; at < shown.size();) {
        const qsizetype start = at;
        // Gathers a run of wide characters to format it in one step: with two Latin letters before
        // two CJK characters, the run goes from 2 to 4. An empty run means a narrow character,
        // which must be stepped over or the loop would not end.
        for (qsizetype length = 0; at < shown.size() && (length = WideCharacterAt(shown, at)) > 0;) at += length;
        if (at == start) {
            ++at;
            continue;
        }
        cursor.setPosition(static_cast<int>(start));
        cursor.setPosition(static_cast<int>(at), QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(wide);
    }
    cursor.endEditBlock();
}

void SetMonospacedText(QPlainTextEdit& box, const std::string& text) {
    const QString shown = MonospacedText(text);
    // Without this the document would record each spacing change for undo.
    box.document()->setUndoRedoEnabled(false);
    box.setPlainText(shown);
    SpaceOutWideCharacters(box, shown);
}

QSize DialogUnitsToPixels(const QWidget& dialog, int width, int height) {
    const QFontMetrics metrics(dialog.font());
    static const QString kAlphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The advance of 52 letters divided by 26 is twice the average width; adding 1 before halving
    // rounds it. An advance of 364 gives 14, then 7, and a width of 415 units becomes 415 * 7 / 4
    // = 726 pixels.
    const int averageWidth = (metrics.horizontalAdvance(kAlphabet) / 26 + 1) / 2;
    return {width * averageWidth / 4, height * metrics.height() / 8};
}

}  // namespace ui
