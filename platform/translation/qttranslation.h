#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>
#include <memory>

namespace quilbo {

// Qt's own texts (message box buttons, the file dialog) in Japanese for a Japanese locale, from
// the translations in `folder`; the program's texts are Japanese in every locale, so no other
// language is taken, which would leave a dialog in two languages. Null when the locale is not
// Japanese or the folder lacks the translation. Install it; it uninstalls itself when destroyed.
std::unique_ptr<QTranslator> qtTranslation(const QLocale& locale, const QString& folder);

// Where this Qt keeps its translations.
QString qtTranslationsFolder();

} // namespace quilbo
