#pragma once
// The navigation tree's six 16 x 16 images, drawn here: a page (normal, selected, with
// problems and selected with problems) and a folder (closed, open).
#include <QIcon>

namespace ui {

// The icon of an item with these image indices: the normal image for the normal state, the
// selected one while the item is selected.
QIcon TreeItemIcon(int image, int selectedImage);

}  // namespace ui
