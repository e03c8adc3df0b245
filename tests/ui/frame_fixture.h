#pragma once
// A main frame for one test, with its document, in the welcome state unless a test opens a
// project by setting the frame state's paths; shown on request and resized with the events
// delivered.
#include <QCoreApplication>
#include <QSplitter>
#include <memory>

#include "app/ui/qt/client_splitter.h"
#include "app/ui/qt/main_frame.h"

namespace ui_testing {

struct FrameFixture {
    explicit FrameFixture(ui::FrameState state = {}) : frame(std::make_unique<ui::CMainFrame>(std::move(state), document)) {}

    void ShowAt(int width, int height) {
        frame->resize(width, height);
        frame->show();
        QCoreApplication::processEvents();
    }
    void Resize(int width, int height) {
        frame->resize(width, height);
        QCoreApplication::processEvents();
    }
    // The client area the frame lays out.
    int ClientWidth() const { return frame->OuterSplitter()->width(); }
    int ClientHeight() const { return frame->OuterSplitter()->height(); }
    int TreeWidth() const { return frame->InnerSplitter()->sizes().at(0); }

    ui::CVexmorDoc document;
    std::unique_ptr<ui::CMainFrame> frame;
};

}  // namespace ui_testing
