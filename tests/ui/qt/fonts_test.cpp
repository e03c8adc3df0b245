/*
 * Checks that the fonts the user interface asks for are installed, that they line up in columns,
 * and that they have glyphs for the texts shown. The column test measures where a marker lands in
 * a text box that is really laid out. The glyph test first gathers texts with their fonts from the
 * main frame, several dialogs and the welcome lines into one list, then looks up each character
 * outside ASCII in the font of its text.
 */
#include "app/ui/qt/ui_fonts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTableWidget>
#include <string>
#include <vector>

#include "app/ui/qt/about_dlg.h"
#include "app/ui/qt/content_view.h"
#include "app/ui/qt/info_dlg.h"
#include "app/ui/qt/parse_fail_dlg.h"
#include "app/ui/qt/report_view_dlg.h"
#include "app/ui/qt/src_view_dlg.h"
#include "app/ui/qt/vexmor_view.h"
#include "app/ui/shell/welcome_drawing.h"
#include "ui/frame_fixture.h"

namespace KELVO_TEST_UNIT {

// QFont keeps the family that was asked for, while QFontInfo reports the one the system matched. A
// missing font is silently replaced, and only this comparison reveals it.
TEST(Fonts, BothFacesAreInstalled) {
    for (const QFont& font : {ui::WidgetFont(), ui::MonospaceFont(), ui::CVexmorView::WelcomeFont()}) {
        EXPECT_EQ(QFontInfo(font).family(), font.family()) << "missing font " << font.family().toStdString()
                                                           << ": run scripts/setup.sh (fonts-wqy-microhei)";
    }
    const QFontMetricsF mono(ui::MonospaceFont());
    // A narrow and a wide letter with the same advance show that the face is monospaced.
    EXPECT_EQ(mono.horizontalAdvance(QLatin1Char('i')), mono.horizontalAdvance(QLatin1Char('W')));
}

TEST(Fonts, ACjkCharacterTakesTwoLatinAdvancesAndTabsStopEveryEightInAMonospacedTextBox) {
    QPlainTextEdit box;
    ui::ShowAsMonospaceText(box);
    // Each line ends in a bar whose x tells how wide the text before it is. Counting two columns
    // for a CJK character, 中a文b takes 2 + 1 + 2 + 1 = 6, as abcdef does, and 《a》 takes 5, as abcde
    // does. A tab moves on to column 8 from column 0 and from column 2 alike.
    ui::SetMonospacedText(box, "规则检查|\r\nabcdefgh|\r\n中a文b|\r\nabcdef|\r\n\t|\r\nab\t|\r\n《a》|\r\nabcde|");
    box.resize(600, 300);
    box.show();
    QCoreApplication::processEvents();
    QTextDocument& document = *box.document();
    // Turns a line and the bar's index in it into a document position, then asks for the cursor's
    // x there. Lines count from 0, and each must contain a bar.
    const auto barX = [&](int line) {
        const QTextBlock block = document.findBlockByNumber(line);
        QTextCursor cursor(&document);
        cursor.setPosition(block.position() + static_cast<int>(block.text().indexOf(QLatin1Char('|'))));
        return box.cursorRect(cursor).x();
    };
    // Eight letters must reach further than six; without this, a box that put every bar at the
    // same x would pass the comparisons below.
    EXPECT_GT(barX(1), barX(3));
    EXPECT_NEAR(barX(0), barX(1), 1) << "four CJK characters, eight Latin ones";
    EXPECT_NEAR(barX(2), barX(3), 1) << "two CJK and two Latin characters, six Latin ones";
    EXPECT_NEAR(barX(4), barX(1), 1) << "a tab at the start of a line";
    EXPECT_NEAR(barX(5), barX(1), 1) << "a tab after two columns";
    EXPECT_NEAR(barX(6), barX(7), 1) << "full-width punctuation";
}

// A text shown with the font, and where it came from.
struct ShownText {
    QString text;
    QFont font;
    std::string where;
};

// Adds three texts for each action and descends into submenus, switching to the submenu's own
// font. The list is only appended to, so calls can share it.
void CollectActions(const QList<QAction*>& actions, const QFont& font, std::vector<ShownText>& texts) {
    for (QAction* action : actions) {
        const std::string name = action->objectName().toStdString();
        texts.push_back({action->text(), font, name});
        texts.push_back({action->statusTip(), font, name + " prompt"});
        texts.push_back({action->toolTip(), font, name + " tip"});
        if (action->menu() != nullptr) CollectActions(action->menu()->actions(), action->menu()->font(), texts);
    }
}

// findChildren() searches the whole tree below top, so nested widgets are included. Actions are
// taken from top alone; the caller collects those of the child widgets.
void CollectWidgets(QWidget& top, std::vector<ShownText>& texts) {
    texts.push_back({top.windowTitle(), top.font(), "caption"});
    for (QLabel* label : top.findChildren<QLabel*>()) texts.push_back({label->text(), label->font(), "label"});
    for (QAbstractButton* button : top.findChildren<QAbstractButton*>()) {
        texts.push_back({button->text(), button->font(), "button"});
    }
    for (QTabWidget* tabs : top.findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i) texts.push_back({tabs->tabText(i), tabs->tabBar()->font(), "tab"});
    }
    for (QTableWidget* table : top.findChildren<QTableWidget*>()) {
        for (int i = 0; i < table->columnCount(); ++i) {
            // A column without a header item would give a null pointer here, so the tables walked
            // must have one for each column.
            texts.push_back({table->horizontalHeaderItem(i)->text(), table->horizontalHeader()->font(), "header"});
        }
    }
    CollectActions(top.actions(), top.font(), texts);
}

TEST(Fonts, EveryChineseTextShownHasGlyphsInItsFont) {
    std::vector<ShownText> texts;
    ui_testing::FrameFixture fixture;
    fixture.ShowAt(900, 600);
    CollectWidgets(*fixture.frame, texts);
    for (QWidget* widget : fixture.frame->findChildren<QWidget*>()) CollectActions(widget->actions(), widget->font(), texts);
    ui::CAboutDlg about;
    ui::CInfoDlg info;
    ui::CParseFailDlg failures;
    ui::CReportViewDlg report;
    ui::CSrcViewDlg source;
    // The list type is spelled out because the dialogs are of different classes. They are not
    // shown, so their texts are those present after construction.
    for (QWidget* dialog : std::initializer_list<QWidget*>{&about, &info, &failures, &report, &source}) {
        CollectWidgets(*dialog, texts);
    }
    for (const ui::WelcomeLine& line : ui::WelcomeLines(800, 600)) {
        texts.push_back({QString::fromStdString(line.text), ui::CVexmorView::WelcomeFont(), "welcome"});
    }

    int chinese = 0;
    for (const ShownText& shown : texts) {
        const QFontMetrics metrics(shown.font);
        // Whole code points are needed for the glyph lookup; UTF-16 units would split characters
        // beyond U+FFFF in two.
        for (char32_t character : shown.text.toUcs4()) {
            if (character < 0x80) continue;
            ++chinese;
            EXPECT_TRUE(metrics.inFontUcs4(character))
                << shown.where << ": U+" << std::hex << static_cast<unsigned>(character) << " of \""
                << shown.text.toStdString() << "\" in " << QFontInfo(shown.font).family().toStdString();
        }
    }
    // If the walk collected nothing, the loop above would pass without a check. The count covers
    // each non-ASCII character, repeats and punctuation included.
    EXPECT_GT(chinese, 500) << "the walk found the texts";
}

}  // namespace KELVO_TEST_UNIT
