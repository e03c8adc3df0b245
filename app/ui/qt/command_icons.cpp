/*
 * Paints icons at run time from one character and a colour. CommandIcon looks the command up in
 * kLooks, GlyphIcon collects the sizes, and DrawGlyphSquare paints one pixmap per size.
 * ProgramIcon takes the same path with a fixed look, without the table.
 */
#include "app/ui/qt/command_icons.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPixmap>

#include "app/ui/qt/ui_fonts.h"
#include "app/ui/shell/frame_commands.h"

namespace ui {
namespace {

struct IconLook {
    int commandId;
    const char* glyph;
    QRgb colour;
};

// Colours are written as 0xAARRGGBB; the leading ff makes them opaque, and QColor::fromRgba in
// CommandIcon keeps that alpha.
constexpr QRgb kFileColour = 0xff3a6ea5;
constexpr QRgb kViewColour = 0xff4a8c5a;
constexpr QRgb kQualityColour = 0xffb5651d;
constexpr QRgb kReportColour = 0xff6a4aa5;
constexpr QRgb kSettingColour = 0xff607080;
constexpr QRgb kToolColour = 0xffa53a5a;

// The search takes the first row with a matching id, so an id should appear once. Glyphs are read
// as UTF-8.
constexpr IconLook kLooks[] = {
    {ID_FILE_OPEN, "开", kFileColour},
    {ID_TB_FORMATTED_CODE, "码", kViewColour},
    {ID_TB_PARSE_FAILURES, "败", kViewColour},
    {ID_TB_QUALITY_EVALUATE, "评", kQualityColour},
    {ID_TB_REPORT_RULE_CHECK, "规", kReportColour},
    {ID_TB_REPORT_METRIC_SUMMARY, "汇", kReportColour},
    {ID_TB_REPORT_READABILITY, "读", kReportColour},
    {ID_TB_REPORT_MAINTAINABILITY, "维", kReportColour},
    {ID_TB_REPORT_TESTABILITY, "测", kReportColour},
    {ID_TB_REPORT_EVALUATION, "综", kReportColour},
    {ID_TB_SET_BASIC, "基", kSettingColour},
    {ID_TB_SET_THRESHOLDS, "阀", kSettingColour},
    {ID_TB_SET_RULES_CPP, "C", kSettingColour},
    {ID_TB_SET_RULES_JAVA, "J", kSettingColour},
    {ID_TB_EXPORT_VIOLATIONS, "出", kToolColour},
    {ID_APP_ABOUT, "?", kFileColour},
    {ID_TB_EXIT, "退", kToolColour},
};

QPixmap DrawGlyphSquare(int size, const QString& glyph, QColor colour) {
    QPixmap pixmap(size, size);
    // A new QPixmap has undefined contents, so without this fill the corners outside the rounded
    // square could show garbage.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker(140));
    painter.setBrush(colour);
    // The half-pixel inset puts the one-pixel outline on pixel centres and inside the pixmap: size
    // 16 gives a square from 0.5 to 15.5 with a corner radius of 3.2.
    painter.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 5.0, size / 5.0);
    QFont font(kWidgetFontFamily);
    // Three quarters of the square, in pixels so that screen resolution has no effect: 16 gives
    // 12, 24 gives 18, 32 gives 24.
    font.setPixelSize(size * 3 / 4);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, glyph);
    return pixmap;
}

QIcon GlyphIcon(const QString& glyph, QColor colour) {
    QIcon icon;
    for (int size : {16, 24, 32}) icon.addPixmap(DrawGlyphSquare(size, glyph, colour));
    return icon;
}

}  // namespace

QIcon CommandIcon(int commandId) {
    for (const IconLook& look : kLooks) {
        if (look.commandId == commandId) return GlyphIcon(QString::fromUtf8(look.glyph), QColor::fromRgba(look.colour));
    }
    // A command without a row gets a null icon.
    return {};
}

QIcon ProgramIcon() { return GlyphIcon(QStringLiteral("V"), QColor(100, 10, 210)); }

}  // namespace ui
