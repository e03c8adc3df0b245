/*
 * Builds the tabs in the order of kResultTabs, matching pages by page code, so the order of the
 * page members does not decide the tab order. From then on a change of the current tab activates
 * the page on top. The page on top at the start is activated by the first show event instead.
 */
#include "app/ui/qt/content_sheet.h"

#include "app/ui/shell/result_tabs.h"

namespace ui {

contentSheet::contentSheet(FrameMessages& frame, QWidget* parent)
    : QTabWidget(parent), codePage(frame), flowPage(frame), metricPage(frame), qualityPage(frame) {
    for (const ResultTab& tab : kResultTabs) {
        for (ResultPage* page : {static_cast<ResultPage*>(&codePage), static_cast<ResultPage*>(&flowPage),
                                 static_cast<ResultPage*>(&metricPage), static_cast<ResultPage*>(&qualityPage)}) {
            if (page->PageCode() == tab.pageCode) addTab(page, QString::fromUtf8(tab.caption));
        }
    }
    setCurrentIndex(0);
    // Connected after the tabs are in place, because adding the first tab already emits
    // currentChanged and would activate a page during construction.
    connect(this, &QTabWidget::currentChanged, this, &contentSheet::OnTabOnTop);
}

contentSheet::~contentSheet() { disconnect(this, &QTabWidget::currentChanged, this, &contentSheet::OnTabOnTop); }

ResultPage& contentSheet::PageAt(int tabIndex) { return *static_cast<ResultPage*>(widget(tabIndex)); }

void contentSheet::showEvent(QShowEvent* event) {
    QTabWidget::showEvent(event);
    // Show events come again after the sheet was hidden; only the first one activates a page.
    if (shown) return;
    shown = true;
    OnTabOnTop(currentIndex());
}

void contentSheet::OnTabOnTop(int tabIndex) {
    // Qt reports index -1 when no tab is left, and PageAt needs a valid index.
    if (tabIndex >= 0) PageAt(tabIndex).Activate();
}

}  // namespace ui
