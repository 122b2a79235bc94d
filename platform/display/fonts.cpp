#include "platform/display/fonts.h"

#include <QStringList>

namespace quilbo {

namespace {

constexpr int pointSize = 9;

QFont japaneseFont(std::initializer_list<const char*> families, QFont::StyleHint hint) {
    QStringList names;
    for (const char* family : families)
        names << QString::fromUtf8(family);
    QFont font;
    font.setFamilies(names);
    font.setPointSize(pointSize);
    font.setWeight(QFont::Normal);
    font.setStyleHint(hint);
    return font;
}

} // namespace

QFont uiFont() {
    return japaneseFont(
        {u8"MS UI Gothic", u8"Meiryo UI", u8"Yu Gothic UI", u8"IPAPGothic", u8"Noto Sans CJK JP"},
        QFont::SansSerif);
}

QFont proportionalFont() {
    return japaneseFont({u8"ＭＳ Ｐゴシック", u8"MS PGothic", u8"Meiryo UI", u8"Yu Gothic UI",
                         u8"IPAPGothic", u8"Noto Sans CJK JP"},
                        QFont::SansSerif);
}

QFont fixedPitchFont() {
    QFont font =
        japaneseFont({u8"ＭＳ ゴシック", u8"MS Gothic", u8"IPAGothic", u8"Noto Sans Mono CJK JP"},
                     QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

} // namespace quilbo
