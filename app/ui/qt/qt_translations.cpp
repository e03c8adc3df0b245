#include "app/ui/qt/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ui {

namespace {

// Qt's "qtbase" catalogue for a locale, in a translator the application owns; null when Qt
// ships none for it.
QTranslator* LoadQtBase(QCoreApplication& application, const QLocale& locale) {
    auto* translator = new QTranslator(&application);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder) &&
        QCoreApplication::installTranslator(translator)) {
        return translator;
    }
    delete translator;
    return nullptr;
}

}  // namespace

QTranslator* InstallQtTranslations(QCoreApplication& application, const QLocale& locale) {
    if (QTranslator* translator = LoadQtBase(application, locale)) return translator;
    return LoadQtBase(application, QLocale(QLocale::Chinese, QLocale::China));
}

}  // namespace ui
