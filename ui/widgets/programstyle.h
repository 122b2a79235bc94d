#pragma once

#include <QProxyStyle>

namespace quilbo {

// The platform's style with focus marks that can be seen: a dotted line in a colour that
// stands out from what lies under it. A push button draws its default frame without the
// focus, so that a default button with the focus shows both, each in its own way.
class ProgramStyle : public QProxyStyle {
    Q_OBJECT
public:
    ProgramStyle() = default;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

} // namespace quilbo
