#pragma once
// The character on the screen: a frameless, stay-on-top window shaped to
// the drawing, that never takes the keyboard focus. The child can drag it;
// its right-click menu offers "Hide".
#include <QImage>
#include <QPoint>
#include <QWidget>
#include <functional>

namespace agent {

class CharacterWindow : public QWidget
{
public:
    CharacterWindow();

    void setFrame(const QImage &frame);
    // The window's place in the program's layout pixels (the 800 x 600
    // screen): the screen position less the origin of the layout on the
    // monitor the program fills.
    QPoint layoutPos() const;
    void moveInLayout(QPoint at);
    void onMenuHide(std::function<void()> handler) { m_menuHide = std::move(handler); }

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QImage m_frame;
    QImage m_shapeOf;
    QPoint m_dragOffset;
    bool m_dragging = false;
    std::function<void()> m_menuHide;
};

// The word balloon: the words being spoken, beside the character.
class BalloonWindow : public QWidget
{
public:
    BalloonWindow();
    void showText(const QString &text, const QRect &character);
    const QString &text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_text;
};

} // namespace agent
