#include "app/ui/qt/qt_translations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTranslator>

namespace KELVO_TEST_UNIT {

// The text Qt's standard dialogs give their cancel button, as the installed translators say.
QString CancelButtonText() { return QCoreApplication::translate("QPlatformTheme", "Cancel"); }

// Each case installs the translator for a locale, reads the cancel button's text and takes the
// translator out again, so that the other tests keep Qt's own texts.
TEST(QtTranslations, QtsDialogsSpeakTheUsersLanguageOrElseChinese) {
    struct Case {
        QLocale locale;
        const char* loaded;
        const char* cancel;
    };
    const Case cases[] = {
        {QLocale(QLocale::German, QLocale::Germany), "qtbase_de.qm", "Abbrechen"},
        {QLocale(QLocale::Chinese, QLocale::China), "qtbase_zh_CN.qm", "取消"},
        // Qt ships no Swahili texts: the program's own language stands in.
        {QLocale(QLocale::Swahili, QLocale::Kenya), "qtbase_zh_CN.qm", "取消"},
    };
    ASSERT_EQ(CancelButtonText(), "Cancel");
    for (const Case& one : cases) {
        QTranslator* translator = ui::InstallQtTranslations(*QCoreApplication::instance(), one.locale);
        ASSERT_NE(translator, nullptr) << one.loaded << ": are Qt's translations installed (scripts/setup.sh)?";
        EXPECT_EQ(QFileInfo(translator->filePath()).fileName(), one.loaded);
        EXPECT_EQ(CancelButtonText(), QString::fromUtf8(one.cancel)) << one.loaded;
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    EXPECT_EQ(CancelButtonText(), "Cancel");
}

}  // namespace KELVO_TEST_UNIT
