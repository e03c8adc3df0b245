#pragma once
// Qt's own texts (the buttons and titles of its standard dialogs: Open, OK, Cancel) in the
// user's language when Qt ships it, else in Chinese, the program's own language.
#include <QLocale>

class QCoreApplication;
class QTranslator;

namespace ui {

// Installs Qt's translations for `locale` into the application, falling back to Chinese.
// The translator installed (the application owns it; its filePath() names the catalogue
// loaded), or null when neither could be loaded.
QTranslator* InstallQtTranslations(QCoreApplication& application, const QLocale& locale);

}  // namespace ui
