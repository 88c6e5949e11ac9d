#pragma once
// A tooltip window of our own, in the manner of the common controls' tip:
// one window, owned by a control, watching the mouse over a registered
// rectangle of a tool window and showing a tip of plain text there when the
// pointer rests on it. Lines break at the text's line breaks and wrap at the
// maximum tip width; an empty text shows nothing.
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>

class QLabel;
class QTimer;

namespace forms {

// Window styles.
constexpr uint32_t TTS_ALWAYSTIP = 0x1;
constexpr uint32_t TTS_NOPREFIX = 0x2;
// Tool flags.
constexpr uint32_t TTF_CENTERTIP = 0x2;
constexpr uint32_t TTF_SUBCLASS = 0x10;

// The tool record.
struct TOOLINFO
{
    uint32_t cbSize = 44;
    uint32_t uFlags = 0;
    QPointer<QWidget> hwnd;
    uintptr_t uId = 0;
    QRect rect; // in the tool window's coordinates, fixed once added
    QString lpszText;
    intptr_t lParam = 0;
};

class ToolTipWindow : public QWidget
{
    Q_OBJECT
public:
    // A top-level tip window owned by (and destroyed with) owner. It always
    // behaves as with TTS_ALWAYSTIP | TTS_NOPREFIX, the styles it is made with.
    ToolTipWindow(QWidget *owner, uint32_t style);

    // The messages.
    bool addTool(const TOOLINFO &tool);        // TTM_ADDTOOLA
    void setMaxTipWidth(int width);            // TTM_SETMAXTIPWIDTH
    void setTipTextColor(uint32_t colorRef);   // TTM_SETTIPTEXTCOLOR
    void setTipBkColor(uint32_t colorRef);     // TTM_SETTIPBKCOLOR
    void updateTipText(const TOOLINFO &tool);  // TTM_UPDATETIPTEXTA

    QString tipText() const { return m_tool.lpszText; }
    QColor textColor() const { return m_textColor; }
    QColor backColor() const { return m_backColor; }
    QRect toolRect() const { return m_tool.rect; }

    // Time the pointer has to rest before the tip shows, and how long it
    // stays.
    static constexpr int InitialDelay = 500;
    static constexpr int AutoPopDelay = 5000;

    // Shows the tip for the registered tool now, as after a rest of the
    // pointer (nothing when the text is empty).
    void popUp();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString displayText() const;
    bool overTool(const QPointF &pos) const;

    TOOLINFO m_tool;
    bool m_hasTool = false;
    int m_maxWidth = -1;
    QColor m_textColor = Qt::black;
    QColor m_backColor = QColor(255, 255, 225);
    QTimer *m_restTimer;
    QTimer *m_popTimer;
};

} // namespace forms
