#include "ui/widgets/toolwindow.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <cassert>

namespace quilbo {

namespace {

// What a window manager's frame takes around the client area, at most, before it is known.
constexpr QSize frameAllowance(16, 40);
// 1280 × 720 at 150 % leaves 853 × 480; a title bar and a border take their share of it.
constexpr QSize smallestRoomForTools = QSize(853, 480) - frameAllowance;

} // namespace

QWidget& scrollWhenCramped(QWidget& window) {
    auto* old = qobject_cast<QBoxLayout*>(window.layout());
    assert(old);
    auto* contents = new QWidget;
    auto* laid = new QBoxLayout(old->direction(), contents);
    laid->setObjectName(old->objectName());
    laid->setContentsMargins(old->contentsMargins());
    laid->setSpacing(old->spacing());
    while (old->count() > 0) {
        const int stretch = old->stretch(0);
        QLayoutItem* item = old->takeAt(0);
        if (QWidget* widget = item->widget()) {
            laid->addWidget(widget, stretch, item->alignment());
            delete item;
        } else if (QLayout* inner = item->layout()) {
            laid->addLayout(inner, stretch);
        } else {
            laid->addItem(item);
            laid->setStretch(laid->count() - 1, stretch);
        }
    }
    delete old;

    auto* scroll = new QScrollArea;
    scroll->setObjectName(window.objectName() + QStringLiteral("Scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The controls inside take the focus, and Tab goes through them as before.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(contents);
    auto* outer = new QVBoxLayout(&window);
    outer->setContentsMargins(QMargins());
    outer->addWidget(scroll);
    return *contents;
}

QSize roomOnScreen(const QWidget& window) {
    return window.screen()->availableGeometry().size() - frameAllowance;
}

void fitSmallestSize(QWidget& window, QSize contents) {
    window.setMinimumSize(contents.boundedTo(smallestRoomForTools).boundedTo(roomOnScreen(window)));
}

void addCloseKeys(QWidget& window) {
    QList<QKeySequence> keys{QKeySequence(Qt::Key_Escape)};
    keys.append(QKeySequence::keyBindings(QKeySequence::Close));
    for (const QKeySequence& key : keys)
        QObject::connect(new QShortcut(key, &window), &QShortcut::activated, &window,
                         &QWidget::close);
}

void placeOver(QWidget& window, const QWidget& owner) {
    const QPoint centre = frameOf(owner).center();
    const QScreen* screen = QGuiApplication::screenAt(centre);
    placeFrameInside(window, centre, (screen ? screen : owner.screen())->availableGeometry());
}

} // namespace quilbo
