#include "ui/widgets/toolwindow.h"

#include <QScreen>
#include <QShortcut>
#include <algorithm>

namespace quilbo {

void addCloseKeys(QWidget& window) {
    QList<QKeySequence> keys{QKeySequence(Qt::Key_Escape)};
    keys.append(QKeySequence::keyBindings(QKeySequence::Close));
    for (const QKeySequence& key : keys)
        QObject::connect(new QShortcut(key, &window), &QShortcut::activated, &window,
                         &QWidget::close);
}

void placeOver(QWidget& window, const QWidget& owner) {
    QRect frame(QPoint(), window.frameGeometry().size());
    frame.moveCenter(owner.frameGeometry().center());
    const QRect screen = owner.screen()->availableGeometry();
    frame.moveLeft(std::clamp(frame.left(), screen.left(),
                              std::max(screen.left(), screen.right() - frame.width())));
    frame.moveTop(std::clamp(frame.top(), screen.top(),
                             std::max(screen.top(), screen.bottom() - frame.height())));
    window.move(frame.topLeft());
}

} // namespace quilbo
