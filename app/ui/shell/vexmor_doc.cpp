/*
 * Keeps the document title fixed and builds the frame caption from it.
 */
#include "app/ui/shell/vexmor_doc.h"

namespace ui {

void CVexmorDoc::SetTitle(const std::string&) { title = kDocumentTitle; }

std::string CVexmorDoc::FrameCaption() const { return title + " - " + kWindowTitle; }

}  // namespace ui
