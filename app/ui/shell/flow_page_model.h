#pragma once
// The flow page without its window: its inputs, the drawing of the last redraw and which of
// the five graphs it is. Refresh draws the graph the selected TreeNodeId asks for: a
// function's control-flow graph (1 to 9999), a file's call-relation graph (0, 20001 to
// 30000), the project's file-use graph (40000), a namespace's (40001 to 49999) or a class's
// (50001 to 59999) call-relation graph; any other id draws nothing, and so does every graph
// but the file-use graph while no file's tables are there.
#include "app/ui/shell/flow_draw_state.h"
#include "app/ui/shell/flow_page_inputs.h"

namespace ui {

enum class FlowGraphKind { kNone, kFunctionFlow, kFileCalls, kFileUse, kClassCalls, kNamespaceCalls };

class FlowPageModel {
public:
    // The page's text shown once above a graph whose rows did not fit the page.
    static constexpr const char* kTooComplexNotice = "控制流图过于复杂，无法在屏幕上呈现！";

    FlowPageInputs& Inputs() { return inputs; }
    const FlowPageInputs& Inputs() const { return inputs; }

    // Redraws for the current selection on a page `width` pixels wide.
    void Refresh(int pageWidth);

    const GraphDrawing& Drawing() const { return state.drawing; }
    FlowGraphKind GraphKind() const { return kind; }
    // The page width in pixels the last drawing was made for.
    int Width() const { return width; }
    // True when a row of the last drawing did not fit the page.
    bool TooComplex() const { return state.layout.TooComplex(); }

private:
    FlowPageInputs inputs;
    FlowDrawState state;
    FlowGraphKind kind = FlowGraphKind::kNone;
    int width = 0;
};

// The graph a TreeNodeId selects.
FlowGraphKind GraphKindOf(int treeNodeId);

}  // namespace ui
