#pragma once
// The program's fonts. Widgets use "WenQuanYi Micro Hei"; texts padded by display width
// (reports, sources) use its monospaced face with a tab stop every 8 columns. That face
// gives a Latin character 0.6 of its size and a CJK character 1.0, so a text box of such
// text spaces each wide character out to exactly two Latin advances, the two display
// columns the text was padded for.
#include <QFont>
#include <QSize>
#include <QString>
#include <string>

class QPlainTextEdit;
class QWidget;

namespace ui {

inline constexpr const char* kWidgetFontFamily = "WenQuanYi Micro Hei";
inline constexpr const char* kMonospaceFontFamily = "WenQuanYi Micro Hei Mono";
inline constexpr int kDialogPointSize = 10;
inline constexpr int kTabColumns = 8;

QFont WidgetFont();
QFont MonospaceFont();
// Read-only or not, a text box of monospaced text: the font, tab stops, no line wrapping.
void ShowAsMonospaceText(QPlainTextEdit& box);
// Shows a text in such a box, "\r\n" as line breaks, each wide character two columns wide.
void SetMonospacedText(QPlainTextEdit& box, const std::string& text);
// Its two steps for a box that sets its document's text itself: the text with "\r\n" as
// "\n", and, once the box shows that text, each wide character spaced out to two columns.
QString MonospacedText(const std::string& text);
void SpaceOutWideCharacters(QPlainTextEdit& box, const QString& shown);
// A dialog's size given in dialog units: a quarter of the font's average character width
// across, an eighth of its height down.
QSize DialogUnitsToPixels(const QWidget& dialog, int width, int height);

}  // namespace ui
