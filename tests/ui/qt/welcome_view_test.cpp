#include "app/ui/qt/vexmor_view.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QRect>

#include "app/ui/shell/welcome_drawing.h"

namespace KELVO_TEST_UNIT {

// The box of the pixels drawn in the welcome colour (anti-aliased edges included).
QRect DrawnBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.blue() - colour.green() > 60 && colour.red() < colour.blue()) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

TEST(WelcomeView, TheDrawingStartsAtAQuarterAndAFifthOfEverySizeItIsPaintedAt) {
    ui::CVexmorView view;
    const int cell = QFontMetrics(ui::CVexmorView::WelcomeFont()).height();
    EXPECT_LE(cell, ui::kWelcomeCellHeight);
    EXPECT_GE(cell, ui::kWelcomeCellHeight - 2);
    for (const auto& [width, height] : {std::pair{800, 500}, std::pair{1203, 611}, std::pair{2000, 300}}) {
        view.resize(width, height);
        const QRect box = DrawnBox(view.grab().toImage());
        ASSERT_FALSE(box.isEmpty()) << width << "x" << height;
        const int x = width / 4;
        const int y = height / 5;
        EXPECT_GE(box.left(), x) << width << "x" << height;
        EXPECT_LE(box.left(), x + 3) << width << "x" << height;
        EXPECT_GE(box.top(), y) << width << "x" << height;
        EXPECT_LE(box.top(), y + 6) << width << "x" << height;
        // The last notice line's cell ends 115 pixels below the welcome line's.
        EXPECT_LE(box.bottom(), y + 115 + cell) << width << "x" << height;
        EXPECT_GE(box.bottom(), y + 115 + cell / 2) << width << "x" << height;
    }
}

TEST(WelcomeView, AnAreaUnderFourByFivePixelsDrawsAtItsCorner) {
    ui::CVexmorView view;
    view.resize(3, 4);
    // Drawn at (0, 0): the first line's glyphs reach into the tiny area.
    EXPECT_FALSE(DrawnBox(view.grab().toImage()).isEmpty());
}

}  // namespace KELVO_TEST_UNIT
