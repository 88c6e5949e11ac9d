#include "characterwindow.h"

#include "display/screenfit.h"
#include "forms/layoutplace.h"

#include <QBitmap>
#include <QMenu>
#include <QPointer>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace agent {

namespace {
// Window managers put the active full-screen window above "stay on top"
// windows, and the program's main window is full-screen: the character
// window is therefore left unmanaged, so it stays above and never takes the
// focus.
constexpr Qt::WindowFlags Floating = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                                     | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint
                                     | Qt::X11BypassWindowManagerHint;

// The layout's top-left corner on the screen, as the full-screen main
// window places it on the monitor the program fills.
QPoint layoutOrigin()
{
    return activeScreenFit().origin;
}
} // namespace

CharacterWindow::CharacterWindow()
    : QWidget(nullptr, Floating)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(QStringLiteral("Character"));
}

void CharacterWindow::setFrame(const QImage &frame)
{
    m_frame = frame;
    if (size() != frame.size())
        setFixedSize(frame.size());
    // Without a compositor translucency alone leaves a box: the window is
    // cut to the drawing. The shape is only recomputed when it changed.
    const QImage alpha = frame.createAlphaMask(Qt::ThresholdAlphaDither);
    if (alpha != m_shapeOf) {
        m_shapeOf = alpha;
        setMask(QBitmap::fromImage(alpha));
    }
    update();
}

QPoint CharacterWindow::layoutPos() const
{
    return pos() - layoutOrigin();
}

void CharacterWindow::moveInLayout(QPoint at)
{
    move(at + layoutOrigin());
}

void CharacterWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, m_frame);
}

void CharacterWindow::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        m_dragging = true;
        m_dragOffset = e->globalPosition().toPoint() - pos();
    } else if (e->button() == Qt::RightButton) {
        QMenu menu;
        QAction *hide = menu.addAction(QStringLiteral("Hide"));
        // The menu runs events: a character chosen meanwhile unloads this
        // one, and its window with it.
        const QPointer<CharacterWindow> self(this);
        if (menu.exec(e->globalPosition().toPoint()) == hide && self && m_menuHide)
            m_menuHide();
    }
}

void CharacterWindow::mouseMoveEvent(QMouseEvent *e)
{
    if (m_dragging)
        move(e->globalPosition().toPoint() - m_dragOffset);
}

void CharacterWindow::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        m_dragging = false;
}

BalloonWindow::BalloonWindow()
    : QWidget(nullptr, Floating)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    QFont f = font();
    f.setPixelSize(15);
    setFont(f);
}

void BalloonWindow::showText(const QString &text, const QRect &character)
{
    m_text = text;
    const QRect textRect = fontMetrics().boundingRect(QRect(0, 0, 220, 400), Qt::TextWordWrap, text);
    const QSize size(textRect.width() + 24, textRect.height() + 30);
    setFixedSize(size);
    QPoint at(character.center().x() - size.width() / 2, character.top() - size.height() + 20);
    const QRect area = forms::layoutMonitorArea();
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - size.width())));
    if (at.y() < area.top())
        at.setY(character.bottom() - 10);
    move(at);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(1, 1, size.width() - 2, size.height() - 14), 10, 10);
    shape.moveTo(size.width() / 2.0 - 8, size.height() - 14);
    shape.lineTo(size.width() / 2.0, size.height() - 1);
    shape.lineTo(size.width() / 2.0 + 8, size.height() - 14);
    setMask(QRegion(shape.toFillPolygon().toPolygon()));
    show();
    update();
}

void BalloonWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(255, 255, 225));
    p.setPen(QPen(Qt::black, 1.5));
    QPainterPath outline;
    outline.addRoundedRect(QRectF(1, 1, width() - 2, height() - 14), 10, 10);
    p.drawPath(outline);
    p.drawText(QRect(12, 8, width() - 24, height() - 28), Qt::TextWordWrap | Qt::AlignCenter, m_text);
}

} // namespace agent
