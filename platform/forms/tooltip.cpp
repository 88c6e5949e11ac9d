/*
 * Shows one tool's text in a frameless top-level window. addTool records the tool and, with
 * TTF_SUBCLASS, filters its widget's events. When the pointer rests over the tool's rect, the rest
 * timer calls popUp, which sizes, places and shows the window and starts the pop timer that hides
 * it.
 */
#include "tooltip.h"
#include "units.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace forms {

namespace {
constexpr int Margin = 3;
}

ToolTipWindow::ToolTipWindow(QWidget *owner, uint32_t)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_restTimer(new QTimer(this))
    , m_popTimer(new QTimer(this))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_restTimer->setSingleShot(true);
    m_restTimer->setInterval(InitialDelay);
    m_popTimer->setSingleShot(true);
    m_popTimer->setInterval(AutoPopDelay);
    connect(m_restTimer, &QTimer::timeout, this, &ToolTipWindow::popUp);
    connect(m_popTimer, &QTimer::timeout, this, &QWidget::hide);
}

bool ToolTipWindow::addTool(const TOOLINFO &tool)
{
    if (!tool.hwnd)
        return false;
    // A new tool replaces the old one, whose widget stops feeding this filter.
    if (m_hasTool && m_tool.hwnd)
        m_tool.hwnd->removeEventFilter(this);
    m_tool = tool;
    m_hasTool = true;
    if (tool.uFlags & TTF_SUBCLASS)
        tool.hwnd->installEventFilter(this);
    return true;
}

void ToolTipWindow::setMaxTipWidth(int width)
{
    m_maxWidth = width;
}

void ToolTipWindow::setTipTextColor(uint32_t colorRef)
{
    m_textColor = colorFromRef(colorRef);
    update();
}

void ToolTipWindow::setTipBkColor(uint32_t colorRef)
{
    m_backColor = colorFromRef(colorRef);
    update();
}

void ToolTipWindow::updateTipText(const TOOLINFO &tool)
{
    // Only the registered tool, matched by widget and uId, may change the text; any other is
    // ignored.
    if (!m_hasTool || tool.hwnd != m_tool.hwnd || tool.uId != m_tool.uId)
        return;
    m_tool.lpszText = tool.lpszText;
    // A visible tip is resized and redrawn at once, or hidden when the text became empty; a hidden
    // tip just keeps the new text.
    if (isVisible()) {
        if (m_tool.lpszText.isEmpty())
            hide();
        else
            popUp();
    }
}

QString ToolTipWindow::displayText() const
{
    QString text = m_tool.lpszText;
    // Line breaks count only once a maximum width is set.
    if (m_maxWidth < 0) {
        // "\r\n" goes first so that a CRLF pair becomes one space, not two.
        text.replace(QLatin1String("\r\n"), QLatin1String(" "));
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    } else {
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    return text;
}

bool ToolTipWindow::overTool(const QPointF &pos) const
{
    return m_tool.rect.contains(pos.toPoint());
}

void ToolTipWindow::popUp()
{
    if (!m_hasTool || !m_tool.hwnd || m_tool.lpszText.isEmpty()) {
        hide();
        return;
    }
    const QString text = displayText();
    const QFontMetrics fm(font());
    // Without a positive maximum width, 10000 acts as no limit, so text breaks only at its own
    // line breaks; a maximum of 100 wraps at 94 pixels.
    const int wrapWidth = m_maxWidth > 0 ? m_maxWidth - 2 * Margin : 10000;
    const QRect textRect = fm.boundingRect(QRect(0, 0, wrapWidth, 10000), Qt::TextWordWrap, text);
    resize(textRect.width() + 2 * Margin, textRect.height() + 2 * Margin);
    // Centred below the tool.
    const QRect toolOnScreen(m_tool.hwnd->mapToGlobal(m_tool.rect.topLeft()), m_tool.rect.size());
    QPoint at(toolOnScreen.center().x() - width() / 2, toolOnScreen.bottom() + 1);
    // Without TTF_CENTERTIP the centred place is dropped and the tip sits 20 pixels below the
    // cursor.
    if (!(m_tool.uFlags & TTF_CENTERTIP))
        at = QCursor::pos() + QPoint(0, 20);
    move(at);
    show();
    raise();
    update();
    m_popTimer->start();
}

bool ToolTipWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tool.hwnd) {
        switch (event->type()) {
        case QEvent::MouseMove: {
            auto *e = static_cast<QMouseEvent *>(event);
            if (!overTool(e->position())) {
                m_restTimer->stop();
                hide();
            } else if (!isVisible()) {
                // Each move over the hidden tip's tool restarts the rest timer, so the tip shows
                // only after InitialDelay without motion.
                m_restTimer->start();
            }
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::Leave:
        case QEvent::Hide:
            m_restTimer->stop();
            hide();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ToolTipWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_backColor);
    painter.setPen(m_textColor);
    // The border uses the text colour; shrinking by one keeps the right and bottom edges inside
    // the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawText(rect().adjusted(Margin, Margin, -Margin, -Margin), Qt::TextWordWrap, displayText());
}

} // namespace forms
