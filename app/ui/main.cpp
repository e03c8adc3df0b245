// kelvo: the desktop program.
#include "app/ui/qt/vexmor_app.h"

int main(int argc, char** argv) {
    ui::CVexmorApp app(argc, argv);
    if (!app.InitInstance()) return 1;
    return app.exec();
}
