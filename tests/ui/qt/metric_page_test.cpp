#include "app/ui/qt/metric_page.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <string>

#include "app/ui/qt/ui_fonts.h"
#include "ui/page_sources.h"
#include "ui/recording_frame.h"

namespace KELVO_TEST_UNIT {

using ui_testing::PageSources;
using ui_testing::RecordingFrame;

std::string Shown(const std::string& text) {
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toStdString();
}

// A fixture's function text from a real file run, in the monospaced font on white; the
// twelve decisions in a row have more paths than the loading run counts, and the page says
// so below the path row.
TEST(MetricPage, AFunctionOfARealRunWithThePathNotice) {
    PageSources sources;
    const std::string source = sources.Parse("many_paths.c", "pages/many_paths.c");
    ASSERT_FALSE(source.empty());
    const auto loader = sources.Load(source);
    const int function = PageSources::FunctionId(*loader, "many_paths");
    RecordingFrame frame;
    ui::CMetricPage page(frame);
    const ui::FileMetricSet metrics = sources.Metrics(source);
    ASSERT_EQ(metrics.functions.count(function), 1u);
    page.SetFileMetrics({{source, metrics}});
    page.SelectMetrics(source, function, function, 0);
    page.Activate();

    const std::string text = page.Text().Text();
    EXPECT_NE(text.find("\r\n\t\t(路径数量过大，没能正确计算出路径相关指标!)\t\t\r\n\t\t节点数:"), std::string::npos) << text;
    EXPECT_NE(text.find("圈复杂度:" + std::to_string(metrics.functions.at(function).cyclomatic)), std::string::npos);
    QPlainTextEdit& box = page.TextBox();
    EXPECT_EQ(box.toPlainText().toStdString(), Shown(text));
    EXPECT_TRUE(box.isReadOnly());
    EXPECT_EQ(box.palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(QFontInfo(box.font()).family(), QFontInfo(ui::MonospaceFont()).family());
    EXPECT_EQ(frame.pageCodes, std::vector<std::uintptr_t>{2});

    // An id outside the table leaves the text; the file node shows the file's text.
    page.SelectMetrics(source, 60000, 0, 0);
    page.Refresh();
    EXPECT_EQ(box.toPlainText().toStdString(), Shown(text));
    page.SelectMetrics(source, 0, 0, 0);
    page.Refresh();
    EXPECT_NE(box.toPlainText().toStdString().find("膨胀因子:"), std::string::npos);
}

}  // namespace KELVO_TEST_UNIT
