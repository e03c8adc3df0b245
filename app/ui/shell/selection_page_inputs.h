#pragma once
// How a result page takes what the selection hands it (selection_pages.h): the code page's
// selection, the metric page's text inputs and the flow page's drawing inputs. The window's
// pages and the probe both go through these, so the probe prints what the page shows.
//
// The metric and flow pages copy only what the selected node's text or graph reads: the
// selected file's metrics, its flow graphs, its call-relation trees, and the file-use tree
// for the project root, never the whole caches.
#include "app/ui/shell/code_page_text.h"
#include "app/ui/shell/flow_page_inputs.h"
#include "app/ui/shell/metric_page_text.h"
#include "app/ui/shell/selection_pages.h"

namespace ui {

CodeSelection CodeSelectionOf(const CodePageInput& input);

// Hands the text its metrics and selects the node; the caller refreshes.
void ApplyMetricInput(MetricPageText& text, const MetricPageInput& input);

// Replaces the drawing inputs with those of the selection; the loader's tables are taken
// when the page next draws (TakeSelectedTables), unless they are those of the data set
// taken last. The caller redraws while the selection's loader is alive.
void ApplyFlowInput(FlowPageInputs& inputs, const FlowPageInput& input);

}  // namespace ui
