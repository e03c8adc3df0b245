// The desktop program's tests run inside the program's own application object, started as
// the program starts (locale, fonts, GUI dispatcher), on Qt's offscreen platform.
#include <gmock/gmock.h>

#include "app/ui/qt/vexmor_app.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    ui::CVexmorApp application(argc, argv);
    return RUN_ALL_TESTS();
}
