// make_launcher_faces OUTDIR: draws the fifteen 111 x 34 launcher button
// faces (normal, hover and pressed for each activity) as PNG files named by
// their keys. Needs no display. The output is committed; after changing the
// art run
//     cmake --build build --target make_launcher_faces
//     build/tools/make_launcher_faces resources/forms/mainform/launcher
#include "headless.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// Selects the face variant; main saves Main, Over and Click under file names ending in those
// words.
enum class State { Main, Over, Click };

// One launcher button: key names its files, caption is the text drawn on it, colour is its base
// colour for the normal and pressed faces, and icon draws the symbol.
struct Activity
{
    QString key;
    QString caption;
    QColor colour;
    // Gets the 20 x 20 square at (6, 7), moved one pixel right and down on the pressed face, and
    // draws relative to its corner.
    void (*icon)(QPainter &, QRectF);
};

void iconMath(QPainter &p, QRectF r)
{
    p.setPen(QPen(QColor(255, 230, 80), 3.2, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = r.center();
    p.drawLine(QPointF(c.x() - 6, c.y()), QPointF(c.x() + 6, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - 6), QPointF(c.x(), c.y() + 6));
}

void iconMemory(QPainter &p, QRectF r)
{
    p.setPen(QPen(QColor(40, 40, 60), 1));
    p.setBrush(QColor(255, 255, 255));
    p.drawRoundedRect(QRectF(r.left() + 1, r.top() + 3, 10, 14), 2, 2);
    p.setBrush(QColor(255, 215, 60));
    p.drawRoundedRect(QRectF(r.left() + 8, r.top() + 1, 10, 14), 2, 2);
    p.setBrush(QColor(230, 40, 40));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(r.left() + 13, r.top() + 8), 2.6, 2.6);
}

void iconPiano(QPainter &p, QRectF r)
{
    const QRectF body(r.left() + 1, r.top() + 3, 17, 13);
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(Qt::white);
    p.drawRect(body);
    // Three dividers at quarter widths of the 17-pixel body, so x = left + 4.25, 8.5 and 12.75.
    for (int i = 1; i < 4; ++i)
        p.drawLine(QPointF(body.left() + i * body.width() / 4, body.top()),
                   QPointF(body.left() + i * body.width() / 4, body.bottom()));
    p.setBrush(QColor(20, 20, 20));
    // Black keys are centred on the same dividers, 3 wide and 7.5 of the 13 rows tall.
    for (int i = 1; i < 4; ++i)
        p.drawRect(QRectF(body.left() + i * body.width() / 4 - 1.5, body.top(), 3, 7.5));
}

void iconPuzzle(QPainter &p, QRectF r)
{
    const QColor colours[4] = {QColor(255, 90, 90), QColor(90, 170, 255), QColor(120, 220, 90), QColor(255, 220, 60)};
    p.setPen(QPen(QColor(40, 40, 40), 1));
    for (int i = 0; i < 4; ++i) {
        p.setBrush(colours[i]);
        // A 2 x 2 grid: i % 2 picks the column and i / 2 the row, with a step of 8.5 for 8-pixel
        // squares, so i = 3 lands at (left + 9.5, top + 10).
        p.drawRect(QRectF(r.left() + 1 + (i % 2) * 8.5, r.top() + 1.5 + (i / 2) * 8.5, 8, 8));
    }
}

void iconTalkIt(QPainter &p, QRectF r)
{
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(r.left() + 1, r.top() + 2, 17, 11), 4, 4);
    QPainterPath tail;
    tail.moveTo(r.left() + 5, r.top() + 12);
    tail.lineTo(r.left() + 3, r.top() + 17);
    tail.lineTo(r.left() + 10, r.top() + 12);
    p.setPen(QPen(QColor(40, 40, 60), 1));
    p.setBrush(Qt::white);
    // Uniting the bubble and the tail gives one outline, so no line is stroked where they meet.
    p.drawPath(bubble.united(tail));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 90));
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(r.left() + 5.5 + i * 4, r.top() + 7.5), 1.2, 1.2);
}

QImage face(const Activity &a, State state)
{
    // The grey fill stays visible at the rounded corners outside the body.
    QImage image(111, 34, QImage::Format_RGB32);
    image.fill(QColor(0xC0, 0xC0, 0xC0));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel offset puts the 1-pixel pen on pixel centres, so the outline fills the 111 x
    // 34 image exactly.
    const QRectF body(0.5, 0.5, 110, 33);
    QColor base = a.colour;
    // Hover uses the same green for every activity in place of its own colour.
    if (state == State::Over)
        base = QColor(46, 170, 60);
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    // Pressed gets a dark gradient whose top is darker than its bottom, unlike the lit look of the
    // other faces.
    if (state == State::Click) {
        const QColor dark = base.darker(150);
        g.setColorAt(0, dark.darker(110));
        g.setColorAt(1, dark);
    } else {
        g.setColorAt(0, base.lighter(150));
        g.setColorAt(0.45, base);
        g.setColorAt(1, base.darker(135));
    }
    // The pressed outline is darker, 220 against 170.
    p.setPen(QPen(base.darker(state == State::Click ? 220 : 170), 1));
    p.setBrush(g);
    p.drawRoundedRect(body, 4, 4);
    if (state != State::Click) {
        // A soft gloss on the upper half.
        QLinearGradient gloss(body.topLeft(), QPointF(0, 17));
        gloss.setColorAt(0, QColor(255, 255, 255, 110));
        gloss.setColorAt(1, QColor(255, 255, 255, 10));
        p.setPen(Qt::NoPen);
        p.setBrush(gloss);
        p.drawRoundedRect(QRectF(3, 2, 105, 14), 5, 5);
    }
    const qreal shift = state == State::Click ? 1 : 0;
    a.icon(p, QRectF(6 + shift, 7 + shift, 20, 20));

    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    // The text box runs from x = 28 to 108, right of the icon, and spans the full height so
    // AlignVCenter centres it.
    const QRectF text(28 + shift, shift, 80, 34);
    // A translucent black copy one pixel down and right is drawn first, and the yellow caption is
    // drawn over it as a shadow.
    p.setPen(QColor(0, 0, 0, 120));
    p.drawText(text.translated(1, 1), Qt::AlignVCenter | Qt::AlignHCenter, a.caption);
    p.setPen(QColor(255, 236, 60));
    p.drawText(text, Qt::AlignVCenter | Qt::AlignHCenter, a.caption);
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    headless::useOffscreenPlatform();
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    // Creates the output folder and any missing parents.
    QDir().mkpath(out);
    // The key and caption differ only for TalkIt, whose files are named TalkIt... and whose face
    // reads "Talk It".
    const Activity activities[] = {
        {QStringLiteral("Math"), QStringLiteral("Math"), QColor(0, 150, 160), iconMath},
        {QStringLiteral("Memory"), QStringLiteral("Memory"), QColor(30, 90, 210), iconMemory},
        {QStringLiteral("Piano"), QStringLiteral("Piano"), QColor(205, 30, 40), iconPiano},
        {QStringLiteral("Puzzle"), QStringLiteral("Puzzle"), QColor(240, 120, 10), iconPuzzle},
        {QStringLiteral("TalkIt"), QStringLiteral("Talk It"), QColor(120, 50, 170), iconTalkIt},
    };
    for (const Activity &a : activities) {
        face(a, State::Main).save(out + QLatin1Char('/') + a.key + QStringLiteral("Main.png"));
        face(a, State::Over).save(out + QLatin1Char('/') + a.key + QStringLiteral("Over.png"));
        face(a, State::Click).save(out + QLatin1Char('/') + a.key + QStringLiteral("Click.png"));
    }
    return 0;
}
