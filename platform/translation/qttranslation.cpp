#include "platform/translation/qttranslation.h"

#include <QLibraryInfo>

namespace quilbo {

std::unique_ptr<QTranslator> qtTranslation(const QLocale& locale, const QString& folder) {
    if (locale.language() != QLocale::Japanese)
        return nullptr;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_ja"), folder))
        return nullptr;
    return translator;
}

QString qtTranslationsFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

} // namespace quilbo
